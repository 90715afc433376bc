#pragma once

#include "matchsheet/CErgDialog.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CSXButton.h"
#include "matchsheet/LiveShotPicture.h"
#include "matchsheet/SheetHarness.h"
#include "shell/CZudApp.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A live shot picture that writes down what it is told.
struct RecordingShotPicture : ILiveShotPicture {
    struct Range {
        int first, count, active;
        bool operator==(const Range& o) const { return first == o.first && count == o.count && active == o.active; }
    };
    const CErgebnis* result = nullptr;
    QString participant, team;
    std::vector<Range> ranges;
    int closed = 0;

    void SetErgebnis(const CErgebnis* r) override { result = r; }
    void SetNames(const QString& p, const QString& t) override {
        participant = p;
        team = t;
    }
    void SetShotRange(int first, int count, int active) override { ranges.push_back({first, count, active}); }
    void Close() override {
        ++closed;
        g_pSchussbild = nullptr;
    }
};

// A competition sheet with the application's message filter, and the score dialog opened from its
// score buttons; keys are typed as real key events into the focused window.
struct ScoreDialogFixture : ::testing::Test {
    void SetUp() override { CZudApp::InstallMessageFilter(); }
    void TearDown() override {
        if (g_pErgDialog) g_pErgDialog->OnCancel();
        g_pSchussbild = nullptr;
        TheLiveShotPictureFactory() = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A sheet of a competition with that many shots and pairings.
    static void build(SheetHarness& h, int shots = 20, int pairings = 2) {
        h.create();
        h.data->Schusszahl = shots;
        h.data->Anzahl = pairings;
        h.build();
    }
    static CErgDialog* dialog() { return dynamic_cast<CErgDialog*>(g_pErgDialog); }
    static CErgEdit* grid() { return dialog() ? dialog()->m_Grid : nullptr; }
    // The score button of slot s pressed on the sheet.
    static CErgDialog* press(SheetHarness& h, int slot) {
        h.view->m_Buttons[slot]->click();
        QApplication::processEvents();
        CErgDialog* d = dialog();
        if (d) {
            QApplication::setActiveWindow(d);
            QApplication::processEvents();
        }
        return d;
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // Characters typed into whatever has the focus.
    static void type(const std::string& text) {
        for (char c : text) {
            QWidget* w = focus();
            if (!w) return;
            QTest::keyClick(w, c);
        }
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (QWidget* w = focus()) QTest::keyClick(w, k, mods);
    }
};
