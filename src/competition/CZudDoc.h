#pragma once

#include "competition/CZudData.h"
#include "competition/CompetitionFile.h"
#include "competition/DocumentWindows.h"
#include "platform/DateTime.h"
#include "platform/Document.h"

#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

class CArchive;
class CAwg;
class ICompetitionView;

// The document of one competition: the current record and its snapshot, the print and display
// options, the match phases, the shown-shot counts and the document's picture window and shoot-off
// dialog. About 2 MB (two records): always made with new.
class CZudDoc : public CDocument {
public:
    enum : int { kDocWidth = 640, kDocHeight = 400 };

    CZudDoc();
    ~CZudDoc() override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    void OnCloseDocument() override;
    // The views' edits into the record; asks to save only when the record differs from the snapshot.
    bool SaveModified() override;

    // Enters the document in the first free slot of g_OpenDocs and recounts the shown shots.
    void RegisterOpenDocument();
    // The competition file's stream: the record, then the embedded-object list. Storing takes the
    // views' edits first; loading fills the views after. Both recount the shown shots and take the
    // snapshot.
    void Serialize(CArchive& ar);
    // The document extent, 640 x 400.
    QSize GetDocSize();
    // The file dialog of the participant database; 1 when a file was chosen (stored in the profile).
    int ChooseParticipantDatabase();
    // Files a scoring-machine transfer: into the open shoot-off dialog, else into the results.
    int ReceiveTransfer(CAwg transfer);
    // ShownShotCounts from the record's scored shots.
    void RecountShownShots();
    // The picture window has shown the first count shots of slot.
    void MarkShown(int slot, int count);
    // The slot's shots were edited: no more count as shown than are scored.
    void LimitShownToScored(int slot);
    // The slot has scored shots the picture window has not shown yet.
    bool HasUnshownShots(int slot) const;

    // The match phase, told the time by the sheet's tick: the time the running phase has left at
    // now (0 once its end has come), and TickPhase ends the phase when its end has come.
    COleDateTimeSpan PhaseRemaining(const COleDateTime& now) const;
    void TickPhase(const COleDateTime& now);

    // Commands.
    void OnConfigureCompetition();
    void OnConfigureScoringMachine();
    void OnDeleteScores();
    void OnPictureWindow();
    void OnStartPreparation();
    void OnStartSighting();
    void OnStartCompetition();
    void OnPauseStop();
    void OnShootOff();
    void OnShotPictureSettings();
    void OnParticipantDatabase();
    void OnPublish();
    // Update rules: off while a score dialog is open.
    void OnUpdateDisableWhileScoring(CCmdUI& cmdUI);
    void OnUpdateRecentFileMenu(CCmdUI& cmdUI);

    // The views that are match sheets.
    std::vector<ICompetitionView*> CompetitionViews() const;

    IShootOffDialog* m_pStechen = nullptr;
    std::int32_t ShownShotCounts[CZudData::kSlots];
    COleDateTimeSpan m_PausedRemaining;
    COleDateTime m_PhaseEnd;
    std::int32_t MatchPhase = 0; // 0 none, 1 preparation / sighting / resumed, 2 match time
    CZudData* m_pData;
    CZudData m_Data;
    CZudData m_Snapshot;
    IPictureWindow* m_pGrafik = nullptr;
    std::int32_t Ausgabeform;
    std::int32_t Anzahl10_9_8;
    std::int32_t Rahmen;
    std::int32_t BisRing;
    std::int32_t ScheibenGroesse;
    std::int32_t Position;
    std::int32_t MitZehntel;
    std::int32_t SchussRichtung;
    std::int32_t EinzelListe;
    QSize m_DocSize;
    // The embedded objects of an opened file, written back unchanged.
    OleItems m_OleItems;

    // Copies BisRing and ScheibenGroesse into TheShotPictureSettings, which the target drawing and the
    // printed shot picture read: at construction and when the competition options are confirmed.
    void CopyPrintScaleToShotPictureSettings();

protected:
    unsigned LoadFile(const QString& path) override;
    unsigned SaveFile(const QString& path, QString& reason) override;

private:
    void mapCommands();
    void startPhase(int minutes, int phase);
    void sheetsToData();
    void afterRecordRead();
    void afterRecordWritten();
    // m_Snapshot = the record as it now stands.
    void takeSnapshot();
};

// The open competitions through which scoring-machine transfers find their shooters; slot 0 holds
// the active one. Null slots are free. A fifth open competition is not entered.
enum : int { kOpenDocSlots = 4 };
extern CZudDoc* g_OpenDocs[kOpenDocSlots];
void ClearOpenDocuments();
