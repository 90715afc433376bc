#include "LinkTestSupport.h"

#include "support/TestSupport.h"

#include "machinelink/CComPortList.h"
#include "machinelink/CConfigAwg.h"
#include "platform/MessageBox.h"
#include "platform/widgets/DialogTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace linktest;
using namespace fixtures;

namespace {

int rowOf(const CComPortList& list, std::uint32_t comNumber) {
    for (int i = 0; i < list.count(); ++i)
        if ((list.ItemData(i) & 0xFFFF) == comNumber) return i;
    return -1;
}

int rowsNumbered(const CComPortList& list, std::uint32_t comNumber) {
    int n = 0;
    for (int i = 0; i < list.count(); ++i)
        n += (list.ItemData(i) & 0xFFFF) == comNumber;
    return n;
}

constexpr std::uint32_t kMissing = 0xDEADBEEF;

std::uint32_t makerDword(const char* name) {
    CRegistry reg;
    std::uint32_t v = kMissing;
    if (reg.Open(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath), KEY_READ))
        reg.ReadDWORD(QString::fromLatin1(name), v);
    return v;
}

void setMakerText(const QString& name, const QString& value) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Telvaris"), QStringLiteral("Config"));
    s.setValue(name, value);
}

// The device's name as the list shows it when it has no description: its path below /dev.
QString shownName(const QString& device) {
    return QFileInfo(device).canonicalFilePath().mid(5);
}

void press(CConfigAwg& dlg, int id) {
    auto* button = qobject_cast<QPushButton*>(DialogItem(&dlg, id));
    ASSERT_NE(button, nullptr);
    button->click();
}

void choose(CConfigAwg& dlg, std::uint32_t comNumber) {
    const int row = rowOf(*dlg.m_PortList, comNumber);
    ASSERT_GE(row, 0) << "COM" << comNumber << " not listed";
    dlg.m_PortList->setCurrentRow(row);
}

// Runs the dialog (the command's, or one given); act works on it while it is open and ends it.
template <typename Run> void whileOpen(const std::function<void(CConfigAwg&)>& act, Run run) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CConfigAwg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        ran = true;
        act(*dlg);
        if (dlg->isVisible()) dlg->reject();
    });
    run();
    EXPECT_TRUE(ran);
}

void runCommand(const std::function<void(CConfigAwg&)>& act) {
    whileOpen(act, [] { ConfigureScoringMachine(); });
}

class ConfigAwgTest : public LinkTest {
protected:
    void SetUp() override {
        theComm.SetPacketReceiver(&recorder);
        theComm.Init();
    }
    // A machine on a pseudo-terminal named as port n.
    std::unique_ptr<ScoringMachineEmulator> MachineOn(int n, Protocol protocol = Protocol::Rika) {
        auto m = std::make_unique<ScoringMachineEmulator>(protocol);
        EXPECT_TRUE(m->Start());
        m->RegisterAsPort(n);
        return m;
    }
};

} // namespace

// The no-machine row comes first; a pseudo-terminal named by "COMn" is listed under that number,
// rows go by COM number, and the stored port's row is selected, else the no-machine row.
TEST_F(ConfigAwgTest, PortListRowsAndSelection) {
    auto five = MachineOn(5);
    auto big = MachineOn(255);
    setMakerText(QStringLiteral("COM9"), QStringLiteral("/dev/quor-no-such-port")); // not present

    struct Case {
        int port;
        std::uint32_t selected; // COM number of the selected row, 0 for the no-machine row
    };
    for (const Case c : {Case{5, 5}, Case{255, 255}, Case{9, 0}, Case{0, 0}, Case{77, 0}}) {
        SCOPED_TRACE(c.port);
        CComPortList list;
        EXPECT_TRUE(list.Fill(c.port));
        ASSERT_GE(list.count(), 3);
        EXPECT_EQ(list.item(0)->text(), QStringLiteral("<geen Telmachine>"));
        EXPECT_EQ(list.ItemData(0), 0u);
        const int row = rowOf(list, 5);
        ASSERT_GT(row, 0);
        EXPECT_EQ(list.item(row)->text(), shownName(five->DevicePath()) + QStringLiteral(" (COM5)"));
        EXPECT_EQ(list.ItemData(row), 5u); // no driver of its own: counts as the system's
        ASSERT_GT(rowOf(list, 255), row);
        EXPECT_EQ(list.ItemData(rowOf(list, 255)), 255u);
        for (int i = 2; i < list.count(); ++i) // rows go by COM number
            EXPECT_LE(list.ItemData(i - 1) & 0xFFFF, list.ItemData(i) & 0xFFFF);
        EXPECT_EQ(rowOf(list, 9), -1);
        EXPECT_EQ(list.selectedItems().size(), 1);
        EXPECT_EQ(list.GetSelectedPort() & 0xFFFF, c.selected);
        // Filling again with a negative port keeps the selected number.
        list.Fill(-1);
        EXPECT_EQ(list.GetSelectedPort() & 0xFFFF, c.selected);
    }
}

