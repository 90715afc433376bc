/*
 * Lets the user rearrange the toolbar with two lists: the buttons that can be added and those it
 * now shows. The layout is a vector of indexes into CMainToolBar::Buttons(), read from the
 * toolbar. An edit changes a copy of it and hands that to apply(), which sets it on the toolbar
 * and rebuilds both lists. Changes therefore reach the toolbar at once, and the close button has
 * nothing left to apply.
 */
#include "shell/ToolbarCustomizeDlg.h"

#include "shell/CMainToolBar.h"
#include "shell/CommandTexts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

namespace {

// A negative image number marks a separator, which gets a fixed name; a button without a tip falls
// back to its status-bar prompt.
QString buttonName(int index) {
    const CMainToolBar::Button& b = CMainToolBar::Buttons()[size_t(index)];
    if (b.image < 0) return QStringLiteral("Scheidingsteken");
    const QString tip = CommandTip(b.command);
    return tip.isEmpty() ? CommandPrompt(b.command) : tip;
}

QListWidgetItem* item(int index, QListWidget* list) {
    const CMainToolBar::Button& b = CMainToolBar::Buttons()[size_t(index)];
    auto* it = new QListWidgetItem(buttonName(index), list);
    if (b.image >= 0) {
        it->setIcon(CMainToolBar::StripIcon(b.image));
    } else {
        QPixmap blank(16, 16); // keeps the names of separators in line with the others
        blank.fill(Qt::transparent);
        it->setIcon(QIcon(blank));
    }
    // The index into Buttons() travels with the item, because a row number in the available list
    // does not give it; AddSelected reads it back.
    it->setData(Qt::UserRole, index);
    return it;
}

} // namespace

ToolbarCustomizeDlg::ToolbarCustomizeDlg(CMainToolBar* toolBar, QWidget* parent)
    : QDialog(parent), m_pToolBar(toolBar), m_pAvailable(new QListWidget(this)),
      m_pCurrent(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Werkbalk aanpassen"));
    auto* add = new QPushButton(QStringLiteral("&Toevoegen ->"), this);
    auto* remove = new QPushButton(QStringLiteral("<- &Verwijderen"), this);
    auto* up = new QPushButton(QStringLiteral("Om&hoog"), this);
    auto* down = new QPushButton(QStringLiteral("Om&laag"), this);
    auto* reset = new QPushButton(QStringLiteral("&Standaard"), this);
    auto* close = new QPushButton(QStringLiteral("S&luiten"), this);
    close->setDefault(true);
    setObjectName(QStringLiteral("ToolbarCustomizeDlg"));
    m_pAvailable->setObjectName(QStringLiteral("availableList"));
    m_pCurrent->setObjectName(QStringLiteral("currentList"));
    add->setObjectName(QStringLiteral("addButton"));
    remove->setObjectName(QStringLiteral("removeButton"));
    up->setObjectName(QStringLiteral("upButton"));
    down->setObjectName(QStringLiteral("downButton"));
    reset->setObjectName(QStringLiteral("resetButton"));
    close->setObjectName(QStringLiteral("closeButton"));

    auto* availableLabel = new QLabel(QStringLiteral("&Beschikbare knoppen:"), this);
    auto* currentLabel = new QLabel(QStringLiteral("&Werkbalkknoppen:"), this);
    availableLabel->setBuddy(m_pAvailable);
    currentLabel->setBuddy(m_pCurrent);
    for (QListWidget* list : {m_pAvailable, m_pCurrent})
        list->setIconSize(QSize(16, 16));
    auto* left = new QVBoxLayout;
    left->addWidget(availableLabel);
    left->addWidget(m_pAvailable);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(currentLabel);
    right->addWidget(m_pCurrent);
    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(availableLabel->sizeHint().height());
    buttons->addWidget(reset);
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 1);
    row->addLayout(middle);
    row->addLayout(right, 1);
    row->addLayout(buttons);
    resize(560, 360);

    connect(add, &QPushButton::clicked, this, &ToolbarCustomizeDlg::AddSelected);
    connect(remove, &QPushButton::clicked, this, &ToolbarCustomizeDlg::RemoveSelected);
    connect(up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(reset, &QPushButton::clicked, this, &ToolbarCustomizeDlg::Reset);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pAvailable, &QListWidget::itemDoubleClicked, this, &ToolbarCustomizeDlg::AddSelected);
    connect(m_pCurrent, &QListWidget::itemDoubleClicked, this, &ToolbarCustomizeDlg::RemoveSelected);

    // Both lists wide enough for every name beside the vertical scroll bar, wherever it stands.
    for (int i = 0; i < int(CMainToolBar::Buttons().size()); ++i)
        item(i, m_pCurrent);
    // m_pCurrent holds a row for each entry of Buttons() just for this measurement; fill() clears
    // it again below.
    const int width = m_pCurrent->sizeHintForColumn(0) + 2 * m_pCurrent->frameWidth() +
                      m_pCurrent->verticalScrollBar()->sizeHint().width();
    for (QListWidget* list : {m_pAvailable, m_pCurrent})
        list->setMinimumWidth(width);
    fill();
}

