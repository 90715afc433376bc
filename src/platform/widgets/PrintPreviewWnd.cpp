#include "platform/widgets/PrintPreviewWnd.h"

#include "platform/PrintInfo.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/WidgetView.h"
#include "resources/StringTable.h"

#include "platform/widgets/PreviewPages.h"

#include <QAction>
#include <QGuiApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

CPrintPreviewWnd::CPrintPreviewWnd(CWidgetView& view)
    : QWidget(view.GetWidget(), Qt::Window), m_view(view) {
    setObjectName(QStringLiteral("PrintPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LoadResString(IDS_PREVIEW_TITLE));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PrintPreviewBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](unsigned text, const char* name, auto slot) {
        QAction* a = bar->addAction(LoadResString(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // The pages are drawn when they are shown, not all at the start.
    m_source = std::make_unique<PreviewPageSource>(view, ThePrinter());
    m_preview = new CPreviewPages(*m_source, this);

    add(IDS_PREVIEW_PRINT, "PreviewPrint", [this] { OnPrint(); });
    bar->addSeparator();
    m_next = add(IDS_PREVIEW_NEXT, "PreviewNext", [this] { m_preview->NextPage(); });
    m_prev = add(IDS_PREVIEW_PREV, "PreviewPrev", [this] { m_preview->PrevPage(); });
    m_twoPages = add(IDS_PREVIEW_TWO_PAGES, "PreviewTwoPages", [this] { m_preview->SetTwoPages(!m_preview->TwoPages()); });
    bar->addSeparator();
    add(IDS_PREVIEW_ZOOM_IN, "PreviewZoomIn", [this] { m_preview->ZoomIn(); });
    add(IDS_PREVIEW_ZOOM_OUT, "PreviewZoomOut", [this] { m_preview->ZoomOut(); });
    bar->addSeparator();
    add(IDS_PREVIEW_CLOSE, "PreviewClose", [this] { close(); });
    m_pageText = new QLabel(this);
    m_pageText->setObjectName(QStringLiteral("PreviewPageText"));
    m_pageText->setContentsMargins(12, 0, 12, 0);
    // Beside the bar, not on it: in a narrow window the buttons go into the bar's overflow menu,
    // while the page label keeps room for two pages named (of a report of up to 999 pages).
    m_pageText->setMinimumWidth(m_pageText->fontMetrics().horizontalAdvance(
                                    LoadResString(IDS_PREVIEW_PAGES).arg(888).arg(888).arg(888)) + 24);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(bar, 1);
    top->addWidget(m_pageText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_preview, 1);

    connect(m_preview, &CPreviewPages::changed, this, &CPrintPreviewWnd::updateState);
    setFocusProxy(m_preview);
    updateState();
    m_refresh.start(kRefreshMs, this);

    // A page as large as the screen allows, upright like the paper.
    const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1280, 1024);
    const int h = avail.height() * 9 / 10;
    resize(qMin(avail.width() * 9 / 10, qMax(h * 3 / 4, 760)), h);
}

CPrintPreviewWnd::~CPrintPreviewWnd() {
    // Left to the QWidget destructor, this child would go only after m_source, to which it holds a
    // pointer. Deleting it here also takes it off the child list, so it is not deleted twice.
    delete m_preview; // before the pages it shows
}

int CPrintPreviewWnd::PageCount() const {
    return m_preview->PageCount();
}

int CPrintPreviewWnd::CurrentPage() const {
    return m_preview->CurrentPage();
}

void CPrintPreviewWnd::updateState() {
    const int count = PageCount();
    const int page = CurrentPage();
    const bool two = m_preview->TwoPages();
    m_next->setEnabled(m_preview->HasNext());
    m_prev->setEnabled(m_preview->HasPrev());
    m_twoPages->setEnabled(count > 1 || two);
    m_twoPages->setText(LoadResString(two ? IDS_PREVIEW_ONE_PAGE : IDS_PREVIEW_TWO_PAGES));
    // Two pages side by side are both named; an odd last page stands alone.
    if (const int right = m_preview->PageInSlot(1))
        m_pageText->setText(LoadResString(IDS_PREVIEW_PAGES).arg(page).arg(right).arg(count));
    else
        m_pageText->setText(LoadResString(IDS_PREVIEW_PAGE).arg(page).arg(count));
}

void CPrintPreviewWnd::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CPrintPreviewWnd::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) m_preview->Refresh();
    QWidget::changeEvent(e);
}

void CPrintPreviewWnd::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_refresh.timerId()) return QWidget::timerEvent(e);
    if (isVisible()) m_preview->Refresh();
}

void CPrintPreviewWnd::OnPrint() {
    // Taken before close(), because the timer's function may run when this window no longer
    // exists. The view's widget is the timer's context, so nothing runs if that widget is
    // destroyed in the meantime.
    QPointer<QWidget> viewWidget = m_view.GetWidget();
    CWidgetView* view = &m_view;
    close();
    // After the preview is gone, like the print command of the menu.
    QTimer::singleShot(0, viewWidget, [view] { view->OnFilePrint(); });
}
