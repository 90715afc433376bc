/*
 * Records the pages of a view's print job as pictures and shows them, scaled to the window, in a
 * scroll area. Two caches sit in a row: the source keeps recordings in printer pixels, the widget
 * keeps images of them at screen size. A paint asks for an image, a missing image asks for a
 * recording, and a missing recording runs a short print job on the view. Refresh goes the other
 * way: it draws the shown pages again and, when they differ from the kept ones, drops the images
 * and repaints. A page range found changed while painting is flagged and handled later from the
 * event loop.
 */
#include "platform/widgets/PreviewPages.h"

#include "platform/PrintInfo.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/WidgetView.h"

#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

namespace {

// Has to cover at least the two pages shown side by side: Refresh compares with the kept
// recordings, and a page no longer kept has nothing to differ from.
constexpr int kKeptPages = 6;  // recorded pages kept
// The same page at two sizes takes two places, so zooming pushes out older images.
constexpr int kShownImages = 4; // pages kept as drawn on the screen
constexpr int kMargin = 12;    // grey around the pages
constexpr int kGap = 12;       // between two pages
constexpr qreal kZoomStep = 1.25;

// A picture with the printer's size and resolution, so that what is drawn into it measures its
// fonts and its page as on the printer.
class PrinterPicture : public QPicture {
public:
    explicit PrinterPicture(const QPrinter& p)
        : m_width(p.width()), m_height(p.height()), m_widthMM(p.widthMM()), m_heightMM(p.heightMM()),
          m_dpiX(p.logicalDpiX()), m_dpiY(p.logicalDpiY()), m_physX(p.physicalDpiX()), m_physY(p.physicalDpiY()) {}

protected:
    // The values were copied when the picture was made. Metrics not listed here come from
    // QPicture.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_widthMM;
        case PdmHeightMM: return m_heightMM;
        case PdmDpiX: return m_dpiX;
        case PdmDpiY: return m_dpiY;
        case PdmPhysicalDpiX: return m_physX;
        case PdmPhysicalDpiY: return m_physY;
        default: return QPicture::metric(m);
        }
    }

private:
    int m_width, m_height, m_widthMM, m_heightMM, m_dpiX, m_dpiY, m_physX, m_physY;
};

} // namespace

// ---- PreviewPageSource

PreviewPageSource::PreviewPageSource(CWidgetView& view, QPrinter& printer) : m_view(view), m_printer(printer) {
    const QPageLayout layout = printer.pageLayout();
    const int dpi = printer.resolution();
    // Read once, so the source stands for the page layout the printer has at this moment.
    m_paper = layout.fullRectPixels(dpi);
    m_printable = layout.paintRectPixels(dpi);
    // The corner comes from the layout but the size from the printer, because draw() gives the
    // view width() and height() as its page. The clip in pageImage() then matches that page
    // exactly, without a rounding difference at the edge.
    m_printable.setSize(QSize(printer.width(), printer.height()));
}

PreviewPageSource::~PreviewPageSource() = default;

int PreviewPageSource::FirstPage() {
    // Recording page 1 also sets the range when page 1 is outside the job, since draw() stores the
    // range before it looks at the page.
    if (m_nLast == 0) record(1);
    return m_nFirst;
}

int PreviewPageSource::LastPage() {
    if (m_nLast == 0) record(1);
    return m_nLast;
}

const QPicture* PreviewPageSource::Page(int page) {
    // With the range still unknown, the wanted page itself is recorded, so that one job gives both
    // the range and the picture.
    if (m_nLast == 0) record(page);
    if (page < m_nFirst || page > m_nLast) return nullptr;
    auto it = std::find_if(m_kept.begin(), m_kept.end(), [page](const Kept& k) { return k.page == page; });
    if (it == m_kept.end()) {
        // This job may find another range than the one tested above and then yields no picture,
        // hence the second search and its null result.
        record(page);
        it = std::find_if(m_kept.begin(), m_kept.end(), [page](const Kept& k) { return k.page == page; });
        if (it == m_kept.end()) return nullptr;
    }
    // Keeps the list in order of use, which the trimming in record() relies on. The picture
    // returned belongs to the list and lasts until it is trimmed away or dropped by Refresh.
    if (it != m_kept.begin()) m_kept.splice(m_kept.begin(), m_kept, it);
    return m_kept.front().picture.get();
}

