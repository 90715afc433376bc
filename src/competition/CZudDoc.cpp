/*
 * Ties one competition's record to its views, its file, its options and its commands. Edits live
 * in the views until they are pulled into m_Data, which happens before saving, publishing,
 * rebuilding the sheet and checking for changes. After a successful load or save the record is
 * copied to m_Snapshot, and SaveModified asks about saving only when the two differ. The global
 * table of open documents and the score dialog pointers are shared by all documents, so
 * registering, closing and destroying a document have to keep them in step.
 */
#include "competition/CZudDoc.h"

#include "competition/CompetitionOptions.h"
#include "competition/CompetitionView.h"
#include "competition/ShotPictureSettings.h"
#include "platform/Archive.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include <QFileInfo>
#include <algorithm>

// The table does not own its documents: the destructor of a document takes its own entry out.
CZudDoc* g_OpenDocs[kOpenDocSlots] = {};
// Non-null while a score dialog is open, which switches off the commands listed in mapCommands.
// The pointer below names the document the dialog belongs to.
IScoreDialog* g_pErgDialog = nullptr;
CZudDoc* g_pErgDialogDoc = nullptr;

void ClearOpenDocuments() {
    std::fill(std::begin(g_OpenDocs), std::end(g_OpenDocs), nullptr);
}

// Built on the first call, so it can be used regardless of the order in which globals are
// initialised. Its members may be empty, so the callers here test them before calling.
DocumentWindows& TheDocumentWindows() {
    static DocumentWindows windows;
    return windows;
}

namespace {

// The same section that CZudData::LoadDefaults reads, so what OnConfigureCompetition writes
// becomes the default of the next new record.
const QString kOption = QStringLiteral("Option");

int option(const char* entry, int defaultValue) {
    return Profile::GetProfileInt(kOption, QString::fromLatin1(entry), defaultValue);
}

// The match settings of the record, in the order the profile section keeps them.
struct RecordSetting {
    const char* entry;
    std::int32_t CZudData::*record;
    std::int32_t CompetitionOptions::*option;
};
// One table drives filling the dialog's options, detecting a change and writing back, so a new row
// takes part in all three. The entry names must match those read in CZudData::LoadDefaults.
const RecordSetting kMatchSettings[] = {
    {"Anzahl", &CZudData::Anzahl, &CompetitionOptions::Anzahl},
    {"Schusszahl", &CZudData::Schusszahl, &CompetitionOptions::Schusszahl},
    {"AnzeigeSchuss", &CZudData::AnzeigeSchuss, &CompetitionOptions::AnzeigeSchuss},
    {"ZeitVorkampf", &CZudData::ZeitVorkampf, &CompetitionOptions::ZeitVorkampf},
    {"ZeitProbe", &CZudData::ZeitProbe, &CompetitionOptions::ZeitProbe},
    {"ZeitWettkampf", &CZudData::ZeitWettkampf, &CompetitionOptions::ZeitWettkampf},
    {"LinkerRand", &CZudData::LinkerRand, &CompetitionOptions::LinkerRand},
    {"Mannschaftspunkte", &CZudData::Mannschaftspunkte, &CompetitionOptions::Mannschaftspunkte},
    {"Bezirkspunkte", &CZudData::Bezirkspunkte, &CompetitionOptions::Bezirkspunkte},
    {"MannschaftPAnzahl", &CZudData::MannschaftPAnzahl, &CompetitionOptions::MannschaftPAnzahl},
    {"PlusMannschaftsergebnis", &CZudData::PlusMannschaftsergebnis, &CompetitionOptions::PlusMannschaftsergebnis},
};

// The document's print and display options (the layout apart), in the order the profile keeps them.
struct DocumentSetting {
    const char* entry;
    std::int32_t CZudDoc::*document;
    std::int32_t CompetitionOptions::*option;
};
// The constructor reads these entries one by one, not through this table, so a new row also needs
// a line there with the same entry name.
const DocumentSetting kPrintSettings[] = {
    {"MitZehntel", &CZudDoc::MitZehntel, &CompetitionOptions::MitZehntel},
    {"SchussRichtung", &CZudDoc::SchussRichtung, &CompetitionOptions::SchussRichtung},
    {"EinzelListe", &CZudDoc::EinzelListe, &CompetitionOptions::EinzelListe},
    {"Position", &CZudDoc::Position, &CompetitionOptions::Position},
    {"BisRing", &CZudDoc::BisRing, &CompetitionOptions::BisRing},
    {"ScheibenGroesse", &CZudDoc::ScheibenGroesse, &CompetitionOptions::ScheibenGroesse},
    {"Anzahl10_9_8", &CZudDoc::Anzahl10_9_8, &CompetitionOptions::Anzahl10_9_8},
    {"Rahmen", &CZudDoc::Rahmen, &CompetitionOptions::Rahmen},
};

} // namespace

