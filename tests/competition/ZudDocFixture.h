#pragma once

// Competition documents with a stand-in match sheet, made through a document template as the
// application makes them, scripted dialogs and a clock the test sets.

#include "CompetitionSamples.h"
#include "competition/CZudDoc.h"
#include "competition/CompetitionView.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/ScriptedDialogs.h"
#include "platform/Clock.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace zuddoc {

// The match sheet's part as the document sees it: it counts the calls, and names typed into it
// (pendingNames) reach the record when the sheet is taken into it.
class TestSheet : public CView, public ICompetitionView {
public:
    std::map<int, QString> pendingNames;
    std::function<void(CZudDoc*)> initialUpdate; // what the sheet does to the record when it is built
    int sheetToData = 0, exchanges = 0, refreshes = 0, teamScores = 0, recordsLoaded = 0, builds = 0;

    CZudDoc* doc() const { return static_cast<CZudDoc*>(GetDocument()); }
    void SheetToData() override {
        ++sheetToData;
        take();
    }
    void ExchangeSheetData(bool save) override {
        ++exchanges;
        if (save) take();
    }
    void RefreshResults() override { ++refreshes; }
    void UpdateTeamScore() override { ++teamScores; }
    void OnRecordLoaded() override { ++recordsLoaded; }
    void BuildSheet() override { ++builds; }
    void OnInitialUpdate() override {
        if (initialUpdate) initialUpdate(doc());
    }

private:
    void take() {
        for (const auto& [slot, name] : pendingNames)
            doc()->m_Data.ParticipantName[slot] = name;
        pendingNames.clear();
    }
};

struct DocFixture : ::testing::Test {
    fixtures::ScriptedDialogs dialogs;
    std::vector<std::unique_ptr<TestSheet>> sheets; // outlive the documents
    CDocManager manager;
    std::function<void(CZudDoc*)> sheetInitialUpdate; // given to every new sheet
    COleDateTime now{COleDateTime(2024, 3, 9, 14, 0, 0)};
    Clock::Source previousClock;

    class Template : public CDocTemplate {
    public:
        explicit Template(DocFixture* f)
            : CDocTemplate(
                  129,
                  QStringLiteral("\nQuor\nQuor\nQuorbestanden (*.qor)\n.qor\nQuor.Bestand\nQuor Bestand"),
                  [] { return new CZudDoc; }),
              fixture(f) {}
        DocFixture* fixture;

    protected:
        bool CreateFrame(CDocument* doc) override {
            fixture->sheets.push_back(std::make_unique<TestSheet>());
            fixture->sheets.back()->initialUpdate = fixture->sheetInitialUpdate;
            doc->AddView(fixture->sheets.back().get());
            return true;
        }
    };

    DocFixture() {
        ClearOpenDocuments();
        manager.AddDocTemplate(new Template(this));
        manager.LoadStdProfileSettings(4);
        previousClock = Clock::SetSource([this] { return now; });
    }
    ~DocFixture() override { Clock::SetSource(std::move(previousClock)); }

    static QString path(const QString& name) { return testsupport::tempDir() + QLatin1Char('/') + name; }
    CZudDoc* newDoc() { return static_cast<CZudDoc*>(manager.OnFileNew()); }
    CZudDoc* open(const QString& p) { return static_cast<CZudDoc*>(manager.OpenDocumentFile(p)); }
    static TestSheet* sheetOf(CZudDoc* doc) { return static_cast<TestSheet*>(doc->GetViews().front()); }

    // A saved competition: a new one, changed by setup, saved under name and closed.
    template <typename Setup> QString savedCompetition(const QString& name, Setup setup) {
        CZudDoc* doc = newDoc();
        setup(doc->m_Data);
        EXPECT_TRUE(doc->DoSave(path(name)));
        doc->OnCloseDocument();
        return path(name);
    }
};

} // namespace zuddoc
