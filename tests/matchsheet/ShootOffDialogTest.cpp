#include "competition/CAwg.h"
#include "competition/CZudDoc.h"
#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CStechen.h"
#include "platform/FontSubstitutes.h"
#include "platform/Profile.h"
#include "resources/StringTable.h"
#include "fixtures/ShotBuilders.h"
#include "matchsheet/FittedLabel.h"
#include "support/WidgetInk.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

CSchuss manual(int value) {
    CSchuss s;
    s.SetValue(std::uint16_t(value));
    return s;
}

CSchuss measured(int value, int x, int y) {
    return fixtures::MeasuredShot(value, x, y, 1234, 0, 10);
}

CAwg transfer(int number, const CSchuss& shot) {
    return fixtures::Transfer(number, {shot});
}

// The dialog with its run-time controls made, shown and active, as OnInitDialog leaves it.
class OpenShootOff : public CStechen {
public:
    using CStechen::OnEditKillFocus;
    void open() {
        OnInitDialog();
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        QApplication::processEvents();
    }
};

struct ShootOffTest : ::testing::Test {
    ShootOffTest() {
        InstallFontSubstitutes();
        CZudData& d = doc.m_Data;
        d.Anzahl = 3;
        for (int p = 0; p < 3; ++p) {
            d.ParticipantNumber[p] = QString::number(10 + p);
            d.ParticipantName[p] = QStringLiteral("Thuis %1").arg(p + 1);
            d.ParticipantNumber[100 + p] = QString::number(20 + p);
            d.ParticipantName[100 + p] = QStringLiteral("Bezoeker %1").arg(p + 1);
        }
        // Pairings 0 and 2 tied, pairing 1 decided.
        d.Results[0].m_nTotal = d.Results[100].m_nTotal = 371;
        d.Results[1].m_nTotal = 365;
        d.Results[101].m_nTotal = 360;
        d.Results[2].m_nTotal = d.Results[102].m_nTotal = 355;
        dlg.SetDocument(&doc);
    }
    CMyEdit* field(int slot, int shot) { return dlg.Field(5 * slot + shot); }
    // Types the text into the field and moves the focus on, as the Tab key does.
    void type(int slot, int shot, const QString& text) {
        CMyEdit* e = field(slot, shot);
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    }

    fixtures::ScriptedDialogs dialogs;
    CZudDoc doc;
    OpenShootOff dlg;
};

struct WinCase {
    const char* name;
    std::vector<int> home, visitor; // tenths; 0 = not shot
    int first, second;
};

TEST_F(ShootOffTest, WinTestsCompareRingsThenTenthsAndStopAtTheFirstDifference) {
    const WinCase cases[] = {
        {"visitor better at shot 1 whatever follows", {90, 100, 80}, {100, 90, 90}, 0, 1},
        {"home better at shot 1", {100, 80}, {90, 90}, 1, 0},
        {"tenths count from shot 4", {90, 90, 90, 97}, {90, 90, 90, 93}, 1, 0},
        {"tenths do not count in shot 1", {93, 80}, {97, 90}, 0, 1},
        {"missing fourth shot undecided", {90, 90, 90, 0}, {90, 90, 90, 95}, 0, 0},
        {"five equal shots undecided", {90, 90, 90, 95, 95}, {91, 92, 93, 95, 95}, 0, 0},
        {"visitor wins on shot 5 tenths", {90, 90, 90, 95, 101}, {90, 90, 90, 95, 102}, 0, 1},
        {"nothing shot", {}, {}, 0, 0},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 5; ++k) {
            const int h = k < int(c.home.size()) ? c.home[k] : 0;
            const int v = k < int(c.visitor.size()) ? c.visitor[k] : 0;
            doc.m_Data.Results[2].m_ShootOff[k] = h ? manual(h) : CSchuss();
            doc.m_Data.Results[102].m_ShootOff[k] = v ? manual(v) : CSchuss();
        }
        OpenShootOff d;
        d.SetDocument(&doc);
        d.open();
        // Either slot of the pairing asks the same question.
        for (int slot : {2, 102}) {
            EXPECT_EQ(d.ShootOffFirstWins(slot), c.first);
            EXPECT_EQ(d.ShootOffSecondWins(slot), c.second);
        }
        d.close();
    }
}

