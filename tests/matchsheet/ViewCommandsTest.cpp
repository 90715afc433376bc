/*
 * Drives the view's copy, cut and paste commands through their enable check and their execution,
 * with the focus on different child widgets. The outcome depends on the focused widget, its
 * selection and the clipboard, which all tests share, so the fixture empties it before each one.
 */
#include "SheetHarness.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CSXButton.h"
#include "resources/CommandIds.h"

#include <QClipboard>
#include <gtest/gtest.h>

namespace {

class ClipboardCommands : public ::testing::Test {
protected:
    void SetUp() override {
        s.createAndBuild();
        // Qt reports hasFocus only for a widget in the active window, so the focus helper relies
        // on this.
        QApplication::setActiveWindow(s.view.get());
        QApplication::clipboard()->clear();
    }
    // A fresh CCmdUI for each query keeps an earlier answer from leaking in; the view must also
    // report the command as handled.
    bool enabled(unsigned id) {
        CCmdUI ui(id);
        EXPECT_TRUE(s.view->OnUpdateCmdUI(id, ui));
        return ui.IsEnabled();
    }
    void focus(QWidget* w) {
        w->setFocus();
        ASSERT_TRUE(w->hasFocus());
    }
    SheetHarness s;
};

TEST_F(ClipboardCommands, CopyAndCutNeedASelectionInTheFocusedEdit) {
    CMyEdit* name = s.view->m_edName[1];
    name->setText(QStringLiteral("Jan de Vries"));
    focus(name);
    name->deselect();
    EXPECT_FALSE(enabled(ID_EDIT_COPY));
    EXPECT_FALSE(enabled(ID_EDIT_CUT));
    // Paste is off here because the clipboard is empty, not for lack of a selection; the cut below
    // fills it and turns paste on.
    EXPECT_FALSE(enabled(ID_EDIT_PASTE));
    name->setSelection(0, 3);
    EXPECT_TRUE(enabled(ID_EDIT_COPY));
    EXPECT_TRUE(enabled(ID_EDIT_CUT));
    s.view->OnCmdMsg(ID_EDIT_CUT);
    EXPECT_EQ(name->text(), QStringLiteral(" de Vries"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Jan"));
    EXPECT_TRUE(enabled(ID_EDIT_PASTE));
    name->setReadOnly(true);
    EXPECT_FALSE(enabled(ID_EDIT_PASTE));
}

TEST_F(ClipboardCommands, TheDateFieldIsAnEditToo) {
    CDateEdit* date = s.view->m_edDate;
    date->SetDate(COleDateTime(2024, 3, 5, 0, 0, 0));
    focus(date);
    date->selectAll();
    EXPECT_TRUE(enabled(ID_EDIT_COPY));
    s.view->OnCmdMsg(ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("05.03.2024"));

    CMyEdit* place = s.view->m_edPlace;
    focus(place);
    EXPECT_TRUE(enabled(ID_EDIT_PASTE));
    s.view->OnCmdMsg(ID_EDIT_PASTE);
    EXPECT_EQ(place->text(), QStringLiteral("05.03.2024"));
}

TEST_F(ClipboardCommands, OnAButtonEveryClipboardCommandIsOff) {
    // With text on the clipboard, the focused button is what keeps paste off.
    QApplication::clipboard()->setText(QStringLiteral("text"));
    focus(s.view->m_Buttons[0]);
    EXPECT_FALSE(enabled(ID_EDIT_COPY));
    EXPECT_FALSE(enabled(ID_EDIT_CUT));
    EXPECT_FALSE(enabled(ID_EDIT_PASTE));
}

} // namespace
