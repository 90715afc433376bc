#pragma once

#include <QBasicTimer>
#include <QPointer>
#include <QStatusBar>

class QLabel;

// The status bar: the message pane, the caps, num and scroll lock indicators and the link pane,
// which the 5-second watchdog sets to "RIKA" while the scoring machine talks and to "????" when
// it has been silent (and then reopens the port).
class CMyStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kWatchdogMs = 5000;

    explicit CMyStatusBar(QWidget* parent = nullptr);
    ~CMyStatusBar() override;

    // The watchdog's tick (what timer 1 runs).
    void OnTimer();
    QString LinkText() const;
    // The lock-key panes from the keyboard's lights, where the system shows them.
    void UpdateIndicators();
    // The idle text of the message pane ("Gereed").
    void ShowIdleMessage();
    // The message as the pane shows it: cut with "…" where it is wider than the pane (the whole
    // text is then the bar's tool tip).
    QString ShownMessage() const;

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* addPane(unsigned id, const QString& widest);
    // The message pane: left of the first pane shown.
    QRect messageRect() const;

    QLabel* m_pCaps;
    QLabel* m_pNum;
    QLabel* m_pScroll;
    // The prompt of a command under the pointer is dropped once the pointer is elsewhere, also
    // when the widget never heard that it left (it was disabled or its window blocked meanwhile).
    void notePrompt(QObject* watched, QEvent* e);
    void dropStalePrompt(QObject* watched, const QPoint& pointer);

    QLabel* m_pLink;
    QBasicTimer m_timer;
    QPointer<QWidget> m_pPromptSource; // the widget whose prompt the pane shows
};
