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

TEST(CCommSettings, ReadsTheMakerKeyKeepingTheLowByteOfThePort) {
    writeMakerDword("AWGPortEx", 0x107);
    writeMakerDword("RotScheibe", 1);
    writeMakerDword("RIKAAwg", 0);
    CComm comm;
    comm.Init();
    EXPECT_EQ(comm.GetPort(), 7);
    EXPECT_EQ(comm.GetRotScheibe(), 1);
    EXPECT_EQ(comm.GetRikaAwg(), 0);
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
