/*
 * Shows the subwindows of an MDI area in a list and activates one or closes several of them. Each
 * list item carries a pointer to its window, which Activate and CloseSelected read back. The
 * selection decides which buttons are enabled, and the list is rebuilt from the area after
 * closing, so it follows what the area holds and not what was asked for.
 */
#include "shell/WindowListDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

WindowListDlg::WindowListDlg(QMdiArea* area, QWidget* parent)
    : QDialog(parent), m_pArea(area), m_pList(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Vensters"));
    setObjectName(QStringLiteral("WindowListDlg"));
    m_pList->setObjectName(QStringLiteral("windowList"));
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pActivate = new QPushButton(QStringLiteral("&Activeren"), this);
    m_pClose = new QPushButton(QStringLiteral("Venster(s) &sluiten"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    m_pActivate->setObjectName(QStringLiteral("activateButton"));
    m_pClose->setObjectName(QStringLiteral("closeWindowsButton"));
    ok->setObjectName(QStringLiteral("okButton"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pActivate);
    buttons->addWidget(m_pClose);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);
    resize(420, 240);
    connect(m_pActivate, &QPushButton::clicked, this, &WindowListDlg::Activate);
    connect(m_pClose, &QPushButton::clicked, this, &WindowListDlg::CloseSelected);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &WindowListDlg::Activate);
    // Activating needs exactly one window, closing at least one; with three selected only the
    // close button is enabled.
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] {
        const int n = int(m_pList->selectedItems().size());
        m_pActivate->setEnabled(n == 1);
        m_pClose->setEnabled(n > 0);
    });
    // Comes after the connections, because fill() emits the selection signal that gives the
    // buttons their first state.
    fill();
}

void WindowListDlg::fill() {
    m_pList->clear();
    for (QMdiSubWindow* w : m_pArea->subWindowList()) {
        auto* item = new QListWidgetItem(w->windowTitle(), m_pList);
        // Stored as QObject* so that the readers can get it back through qobject_cast. The item
        // does not own the window.
        item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(w));
        if (w == m_pArea->activeSubWindow()) m_pList->setCurrentItem(item);
    }
    // Wide enough for the longest title beside the vertical scroll bar, within reason.
    const int width = m_pList->sizeHintForColumn(0) + 2 * m_pList->frameWidth() +
                      m_pList->verticalScrollBar()->sizeHint().width();
    m_pList->setMinimumWidth(std::min(width, 720));
    // Emitted by hand so that the buttons are set even when the refill selects nothing, as with an
    // empty area.
    emit m_pList->itemSelectionChanged();
}

void WindowListDlg::Activate() {
    const auto items = m_pList->selectedItems();
    if (items.size() != 1) return;
    if (auto* w = qobject_cast<QMdiSubWindow*>(items.first()->data(Qt::UserRole).value<QObject*>()))
        m_pArea->setActiveSubWindow(w);
    accept();
}

void WindowListDlg::CloseSelected() {
    // selectedItems() returns a list of its own, and the items stay in place until fill() clears
    // them after the loop.
    for (QListWidgetItem* item : m_pList->selectedItems())
        if (auto* w = qobject_cast<QMdiSubWindow*>(item->data(Qt::UserRole).value<QObject*>()))
            w->close(); // the document may ask to save first
    fill();
}
