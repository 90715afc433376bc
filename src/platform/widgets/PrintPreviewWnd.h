#pragma once

#include <QBasicTimer>
#include <QWidget>
#include <memory>

class CPreviewPages;
class CWidgetView;
class PreviewPageSource;
class QAction;
class QLabel;

// The print preview of a view: the pages of one print job on the session's printer, drawn by the
// view's printing overrides, each drawn when it is shown, with paging, one or two pages side by side,
// zoom, printing and close.
// A window of its own that belongs to the view's widget. The main window stays usable beside it:
// what the view prints may change under it (a score dialog opened, a score or a name entered, the
// team size changed), so it asks the view again while it is shown, when it is activated and before
// it turns a page, and shows the pages as they are now.
class CPrintPreviewWnd : public QWidget {
    Q_OBJECT
public:
    explicit CPrintPreviewWnd(CWidgetView& view);
    ~CPrintPreviewWnd() override;

    CPreviewPages* Preview() const { return m_preview; }
    PreviewPageSource& Pages() const { return *m_source; }
    int PageCount() const;
    int CurrentPage() const;
    // Closes the preview and runs the view's print command (print dialog, then print).
    void OnPrint();

    // How often the preview asks the view whether what it prints changed.
    enum : int { kRefreshMs = 500 };

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void updateState();

    CWidgetView& m_view;
    std::unique_ptr<PreviewPageSource> m_source;
    CPreviewPages* m_preview;
    QLabel* m_pageText;
    QAction* m_next;
    QAction* m_prev;
    QAction* m_twoPages;
    QBasicTimer m_refresh;
};
