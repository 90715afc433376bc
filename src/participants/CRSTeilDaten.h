#pragma once

#include "participants/ParticipantTable.h"

#include <QString>
#include <exception>
#include <memory>
#include <vector>

// A database engine error: its message, as the engine gives it.
class CDaoException : public std::exception {
public:
    explicit CDaoException(QString message) : m_strErrorInfo(std::move(message)) {}
    const char* what() const noexcept override { return "database error"; }
    // The message, at most 254 characters.
    QString ErrorText() const { return m_strErrorInfo.left(254); }

    QString m_strErrorInfo;
};

// s without its trailing white space.
QString TrimmedRight(const QString& s);

// The participant master data: a read-only recordset over the table "Teilimport" of the
// participant database. Open, set a filter and a sort order, Requery, then read the current row's
// fields while IsEOF() is false, MoveNext. Filters and sort orders are values, never query text:
// what a user typed only ever compares with the data.
// Open, Requery and MoveNext throw CDaoException on an engine error.
class CRSTeilDaten {
public:
    enum class FilterKind { None, PassNumber, NameContains };
    enum class SortKind { None, NameFirstName };

    CRSTeilDaten();
    virtual ~CRSTeilDaten();
    CRSTeilDaten(const CRSTeilDaten&) = delete;
    CRSTeilDaten& operator=(const CRSTeilDaten&) = delete;

    // Profile "TeilData"/"TeilData", by default "Td.mdb" in the program's folder.
    virtual QString GetDefaultDBName();
    virtual QString GetDefaultSQL();

    // The whole table of the default database; positioned on the first row.
    void Open();
    bool IsOpen() const { return m_bOpen; }
    void Close();

    // [Paßnummer] = number.
    void SetFilterPassNumber(long number);
    // [Name] Like '*text*': surnames containing text, without regard to case; every character of
    // text stands for itself.
    void SetFilterNameContains(const QString& text);
    void ClearFilter();
    // "Name, Vorname" in the order the engine compares Dutch and German names: without regard to
    // case, umlauts and ß beside their base letters.
    void SetSort(SortKind sort) { m_sort = sort; }

    // Applies filter and sort order to the table as it is now; positioned on the first row.
    void Requery();
    bool IsEOF() const;
    void MoveNext();
    int GetRecordCount() const { return int(m_rows.size()); }

    // The current row's display name: title, then surname and first name (or first name and
    // surname), then suffix, each followed or preceded by a blank where present; with a width, cut
    // or padded to it. Trailing blanks of the four parts are removed in the fields themselves.
    QString FormatParticipantName(bool surnameFirst, int width);

    // Fields of the current row, in bind order.
    long m_Nummer;
    long m_Passnummer;
    QString m_Name;
    QString m_Vorname;
    long m_Anrede;
    QString m_Titel;
    QString m_Zusatz;
    QString m_Strasse;
    QString m_PLZ;
    QString m_PLZ2;
    QString m_Ort;
    QString m_Land;
    long m_Klasse;
    COleDateTime m_Geburtstag;
    COleDateTime m_Anmeldetag;
    long m_Verein;
    QString m_Vereinname;
    QString m_Bank;
    QString m_BLZ;
    QString m_Kontonr;
    QString m_Kontoinhaber;

    static constexpr int m_nFields = 21;

protected:
    // Copies the current row into the fields.
    void DoFieldExchange();

private:
    void load();

    bool m_bOpen = false;
    QString m_strPath;
    std::shared_ptr<const ParticipantTable::Rows> m_pTable;
    std::vector<const ParticipantRow*> m_rows; // the rows that pass the filter, in sort order
    std::size_t m_nCurrent = 0;
    FilterKind m_filter = FilterKind::None;
    long m_nFilterNumber = 0;
    QString m_strFilterText;
    SortKind m_sort = SortKind::None;
};