// Only the address is taken here: m_pData is declared before m_Data, so the record is not yet
// constructed at this point.
CZudDoc::CZudDoc() : m_pData(&m_Data) {
    // m_PausedRemaining and m_PhaseEnd start at 0 (valid); both records have read their defaults.
    Ausgabeform = option("Ausgabeform", 3);
    MitZehntel = option("MitZehntel", 1);
    SchussRichtung = option("SchussRichtung", 1);
    EinzelListe = option("EinzelListe", 2);
    Position = option("Position", 1);
    BisRing = option("BisRing", 0);
    ScheibenGroesse = option("ScheibenGroesse", 1);
    Anzahl10_9_8 = option("Anzahl10_9_8", 1);
    Rahmen = option("Rahmen", 1);
    // Has to follow the reading of BisRing and ScheibenGroesse, which it copies.
    CopyPrintScaleToShotPictureSettings();
    std::fill(std::begin(ShownShotCounts), std::end(ShownShotCounts), 0);
    MatchPhase = 0;
    m_pGrafik = nullptr;
    mapCommands();
}

CZudDoc::~CZudDoc() {
    // The member is cleared before Close, so anything that closing the window calls back into the
    // document finds no window and cannot close it twice.
    if (IPictureWindow* window = m_pGrafik) {
        m_pGrafik = nullptr;
        window->Close();
    }
    // Without this the table would keep a pointer to a destroyed document.
    for (CZudDoc*& slot : g_OpenDocs)
        if (slot == this) slot = nullptr;
    if (g_pErgDialogDoc == this && !g_pErgDialog) g_pErgDialogDoc = nullptr;
}

// The target is one global for all documents, so the document that copied last determines the
// scale.
void CZudDoc::CopyPrintScaleToShotPictureSettings() {
    TheShotPictureSettings.BisRing = BisRing;
    TheShotPictureSettings.ScheibenGroesse = ScheibenGroesse;
}

