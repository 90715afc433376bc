#include "shell/CSplashWnd.h"

#include "platform/AppSettings.h"
#include "resources/Bitmaps.h"
#include "shell/SplashPicture.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;

void CSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (c_pSplashWnd) return;
    auto* splash = new CSplashWnd;
    if (!splash->Create(parent)) {
        delete splash;
        return;
    }
    c_pSplashWnd = splash;
    splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CSplashWnd::~CSplashWnd() {
    if (c_pSplashWnd == this) c_pSplashWnd = nullptr;
}

bool CSplashWnd::Create(QWidget* parent) {
    m_bitmap = SplashPicture::Bitmap();
    if (m_bitmap.isNull()) return false;
    setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("SplashWnd"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::ArrowCursor);
    // A splash is in no task bar: its own small icon spares the window system the main window's
    // large ones.
    setWindowIcon(QIcon(QPixmap::fromImage(LoadPicture(IconPath(16)))));
    setFixedSize(m_bitmap.size());
    centre();
    m_timer.start(kDisplayMs, this);
    show();
    return true;
}

void CSplashWnd::centre() {
    // Over the owner once it is on the screen; before that over the screen it will appear on.
    QWidget* owner = parentWidget();
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen* s = owner ? owner->screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void CSplashWnd::HideSplashScreen() {
    m_timer.stop();
    if (c_pSplashWnd == this) c_pSplashWnd = nullptr;
    QWidget* owner = parentWidget();
    close(); // deletes the window
    if (owner) owner->window()->update();
}

void CSplashWnd::timerEvent(QTimerEvent* e) {
    if (e->timerId() == m_timer.timerId()) HideSplashScreen();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    // The window keeps what it shows: the picture is read again only for a later paint (the window
    // uncovered), so it is not held twice while the splash stands.
    if (m_bitmap.isNull()) m_bitmap = SplashPicture::Bitmap();
    QPainter p(this);
    SplashPicture::Draw(p, QRect(QPoint(0, 0), m_bitmap.size()), m_bitmap, true, g_strEdition);
    m_bitmap = QImage();
}
