/*
 * Runs the dialog that publishes a match on the web service, asks for its state and withdraws it.
 * SetDocument comes first, since it forms the publication id that names the uploaded file and
 * appears in the public link and the QR code. DoModal then queries the service before the dialog
 * shows. Publishing sends the XML in pieces, closing a publication sends a delete request, and
 * both then query the service, whose answer fills the fields. Requests hold a nested busy mark
 * that disables the buttons and keeps the dialog open.
 */
#include "publishing/CPublish.h"

#include "competition/CZudDoc.h"
#include "matchsheet/CDateEdit.h"
#include "platform/CRegistry.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/WaitCursor.h"
#include "platform/widgets/CHyperLink.h"
#include "platform/widgets/DialogTemplate.h"
#include "publishing/GenericHTTPClient.h"
#include "publishing/PublishXml.h"
#include "resources/StringTable.h"
#include "platform/AppSettings.h"
#include "platform/ProgramVersion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QtDebug>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("Publish");


// The buttons that are disabled while a request runs; 1 is the publish button.
const int kButtons[] = {1, CPublish::IDC_CLOSE_PUBLICATION, 2};

// The proposed end date of a publication, without a time of day: from 20 January it is 19
// February.
COleDateTime todayPlus30() {
    const COleDateTime now = Clock::Now();
    return (now + COleDateTimeSpan(30, 0, 0, 0)).DateOnly();
}

} // namespace

CPublish::CPublish(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CPublish"));
    m_strScheme = QStringLiteral("http://");
    // Must run before the first address is formed, because the service address and the public link
    // both start with the scheme.
    ReadConnectionScheme();
    m_layout = std::make_unique<DialogLayout>(
        this, *FindDialogTemplate(IDD), [this](const DialogControl& c, QWidget* host) -> QWidget* {
            if (c.id == IDC_LINK) return m_Link = new CHyperLink(host);
            if (c.id == IDC_END_DATE) return m_DateEdit = new CDateEdit(host);
            return nullptr;
        });
    m_status = m_layout->Item<QLabel>(IDC_STATUS);
    // Why a request failed can take two lines: the status line reaches down to the info line.
    if (m_status) {
        m_status->setTextFormat(Qt::PlainText);
        m_status->setWordWrap(true);
        m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (const QWidget* info = m_layout->Item(IDC_INFO))
            m_status->resize(m_status->width(), qMax(m_status->height(), info->y() - m_status->y()));
    }
    // "Competitie publiceren" uploads; the dialog stays open.
    if (auto* publish = m_layout->Item<QPushButton>(1)) {
        // Removes the connections this button already has to the dialog, so that a click runs
        // OnPublish and nothing else of the dialog.
        QObject::disconnect(publish, nullptr, this, nullptr);
        connect(publish, &QPushButton::clicked, this, [this] { OnPublish(); });
    }
    if (auto* close = m_layout->Item<QPushButton>(IDC_CLOSE_PUBLICATION))
        connect(close, &QPushButton::clicked, this, [this] { OnClosePublication(); });
    // The info text can come from the service's answer; as plain text, any markup in it is shown
    // as characters and not interpreted.
    if (auto* info = m_layout->Item<QLabel>(IDC_INFO)) info->setTextFormat(Qt::PlainText);
}

CPublish::~CPublish() = default;

// Marks the dialog busy while a request runs: it is not closed under the request, and its buttons
// are disabled until the request's outcome shows.
class CPublish::Busy {
public:
    // Marks nest: OnPublish holds one while SendPublishForm and QueryPublication add their own.
    // Only the step from 0 to 1 disables the buttons and only the step back to 0 enables them, so
    // they do not come alive between two requests.
    explicit Busy(CPublish& dlg) : m_dlg(dlg) {
        if (m_dlg.m_nBusy++ == 0) m_dlg.enableButtons(false);
    }
    ~Busy() {
        if (--m_dlg.m_nBusy == 0) m_dlg.enableButtons(true);
    }
    // A copy would lower the counter a second time when destroyed, and the buttons would be
    // enabled too early.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    CPublish& m_dlg;
};

