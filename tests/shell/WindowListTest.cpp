/*
 * Opens the window list over an MDI area holding three titled subwindows, then measures the width
 * each row wants against the room the list gives it.
 */
#include "shell/WindowListDlg.h"

#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>

// The window list shows each window's title whole: long competition file names are common.
TEST(WindowList, LongTitlesAreShownWhole) {
    InstallFontSubstitutes();
    QMdiArea area;
    area.resize(900, 600);
    const QStringList titles = {QStringLiteral("Competitie Schietvereniging Wilhelm Tell Omstreken 2026-12-18.qor"),
                                QString::fromUtf8("Łukasz Żółkiewski tegen Şükrü Yılmaz.qor"), QStringLiteral("kort.qor")};
    for (const QString& t : titles) {
        QMdiSubWindow* sub = area.addSubWindow(new QWidget);
        sub->setWindowTitle(t);
        sub->show();
    }
    area.show();
    WindowListDlg dlg(&area, nullptr);
    dlg.show();
    // Pending show and layout events must run first, or the widths below would be those of an
    // unfinished layout.
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("QUOR_LOOK_OUT")) dlg.grab().save(qEnvironmentVariable("QUOR_LOOK_OUT") + QStringLiteral("/windows.png"));
    auto* list = dlg.findChild<QListWidget*>(QStringLiteral("windowList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), titles.size());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // A hidden scroll bar does not rule out cut text, so each row's left edge plus its wanted
    // width must fit: 0 + 400 fails in a viewport of 380.
    for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(list->visualItemRect(list->item(i)).left() + list->sizeHintForIndex(list->model()->index(i, 0)).width(),
                  list->viewport()->width())
            << list->item(i)->text().toStdString();
}
