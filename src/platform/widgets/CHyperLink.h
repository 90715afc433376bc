#pragma once

#include <QLabel>
#include <QUrl>

// A web address shown as a link; a click opens it in the desktop's browser. Only http and https
// addresses open.
class CHyperLink : public QLabel {
    Q_OBJECT
public:
    explicit CHyperLink(QWidget* parent = nullptr);

    void SetURL(const QString& url);
    QString GetURL() const { return m_strURL; }
    // The text shown (the address itself unless set).
    void SetLinkText(const QString& text);

    static bool IsOpenable(const QUrl& url);

signals:
    void linkOpened(const QUrl& url);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void open();
    void refresh();

    QString m_strURL;
    QString m_strText;
};
