#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPicture>
#include <QRect>
#include <QSize>
#include <list>
#include <memory>
#include <vector>

class CWidgetView;
class QPrinter;

// The pages of a view's print job on a printer, each recorded when it is first asked for: a page is
// one short job of its own (OnBeginPrinting, OnPrint of that page, OnEndPrinting) into a picture
// with the printer's size and resolution. The last few pages asked for are kept.
class PreviewPageSource {
public:
    PreviewPageSource(CWidgetView& view, QPrinter& printer);
    ~PreviewPageSource();

    // The job's pages, known once a page has been recorded (the first is recorded for it).
    int FirstPage();
    int LastPage();
    int PageCount() { return LastPage() - FirstPage() + 1; }
    // The page, recorded now unless it is kept; null outside the job's pages.
    const QPicture* Page(int page);
    // Asks the view again for the job's pages and draws the pages given anew: true when the job's
    // pages or one of those changed (what the view prints changed since). The pages kept are then
    // dropped, as they may have changed too; those just drawn are kept.
    bool Refresh(const std::vector<int>& shown);
    // The job's pages changed when a page was drawn, and no Refresh has told it yet.
    bool PagesChanged() const { return m_bPagesChanged; }

    // The paper and its printable area (where a page's origin is), in printer pixels.
    QSize PaperSize() const { return m_paper.size(); }
    QRect PrintableRect() const { return m_printable; }
    // How many pages were recorded to be shown so far (each a call of the view's OnPrint); the
    // pages a Refresh draws to compare are not counted.
    int PagesRecorded() const { return m_nRecorded; }

private:
    struct Kept {
        int page;
        std::unique_ptr<QPicture> picture;
    };
    void record(int page);
    // The page as the view draws it now (null outside the job's pages); the job's pages as the view
    // counts them now. page 0 only counts.
    std::unique_ptr<QPicture> draw(int page);
    const Kept* kept(int page) const;

    CWidgetView& m_view;
    QPrinter& m_printer;
    QRect m_paper;
    QRect m_printable;
    int m_nFirst = 1;
    int m_nLast = 0; // 0: not known yet
    int m_nRecorded = 0;
    bool m_bPagesChanged = false;
    std::list<Kept> m_kept; // most recently used first
};

// The pages of a preview on the screen: one page, or two side by side (1-2, 3-4, ...), fitted to
// the window and zoomed from there, on a grey ground. Page Up and Page Down, Home and End, the
// wheel beyond the page's end and the calls below change the page; every change of page, layout
// or zoom is announced by changed().
class CPreviewPages : public QAbstractScrollArea {
    Q_OBJECT
public:
    CPreviewPages(PreviewPageSource& source, QWidget* parent = nullptr);

    int PageCount() const;
    // The page shown (the left one of two).
    int CurrentPage() const { return m_nPage; }
    // Shows the page (of two, the pair it is in); clamped to the job's pages.
    void SetCurrentPage(int page);
    // The next or previous page (pair), of the job's pages as they are now.
    void NextPage();
    void PrevPage();
    bool HasNext() const { return m_nPage + PagesShown() <= LastPage(); }
    bool HasPrev() const { return m_nPage > FirstPage(); }

    bool TwoPages() const { return m_bTwo; }
    void SetTwoPages(bool two);
    int PagesShown() const { return m_bTwo ? 2 : 1; }

    // Zoom relative to the fitted page(s): 1 fits.
    qreal Zoom() const { return m_zoom; }
    void ZoomIn();
    void ZoomOut();

    // Where the page in slot 0 (left) or 1 (right) is drawn, in viewport pixels; empty when the
    // slot shows no page.
    QRect PageRect(int slot) const;
    // The page number in the slot, 0 when none.
    int PageInSlot(int slot) const;

    // What the view prints may have changed: asks it again and, when the pages shown or the job's
    // pages changed, shows them as they are now, on the same page where it still exists, else on
    // the last one (announced by changed()). True when something changed.
    bool Refresh();

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int FirstPage() const;
    int LastPage() const;
    // The page clamped to the job's pages; of two, the first of its pair.
    int validPage(int page) const;
    qreal scale() const;
    QSize contentSize() const;
    void updateScrollBars();
    const QImage& pageImage(int page, QSize size);
    void setZoom(qreal zoom);

    PreviewPageSource* m_source;
    int m_nPage = 1;
    bool m_bTwo = false;
    qreal m_zoom = 1.0;
    // Pages drawn at the size shown, for repaints and scrolling.
    struct Shown {
        int page;
        QImage image;
    };
    std::list<Shown> m_shown;
};