void CPublish::enableButtons(bool enable) {
    // Disabling the button that has the focus moves the focus on; it comes back afterwards.
    if (!enable) {
        QWidget* focus = QApplication::focusWidget();
        // Only a widget inside this dialog is remembered, so the focus is not pulled away from
        // another window later.
        m_focusBeforeBusy = focus && isAncestorOf(focus) ? focus : nullptr;
    }
    for (int id : kButtons)
        if (QWidget* b = m_layout->Item(id)) b->setEnabled(enable);
    // While the dialog is being prepared it is not visible yet, and the focus is left alone.
    if (enable && m_focusBeforeBusy && isVisible()) m_focusBeforeBusy->setFocus();
}

QWidget* CPublish::Item(int id) const {
    return m_layout->Item(id);
}

// Forms the id at once from the document's reference date. A later change of that date does not
// reach the id until it is made again.
void CPublish::SetDocument(CZudDoc* doc) {
    m_pDoc = doc;
    MakePublicationId();
}

void CPublish::SetTotals(int homeWins, int visitorWins) {
    m_nHomeWins = homeWins;
    m_nVisitorWins = visitorWins;
}

// The first query runs in OnInitDialog, before exec shows the dialog, so the dialog opens with its
// state already known. OnDestroy follows once exec has returned, whichever way the dialog was
// closed.
int CPublish::DoModal() {
    OnCreate();
    OnInitDialog();
    const int result = exec();
    OnDestroy();
    return result;
}

// The id is twelve digits of seconds since the base date and four of the installation number. A
// reference value of 35432.5 is 1.5 days after 35431, which is 129600 seconds; with installation 7
// the id is "0000001296000007". Without a document or a usable date the seconds are 0.
void CPublish::MakePublicationId() {
    long long seconds = 0;
    if (m_pDoc) {
        const COleDateTime& ref = m_pDoc->m_pData->ReferenceDate;
        // A value of 0 counts as no date, like an invalid one.
        if (ref.GetValue() != 0.0 && ref.GetStatus() == COleDateTime::valid) {
            // A year that cannot be told counts from 1990, like the years before 1997.
            const double base = ref.GetYear() < 1997 ? 32874.0 : 35431.0;
            auto toSeconds = [](double days) { return static_cast<long long>(std::trunc(days * 24 * 60 * 60)); };
            seconds = toSeconds(ref.GetValue()) - toSeconds(base);
        }
    }
    m_strPublicationId =
        QString::asprintf("%012.0lf", double(seconds)) + QString::asprintf("%04d", g_nInstallationNumber);
    m_strFileName = m_strPublicationId + QStringLiteral(".xml");
}

// The parts are joined as they are, so the script name brings its own leading slash.
QString CPublish::ServiceUrl(const char* script) const {
    return m_strScheme + g_strPublishHost + g_strPublishPath + QLatin1String(script);
}

// Carries the id without the ".xml" of the file name; the link and the QR code both use this
// address.
QString CPublish::PublicUrl() const {
    return ServiceUrl("/quor.php?id=") + m_strPublicationId;
}

QString CPublish::StatusText() const {
    return m_status ? m_status->text() : QString();
}

QRect CPublish::QRCodeRect() const {
    const QWidget* button = m_layout->Item(IDC_QR);
    return button ? button->geometry() : QRect();
}

