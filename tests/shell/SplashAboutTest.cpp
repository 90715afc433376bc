/*
 * Checks the start-up and notice windows by drawing them and sending them events, without a user.
 * The splash text is measured by comparing a plain picture with one that has text, pixel by pixel,
 * so the tests do not depend on exact glyph shapes. The dialog tests show a window, click its
 * parts and then read visibility and result. The last tests check which addresses a link may open
 * and that Qt's own texts are translated.
 */
#include "platform/widgets/CHyperLink.h"
#include "platform/widgets/DialogTemplate.h"
#include "platform/AppSettings.h"
#include "shell/CPrerequisiteDialog.h"
#include "shell/CSplashWnd.h"
#include "shell/CStartupDlg.h"
#include "shell/CZudApp.h"
#include "platform/ProgramVersion.h"
#include "shell/SplashPicture.h"
#include "support/GlobalGuard.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Both variants have the bitmap's size and the same format, so a later difference between them
// comes from the drawn text alone.
QImage picture(const QImage& bitmap, const QString& word, bool withText) {
    QImage img(bitmap.size(), QImage::Format_RGB32);
    QPainter p(&img);
    if (withText)
        SplashPicture::Draw(p, img.rect(), bitmap, false, word);
    else
        p.drawImage(0, 0, bitmap);
    return img;
}

// The bounding box of the pixels that differ in rows [top, bottom).
QRect changed(const QImage& a, const QImage& b, int top, int bottom) {
    // Starts as a null rectangle, which stays empty when the rows are equal. Each differing pixel
    // widens it; since QRect edges are inclusive, a single pixel at (3, 4) gives left and right 3.
    QRect box;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

void click(QWidget* w) {
    // sendEvent delivers each event before it returns, so a caller can check the effect at once.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

} // namespace

TEST(SplashPicture, VersionLineEndsAt430And110FromTheTop) {
    const testsupport::GlobalGuard keepVersion(g_szVersion);
    // VersionLine takes the number from this global, so a fixed value makes the text predictable.
    g_szVersion = QStringLiteral("4.30d");
    EXPECT_EQ(SplashPicture::VersionLine(QStringLiteral("Quor")), QStringLiteral("Quor Version 4.30d"));
    const QImage bitmap = SplashPicture::Bitmap();
    ASSERT_EQ(bitmap.size(), QSize(445, 235));
    const QImage plain = picture(bitmap, QStringLiteral("Quor"), false);
    const QImage drawn = picture(bitmap, QStringLiteral("Quor"), true);
    // Rows 100 to 139 take in the version line but not the notices, which are measured separately
    // from row 180.
    const QRect version = changed(plain, drawn, 100, 140);
    ASSERT_FALSE(version.isEmpty());
    EXPECT_GE(version.top(), 110);
    EXPECT_LE(version.bottom(), 126);
    EXPECT_LE(version.right(), 430);
    EXPECT_GE(version.right(), 424);
    // a longer word moves only the left end
    const QRect longer = changed(plain, picture(bitmap, QStringLiteral("Quor Quor"), true), 100, 140);
    EXPECT_LT(longer.left(), version.left() - 20);
    EXPECT_NEAR(longer.right(), version.right(), 1);
    // the notice lines
    const QRect notices = changed(plain, drawn, 180, 235);
    EXPECT_GE(notices.top(), 195);
    EXPECT_LE(notices.right(), 430);
}

TEST(CSplashWnd, OneAtATimeAndGoneWhenItsTimeIsUp) {
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    CSplashWnd::ShowSplashScreen(&owner);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(445, 235));
    EXPECT_EQ(splash->geometry().center(), owner.frameGeometry().center());
    CSplashWnd::ShowSplashScreen(&owner);
    EXPECT_EQ(CSplashWnd::Current(), splash);
    EXPECT_EQ(owner.findChildren<CSplashWnd*>().size(), 1);

    splash->HideSplashScreen(); // what the 2-second timer does
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    // Hiding clears Current() at once, but the widget is deleted later; without a running event
    // loop the pending deletion must be delivered by hand before the children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owner.findChildren<CSplashWnd*>().isEmpty());
    CSplashWnd::ShowSplashScreen(&owner);
    EXPECT_NE(CSplashWnd::Current(), nullptr);
    CSplashWnd::Current()->HideSplashScreen();
}

TEST(CStartupDlg, OnlyThePictureClosesTheAboutBox) {
    {
        CStartupDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        EXPECT_FALSE(dlg.Layout().Item(1024)->isVisible());
    }
    CStartupDlg dlg;
    // About mode is set before OnInitDialog, in contrast to the first dialog, whose button stays
    // hidden.
    dlg.SetAboutMode();
    dlg.OnInitDialog();
    dlg.show();
    auto* ok = dlg.Layout().Item<QPushButton>(1024);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    // The box is the picture (445 x 235), nothing of it left unpainted; the "Ok" in its top right corner.
    EXPECT_EQ(dlg.size(), QSize(445, 235));
    EXPECT_EQ(dlg.Layout().Item(1)->geometry(), QRect(0, 0, 445, 235));
    // QRect counts inclusively: a box 445 wide starting at 0 has its right edge at 444.
    EXPECT_EQ(ok->geometry().topRight(), QPoint(444, 0));
    if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty())
        dlg.grab().save(out + QStringLiteral("/about.png"));
    // Clicking the button leaves the box open, so the click on the picture that follows is what
    // closes it.
    ok->click();
    EXPECT_TRUE(dlg.isVisible());
    click(dlg.Layout().Item(1));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    dlg.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &esc);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST(CPrerequisiteDialog, NoticesCarryTheirLinkAndEndButton) {
    CDAODialog dao;
    CComDllDialog comctl;
    for (CPrerequisiteDialog* d :
         {static_cast<CPrerequisiteDialog*>(&dao), static_cast<CPrerequisiteDialog*>(&comctl)}) {
        ASSERT_NE(d->Link(), nullptr);
        EXPECT_TRUE(CHyperLink::IsOpenable(QUrl(d->Link()->GetURL())));
        auto* end = qobject_cast<QPushButton*>(DialogItem(d, 1));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->text(), QStringLiteral("Telvaris Quor beenden"));
        d->show();
        end->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    EXPECT_EQ(dao.windowTitle(), QStringLiteral("Telvaris Treiber Update"));
    EXPECT_EQ(dao.Link()->GetURL(), QLatin1String(kDaoUpdateAddress));
}

TEST(CHyperLink, OpensOnlyWebAddresses) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {{"https://www.telvaris.example/x", true},
                 {"http://a.example", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"", false},
                 {"www.telvaris.example", false}};
    // The scheme decides: an address without one, such as the last case, is a relative URL to QUrl
    // and is refused.
    for (const auto& c : cases)
        EXPECT_EQ(CHyperLink::IsOpenable(QUrl(QLatin1String(c.url))), c.openable) << c.url;
}

TEST(CZudApp, QtsOwnDialogsSpeakDutch) {
    ASSERT_TRUE(InstallQtTranslation());
    // Qt looks up its standard button texts in this context; the ampersand marks the shortcut key
    // and is part of the lookup text.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
}
