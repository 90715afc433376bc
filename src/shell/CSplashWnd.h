#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

// The splash window: shown over the main frame once that has first been drawn, while the rest of
// the start-up runs; closes itself after two seconds.
// At most one exists.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDisplayMs = 2000;

    static void ShowSplashScreen(QWidget* parent);
    static CSplashWnd* Current() { return c_pSplashWnd; }

    ~CSplashWnd() override;
    bool Create(QWidget* parent);
    void HideSplashScreen();

protected:
    void paintEvent(QPaintEvent*) override;
    void timerEvent(QTimerEvent* e) override;

private:
    CSplashWnd() = default;
    void centre();

    static CSplashWnd* c_pSplashWnd;
    QImage m_bitmap; // as stored, from the start to the first paint
    QBasicTimer m_timer;
};
