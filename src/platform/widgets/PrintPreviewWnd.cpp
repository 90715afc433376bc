#include "platform/widgets/PrintPreviewWnd.h"

#include "platform/PrintInfo.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/WidgetView.h"
#include "resources/StringTable.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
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
    m_preview = new QPrintPreviewWidget(&ThePrinter(), this);
    m_preview->setObjectName(QStringLiteral("PreviewPages"));

    add(IDS_PREVIEW_PRINT, "PreviewPrint", [this] { OnPrint(); });
    bar->addSeparator();
    m_next = add(IDS_PREVIEW_NEXT, "PreviewNext", [this] { m_preview->setCurrentPage(CurrentPage() + 1); });
    m_prev = add(IDS_PREVIEW_PREV, "PreviewPrev", [this] { m_preview->setCurrentPage(CurrentPage() - 1); });
    m_twoPages = add(IDS_PREVIEW_TWO_PAGES, "PreviewTwoPages", [this] {
        m_bTwo = !m_bTwo;
        if (m_bTwo)
            m_preview->setFacingPagesViewMode();
        else
            m_preview->setSinglePageViewMode();
        m_preview->fitInView();
        updateState();
    });
    bar->addSeparator();
    add(IDS_PREVIEW_ZOOM_IN, "PreviewZoomIn", [this] { m_preview->zoomIn(1.25); });
    add(IDS_PREVIEW_ZOOM_OUT, "PreviewZoomOut", [this] { m_preview->zoomOut(1.25); });
    bar->addSeparator();
    add(IDS_PREVIEW_CLOSE, "PreviewClose", [this] { close(); });
    m_pageText = new QLabel(this);
    m_pageText->setObjectName(QStringLiteral("PreviewPageText"));
    m_pageText->setContentsMargins(12, 0, 12, 0);
    bar->addWidget(m_pageText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &CPrintPreviewWnd::paintPages);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &CPrintPreviewWnd::updateState);

    // A page as large as the screen allows, upright like the paper.
    const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1280, 1024);
    const int h = avail.height() * 9 / 10;
    resize(qMin(avail.width() * 9 / 10, qMax(h * 3 / 4, 760)), h);
}

int CPrintPreviewWnd::PageCount() const {
    return m_preview->pageCount();
}

int CPrintPreviewWnd::CurrentPage() const {
    return m_preview->currentPage();
}

void CPrintPreviewWnd::paintPages(QPrinter* printer) {
    CPrintInfo info;
    info.m_bPreview = true;
    RunPrintLoop(m_view, info, *printer);
}

void CPrintPreviewWnd::updateState() {
    const int count = PageCount();
    const int page = CurrentPage();
    m_next->setEnabled(page < count);
    m_prev->setEnabled(page > 1);
    m_twoPages->setEnabled(count > 1 || m_bTwo);
    m_twoPages->setText(LoadResString(m_bTwo ? IDS_PREVIEW_ONE_PAGE : IDS_PREVIEW_TWO_PAGES));
    m_pageText->setText(LoadResString(IDS_PREVIEW_PAGE).arg(page).arg(count));
}

void CPrintPreviewWnd::OnPrint() {
    QPointer<QWidget> viewWidget = m_view.GetWidget();
    CWidgetView* view = &m_view;
    close();
    // After the preview is gone, like the print command of the menu.
    QTimer::singleShot(0, viewWidget, [view] { view->OnFilePrint(); });
}
