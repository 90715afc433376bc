/*
 * Shows an address as a rich-text anchor but handles the mouse and keys itself, because the
 * label's own text interaction is switched off. Both inputs end in open, which alone decides
 * whether the address goes to the desktop.
 */
#include "platform/widgets/CHyperLink.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>

CHyperLink::CHyperLink(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void CHyperLink::SetURL(const QString& url) {
    m_strURL = url;
    setToolTip(url);
    refresh();
}

void CHyperLink::SetLinkText(const QString& text) {
    m_strText = text;
    refresh();
}

bool CHyperLink::IsOpenable(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void CHyperLink::refresh() {
    const QString shown = m_strText.isEmpty() ? m_strURL : m_strText;
    // Escaping keeps an & or < in the text from being read as markup. Passing both values to one
    // arg call leaves a "%1" inside an address untouched.
    setText(QStringLiteral("<a href=\"#\" style=\"color:%1\">%2</a>")
                .arg(palette().color(QPalette::Link).name(), shown.toHtmlEscaped()));
}

void CHyperLink::open() {
    const QUrl url(m_strURL, QUrl::StrictMode);
    if (!IsOpenable(url)) return;
    QDesktopServices::openUrl(url);
    emit linkOpened(url);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* e) {
    // Dragging off the label before releasing the button cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) open();
    QLabel::mouseReleaseEvent(e);
}

void CHyperLink::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        open();
    else
        QLabel::keyPressEvent(e);
}
