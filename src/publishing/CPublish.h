#pragma once

#include "platform/widgets/WindowPositionStore.h"
#include "publishing/QRCodeModules.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

class CDateEdit;
class CHyperLink;
class CZudDoc;
class DialogLayout;
class QLabel;
class QPainter;

// The publish dialog (template 197): uploads the open competition to the results service, shows
// the publication's state, closes it, and shows the public page as a link and a QR code.
// Every request is waited for on this thread under the wait cursor; the dialog keeps repainting
// meanwhile, its buttons are disabled, what is clicked or typed before the request ends is dropped,
// and no window closes.
class CPublish : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 197,
        IDC_CLOSE_PUBLICATION = 1176,
        IDC_INDEX = 1171,
        IDC_LINK = 1036,
        IDC_STATUS = 1172,
        IDC_EMAIL = 1173,
        IDC_COMMENT = 1174,
        IDC_INFO = 1175,
        IDC_QR = 1178,
        IDC_END_DATE = 1179,
    };

    explicit CPublish(QWidget* parent = nullptr);
    ~CPublish() override;

    // The document to publish; computes the publication id.
    void SetDocument(CZudDoc* doc);
    // The duel wins of the two teams as the match sheet counted them.
    void SetTotals(int homeWins, int visitorWins);
    // Places the dialog, fills it and runs it; the result is that of the dialog.
    int DoModal();

    void MakePublicationId();
    // Status query, link and QR code, the end date; then the members into the controls.
    bool OnInitDialog();
    void OnCreate();
    void OnDestroy();
    void OnPublish();
    void OnClosePublication();
    void OnCloseButton();

    // One form to the upload script; 0 when it went through, 1 when it failed.
    int SendPublishForm(const QString& title, const QString& fname, const QString& action,
                        const QByteArray& content);
    // 0 when the service reports the publication, 1 when it reports none or the request failed
    // (the outputs are then left as they were, and the status line tells the failure).
    int QueryPublication(const QString& fname, QString& sdat, QString& email, QString& comment, QString& info,
                         bool& index);
    bool CheckInternetConnection();
    void ReadConnectionScheme();
    static QString ExtractAnswerValue(const QString& answer, const QString& key);

    // Members into the controls (false) or back (true).
    void DoDataExchange(bool save);
    // scheme + host + base path + script
    QString ServiceUrl(const char* script) const;
    QString PublicUrl() const;
    QString StatusText() const;
    // The whole text behind the status line, or why an upload failed; empty when the line says all.
    QString StatusToolTip() const;
    // The rectangle of the hidden button 1178, where the QR code is painted.
    QRect QRCodeRect() const;
    // What the QR code's place shows when there is no code: that it cannot be shown, and why.
    QString QRCodeFailureText() const;
    bool IsBusy() const { return m_nBusy > 0; }
    QWidget* Item(int id) const;

    CZudDoc* m_pDoc = nullptr;
    int m_nHomeWins = 0;
    int m_nVisitorWins = 0;
    QString m_strFileName;
    QString m_strPublicationId;
    CHyperLink* m_Link = nullptr;
    bool m_bIndex = true;
    QString m_strEmail;
    QString m_strComment;
    QString m_strInfo;
    std::uint32_t m_dwConnection = 0;
    QString m_strScheme;
    std::unique_ptr<QRCodeModules> m_pQRCode;
    WindowPositionStore m_PositionStore;
    CDateEdit* m_DateEdit = nullptr;

public slots:
    void reject() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    class Busy;
    void enableButtons(bool enable);
    // "Nicht veröffentlicht", or why the last status query failed.
    QString notPublishedStatus() const;
    // why: the tooltip, the reason behind a short text.
    void setStatus(const QString& text, const QString& why = QString());
    // "Keine Internetverbindung", or why no connection could be tried.
    QString connectionFailure() const;
    void paintQRCodeFailure(QPainter& painter);
    // The answer's values in the edits and the info line; the members keep theirs.
    void showAnswer(const QString& email, const QString& comment, const QString& info);
    // Asks the server for the publication: its date in the status line and its answer shown, or
    // "not published".
    void showPublicationState();
    QString title() const;
    void fitLinkFont(const QString& url);
    QString userAgent() const;

    std::unique_ptr<DialogLayout> m_layout;
    QLabel* m_status = nullptr;
    int m_nBusy = 0;
    QPointer<QWidget> m_focusBeforeBusy;
    // Why the last status query failed; empty when it got an answer.
    QString m_strQueryFailure;
    QString m_strConnectionFailure;
    QString m_strUploadFailure;
    QString m_strQRCodeFailure;
    bool m_bDestroyed = false;
};

// Texts of the status line.
inline constexpr const char* kStatusNoConnection = "Keine Internetverbindung";
inline constexpr const char* kStatusPublishing = "Veröffentliche Wettbewerb ...";
inline constexpr const char* kStatusDeleting = "Lösche Wettbewerb ...";
inline constexpr const char* kStatusPublishedOn = "Veröffentlicht am ";
inline constexpr const char* kStatusNotPublished = "Nicht veröffentlicht";
inline constexpr const char* kStatusPublishFailed = "Fehler beim Veröffentlichen";
// The info line until the service sends one.
inline constexpr const char* kDefaultPublishInfo = "Na het publiceren is de uitslag via de link en de QR-code te zien.";