// The handlers capture the bare this pointer and so are valid only while the document lives. Some
// commands have two ids that lead to the same handler.
void CZudDoc::mapCommands() {
    MapCommand(ID_CONFIGURE_COMPETITION, [this] { OnConfigureCompetition(); });
    MapCommand(ID_CONFIGURE_SCORING_MACHINE, [this] { OnConfigureScoringMachine(); });
    MapCommand(ID_DELETE_SCORES, [this] { OnDeleteScores(); });
    MapCommand(ID_PICTURE_WINDOW, [this] { OnPictureWindow(); });
    MapCommand(ID_PICTURE_WINDOW_2, [this] { OnPictureWindow(); });
    MapCommand(ID_START_PREPARATION, [this] { OnStartPreparation(); });
    MapCommand(ID_START_PREPARATION_2, [this] { OnStartPreparation(); });
    MapCommand(ID_START_SIGHTING, [this] { OnStartSighting(); });
    MapCommand(ID_START_COMPETITION, [this] { OnStartCompetition(); });
    MapCommand(ID_START_COMPETITION_2, [this] { OnStartCompetition(); });
    MapCommand(ID_PAUSE_STOP, [this] { OnPauseStop(); });
    MapCommand(ID_SHOOT_OFF, [this] { OnShootOff(); });
    MapCommand(ID_SHOT_PICTURE_SETTINGS, [this] { OnShotPictureSettings(); });
    MapCommand(ID_PARTICIPANT_DATABASE, [this] { OnParticipantDatabase(); });
    MapCommand(ID_PUBLISH, [this] { OnPublish(); });

    const auto disable = [this](CCmdUI& ui) { OnUpdateDisableWhileScoring(ui); };
    for (unsigned id :
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_SEND_MAIL,
          ID_APP_EXIT, ID_FILE_MRU_FILE2, ID_EXPORT, ID_CONFIGURE_COMPETITION, ID_CONFIGURE_SCORING_MACHINE,
          ID_DELETE_SCORES, ID_SHOOT_OFF})
        MapUpdate(id, disable);
    // The second recent-file entry is already in the list above, which is why it is left out
    // between the single id and the range.
    const auto recent = [this](CCmdUI& ui) { OnUpdateRecentFileMenu(ui); };
    MapUpdate(ID_FILE_MRU_FILE1, recent);
    MapUpdateRange(ID_FILE_MRU_FILE3, ID_FILE_MRU_LAST, recent);
}

// Views of other kinds are skipped, so the result can be empty even when the document has views.
std::vector<ICompetitionView*> CZudDoc::CompetitionViews() const {
    std::vector<ICompetitionView*> views;
    for (CView* view : GetViews())
        if (auto* sheet = dynamic_cast<ICompetitionView*>(view)) views.push_back(sheet);
    return views;
}

void CZudDoc::sheetsToData() {
    for (ICompetitionView* view : CompetitionViews())
        view->SheetToData();
}

bool CZudDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return false;
    RegisterOpenDocument();
    return true;
}

// Registers only after the base class has succeeded, so a file that fails to open takes up no slot
// in the table.
bool CZudDoc::OnOpenDocument(const QString& path) {
    if (!CDocument::OnOpenDocument(path)) return false;
    RegisterOpenDocument();
    return true;
}

void CZudDoc::RegisterOpenDocument() {
    SetModifiedFlag();
    // A document object that is used again for another competition is already in the table and
    // must not take a second slot. When all four are taken it simply stays out.
    if (std::find(std::begin(g_OpenDocs), std::end(g_OpenDocs), this) == std::end(g_OpenDocs)) {
        const auto free = std::find(std::begin(g_OpenDocs), std::end(g_OpenDocs), nullptr);
        if (free != std::end(g_OpenDocs)) *free = this;
    }
    RecountShownShots();
    SetModifiedFlag();
}

// Treats everything scored so far as shown, so HasUnshownShots is false for every slot directly
// afterwards and becomes true only with further shots.
void CZudDoc::RecountShownShots() {
    for (int slot = 0; slot < CZudData::kSlots; ++slot)
        ShownShotCounts[slot] = m_Data.Results[slot].CountScored();
}

void CZudDoc::MarkShown(int slot, int count) {
    if (CZudData::IsSlot(slot)) ShownShotCounts[slot] = count;
}

// With 8 shown and 6 left after an edit the count drops to 6; with 4 shown and 6 scored it stays
// 4. Left at 8, the next new shot would make 7 scored and not be noticed as unshown.
void CZudDoc::LimitShownToScored(int slot) {
    if (CZudData::IsSlot(slot))
        ShownShotCounts[slot] = std::min<int>(ShownShotCounts[slot], m_pData->Results[slot].CountScored());
}

bool CZudDoc::HasUnshownShots(int slot) const {
    return CZudData::IsSlot(slot) && ShownShotCounts[slot] < m_pData->Results[slot].CountScored();
}