// The hover text is the given reason if there is one, otherwise the full text if it did not fit,
// otherwise empty, which also clears an earlier one.
void CPublish::setStatus(const QString& text, const QString& why) {
    if (!m_status) return;
    const QRect room = m_status->contentsRect();
    // Measures with the same word wrap and room as the label, so the answer matches what the label
    // can show.
    const auto fits = [&](const QString& t) {
        return m_status->fontMetrics().boundingRect(room, Qt::TextWordWrap, t).height() <= room.height();
    };
    // A failure is "what: the library's or libcurl's reason"; when the whole does not fit, the
    // line keeps what went wrong, and the whole text shows on hovering.
    const bool whole = fits(text);
    QString shown = text;
    const qsizetype colon = text.indexOf(QLatin1String(": "));
    // "Upload failed: timed out" becomes "Upload failed …". A text without ": " is shown as it is,
    // even when it does not fit.
    if (!whole && colon > 0) shown = text.left(colon) + QStringLiteral(" \u2026");
    m_status->setText(shown);
    m_status->setToolTip(!why.isEmpty() ? why : !whole ? text : QString());
}

QString CPublish::StatusToolTip() const {
    return m_status ? m_status->toolTip() : QString();
}

// Needs a document; the methods here that call it test m_pDoc first.
QString CPublish::title() const {
    const CZudData& d = *m_pDoc->m_pData;
    return d.Thuisteam + QStringLiteral(" - ") + d.Bezoekers;
}

QString CPublish::userAgent() const {
    return QStringLiteral("Telvaris Quor/") + g_szVersion;
}

void CPublish::fitLinkFont(const QString& url) {
    // A long service address would be cut off at the dialog's edge: the link's text gets smaller
    // instead, down to a size that still reads.
    QFont f = font();
    // A font set in points reports no pixel size (-1), and the link then keeps its font.
    if (f.pixelSize() <= 0) return;
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(url) > m_Link->width())
        f.setPixelSize(f.pixelSize() - 1);
    m_Link->setFont(f);
}

// With save true the fields are read into the members, with false the members are written to the
// fields. The end date is not part of it and is read from its own control.
void CPublish::DoDataExchange(bool save) {
    auto* index = m_layout->Item<QCheckBox>(IDC_INDEX);
    auto* email = m_layout->Item<QLineEdit>(IDC_EMAIL);
    auto* comment = m_layout->Item<QLineEdit>(IDC_COMMENT);
    auto* info = m_layout->Item<QLabel>(IDC_INFO);
    if (save) {
        m_bIndex = index->isChecked();
        m_strEmail = email->text();
        m_strComment = comment->text();
        m_strInfo = info->text();
    } else {
        index->setChecked(m_bIndex);
        email->setText(m_strEmail);
        comment->setText(m_strComment);
        info->setText(m_strInfo);
    }
}

// Writes to the fields alone. The members keep what was last sent until OnPublish reads the fields
// again.
void CPublish::showAnswer(const QString& email, const QString& comment, const QString& info) {
    m_layout->Item<QLineEdit>(IDC_EMAIL)->setText(email);
    m_layout->Item<QLineEdit>(IDC_COMMENT)->setText(comment);
    m_layout->Item<QLabel>(IDC_INFO)->setText(info);
}

// Shows what the service reports and not what was just sent. Without a publication the fields stay
// as the operator left them.
void CPublish::showPublicationState() {
    QString sdat, email, comment, info;
    bool index = false;
    if (QueryPublication(m_strFileName, sdat, email, comment, info, index) == 0) {
        setStatus(QString::fromUtf8(kStatusPublishedOn) + sdat);
        showAnswer(email, comment, info);
    } else {
        setStatus(notPublishedStatus());
    }
}

QString CPublish::notPublishedStatus() const {
    // A query that failed tells nothing about the publication: the failure shows instead.
    return m_strQueryFailure.isEmpty() ? QString::fromUtf8(kStatusNotPublished) : m_strQueryFailure;
}

void CPublish::OnCreate() {
    m_PositionStore.Init(this, QStringLiteral("PublishPosition"));
    m_PositionStore.Restore(SWP_NOACTIVATE, -1, -1, 0, 0, 0, 0);
}

