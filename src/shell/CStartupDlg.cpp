#include "shell/CStartupDlg.h"

#include "platform/widgets/DialogTemplate.h"
#include "resources/StringTable.h"
#include "shell/ShellIds.h"
#include "shell/SplashPicture.h"

#include <QKeyEvent>
#include <QPainter>

CStartupDlg::CStartupDlg(QWidget* parent) : QDialog(parent) {
    m_layout = std::make_unique<DialogLayout>(this, *FindDialogTemplate(IDD_ABOUTBOX));
    if (auto* picture = m_layout->Item<OwnerDrawButton>(1))
        picture->SetPainter([this](QPainter& p, const QRect& r) {
            if (m_nAbout == 0) m_layout->Item(IDC_ABOUT_OK)->hide();
            SplashPicture::Draw(p, r, m_bitmap, false, LoadResString(IDS_ABOUT_EDITION));
        });
    // The small "Ok" sends a command nobody handles; only the picture closes the box.
    m_layout->Item(IDC_ABOUT_OK)->setFocusPolicy(Qt::NoFocus);
}

CStartupDlg::~CStartupDlg() = default;

void CStartupDlg::OnInitDialog() {
    m_bitmap = SplashPicture::Bitmap();
    // The template's size fits the picture only in a narrower dialog font than ours, so the box
    // takes the picture's own size, with the "Ok" at its top right corner.
    if (!m_bitmap.isNull()) {
        const QSize size = m_bitmap.size();
        setFixedSize(size);
        if (QWidget* picture = m_layout->Item(1)) picture->setGeometry(QRect(QPoint(0, 0), size));
        if (QWidget* ok = m_layout->Item(IDC_ABOUT_OK)) ok->move(size.width() - ok->width(), 0);
    }
    if (QWidget* ok = m_layout->Item(IDC_ABOUT_OK)) ok->setVisible(m_nAbout != 0);
    if (QWidget* picture = m_layout->Item(1)) picture->setFocus();
}

int CStartupDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void CStartupDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(e);
}
