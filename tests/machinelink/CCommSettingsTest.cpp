#include "LinkTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace linktest;

namespace {

std::uint32_t readMakerDword(const char* name) {
    CRegistry reg;
    std::uint32_t v = 0xDEADBEEF;
    EXPECT_TRUE(reg.Open(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath), KEY_READ));
    EXPECT_TRUE(reg.ReadDWORD(QString::fromLatin1(name), v)) << name;
    EXPECT_EQ(reg.GetLastType(), std::uint32_t(REG_DWORD)) << name;
    return v;
}

} // namespace

TEST(CCommSettings, FirstStartWithoutKeyGivesPort2ProtocolRNoRotation) {
    CComm comm;
    EXPECT_TRUE(comm.Init());
    EXPECT_EQ(comm.GetPort(), 2);
    EXPECT_EQ(comm.GetRikaAwg(), 1);
    EXPECT_EQ(comm.GetRotScheibe(), 0);
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(SerialPort::DeviceForPortName(QStringLiteral("COM2")), QStringLiteral("/dev/ttyS1"));
}

TEST(CCommSettings, ReadsTheMakerKey) {
    writeMakerDword("AWGPortEx", 7);
    writeMakerDword("RotScheibe", 1);
    writeMakerDword("RIKAAwg", 0);
    CComm comm;
    comm.Init();
    EXPECT_EQ(comm.GetPort(), 7);
    EXPECT_TRUE(comm.PortWasRead());
    EXPECT_EQ(comm.GetRotScheibe(), 1);
    EXPECT_EQ(comm.GetRikaAwg(), 0);
}

// A stored port is a COM number 1..255 or 0 for no machine. Any other value names no port: no
// machine, and no low byte of it taken for another port (0x102 is not COM2).
TEST(CCommSettings, AStoredValueThatNamesNoPortIsNoMachine) {
    struct Case {
        std::uint32_t stored;
        int port;
        bool read;
    };
    for (const Case& c : {Case{1, 1, true}, Case{255, 255, true}, Case{0, 0, true}, Case{0x100, 0, false},
                          Case{0x102, 0, false}, Case{0x107, 0, false}, Case{0xFFFFFFFF, 0, false}}) {
        SCOPED_TRACE(c.stored);
        writeMakerDword("AWGPortEx", c.stored);
        CComm comm;
        comm.Init();
        EXPECT_EQ(comm.GetPort(), c.port);
        EXPECT_EQ(comm.PortWasRead(), c.read);
    }
}

// The settings file edited by hand, as the README tells: plain numbers are those numbers, and a
// save writes them back as DWORDs of the same value.
TEST(CCommSettings, NumbersTypedIntoTheSettingsFileReadAsThoseNumbers) {
    const QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName).fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[General]\nAWGPortEx=2\nRotScheibe=1\nRIKAAwg=0\n");
    f.close();
    CComm comm;
    comm.Init();
    EXPECT_EQ(comm.GetPort(), 2);
    EXPECT_EQ(comm.GetRotScheibe(), 1);
    EXPECT_EQ(comm.GetRikaAwg(), 0);
    comm.SaveFlags();
    EXPECT_EQ(readMakerDword("RotScheibe"), 1u);
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
    EXPECT_EQ(s.value("RotScheibe").toString(), QStringLiteral("dword:00000001"));
    EXPECT_EQ(s.value("RIKAAwg").toString(), QStringLiteral("dword:00000000"));
    EXPECT_EQ(s.value("AWGPortEx").toString(), QStringLiteral("2"));
}

TEST(CCommSettings, AValueThatIsMissingOrTooLongKeepsItsDefault) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
    s.setValue("RIKAAwg", QString(20, QLatin1Char('x'))); // longer than a DWORD
    s.sync();
    CComm comm;
    comm.Init();
    EXPECT_EQ(comm.GetRikaAwg(), 1);
    EXPECT_EQ(comm.GetPort(), 2);
}