TEST(ShootOffText, ParsesWholeRingsAndOneTenth) {
    const std::pair<const char*, int> cases[] = {
        {"9", 90},     {"9.7", 97}, {"9.75", 97},         {"10.9", 109}, {".5", 5},
        {"", 0},       {"11", 110}, {"123456789012", -1}, {"1x0", 100},  {"0", 0},
    };
    for (const auto& [text, tenths] : cases) {
        SCOPED_TRACE(text);
        const int v = CStechen::ParseShootOffText(QString::fromLatin1(text));
        if (tenths < 0)
            EXPECT_GT(v, 109); // too many digits for the value: out of range, not wrapped round
        else
            EXPECT_EQ(v, tenths);
    }
}

TEST_F(ShootOffTest, OnlyTiedPairingsHaveEnabledFieldsAndTheFirstHasTheFocus) {
    doc.m_Data.Results[100].m_ShootOff[3] = measured(97, 120, -40);
    dlg.open();
    for (int slot : {0, 100, 2, 102})
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(field(slot, k)->isEnabled()) << slot << " " << k;
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(field(1, k)->isEnabled());
        EXPECT_FALSE(field(101, k)->isEnabled());
    }
    EXPECT_EQ(field(3, 0), nullptr); // no fourth pairing
    EXPECT_EQ(QApplication::focusWidget(), field(0, 0));
    EXPECT_EQ(field(100, 3)->text(), QStringLiteral("9.7"));

    // Positions in client pixels, home row then visitor row, 50 pixels a pairing.
    EXPECT_EQ(field(0, 0)->geometry(), QRect(171, 35, 20, 19));
    EXPECT_EQ(field(102, 4)->geometry(), QRect(281, 158, 30, 19));
    auto* name = dlg.findChild<QLabel*>(QStringLiteral("ShootOffName101"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->geometry(), QRect(31, 111, 100, 16));
    EXPECT_EQ(name->text(), QStringLiteral("Bezoeker 2"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("ShootOffTotal1"))->text(), QStringLiteral("365"));
    EXPECT_EQ(doc.m_pStechen, &dlg);

    // The tab order runs down a shot column, home before visitor, then to the next column.
    QWidget* w = field(0, 0);
    std::vector<QWidget*> order;
    for (int i = 0; i < 5; ++i) {
        w = w->nextInFocusChain();
        while (!w->isEnabled() || !qobject_cast<CMyEdit*>(w))
            w = w->nextInFocusChain();
        order.push_back(w);
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{field(100, 0), field(2, 0), field(102, 0), field(0, 1), field(100, 1)}));
}

