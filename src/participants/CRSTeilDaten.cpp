/*
 * Keeps a filtered and sorted view of the participant table in memory. Open and Requery take the
 * whole table from ParticipantTable::Load; Requery then collects pointers to the rows that pass
 * the filter, sorts them and copies the first into the public fields, and MoveNext copies the
 * next. A filter or sort order set in between takes effect at the following Requery. The pointers
 * in m_rows stay valid just as long as m_pTable holds the table they point into.
 */
#include "participants/CRSTeilDaten.h"

#include "platform/Profile.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

QString TrimmedRight(const QString& s) {
    int n = int(s.size());
    // The test n > 0 comes first, so an empty or all-blank string ends at n = 0 without reading
    // before its start. "Jan  " goes from 5 to 3.
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

namespace {

// The engine's comparison of names: case and accents count only when the letters are equal,
// ß goes with ss, and apostrophes and hyphens are passed over ("D'Hondt" beside "Dhondt").
class NameOrder {
public:
    NameOrder() : m_collator(QLocale(QLocale::German, QLocale::Germany)) {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_collator.setNumericMode(false);
    }
    // Names that are equal once stripped are compared again as written, so "D'Hondt" and "Dhondt"
    // stand side by side in a fixed order. A result of 0 leaves the order to the caller.
    int compare(const QString& a, const QString& b) const {
        const int c = m_collator.compare(stripped(a), stripped(b));
        return c != 0 ? c : m_collator.compare(a, b);
    }

private:
    static QString stripped(const QString& s) {
        QString r = s;
        r.remove(QLatin1Char('\'')).remove(QLatin1Char('-'));
        return r;
    }
    QCollator m_collator;
};

} // namespace

// The numbers have no initializers in the header; without this they would be undefined until a row
// is copied in.
CRSTeilDaten::CRSTeilDaten() {
    m_Nummer = m_Passnummer = m_Anrede = m_Klasse = m_Verein = 0;
    m_Geburtstag = COleDateTime(0.0);
    m_Anmeldetag = COleDateTime(0.0);
}

CRSTeilDaten::~CRSTeilDaten() {
    Close();
}

QString CRSTeilDaten::GetDefaultDBName() {
    const QString section = QStringLiteral("TeilData");
    const QString program = QCoreApplication::applicationDirPath();
    return Profile::GetProfileString(section, section, program + QStringLiteral("/Td.mdb"));
}

QString CRSTeilDaten::GetDefaultSQL() {
    return QStringLiteral("[Teilimport]");
}

void CRSTeilDaten::load() {
    QString error;
    std::shared_ptr<const ParticipantTable::Rows> table = ParticipantTable::Load(m_strPath, error);
    if (!table) throw CDaoException(error);
    // Replaced only after a successful read: when Load fails, the exception leaves the old table,
    // and the row pointers into it, intact.
    m_pTable = std::move(table);
}

// Resets filter and sort order, so callers set theirs after Open. m_bOpen must be true before
// Requery, which throws on a closed recordset.
void CRSTeilDaten::Open() {
    Close();
    m_strPath = GetDefaultDBName();
    load();
    m_filter = FilterKind::None;
    m_sort = SortKind::None;
    m_bOpen = true;
    Requery();
}

void CRSTeilDaten::Close() {
    m_bOpen = false;
    m_rows.clear();
    m_pTable.reset();
    m_nCurrent = 0;
}

void CRSTeilDaten::SetFilterPassNumber(long number) {
    m_filter = FilterKind::PassNumber;
    m_nFilterNumber = number;
}

void CRSTeilDaten::SetFilterNameContains(const QString& text) {
    m_filter = FilterKind::NameContains;
    m_strFilterText = text;
}

void CRSTeilDaten::ClearFilter() {
    m_filter = FilterKind::None;
}

void CRSTeilDaten::Requery() {
    if (!m_bOpen) throw CDaoException(QStringLiteral("De recordset is niet geopend."));
    load(); // the file as it is now (kept while unchanged)
    // After load() these pointers may refer to a table already released, so they go before
    // anything reads them.
    m_rows.clear();
    for (const ParticipantRow& r : *m_pTable) {
        switch (m_filter) {
        case FilterKind::None:
            break;
        case FilterKind::PassNumber:
            if (r.Passnummer != m_nFilterNumber) continue;
            break;
        case FilterKind::NameContains:
            if (!r.Name.contains(m_strFilterText, Qt::CaseInsensitive)) continue;
            break;
        }
        m_rows.push_back(&r);
    }
    if (m_sort == SortKind::NameFirstName && m_rows.size() > 1) {
        const NameOrder order;
        std::stable_sort(m_rows.begin(), m_rows.end(), [&order](const ParticipantRow* a, const ParticipantRow* b) {
            const int c = order.compare(a->Name, b->Name);
            // The first name decides only between surnames that compare equal; rows equal in both
            // keep the table's order, because the sort is stable.
            return c != 0 ? c < 0 : order.compare(a->Vorname, b->Vorname) < 0;
        });
    }
    m_nCurrent = 0;
    DoFieldExchange();
}

bool CRSTeilDaten::IsEOF() const {
    return !m_bOpen || m_nCurrent >= m_rows.size();
}

// Stepping off the last row is allowed and makes IsEOF() true; only a further call throws.
void CRSTeilDaten::MoveNext() {
    if (IsEOF()) throw CDaoException(QStringLiteral("Er is geen huidige record."));
    ++m_nCurrent;
    DoFieldExchange();
}

void CRSTeilDaten::DoFieldExchange() {
    // With no current row the fields keep their former values, so callers must ask IsEOF() before
    // reading them.
    if (IsEOF()) return;
    const ParticipantRow& r = *m_rows[m_nCurrent];
    m_Nummer = r.Nummer;
    m_Passnummer = r.Passnummer;
    m_Name = r.Name;
    m_Vorname = r.Vorname;
    m_Anrede = r.Anrede;
    m_Titel = r.Titel;
    m_Zusatz = r.Zusatz;
    m_Strasse = r.Strasse;
    m_PLZ = r.PLZ;
    m_PLZ2 = r.PLZ2;
    m_Ort = r.Ort;
    m_Land = r.Land;
    m_Klasse = r.Klasse;
    m_Geburtstag = r.Geburtstag;
    m_Anmeldetag = r.Anmeldetag;
    m_Verein = r.Verein;
    m_Vereinname = r.Vereinname;
    m_Bank = r.Bank;
    m_BLZ = r.BLZ;
    m_Kontonr = r.Kontonr;
    m_Kontoinhaber = r.Kontoinhaber;
}

QString CRSTeilDaten::FormatParticipantName(bool surnameFirst, int width) {
    m_Titel = TrimmedRight(m_Titel);
    m_Name = TrimmedRight(m_Name);
    m_Vorname = TrimmedRight(m_Vorname);
    m_Zusatz = TrimmedRight(m_Zusatz);
    QString s;
    if (!m_Titel.isEmpty()) s += m_Titel + QLatin1Char(' ');
    if (surnameFirst) {
        if (!m_Name.isEmpty()) s += m_Name + QLatin1Char(' ');
        s += m_Vorname;
    } else {
        if (!m_Vorname.isEmpty()) s += m_Vorname + QLatin1Char(' ');
        s += m_Name;
    }
    if (!m_Zusatz.isEmpty()) s += QLatin1Char(' ') + m_Zusatz;
    // Pads with 42 blanks, then cuts: "Jansen Piet" with width 5 becomes "Janse", with width 13 it
    // gains two blanks. Width 0 leaves the text as it is.
    if (width != 0) s = (s + QString(42, QLatin1Char(' '))).left(width);
    return s;
}