bool CPublish::OnInitDialog() {
    {
        // The inner block ends the wait cursor and the busy mark before the fields are filled.
        const WaitCursor wait;
        const Busy busy(*this);
        const QString url = PublicUrl();
        // The remembered settings are the starting values; if the match is already published, the
        // values from the service replace them below.
        m_bIndex = Profile::GetProfileInt(kSection, QStringLiteral("Index"), 1) != 0;
        m_strEmail = Profile::GetProfileString(kSection, QStringLiteral("Email"));
        m_strComment.clear();
        m_pQRCode = EncodeQRCode(url, &m_strQRCodeFailure);
        // Without the code the operator is not sent looking for one.
        m_strInfo = m_pQRCode ? QString::fromUtf8(kDefaultPublishInfo) : LoadResString(IDS_PUBLISH_INFO_LINK_ONLY);
        m_Link->SetURL(url);
        fitLinkFont(url);
        // Without a connection the query is not tried, and the dialog still opens with the
        // remembered values.
        if (!CheckInternetConnection()) {
            setStatus(connectionFailure());
        } else {
            QString sdat, email, comment, info;
            bool index = false;
            if (QueryPublication(m_strFileName, sdat, email, comment, info, index) == 0) {
                setStatus(QString::fromUtf8(kStatusPublishedOn) + sdat);
                m_strEmail = email;
                m_strComment = comment;
                m_strInfo = info;
                m_bIndex = index;
            } else {
                setStatus(notPublishedStatus());
            }
        }
    }
    DoDataExchange(false);
    // The query's answer has no end date, so the proposal is made afresh each time the dialog is
    // prepared.
    m_DateEdit->SetDate(todayPlus30());
    update();
    return true;
}

void CPublish::OnDestroy() {
    // A second call does nothing, so the position is saved once.
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    m_PositionStore.Save();
    m_pQRCode.reset();
    update();
}

void CPublish::OnCloseButton() {
    // Calls the base class directly: the dialog's own reject() leads here, and calling it would
    // never end.
    QDialog::reject();
}

void CPublish::reject() {
    if (IsBusy()) return; // a request is running; it ends within its time limit
    OnCloseButton();
}