// A "COMn" value takes the number from the device the default rule gives it (COM1 is ttyS0), so the
// row of number 1 is the one device that "COM1" opens. A value naming a symbolic link to a device is a
// row of its own that opens the same machine.
TEST_F(ConfigAwgTest, NumbersNamedByTheMakerKeyOpenTheirDevices) {
    auto one = MachineOn(1);
    const QString link = testsupport::tempDir() + QStringLiteral("/scoring-machine");
    ASSERT_TRUE(QFile::link(one->DevicePath(), link));
    setMakerText(QStringLiteral("COM20"), link);

    CComPortList list;
    list.Fill(1);
    EXPECT_EQ(rowsNumbered(list, 1), 1);
    EXPECT_EQ(rowsNumbered(list, 20), 1);
    const int row = rowOf(list, 1);
    ASSERT_GT(row, 0);
    EXPECT_EQ(list.item(row)->text(), shownName(one->DevicePath()) + QStringLiteral(" (COM1)"));
    EXPECT_EQ(list.item(rowOf(list, 20))->text(), shownName(one->DevicePath()) + QStringLiteral(" (COM20)"));
    EXPECT_EQ(list.currentRow(), row);
    EXPECT_EQ(SerialPort::DeviceForPortName(QStringLiteral("COM1")), one->DevicePath());

    runCommand([&](CConfigAwg& dlg) {
        choose(dlg, 20);
        press(dlg, IDOK);
    });
    EXPECT_EQ(theComm.GetPort(), 20);
    ASSERT_TRUE(theComm.IsOpen());
    EXPECT_TRUE(PumpUntil([] { return theComm.IsAlive() != 0; }, 5000));
}

// Choosing the machine's terminal and OK reopens the link there at once, with the protocol the check
// box says; the flags reach theComm and the maker key.
TEST_F(ConfigAwgTest, OkReopensTheLinkOnTheChosenPortWithTheChosenFlags) {
    struct Case {
        Protocol protocol;
        bool rika;
        bool rotate;
    };
    for (const Case c : {Case{Protocol::Rika, true, true}, Case{Protocol::Standard, false, false}}) {
        SCOPED_TRACE(c.rika);
        theComm.Shutdown();
        auto m = MachineOn(7, c.protocol);
        theComm.m_Info.m_bRikaAwg = c.rika ? 0 : 1; // the dialog starts with the other settings
        theComm.m_Info.m_bRotScheibe = c.rotate ? 0 : 1;
        runCommand([&](CConfigAwg& dlg) {
            EXPECT_EQ(dlg.findChild<QCheckBox*>(QStringLiteral("RikaAwg"))->isChecked(), !c.rika);
            choose(dlg, 7);
            dlg.findChild<QCheckBox*>(QStringLiteral("RikaAwg"))->setChecked(c.rika);
            dlg.findChild<QCheckBox*>(QStringLiteral("RotScheibe"))->setChecked(c.rotate);
            press(dlg, IDOK);
        });
        EXPECT_EQ(theComm.GetPort(), 7);
        EXPECT_EQ(theComm.GetRikaAwg(), c.rika ? 1 : 0);
        EXPECT_EQ(theComm.GetRotScheibe(), c.rotate ? 1 : 0);
        EXPECT_EQ(makerDword("AWGPortEx"), 7u);
        EXPECT_EQ(makerDword("RIKAAwg"), c.rika ? 1u : 0u);
        EXPECT_EQ(makerDword("RotScheibe"), c.rotate ? 1u : 0u);
        ASSERT_TRUE(theComm.IsOpen());
        EXPECT_TRUE(PumpUntil([] { return theComm.IsAlive() != 0; }, 5000));

        // Opened again, the dialog shows what was stored.
        runCommand([&](CConfigAwg& dlg) {
            EXPECT_EQ(dlg.m_PortList->GetSelectedPort() & 0xFFFF, 7u);
            EXPECT_EQ(dlg.findChild<QCheckBox*>(QStringLiteral("RikaAwg"))->isChecked(), c.rika);
            EXPECT_EQ(dlg.findChild<QCheckBox*>(QStringLiteral("RotScheibe"))->isChecked(), c.rotate);
        });
        theComm.Shutdown();
        m.reset();
    }
}