// Clearing the lists also drops their selection, so a caller that wants a row selected must set it
// afterwards, as apply() does.
void ToolbarCustomizeDlg::fill() {
    m_pAvailable->clear();
    m_pCurrent->clear();
    const std::vector<int>& layout = m_pToolBar->Layout();
    // Relies on entry 3 of Buttons() being a separator, as name and icon come from that entry.
    item(3, m_pAvailable); // a separator can always be added
    // Separators are passed over, since the row above already offers one; other buttons are listed
    // only while the layout lacks them.
    for (int i = 0; i < int(CMainToolBar::Buttons().size()); ++i)
        if (CMainToolBar::Buttons()[size_t(i)].image >= 0 &&
            std::find(layout.begin(), layout.end(), i) == layout.end())
            item(i, m_pAvailable);
    // Rows follow the layout's order, so row n stands for layout[n]; the edits below use the row
    // number as a position in the vector.
    for (int i : layout)
        item(i, m_pCurrent);
}

// The layout must be set before fill() reads it back. A select of -1 leaves no row chosen.
void ToolbarCustomizeDlg::apply(const std::vector<int>& layout, int select) {
    m_pToolBar->SetLayout(layout);
    fill();
    if (select >= 0 && select < m_pCurrent->count()) m_pCurrent->setCurrentRow(select);
}

void ToolbarCustomizeDlg::AddSelected() {
    QListWidgetItem* it = m_pAvailable->currentItem();
    if (!it) return;
    std::vector<int> layout = m_pToolBar->Layout();
    // With row 2 selected the new button goes in at 2 and the old one moves to 3; without a
    // selection it goes to the end.
    const int at = m_pCurrent->currentRow() < 0 ? int(layout.size()) : m_pCurrent->currentRow();
    layout.insert(layout.begin() + at, it->data(Qt::UserRole).toInt());
    apply(layout, at);
}

void ToolbarCustomizeDlg::RemoveSelected() {
    const int row = m_pCurrent->currentRow();
    std::vector<int> layout = m_pToolBar->Layout();
    if (row < 0 || row >= int(layout.size())) return;
    layout.erase(layout.begin() + row);
    // Removing row 1 of 5 selects row 1 again, now the next button; removing row 4 gives min(4, 3)
    // = 3, and removing the sole row gives -1, no selection.
    apply(layout, qMin(row, int(layout.size()) - 1));
}

void ToolbarCustomizeDlg::MoveSelected(int delta) {
    const int row = m_pCurrent->currentRow();
    std::vector<int> layout = m_pToolBar->Layout();
    const int to = row + delta;
    if (row < 0 || to < 0 || to >= int(layout.size())) return;
    std::swap(layout[size_t(row)], layout[size_t(to)]);
    // The selection follows the moved button, so repeated clicks carry it further.
    apply(layout, to);
}

void ToolbarCustomizeDlg::Reset() {
    m_pToolBar->ResetLayout();
    fill();
}