std::unique_ptr<QPicture> PreviewPageSource::draw(int page) {
    auto picture = std::make_unique<PrinterPicture>(m_printer);
    QPainter painter;
    if (!painter.begin(picture.get())) return nullptr;
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_pPrinter = &m_printer;
    std::unique_ptr<DeviceContext> dc = CreatePrinterDC(painter, m_printer);
    m_view.OnBeginPrinting(dc.get(), &info);
    const int first = info.GetFromPage();
    // The range holds at least one page: from 1 to 0 becomes 1 to 1.
    const int last = std::max(first, info.GetToPage());
    // Compared before the members are overwritten. The first job has no earlier range and raises
    // no flag.
    if (m_nLast != 0 && (first != m_nFirst || last != m_nLast)) m_bPagesChanged = true;
    m_nFirst = first;
    m_nLast = last;
    const bool inJob = page >= m_nFirst && page <= m_nLast;
    if (inJob) {
        info.m_nCurPage = page;
        info.m_rectDraw = DcRect{0, 0, m_printer.width(), m_printer.height()};
        painter.save();
        m_view.OnPrint(dc.get(), &info);
        painter.restore();
    }
    // Also called when the page was outside the job, so that each OnBeginPrinting has its
    // OnEndPrinting.
    m_view.OnEndPrinting(dc.get(), &info);
    // The context goes while its painter is still active, and the painter ends before the picture
    // is handed out, as a QPicture is complete only then.
    dc.reset();
    painter.end();
    if (!inJob) return nullptr;
    return picture;
}

void PreviewPageSource::record(int page) {
    std::unique_ptr<QPicture> picture = draw(page);
    if (!picture) return;
    ++m_nRecorded;
    m_kept.remove_if([page](const Kept& k) { return k.page == page; });
    m_kept.push_front({page, std::move(picture)});
    while (int(m_kept.size()) > kKeptPages) m_kept.pop_back();
}

// Leaves the order of the list alone, unlike Page(), so comparing does not count as use.
const PreviewPageSource::Kept* PreviewPageSource::kept(int page) const {
    auto it = std::find_if(m_kept.begin(), m_kept.end(), [page](const Kept& k) { return k.page == page; });
    return it == m_kept.end() ? nullptr : &*it;
}

bool PreviewPageSource::Refresh(const std::vector<int>& shown) {
    std::list<Kept> fresh;
    bool changed = false;
    if (shown.empty()) draw(0); // the page count alone
    for (int page : shown) {
        std::unique_ptr<QPicture> picture = draw(page);
        const Kept* old = kept(page);
        if (!picture) {
            changed = true;
            continue;
        }
        // The same drawing records the same bytes.
        if (old && (old->picture->size() != picture->size() ||
                    std::memcmp(old->picture->data(), picture->data(), picture->size()) != 0))
            changed = true;
        fresh.push_back({page, std::move(picture)});
    }
    // Read after the loop, because each draw() above may have raised the flag.
    changed = changed || m_bPagesChanged;
    m_bPagesChanged = false;
    // Without a change the new recordings are thrown away and the old list stays, with the pages
    // that are not on the screen.
    if (changed) m_kept = std::move(fresh);
    return changed;
}

// ---- CPreviewPages