void CPublish::closeEvent(QCloseEvent* e) {
    // Closing the window is refused here as well, in the same way as reject() refuses it during a
    // request.
    if (IsBusy()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool CPublish::CheckInternetConnection() {
    return GenericHTTPClient::CheckConnection(m_strScheme + g_strPublishHost, &m_strConnectionFailure);
}

QString CPublish::connectionFailure() const {
    // No connection could even be tried: libcurl is missing, and that is what the operator can mend.
    return m_strConnectionFailure.isEmpty() ? QString::fromUtf8(kStatusNoConnection) : m_strConnectionFailure;
}

// One registry value decides both the scheme and the flags given to the HTTP client, so the two
// agree. If the key is absent, m_dwConnection keeps the value it had; 0 means http and anything
// else https.
void CPublish::ReadConnectionScheme() {
    CRegistry reg(RegRoot::CurrentUser);
    const QString key = QLatin1String(kMakerKeyPath);
    if (reg.KeyExists(RegRoot::CurrentUser, key, KEY_ALL_ACCESS)) {
        if (reg.Open(RegRoot::CurrentUser, key, KEY_ALL_ACCESS)) {
            reg.ReadDWORD(QStringLiteral("SConnection"), m_dwConnection);
            reg.Close();
        }
    }
    m_strScheme = m_dwConnection ? QStringLiteral("https://") : QStringLiteral("http://");
}

// Finds the first occurrence of the key, skips three characters and reads up to the next single
// quote. For the key "Index" the text "Index: '1'" gives "1". A missing key or a missing closing
// quote gives an empty string.
QString CPublish::ExtractAnswerValue(const QString& answer, const QString& key) {
    const qsizetype at = answer.indexOf(key, 0, Qt::CaseSensitive);
    if (at < 0) return QString();
    const qsizetype from = at + key.size() + 3;
    if (from >= answer.size()) return QString();
    const QString rest = answer.mid(from);
    const qsizetype quote = rest.indexOf(QLatin1Char('\''));
    if (quote < 0) return QString();
    return rest.left(quote);
}

// Returns 0 when the answer names a publication date, otherwise 1. A 1 has two meanings, told
// apart by m_strQueryFailure: empty means not published, filled means the request failed. The
// output values are set only when the request went through.
int CPublish::QueryPublication(const QString& fname, QString& sdat, QString& email, QString& comment,
                               QString& info, bool& index) {
    const Busy busy(*this);
    // Cleared first, so that an earlier failure is not shown for a query that succeeds.
    m_strQueryFailure.clear();
    GenericHTTPClient client;
    client.SetRequestFlags(m_dwConnection);
    client.ClearPostArguments();
    client.AddPostArgument("fname", Latin1WithReferences(fname));
    if (!client.Request(ServiceUrl("/datch.php"), GenericHTTPClient::RequestPostMethodMultiPartsFormData,
                        userAgent())) {
        qDebug("publishing: status query failed: %s", qPrintable(client.LastError()));
        // If no connection was made, the general message says so; after that, the client's own
        // reason tells more.
        m_strQueryFailure = client.ConnectionMade() ? client.LastError() : QString::fromUtf8(kStatusNoConnection);
        return 1;
    }
    const QString answer = DecodeLatin1WithReferences(client.GetResponseBody());
    sdat = ExtractAnswerValue(answer, QStringLiteral("SDat"));
    email = ExtractAnswerValue(answer, QStringLiteral("Email"));
    comment = ExtractAnswerValue(answer, QStringLiteral("Kommentar"));
    info = ExtractAnswerValue(answer, QStringLiteral("Info"));
    index = ExtractAnswerValue(answer, QStringLiteral("Index")) == QLatin1String("1");
    // The date decides: an answer without one counts as not published, whatever else it contains.
    return sdat.isEmpty() ? 1 : 0;
}

// Sends one request with the title, file name, action and one piece of content; email and comment
// come from the members. A return of 0 means the request went through. The service's answer is not
// examined here, so callers query the state afterwards.
int CPublish::SendPublishForm(const QString& title, const QString& fname, const QString& action,
                              const QByteArray& content) {
    const Busy busy(*this);
    GenericHTTPClient client;
    client.SetRequestFlags(m_dwConnection);
    client.ClearPostArguments();
    client.AddPostArgument("title", Latin1WithReferences(title));
    client.AddPostArgument("fname", Latin1WithReferences(fname));
    client.AddPostArgument("action", Latin1WithReferences(action));
    client.AddPostArgument("email", Latin1WithReferences(m_strEmail));
    client.AddPostArgument("comment", Latin1WithReferences(m_strComment));
    client.AddPostArgument("content", content);
    if (!client.Request(ServiceUrl("/mitsub.php"), GenericHTTPClient::RequestPostMethodMultiPartsFormData,
                        userAgent())) {
        qDebug("publishing: %s request failed: %s", qPrintable(action), qPrintable(client.LastError()));
        m_strUploadFailure = client.LastError();
        return 1;
    }
    // Remembered only after a request that went through, and used as the starting values the next
    // time the dialog opens.
    Profile::WriteProfileInt(kSection, QStringLiteral("Index"), m_bIndex ? 1 : 0);
    Profile::WriteProfileString(kSection, QStringLiteral("Email"), m_strEmail);
    return 0;
}

void CPublish::OnPublish() {
    if (IsBusy() || !m_pDoc) return;
    const Busy busy(*this);
    bool connected;
    {
        const WaitCursor wait;
        // The wait cursor lives only as long as this check, so it is gone before the message box
        // asks for a click.
        connected = CheckInternetConnection();
    }
    if (!connected) {
        setStatus(connectionFailure());
        QuorMessageBox(connectionFailure(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const WaitCursor wait;
    setStatus(QString::fromUtf8(kStatusPublishing));
    // Must come before the cleaning below, which works on the members, and before the header,
    // which takes its values from them.
    DoDataExchange(true);
    // What is sent: no characters the document cannot hold, no line breaks, no blanks at the ends.
    m_strComment = TrimPublishBlanks(CleanPublishText(m_strComment));
    m_strEmail = TrimPublishBlanks(CleanPublishText(m_strEmail));

    PublishHeader header;
    header.showIndex = m_bIndex;
    header.language = LoadResString(IDS_PUBLISH_LANGUAGE);
    header.version = g_szVersion;
    header.uploadTime = Clock::Now();
    header.endDate = m_DateEdit->GetDate();
    // An end date that cannot be read is replaced by the proposal of 30 days, so the header has a
    // date.
    if (header.endDate.GetStatus() != COleDateTime::valid) header.endDate = todayPlus30();
    header.email = m_strEmail;
    header.comment = m_strComment;
    header.homeWins = m_nHomeWins;
    header.visitorWins = m_nVisitorWins;
    // The whole document is made before the first request, from one state of the record.
    const std::vector<QByteArray> chunks = PublishXmlChunks(*m_pDoc->m_pData, header);
    const QString title = this->title();
    // The first piece creates the file and the others are added in order: three pieces go out as
    // Create, Append, Append.
    QString action = QStringLiteral("Create");
    for (const QByteArray& chunk : chunks) {
        if (SendPublishForm(title, m_strFileName, action, chunk) != 0) {
            setStatus(QString::fromUtf8(kStatusPublishFailed), m_strUploadFailure);
            // Leaves without the query below, so that the failure stays in the status line.
            return;
        }
        action = QStringLiteral("Append");
    }
    showPublicationState();
}

void CPublish::OnClosePublication() {
    if (IsBusy() || !m_pDoc) return;
    const Busy busy(*this);
    // Held by pointer so that it can be ended before the message box, yet lasts through the
    // requests otherwise.
    std::unique_ptr<WaitCursor> wait = std::make_unique<WaitCursor>();
    if (!CheckInternetConnection()) {
        wait.reset();
        setStatus(connectionFailure());
        QuorMessageBox(connectionFailure(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    setStatus(QString::fromUtf8(kStatusDeleting));
    // The result is not used: the query that follows shows whether the publication is still there.
    SendPublishForm(title(), m_strFileName, QStringLiteral("Delete"), QByteArray());
    showPublicationState();
}

void CPublish::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter painter(this);
    // The code is painted on the dialog itself, in the place of the IDC_QR control. If there is no
    // code but a reason is known, the reason takes that place.
    if (m_pQRCode && m_pQRCode->width > 0)
        PaintQRCode(painter, QRCodeRect(), *m_pQRCode);
    else if (!m_strQRCodeFailure.isEmpty())
        paintQRCodeFailure(painter);
}

// Empty when there is a code or no reason to give; otherwise a general line followed by the
// reason.
QString CPublish::QRCodeFailureText() const {
    if (m_pQRCode || m_strQRCodeFailure.isEmpty()) return QString();
    return LoadResString(IDS_QR_NOT_SHOWN) + QLatin1Char('\n') + m_strQRCodeFailure;
}

void CPublish::paintQRCodeFailure(QPainter& painter) {
    // Where the code would be: why there is none, in as small a text as it takes to fit whole
    // (a library's path has no blanks to break at).
    const QRect area = QRCodeRect().adjusted(2, 2, -2, -2);
    const QString text = QRCodeFailureText();
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont f = font();
    // Lays the text out with the same width and wrapping as the drawing below and without a
    // margin, so the measured height is the one needed.
    const auto height = [&](const QFont& font) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setDefaultTextOption(option);
        doc.setPlainText(text);
        doc.setTextWidth(area.width());
        return doc.size().height();
    };
    // Shrinks pixel by pixel and stops at 7, even if the text is still too tall then.
    while (f.pixelSize() > 7 && height(f) > area.height())
        f.setPixelSize(f.pixelSize() - 1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(f);
    painter.drawText(QRectF(area), text, option);
}