TEST(CCommSettings, SaveFlagsAndSetPortWriteDwordsAndReload) {
    CComm comm;
    comm.Init();
    comm.m_Info.m_bRotScheibe = 1;
    comm.m_Info.m_bRikaAwg = 0;
    comm.SaveFlags();
    EXPECT_EQ(readMakerDword("RotScheibe"), 1u);
    EXPECT_EQ(readMakerDword("RIKAAwg"), 0u);

    // SetPort reloads every setting from the key: a flag changed only in memory is lost.
    comm.m_Info.m_bRotScheibe = 0;
    comm.SetPort(0); // the no-machine row: nothing opens
    EXPECT_EQ(readMakerDword("AWGPortEx"), 0u);
    EXPECT_EQ(comm.GetPort(), 0);
    EXPECT_EQ(comm.GetRotScheibe(), 1);
    EXPECT_FALSE(comm.IsOpen());
}

TEST_F(LinkTest, SetPortOpensTheDeviceNamedForThatPort) {
    StartLink(Protocol::Rika); // the emulator is registered as COM7
    EXPECT_EQ(theComm.GetPort(), 7);
    EXPECT_EQ(CComm().GetPort(), 0);
    CComm reader;
    reader.Init();
    EXPECT_EQ(reader.GetPort(), 7);                 // AWGPortEx became 7
    ASSERT_TRUE(machine->WaitForBytes(0, 2, 5000)); // and the machine hears the start-up
}

// AWGPortEx=258 with a machine on COM2: nothing is opened, the retries of the watchdog leave the
// stored value as it is, and only a port chosen replaces it.
TEST(CCommSettings, APortAbove255OpensNothingAndStaysStoredUntilOneIsChosen) {
    ScoringMachineEmulator machine(Protocol::Rika);
    ASSERT_TRUE(machine.Start());
    machine.RegisterAsPort(2);
    writeMakerDword("AWGPortEx", 0x102);
    CComm comm;
    comm.Init();
    EXPECT_FALSE(comm.OpenPort());
    for (int i = 0; i < 3; ++i)
        comm.Reopen();
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(comm.GetPort(), 0);
    EXPECT_EQ(readMakerDword("AWGPortEx"), 0x102u);
    EXPECT_FALSE(machine.WaitForBytes(0, 1, 300)) << machine.Received().toHex().constData();

    comm.SetPort(2); // chosen in the dialog
    EXPECT_EQ(readMakerDword("AWGPortEx"), 2u);
    EXPECT_TRUE(comm.IsOpen());
    EXPECT_TRUE(machine.WaitForBytes(0, 1, 5000));
    comm.Shutdown();
}

// The watchdog's retry before the link was first opened does nothing: it neither opens a port nor
// stores one; once opened, the retry stores only a port that was read.
TEST(CCommSettings, ARetryStoresOnlyAPortThatWasRead) {
    ScoringMachineEmulator machine(Protocol::Rika);
    ASSERT_TRUE(machine.Start());
    machine.RegisterAsPort(2);
    {
        CComm comm; // settings not read yet: its port is 0
        comm.Reopen();
        EXPECT_FALSE(comm.IsOpen());
        CRegistry reg;
        std::uint32_t v = 0;
        EXPECT_FALSE(reg.Open(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath), KEY_READ) &&
                     reg.ReadDWORD(QStringLiteral("AWGPortEx"), v))
            << v;
    }
    {
        CComm comm; // no stored value: the default port 2 is opened but not stored
        comm.Init();
        EXPECT_TRUE(comm.OpenPort());
        comm.Reopen();
        EXPECT_TRUE(comm.IsOpen());
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
        EXPECT_FALSE(s.contains(QStringLiteral("AWGPortEx")));
        comm.Shutdown();
    }
    writeMakerDword("AWGPortEx", 2);
    CComm comm;
    comm.Init();
    comm.OpenPort();
    comm.Reopen();
    EXPECT_TRUE(comm.IsOpen());
    EXPECT_EQ(readMakerDword("AWGPortEx"), 2u);
    comm.Shutdown();
}