TEST_F(ShootOffTest, TypedValuesAreCheckedWhenTheFieldIsLeft) {
    dlg.open();
    type(0, 0, QStringLiteral("11")); // out of range into an empty field: beep, stays empty
    EXPECT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(field(0, 0)->text(), QString());
    EXPECT_EQ(dlg.WorkingShot(0).m_wState, SHOT_EMPTY);

    type(0, 0, QStringLiteral("9"));
    EXPECT_EQ(dlg.WorkingShot(0).m_wValue, 90);
    type(0, 0, QStringLiteral("11")); // out of range into a field holding 9: beep, 0
    EXPECT_EQ(dialogs.beeps.size(), 2u);
    EXPECT_EQ(field(0, 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(dlg.WorkingShot(0).m_wState, SHOT_MANUAL);

    type(0, 1, QStringLiteral("10"));
    EXPECT_EQ(dlg.WorkingShot(1).m_wValue, 100);
    type(0, 3, QStringLiteral("10.9"));
    EXPECT_EQ(dlg.WorkingShot(3).m_wValue, 109);
    EXPECT_EQ(field(0, 3)->text(), QStringLiteral("10.9"));
    type(0, 4, QStringLiteral("0")); // 0 into an empty field leaves it empty
    EXPECT_EQ(field(0, 4)->text(), QString());

    // The whole-ring columns refuse the point as they are typed.
    const size_t before = dialogs.beeps.size();
    QTest::keyClicks(field(0, 2), QStringLiteral("9.5"));
    EXPECT_EQ(field(0, 2)->text(), QStringLiteral("95"));
    EXPECT_EQ(dialogs.beeps.size(), before + 1);
}

TEST_F(ShootOffTest, SameWholeRingsKeepAMachineShot) {
    const CSchuss machine = measured(97, 150, 220);
    doc.m_Data.Results[0].m_ShootOff[0] = machine;
    dlg.open();
    type(0, 0, QStringLiteral("9"));
    EXPECT_EQ(dlg.WorkingShot(0), machine);
    type(0, 0, QStringLiteral("8"));
    EXPECT_EQ(dlg.WorkingShot(0).m_wState, SHOT_MANUAL);
    EXPECT_EQ(dlg.WorkingShot(0).m_wValue, 80);
}

TEST_F(ShootOffTest, MachineShotsGoToTheParticipantsFirstFreeShot) {
    dlg.open();
    // Pairing 1 is not tied: refused.
    dlg.ReceiveTransfer(transfer(11, measured(95, 1, 2)));
    EXPECT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(dlg.WorkingShot(5).m_wState, SHOT_EMPTY);

    // Visitor 22 of pairing 2: shot 1, then shot 2; the focus moves past the field.
    const CSchuss a = measured(95, 10, 20), b = measured(101, -30, 40);
    dlg.ReceiveTransfer(transfer(22, a));
    EXPECT_EQ(dlg.WorkingShot(5 * 102), a);
    EXPECT_EQ(field(102, 0)->text(), QStringLiteral("9"));
    EXPECT_EQ(dlg.PictureField(), 5 * 102);
    EXPECT_EQ(QApplication::focusWidget(), field(0, 1)); // the next field that takes input
    dlg.ReceiveTransfer(transfer(22, b));
    EXPECT_EQ(dlg.WorkingShot(5 * 102 + 1), b);

    // Full after five: the sixth is refused.
    for (int i = 0; i < 3; ++i)
        dlg.ReceiveTransfer(transfer(22, measured(90 + i, 0, 0)));
    EXPECT_EQ(field(102, 4)->text(), QStringLiteral("9.2"));
    const size_t beeps = dialogs.beeps.size();
    dlg.ReceiveTransfer(transfer(22, measured(99, 0, 0)));
    EXPECT_EQ(dialogs.beeps.size(), beeps + 1);

    // An unknown number goes into the focused field, even one that holds a value.
    type(0, 0, QStringLiteral("8"));
    field(0, 0)->setFocus();
    QApplication::processEvents();
    const CSchuss c = measured(104, 5, 5);
    dlg.ReceiveTransfer(transfer(999, c));
    EXPECT_EQ(dlg.WorkingShot(0), c);
    EXPECT_EQ(field(0, 0)->text(), QStringLiteral("10"));
    EXPECT_EQ(QApplication::focusWidget(), field(100, 0));
}

TEST_F(ShootOffTest, AShotForAPairingWithoutFieldsIsRefused) {
    // Pairing 4 is tied (both 0) but beyond the three in use.
    doc.m_Data.ParticipantNumber[4] = QStringLiteral("44");
    dlg.open();
    dlg.ReceiveTransfer(transfer(44, measured(95, 0, 0)));
    EXPECT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(dlg.WorkingShot(20).m_wState, SHOT_EMPTY);
}

// Runs the dialog modally; the steps run inside it, then OK or Cancel.
int runModal(CStechen& dlg, const std::function<void()>& steps) {
    QTimer::singleShot(0, &dlg, [&] {
        dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        steps();
    });
    return dlg.DoModal();
}

TEST_F(ShootOffTest, OkWritesEveryShotAndThePairingDecisionFollows) {
    EXPECT_EQ(doc.m_Data.PairingFirstWins(0), 0);
    const int rc = runModal(dlg, [&] {
        type(0, 0, QStringLiteral("10"));
        type(100, 0, QStringLiteral("9"));
        // Typed and confirmed with Enter, without leaving the field: it counts.
        CMyEdit* e = field(2, 3);
        e->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(e, QStringLiteral("9.9"));
        QTest::keyClick(e, Qt::Key_Return);
    });
    EXPECT_EQ(rc, QDialog::Accepted);
    EXPECT_EQ(doc.m_Data.Results[0].m_ShootOff[0].m_wValue, 100);
    EXPECT_EQ(doc.m_Data.Results[100].m_ShootOff[0].m_wValue, 90);
    EXPECT_EQ(doc.m_Data.Results[2].m_ShootOff[3].m_wValue, 99);
    EXPECT_EQ(doc.m_Data.PairingFirstWins(0), 1);
    EXPECT_EQ(doc.m_Data.PairingSecondWins(0), 0);
    EXPECT_EQ(doc.m_pStechen, nullptr);
    EXPECT_TRUE(Profile::HasProfileEntry(QStringLiteral("FinaleStechenPosition"), QStringLiteral("xstart")));
}

TEST_F(ShootOffTest, CancelAsksOnlyWhenAShotChanged) {
    // Moving the focus only: no question.
    int rc = runModal(dlg, [&] {
        field(100, 0)->setFocus();
        QApplication::processEvents();
        field(2, 1)->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(rc, QDialog::Rejected);
    EXPECT_TRUE(dialogs.boxes.empty());

    // A change: asked; No keeps the dialog open, Yes ends it and the record keeps its shots.
    doc.m_Data.Results[0].m_ShootOff[0] = manual(80);
    OpenShootOff second;
    second.SetDocument(&doc);
    dialogs.answer(IDNO);
    dialogs.answer(IDYES);
    bool stillOpenAfterNo = false;
    rc = runModal(second, [&] {
        CMyEdit* e = second.Field(0);
        e->setFocus();
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("7"));
        QTest::keyClick(e, Qt::Key_Escape);
        stillOpenAfterNo = second.isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpenAfterNo);
    EXPECT_EQ(rc, QDialog::Rejected);
    ASSERT_EQ(dialogs.texts().size(), 2u);
    EXPECT_EQ(dialogs.texts()[0], QStringLiteral("Änderungen im Stechen verwerfen"));
    EXPECT_EQ(doc.m_Data.Results[0].m_ShootOff[0].m_wValue, 80);
}

TEST_F(ShootOffTest, PositionIsRestoredInsideTheScreen) {
    Profile::WriteProfileInt(QStringLiteral("FinaleStechenPosition"), QStringLiteral("xstart"), -50);
    Profile::WriteProfileInt(QStringLiteral("FinaleStechenPosition"), QStringLiteral("ystart"), 100000);
    QPoint at;
    runModal(dlg, [&] {
        at = dlg.pos();
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(at.x(), 0);
    EXPECT_EQ(at.y(), screen.height() - dlg.height() - 1);
}

} // namespace

// A long name ends before the total: drawn smaller or cut with an ellipsis inside its room, never
// clipped mid-letter at the room's edge; a name that fits is drawn as given.
TEST_F(ShootOffTest, LongNamesStandInsideTheirRoom) {
    CZudData& d = doc.m_Data;
    d.ParticipantName[0] = QString::fromUtf8("Marieke van den Berg-Hoogendoorn-Vermeule");
    d.ParticipantName[100] = QString::fromUtf8("Łukasz Żółkiewski");
    d.ParticipantName[1] = QString::fromUtf8("Şükrü Yılmaz Ğİı");
    d.ParticipantName[101] = QString::fromUtf8("Wolfeschlegelsteinhausenbergerdorffvoralt");
    dlg.SetDocument(&doc);
    dlg.open();
    for (int s : {0, 100, 1, 101, 2}) {
        SCOPED_TRACE(s);
        auto* name = dlg.findChild<CFittedLabel*>(QStringLiteral("ShootOffName%1").arg(s));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), d.ParticipantName[s]);
        EXPECT_EQ(name->geometry().right(), 130); // the room as laid out, before the total
        EXPECT_TRUE(testsupport::InkStandsInside(*name));
        const bool fits = QFontMetrics(name->font()).horizontalAdvance(d.ParticipantName[s]) <= name->width();
        EXPECT_EQ(name->Fit().smaller, !fits);
    }
    EXPECT_TRUE(dlg.findChild<CFittedLabel*>(QStringLiteral("ShootOffName101"))->Fit().cut);
}
