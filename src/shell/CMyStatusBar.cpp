/*
 * Drives the bar from three sources: a timer, a filter on the whole application's events and the
 * bar's own message signal. A timer tick turns the alive state of theComm into the link text, and
 * reopens the link when there was no sign of life. The filter refreshes the lock panes and
 * remembers which widget's prompt stands, so that a stale one gives way to the idle text. Painting
 * and shortening a message both rely on messageRect, so the drawn text and the tool tip agree.
 */
#include "shell/CMyStatusBar.h"

#include "machinelink/CComm.h"
#include "resources/StringTable.h"
#include "shell/ShellIds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QStatusTipEvent>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>

namespace {


// A keyboard light ("capslock", "numlock", "scrolllock") as the kernel reports it; false where
// there is none to read.
bool ledOn(const char* name) {
    // Linux lists each light here as a directory such as "input3::capslock". With several
    // keyboards one lit lamp is enough, and a light that cannot be opened is passed over.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList entries =
        leds.entryList({QStringLiteral("*::%1").arg(QLatin1String(name))}, QDir::Dirs | QDir::System);
    for (const QString& e : entries) {
        QFile f(leds.filePath(e) + QStringLiteral("/brightness"));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() != "0") return true;
    }
    return false;
}

} // namespace

CMyStatusBar::CMyStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    m_pCaps = addPane(IDS_INDICATOR_CAPS, QStringLiteral("SCRL"));
    m_pNum = addPane(IDS_INDICATOR_NUM, QStringLiteral("SCRL"));
    m_pScroll = addPane(IDS_INDICATOR_SCRL, QStringLiteral("SCRL"));
    m_pLink = addPane(IDS_LINK_PANE, QStringLiteral("RIKA?"));
    m_pLink->setText(LoadResString(IDS_LINK_PANE));
    m_timer.start(kWatchdogMs, this);
    // Installed on the application, the filter sees the events of other widgets too, which prompts
    // and lock keys need. The panes must exist by now, since the filter writes to them.
    qApp->installEventFilter(this);
    // A command's prompt stands while the pointer is on it; then the pane says "Gereed" again.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
        // This emits messageChanged again, but with the idle text, so the handler does not go
        // round a second time.
        if (message.isEmpty()) ShowIdleMessage();
    });
    UpdateIndicators();
    ShowIdleMessage();
}

CMyStatusBar::~CMyStatusBar() {
    m_timer.stop();
    qApp->removeEventFilter(this);
}

QLabel* CMyStatusBar::addPane(unsigned id, const QString& widest) {
    auto* pane = new QLabel(this);
    pane->setObjectName(QStringLiteral("pane%1").arg(id));
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The width is reserved for the widest text, so a pane keeps its place when its text is
    // emptied or changes.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 12);
    addPermanentWidget(pane);
    return pane;
}

QString CMyStatusBar::LinkText() const {
    return m_pLink->text();
}

void CMyStatusBar::ShowIdleMessage() {
    showMessage(LoadResString(IDS_IDLE_MESSAGE));
}

QRect CMyStatusBar::messageRect() const {
    // As the bar lays it out: from 6 pixels to 2 before the first pane shown.
    int right = width() - 12;
    for (const QLabel* pane : {m_pCaps, m_pNum, m_pScroll, m_pLink})
        if (pane && pane->isVisible()) right = std::min(right, pane->x() - 2);
    // With a width of 800 and the first visible pane at x 600, right becomes 598 and the message
    // gets 592 pixels. A very narrow bar gives width 0, not a negative one.
    return QRect(6, 0, std::max(0, right - 6), height());
}

QString CMyStatusBar::ShownMessage() const {
    return fontMetrics().elidedText(currentMessage(), Qt::ElideRight, messageRect().width());
}

void CMyStatusBar::paintEvent(QPaintEvent* e) {
    // The bar's own painting, except that a message too wide for its pane ends in "…" instead of
    // being cut off without a sign.
    const QString message = currentMessage();
    if (message.isEmpty()) {
        QStatusBar::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &opt, &p, this);
    for (QLabel* pane : {m_pCaps, m_pNum, m_pScroll, m_pLink}) {
        if (!pane || !pane->isVisible()) continue;
        QStyleOption frame;
        // The frame reaches 2 pixels left of the pane, just where messageRect ends, so text and
        // frame do not overlap.
        frame.rect = pane->geometry().adjusted(-2, -1, 2, 1);
        frame.palette = palette();
        frame.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &p, pane);
    }
    const QString shown = ShownMessage();
    setToolTip(shown != message ? message : QString());
    p.setPen(palette().windowText().color());
    p.drawText(messageRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CMyStatusBar::OnTimer() {
    if (theComm.IsAlive()) {
        m_pLink->setText(QStringLiteral("RIKA"));
        m_pLink->repaint();
        // Clearing the mark makes the next tick depend on a new sign of life within its own
        // interval.
        theComm.ClearAlive();
    } else {
        m_pLink->setText(QStringLiteral("????"));
        // Painted at once, so the silence is visible before Reopen runs. Reopen is called again on
        // each further silent tick.
        m_pLink->repaint();
        theComm.Reopen();
    }
}

void CMyStatusBar::UpdateIndicators() {
    m_pCaps->setText(ledOn("capslock") ? LoadResString(IDS_INDICATOR_CAPS) : QString());
    m_pNum->setText(ledOn("numlock") ? LoadResString(IDS_INDICATOR_NUM) : QString());
    m_pScroll->setText(ledOn("scrolllock") ? LoadResString(IDS_INDICATOR_SCRL) : QString());
}

void CMyStatusBar::timerEvent(QTimerEvent* e) {
    if (e->timerId() == m_timer.timerId())
        OnTimer();
    else
        QStatusBar::timerEvent(e);
}

void CMyStatusBar::notePrompt(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window()) return;
    if (static_cast<QStatusTipEvent*>(e)->tip().isEmpty()) {
        m_pPromptSource = nullptr;
        return;
    }
    // The tip goes up from the widget under the pointer through its parents: the first one counts.
    if (!m_pPromptSource || !w->isAncestorOf(m_pPromptSource)) m_pPromptSource = w;
}

void CMyStatusBar::dropStalePrompt(QObject* watched, const QPoint& pointer) {
    if (!m_pPromptSource) return;
    // Only the pointer on this window tells: over an open menu its item's prompt stands.
    auto* w = qobject_cast<QWidget*>(watched);
    // Mouse events pass the filter for the native window as well as for the widget, hence the
    // second comparison for an object that is no widget.
    const bool here = w ? w->window() == window() : watched == window()->windowHandle();
    if (!here) return;
    const QWidget* source = m_pPromptSource;
    const QRect area(source->mapToGlobal(QPoint(0, 0)), source->size());
    if (source->isVisible() && source->isEnabled() && area.contains(pointer)) return;
    m_pPromptSource = nullptr;
    ShowIdleMessage();
}

bool CMyStatusBar::eventFilter(QObject* watched, QEvent* e) {
    // The isSinglePointEvent test guards the cast below, because an Enter event can also be a
    // plain QEvent without a position.
    if (e->type() == QEvent::StatusTip)
        notePrompt(watched, e);
    else if ((e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) && e->isSinglePointEvent())
        dropStalePrompt(watched, static_cast<QSinglePointEvent*>(e)->globalPosition().toPoint());
    if (e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            UpdateIndicators();
    } else if (e->type() == QEvent::ApplicationActivate) {
        // A lock key pressed while another program was active sent no key release here, so the
        // lights are read again.
        UpdateIndicators();
    }
    return QStatusBar::eventFilter(watched, e);
}