CPreviewPages::CPreviewPages(PreviewPageSource& source, QWidget* parent)
    : QAbstractScrollArea(parent), m_source(&source) {
    setObjectName(QStringLiteral("PreviewPages"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // paintEvent fills the whole viewport, so Qt need not clear it first. A painter that left a
    // spot out would show stale pixels there.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Already runs a first print job on the view, as the range is not known before.
    m_nPage = FirstPage();
}

int CPreviewPages::FirstPage() const {
    return m_source->FirstPage();
}

int CPreviewPages::LastPage() const {
    return m_source->LastPage();
}

int CPreviewPages::PageCount() const {
    return m_source->PageCount();
}

int CPreviewPages::validPage(int page) const {
    page = std::clamp(page, FirstPage(), LastPage());
    // With pages 1 to 5, page 4 becomes 4 - 3 % 2 = 3. In a job that starts at page 3 the pairs
    // are 3-4 and 5-6.
    if (m_bTwo) page -= (page - FirstPage()) % 2; // pairs start at the first page
    return page;
}

void CPreviewPages::SetCurrentPage(int page) {
    page = validPage(page);
    if (page != m_nPage) {
        m_nPage = page;
        verticalScrollBar()->setValue(0);
        viewport()->update();
    }
    // Sent even when the page stays the same: SetTwoPages relies on it to have the label and
    // buttons updated.
    emit changed();
}

void CPreviewPages::NextPage() {
    // Comes first, so that the step starts from the current range. A step past the end is clamped:
    // in pairs of pages 1 to 5, 5 + 2 gives 5 again.
    Refresh();
    SetCurrentPage(m_nPage + PagesShown());
}

void CPreviewPages::PrevPage() {
    Refresh();
    SetCurrentPage(m_nPage - PagesShown());
}

bool CPreviewPages::Refresh() {
    std::vector<int> shown;
    for (int slot = 0; slot < PagesShown(); ++slot)
        if (const int page = PageInSlot(slot)) shown.push_back(page);
    if (!m_source->Refresh(shown)) return false;
    // The images are found by page and size alone and would not notice new content.
    m_shown.clear();
    const int before = m_nPage;
    m_nPage = validPage(m_nPage);
    if (m_nPage != before) verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    emit changed();
    return true;
}

void CPreviewPages::SetTwoPages(bool two) {
    // Set before the scroll bars are updated, since scale() and contentSize() depend on the number
    // of pages shown.
    m_bTwo = two;
    m_zoom = 1.0;
    updateScrollBars();
    SetCurrentPage(m_nPage);
    viewport()->update();
}

void CPreviewPages::setZoom(qreal zoom) {
    // The lower end is two steps below the fit, 1 / 1.5625 = 0.64. Upwards the tenth step from 1
    // would give about 9.3 and stops at 8.
    m_zoom = std::clamp(zoom, 1.0 / (kZoomStep * kZoomStep), 8.0);
    updateScrollBars();
    viewport()->update();
    emit changed();
}

void CPreviewPages::ZoomIn() {
    setZoom(m_zoom * kZoomStep);
}

void CPreviewPages::ZoomOut() {
    setZoom(m_zoom / kZoomStep);
}

qreal CPreviewPages::scale() const {
    const QSize paper = m_source->PaperSize();
    if (paper.isEmpty()) return 1.0;
    const int n = PagesShown();
    const qreal w = qreal(viewport()->width() - 2 * kMargin - (n - 1) * kGap) / (qreal(paper.width()) * n);
    const qreal h = qreal(viewport()->height() - 2 * kMargin) / paper.height();
    // The tighter direction decides: paper of 5000 x 7000 in a viewport of 724 x 724 gives 700 /
    // 5000 = 0.14 and 700 / 7000 = 0.1, so 0.1. The floor of 0.01 covers a window smaller than its
    // margins, where the quotient is zero or negative.
    return std::max(0.01, std::min(w, h)) * m_zoom;
}

QSize CPreviewPages::contentSize() const {
    const QSize paper = m_source->PaperSize();
    const qreal s = scale();
    const int n = PagesShown();
    // Each page is rounded on its own before adding up, as in PageRect, so that the scroll range
    // and the drawn pages agree.
    return QSize(n * qRound(paper.width() * s) + (n - 1) * kGap + 2 * kMargin, qRound(paper.height() * s) + 2 * kMargin);
}

void CPreviewPages::updateScrollBars() {
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
}

int CPreviewPages::PageInSlot(int slot) const {
    if (slot < 0 || slot >= PagesShown()) return 0;
    const int page = m_nPage + slot;
    // The right slot of an odd last page is empty: with 5 pages and page 5 on the left, slot 1
    // would be page 6 and gives 0.
    return page <= LastPage() ? page : 0;
}

QRect CPreviewPages::PageRect(int slot) const {
    if (!PageInSlot(slot)) return QRect();
    const QSize paper = m_source->PaperSize();
    const qreal s = scale();
    const QSize size(std::max(1, qRound(paper.width() * s)), std::max(1, qRound(paper.height() * s)));
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    // Centred while smaller than the window, else scrolled.
    const int x0 = content.width() <= view.width() ? (view.width() - content.width()) / 2 : -horizontalScrollBar()->value();
    const int y0 = content.height() <= view.height() ? (view.height() - content.height()) / 2 : -verticalScrollBar()->value();
    // A page 500 wide has a content width of 524. In a viewport of 724 that leaves x0 = 100, and
    // the page starts at 112.
    return QRect(QPoint(x0 + kMargin + slot * (size.width() + kGap), y0 + kMargin), size);
}

const QImage& CPreviewPages::pageImage(int page, QSize size) {
    const qreal dpr = devicePixelRatioF();
    // Compared in device pixels, so a screen with another pixel ratio gets a new image. The
    // reference returned holds until a later call trims the list.
    const QSize pixels = size * dpr;
    auto it = std::find_if(m_shown.begin(), m_shown.end(),
                           [&](const Shown& s) { return s.page == page && s.image.size() == pixels; });
    if (it == m_shown.end()) {
        QImage image(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::white);
        if (const QPicture* picture = m_source->Page(page)) {
            QPainter p(&image);
            const QSize paper = m_source->PaperSize();
            // Maps printer pixels to logical pixels; the image's own pixel ratio does the rest.
            // The shift that follows is therefore in printer pixels, from the paper's corner to
            // the origin of the recording.
            p.scale(qreal(size.width()) / paper.width(), qreal(size.height()) / paper.height());
            const QRect printable = m_source->PrintableRect();
            p.translate(printable.topLeft());
            // Nothing of a page reaches beyond its printable area, as on paper.
            p.setClipRect(QRect(QPoint(0, 0), printable.size()));
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPicture(0, 0, *picture);
        }
        m_shown.push_front({page, std::move(image)});
        while (int(m_shown.size()) > kShownImages) m_shown.pop_back();
        it = m_shown.begin();
    } else if (it != m_shown.begin()) {
        m_shown.splice(m_shown.begin(), m_shown, it);
        it = m_shown.begin();
    }
    return it->image;
}

void CPreviewPages::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    for (int slot = 0; slot < PagesShown(); ++slot) {
        const int page = PageInSlot(slot);
        if (!page) continue;
        const QRect r = PageRect(slot);
        p.fillRect(r.translated(3, 3), QColor(64, 64, 64)); // shadow
        p.drawImage(r.topLeft(), pageImage(page, r.size()));
        p.setPen(Qt::black);
        // One less each way, because a one pixel pen draws the right and bottom lines just past
        // the rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // A page drawn just now found the job's pages changed: the pages, label and buttons follow.
    if (m_source->PagesChanged()) QTimer::singleShot(0, this, [this] { Refresh(); });
}

void CPreviewPages::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void CPreviewPages::scrollContentsBy(int, int) {
    viewport()->update();
}

void CPreviewPages::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_PageDown: NextPage(); return;
    case Qt::Key_PageUp: PrevPage(); return;
    case Qt::Key_Home:
        // Asked before the range is read, so that Home and End go to the ends of the job as it is
        // now.
        Refresh();
        SetCurrentPage(FirstPage());
        return;
    case Qt::Key_End:
        Refresh();
        SetCurrentPage(LastPage());
        return;
    case Qt::Key_Plus: ZoomIn(); return;
    case Qt::Key_Minus: ZoomOut(); return;
    default: QAbstractScrollArea::keyPressEvent(e);
    }
}

void CPreviewPages::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    if (dy == 0) return QAbstractScrollArea::wheelEvent(e);
    if (e->modifiers() & Qt::ControlModifier) {
        dy > 0 ? ZoomIn() : ZoomOut();
        e->accept();
        return;
    }
    // The wheel scrolls the page and, at its end, turns it.
    QScrollBar* bar = verticalScrollBar();
    // A page that fits has a scroll range of 0 to 0, so it is at both ends and each wheel step
    // turns the page.
    if (dy < 0 && bar->value() >= bar->maximum()) {
        if (HasNext()) NextPage();
    } else if (dy > 0 && bar->value() <= bar->minimum()) {
        if (HasPrev()) {
            PrevPage();
            // The page turn put the bar at the top; going back enters the earlier page at its
            // bottom.
            bar->setValue(bar->maximum());
        }
    } else {
        QAbstractScrollArea::wheelEvent(e);
    }
    // Also taken at the first and last page, so that the wheel does not go on to the parent.
    e->accept();
}