void CZudDoc::takeSnapshot() {
    m_Snapshot = m_Data;
    // A whole copy: each result with its own count, so that its sums are those it has here.
    for (int slot = 0; slot < CZudData::kSlots; ++slot) {
        // The assignment above kept the snapshot's old shot counts. The count is therefore set
        // first and the result assigned again, since AssignKeepingCount does not change the count
        // itself.
        m_Snapshot.Results[slot].SetShotCount(m_Data.Results[slot].GetShotCount());
        m_Snapshot.Results[slot].AssignKeepingCount(m_Data.Results[slot]);
    }
}

// The views come first, so whatever they change in the record while filling themselves is already
// in the snapshot and does not count as a user's edit.
void CZudDoc::afterRecordRead() {
    for (ICompetitionView* view : CompetitionViews())
        view->OnRecordLoaded();
    RecountShownShots();
    takeSnapshot();
}

void CZudDoc::afterRecordWritten() {
    RecountShownShots();
    takeSnapshot();
}

unsigned CZudDoc::LoadFile(const QString& path) {
    // Reads straight into m_Data, because a failed load leaves the record and the object list as
    // they were.
    const CompetitionFileResult result = LoadCompetition(path, m_Data, m_OleItems);
    if (result == kFileOk) afterRecordRead();
    return result;
}

unsigned CZudDoc::SaveFile(const QString& path, QString& reason) {
    // Without this the file would miss what was typed since the last exchange, and the snapshot
    // would miss it too.
    sheetsToData();
    const CompetitionFileResult result = SaveCompetition(path, m_Data, m_OleItems, &reason);
    // Only a save that reached the file counts: after a failed one the document still differs
    // from its snapshot, so closing it asks again.
    if (result == kFileOk) afterRecordWritten();
    return result;
}

void CZudDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        sheetsToData();
        ar.WriteBytes(WriteCompetitionStream(m_Data, m_OleItems.itemList));
        afterRecordWritten();
        return;
    }
    // The object list has no length of its own and runs to the end of the stream, so all remaining
    // bytes are taken.
    const QByteArray stream = ar.ReadBytes(ar.Remaining());
    QByteArray itemList;
    const CompetitionFileResult result = ReadCompetitionStream(stream, m_Data, itemList);
    if (result != kFileOk) {
        // ReadCompetitionStream reports a stream that ends too early as kFileInvalidFormat, which
        // is turned back into endOfFile here. Record and object list are still unchanged at this
        // point.
        ar.SetError(result == kFileInvalidFormat ? CArchive::endOfFile : CArchive::badFormat);
        return;
    }
    m_OleItems.itemList = itemList;
    afterRecordRead();
}

bool CZudDoc::SaveModified() {
    for (ICompetitionView* view : CompetitionViews())
        view->ExchangeSheetData(true);
    // True lets the caller go on without a question. Typing a value and restoring it leaves the
    // records equal, so nothing is asked.
    if (m_Data == m_Snapshot) return true;
    return PromptSaveModified();
}

void CZudDoc::OnCloseDocument() {
    // Cancelled before the base class closes the document, so the dialog does not outlast the
    // document it belongs to. A dialog of another document is left alone.
    if (g_pErgDialog && g_pErgDialogDoc == this) g_pErgDialog->OnCancel();
    CDocument::OnCloseDocument();
}

QSize CZudDoc::GetDocSize() {
    m_DocSize = QSize(kDocWidth, kDocHeight);
    return m_DocSize;
}

void CZudDoc::OnUpdateDisableWhileScoring(CCmdUI& cmdUI) {
    // Otherwise the command is enabled exactly when a handler on its route takes it.
    if (g_pErgDialog) cmdUI.Enable(false);
}

void CZudDoc::OnUpdateRecentFileMenu(CCmdUI& cmdUI) {
    // Without a score dialog the entries stay as the framework's recent-file list shows them.
    if (g_pErgDialog) cmdUI.Enable(false);
}