// The no-machine row sets port 0 and the link stays closed; the highest number, 255, is stored and
// opened as it is.
TEST_F(ConfigAwgTest, OkStoresTheChosenPort) {
    auto seven = MachineOn(7);
    auto top = MachineOn(255);
    struct Case {
        std::uint32_t chosen;
        bool open;
    };
    for (const Case c : {Case{0, false}, Case{255, true}}) {
        SCOPED_TRACE(c.chosen);
        theComm.SetPort(7);
        ASSERT_TRUE(theComm.IsOpen());
        runCommand([&](CConfigAwg& dlg) {
            choose(dlg, c.chosen);
            press(dlg, IDOK);
        });
        EXPECT_EQ(theComm.GetPort(), c.chosen);
        EXPECT_EQ(makerDword("AWGPortEx"), c.chosen);
        EXPECT_EQ(theComm.IsOpen(), c.open);
        runCommand([&](CConfigAwg& dlg) { EXPECT_EQ(dlg.m_PortList->GetSelectedPort() & 0xFFFF, c.chosen); });
    }
}

// The chosen port is stored in one byte: only numbers 1..255 are listed, and a "COMn" value beyond
// that is ignored, so its device is neither listed under another number nor opened by one (COM258
// would store 2, COM300 44, COM65537 collide with COM1 in the item data).
TEST_F(ConfigAwgTest, OnlyPortsThatFitTheStoredByteAreListed) {
    struct Case {
        int number;
        bool listed;
    };
    const Case cases[] = {{1, true}, {254, true}, {255, true}, {256, false}, {258, false}, {300, false}, {65537, false}};
    std::vector<std::unique_ptr<ScoringMachineEmulator>> machines;
    for (const Case& c : cases) machines.push_back(MachineOn(c.number));
    CComPortList list;
    ASSERT_TRUE(list.Fill(0));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.number);
        const QString device = machines[i]->DevicePath();
        const QString portName = QStringLiteral("COM%1").arg(c.number);
        int rowsOfDevice = 0;
        for (int row = 1; row < list.count(); ++row) {
            EXPECT_LE(list.ItemData(row) & 0xFFFF, 255u);
            if (list.item(row)->text().startsWith(shownName(device) + QLatin1Char(' '))) ++rowsOfDevice;
        }
        EXPECT_EQ(rowsOfDevice, c.listed ? 1 : 0);
        if (c.listed) {
            ASSERT_GE(rowOf(list, std::uint32_t(c.number)), 1);
            EXPECT_EQ(list.item(rowOf(list, std::uint32_t(c.number)))->text(),
                      shownName(device) + QStringLiteral(" (") + portName + QLatin1Char(')'));
            EXPECT_EQ(SerialPort::DeviceForPortName(portName), device);
        } else {
            EXPECT_EQ(SerialPort::DeviceForPortName(portName), QString());
            // The byte it would be stored as names no port of this machine's terminal.
            EXPECT_NE(SerialPort::DeviceForPortName(QStringLiteral("COM%1").arg(c.number & 0xFF)), device);
        }
    }
}

// Cancel (the button, Escape or the window's close) stores nothing, though the dialog still takes
// the chosen row's port on its way out.
TEST_F(ConfigAwgTest, CancelStoresNothing) {
    auto seven = MachineOn(7);
    const std::vector<std::function<void(CConfigAwg&)>> ends = {
        [](CConfigAwg& dlg) { press(dlg, IDCANCEL); },
        [](CConfigAwg& dlg) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &esc);
        },
        [](CConfigAwg& dlg) { dlg.close(); },
    };
    for (std::size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        theComm.Init();
        runCommand([&](CConfigAwg& dlg) {
            choose(dlg, 7);
            dlg.findChild<QCheckBox*>(QStringLiteral("RikaAwg"))->setChecked(false);
            dlg.findChild<QCheckBox*>(QStringLiteral("RotScheibe"))->setChecked(true);
            ends[i](dlg);
            EXPECT_FALSE(dlg.isVisible());
        });
        EXPECT_EQ(theComm.GetPort(), 2);
        EXPECT_EQ(theComm.GetRikaAwg(), 1);
        EXPECT_EQ(theComm.GetRotScheibe(), 0);
        for (const char* name : {"AWGPortEx", "RIKAAwg", "RotScheibe"})
            EXPECT_EQ(makerDword(name), kMissing) << name;
        EXPECT_FALSE(theComm.IsOpen());

        CConfigAwg dlg;
        dlg.m_nPortIndex = -1;
        whileOpen(
            [&](CConfigAwg& open) {
                choose(open, 7);
                ends[i](open);
            },
            [&] { EXPECT_EQ(dlg.DoModal(), IDCANCEL); });
        EXPECT_EQ(dlg.m_nPortIndex, 6);
    }
}
