#pragma once

#include <QWidget>

class CWidgetView;
class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;

// The print preview of a view: the pages of one print job on the session's printer, drawn by the
// view's printing overrides, with paging, one or two pages side by side, zoom, printing and close.
// A window of its own that belongs to the view's widget.
class CPrintPreviewWnd : public QWidget {
    Q_OBJECT
public:
    explicit CPrintPreviewWnd(CWidgetView& view);

    QPrintPreviewWidget* Preview() const { return m_preview; }
    int PageCount() const;
    int CurrentPage() const;
    // Closes the preview and runs the view's print command (print dialog, then print).
    void OnPrint();

private:
    void paintPages(QPrinter* printer);
    void updateState();

    CWidgetView& m_view;
    QPrintPreviewWidget* m_preview;
    QLabel* m_pageText;
    QAction* m_next;
    QAction* m_prev;
    QAction* m_twoPages;
    bool m_bTwo = false;
};
