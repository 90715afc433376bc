/*
 * Opens real message boxes and file dialogs and answers them from inside their own modal loop.
 * Because such a call blocks until it is answered, the answer is queued first: a zero timer fires
 * once the dialog's loop runs, looks at the dialog and presses a button, and only then does the
 * call return. The tests compare what was shown and returned with the request, check how filter
 * strings are converted, and check which windows may be a dialog's parent.
 */
#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Looks at the open message box once the event loop runs, then presses one of its buttons.
struct BoxSeen {
    // No case below expects NoIcon or NoButton, so if the box was never read the comparisons fail.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString text, caption;
};

// Call this before opening the box. The timer keeps a reference to seen, which therefore has to
// live until the box has been answered.
void pressWhenShown(BoxSeen& seen, QMessageBox::StandardButton press) {
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT returns from the lambda, so a missing box is reported and not
        // dereferenced.
        ASSERT_TRUE(box);
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        // QMessageBox gives its default as a button pointer; this turns it back into the enum
        // value that the cases can compare.
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.text = box->text();
        seen.caption = box->windowTitle();
        box->button(press)->click();
    });
}

} // namespace

TEST(WidgetMessageBox, ButtonsIconDefaultAndAnswer) {
    // The default and the pressed button are separate: the first case has No as default through
    // MB_DEFBUTTON2, but presses Cancel and expects IDCANCEL. Without such a flag the first button
    // is the default, as Yes is for MB_YESNO.
    struct Case {
        unsigned type;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton def;
        int answer;
    } cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Cancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, IDCANCEL},
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok,
         IDOK},
        {MB_YESNO | MB_ICONSTOP, QMessageBox::Yes, QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes, IDYES},
        {MB_RETRYCANCEL | MB_ICONINFORMATION, QMessageBox::Retry, QMessageBox::Information,
         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, IDRETRY},
    };
    for (const Case& c : cases) {
        MessageBoxRequest r;
        r.text = QStringLiteral("Wilt verwijderen?");
        r.caption = QStringLiteral("Telvaris Quor");
        r.type = c.type;
        BoxSeen seen;
        pressWhenShown(seen, c.press);
        EXPECT_EQ(ShowWidgetMessageBox(r), c.answer) << c.type;
        EXPECT_EQ(seen.icon, c.icon) << c.type;
        EXPECT_EQ(seen.buttons, c.buttons) << c.type;
        EXPECT_EQ(seen.defaultButton, c.def) << c.type;
        EXPECT_EQ(seen.text, r.text);
        EXPECT_EQ(seen.caption, r.caption);
    }
}

TEST(WidgetFileDialog, FiltersBecomeQtNameFilters) {
    // The parts between the bars are read in pairs, a label and its pattern. A pattern already in
    // the label is not repeated, and *.* becomes *, which also matches names without a dot.
    EXPECT_EQ(ToQtNameFilters(QStringLiteral("Quorbestanden (*.qor)|*.qor|Alle bestanden (*.*)|*.*||")),
              (QStringList{QStringLiteral("Quorbestanden (*.qor)"), QStringLiteral("Alle bestanden (*)")}));
    // A label without a pattern gets one appended, with the semicolons turned into spaces.
    EXPECT_EQ(ToQtNameFilters(QStringLiteral("Beeld|*.bmp;*.jpg||")),
              QStringList{QStringLiteral("Beeld (*.bmp *.jpg)")});
    EXPECT_TRUE(ToQtNameFilters(QString()).isEmpty());
}

// A splash screen that deletes itself (its timer) while a message box or file dialog asked over it
// is still open: the dialog does not belong to it, outlives it and answers normally.
TEST(WidgetMessageBox, AWindowThatDeletesItselfIsNeverTheParent) {
    for (bool fileDialog : {false, true}) {
        // The QPointer becomes null when the splash is deleted, which is how the poll below
        // notices it.
        QPointer<QWidget> splash = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->resize(200, 100);
        splash->show();
        EXPECT_EQ(ModalParent(splash), nullptr); // no main frame in this test
        QWidget ordinary;
        EXPECT_EQ(ModalParent(&ordinary), &ordinary);

        bool closedFirst = false;
        QTimer poll;
        QElapsedTimer waited;
        QTimer::singleShot(0, [&] {
            splash->close(); // as the splash's own timer does: a deferred delete
            waited.start();
            // Until the splash is gone (at most 5 s, for slow builds), then the dialog is answered.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                // Goes on only when a dialog is open and the splash is gone or the time is up, so
                // a splash that never goes cannot hang the test.
                if (!modal || (!splash.isNull() && waited.elapsed() < 5000)) return;
                poll.stop();
                // Tells the two ways out of the wait apart: after a timeout the splash still
                // exists, this stays false and the check at the end fails.
                closedFirst = splash.isNull();
                // A message box is answered with OK and the file dialog is rejected, which is why
                // the calls below expect IDOK and false.
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    box->button(QMessageBox::Ok)->click();
                else
                    static_cast<QDialog*>(modal)->reject();
            });
            poll.start(10);
        });
        if (fileDialog) {
            FileDialogRequest request;
            request.title = QStringLiteral("Opslaan als");
            QString path;
            EXPECT_FALSE(ShowWidgetFileDialog(request, path, splash));
        } else {
            MessageBoxRequest request;
            request.text = QStringLiteral("Het afdrukken kan niet beginnen.");
            request.caption = QStringLiteral("Telvaris Quor");
            EXPECT_EQ(ShowWidgetMessageBox(request, splash), IDOK);
        }
        EXPECT_TRUE(closedFirst) << "the splash went while the dialog was open";
        // Normally the pointer is null by now and this does nothing; after a timeout it frees the
        // splash.
        delete splash;
    }
}