int CZudDoc::ChooseParticipantDatabase() {
    FileDialogRequest request;
    request.open = true;
    request.defaultExt = QStringLiteral("mdb");
    request.fileName = QStringLiteral("td.mdb");
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.filter = LoadResString(IDS_PARTICIPANT_DB_FILTER);
    request.title = LoadResString(IDS_PARTICIPANT_DB_TITLE).left(79);
    QString path;
    if (!QuorFileDialog(request, path)) return 0;
    const QString section = QStringLiteral("TeilData");
    // The section name doubles as the entry name. The path is stored absolute, so it does not
    // depend on the working directory when read later.
    Profile::WriteProfileString(section, section, QFileInfo(path).absoluteFilePath());
    return 1;
}

void CZudDoc::OnParticipantDatabase() {
    ChooseParticipantDatabase();
}

void CZudDoc::OnConfigureCompetition() {
    if (!TheDocumentWindows().runCompetitionOptions) return;
    CZudData& d = m_Data;
    CompetitionOptions o;
    // The dialog works on a copy, so anything but OK leaves record, document and profile
    // untouched.
    for (const RecordSetting& s : kMatchSettings)
        o.*s.option = d.*s.record;
    o.Ausgabeform = Ausgabeform;
    for (const DocumentSetting& s : kPrintSettings)
        o.*s.option = this->*s.document;
    if (TheDocumentWindows().runCompetitionOptions(this, o) != IDOK) return;

    // The print and display options are taken and kept on every OK.
    for (const DocumentSetting& s : kPrintSettings) {
        this->*s.document = o.*s.option;
        Profile::WriteProfileInt(kOption, QString::fromLatin1(s.entry), o.*s.option);
    }
    CopyPrintScaleToShotPictureSettings();

    // Must be worked out before the settings are taken over below, or nothing would ever differ.
    // Print options are not part of it: changing only MitZehntel rebuilds neither sheet nor
    // picture window.
    const bool changed = o.Ausgabeform != Ausgabeform ||
                         std::any_of(std::begin(kMatchSettings), std::end(kMatchSettings),
                                     [&](const RecordSetting& s) { return o.*s.option != d.*s.record; });
    if (!changed) return;

    // The sheet's unsaved edits go into the record first, so that rebuilding it keeps what was typed.
    sheetsToData();
    // Set before the loop, which writes the new layout to the profile along with ZeitWettkampf.
    Ausgabeform = o.Ausgabeform;
    for (const RecordSetting& s : kMatchSettings) {
        // Anzahl goes in as entered; UsedPairings bounds it on use, so 120 acts as 100.
        d.*s.record = o.*s.option;
        Profile::WriteProfileInt(kOption, QString::fromLatin1(s.entry), o.*s.option);
        // The layout is kept in the profile among the match settings, after the match time.
        if (s.record == &CZudData::ZeitWettkampf)
            Profile::WriteProfileInt(kOption, QStringLiteral("Ausgabeform"), Ausgabeform);
    }

    // Only now are all settings in the record, so each sheet is rebuilt from a complete set. The
    // picture window is repainted last, after its layout and fonts have been renewed.
    for (ICompetitionView* view : CompetitionViews())
        view->BuildSheet();
    if (m_pGrafik) {
        m_pGrafik->CalcLayout();
        m_pGrafik->CreateFonts();
        m_pGrafik->InvalidateAll();
    }
}

void CZudDoc::OnConfigureScoringMachine() {
    if (TheDocumentWindows().configureScoringMachine) TheDocumentWindows().configureScoringMachine(this);
}

void CZudDoc::OnShotPictureSettings() {
    if (TheDocumentWindows().shotPictureSettings) TheDocumentWindows().shotPictureSettings(this);
}

void CZudDoc::OnPublish() {
    // The sheets' unsaved edits go into the record first, even when publishing is then declined.
    const std::vector<ICompetitionView*> views = CompetitionViews();
    // Without a match sheet nothing is published.
    if (views.empty()) return;
    for (ICompetitionView* view : views)
        view->SheetToData();
    if (TheDocumentWindows().publish) TheDocumentWindows().publish(this);
}
