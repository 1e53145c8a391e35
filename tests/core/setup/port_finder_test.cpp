// The port finder's search, tick by tick, against ports that are missing, in use or hold a device:
// the log's exact lines, the timer, the identify command, and where the ports found are stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/common/configuration.h"
#include "core/setup/port_finder.h"
#include "core/setup/unit_settings.h"
#include "fake_serial_port.h"

using namespace tolvane;
using test::FakeSerialPort;

namespace {

// The identify command the finder must write to each port it probes for the gas analyzer. Its
// bytes add up to 0x100.
const QByteArray Identify("\x02\x03\x01\x02\x00\xF8", 6);

// Members are built in declaration order. So the folder exists before its path is taken, and the
// finder is handed parts that are already built.
struct Rig {
    QTemporaryDir dir;
    Configuration serialIni{dir.filePath(QStringLiteral("ZezeDur.Ini")), TextLocale::standard()};
    UnitSettings units;
    FakeSerialPort port;
    PortFinder finder{port, serialIni, units};

    // Each call stands for one timer expiry. The finder moves its search on one step per tick.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            finder.Timer1Timer();
    }
    // Bytes reach the finder only through ApdComPort1TriggerAvail. So arrive queues them on the
    // fake port, which drops them if it is closed, and then calls the handler.
    void arrive(const QByteArray& bytes)
    {
        port.arrive(bytes);
        finder.ApdComPort1TriggerAvail();
    }
    // The log from its line `from` on.
    QStringList logFrom(int from) const { return finder.log().mid(from); }
};

QString looking(const char* what, int port)
{
    // Matches FakeSerialPort::deviceName, which names only port numbers above 0.
    return QStringLiteral("- Looking for %1 on port# %2 (/dev/fake%2)").arg(QLatin1String(what)).arg(port);
}

QString missing(int port)
{
    return QStringLiteral("This computer does not have a valid com%1").arg(port);
}

} // namespace

// With no device anywhere, eight DAQ probes and one abort tick run at 666 ms. Then each EGA probe
// switches the timer to 6000 ms, and one more tick writes the gas abort text and stops the timer.
TEST(PortFinder, EightPortsWithoutDevicesGiveBothAbortTexts)
{
    Rig rig;
    EXPECT_EQ(rig.finder.log(), QStringList{QStringLiteral("** Setting up **")});
    rig.finder.SetupCom();
    EXPECT_TRUE(rig.finder.timerActive());
    EXPECT_EQ(rig.finder.timerInterval(), 666);
    EXPECT_EQ(rig.port.settings().parity, SerialParity::None);
    EXPECT_EQ(rig.port.settings().dataBits, 8);
    EXPECT_EQ(rig.port.settings().stopBits, 1);

    QStringList expected{QStringLiteral(" ** Setting Up **")};
    for (int port = 1; port <= 8; ++port)
        expected << looking("DAQ", port) << missing(port);
    expected << QString() << QStringLiteral(" No Black Box found on com ports 1-8.")
             << QStringLiteral("  1. Check power and data cables.")
             << QStringLiteral("  2. Click Retry to try again or")
             << QStringLiteral("      click OK for Demo Dyno.") << QString();
    rig.ticks(9);
    EXPECT_EQ(rig.finder.log(), expected);
    EXPECT_EQ(rig.finder.blackBoxPort(), 0);
    EXPECT_EQ(rig.finder.timerInterval(), 666);

    for (int port = 1; port <= 8; ++port) {
        rig.ticks(1);
        EXPECT_EQ(rig.finder.timerInterval(), 6000);
        expected << looking("EGA", port) << missing(port);
    }
    EXPECT_TRUE(rig.finder.timerActive());
    rig.ticks(1);
    expected << QString() << QStringLiteral(" No Gas Analyzer found on com ports 1-8.")
             << QStringLiteral("  1. Check power and data cables.")
             << QStringLiteral("  2. Click Retry to try again or")
             << QStringLiteral("      click OK for no Gas Analyzer.");
    EXPECT_EQ(rig.finder.log(), expected);
    EXPECT_FALSE(rig.finder.timerActive());
    EXPECT_EQ(rig.finder.gasPort(), 0);
    // Nothing was found, so the INI file is never created.
    EXPECT_FALSE(QFile::exists(rig.serialIni.path()));

    // Retry starts from the beginning.
    rig.finder.SetupCom();
    EXPECT_EQ(rig.finder.log(), QStringList{QStringLiteral(" ** Setting Up **")});
    // After the reset both ports read -1, where 0 marked a search that found nothing.
    EXPECT_EQ(rig.finder.blackBoxPort(), -1);
    EXPECT_EQ(rig.finder.gasPort(), -1);
    EXPECT_EQ(rig.finder.timerInterval(), 666);
}

TEST(PortFinder, BlackBoxOnPortThreeThenTheGasAnalyzerSkipsIt)
{
    Rig rig;
    rig.units.setAcqComPort(1);
    rig.port.devices = {{2, FakeSerialPort::Device::InUse},
                        {3, FakeSerialPort::Device::Present},
                        {4, FakeSerialPort::Device::Present},
                        {5, FakeSerialPort::Device::Present}};
    rig.finder.SetupCom();
    rig.ticks(3);
    EXPECT_EQ(rig.logFrom(1),
              (QStringList{looking("DAQ", 1), missing(1), looking("DAQ", 2),
                           QStringLiteral("! Com port #2 already in use."), looking("DAQ", 3)}));
    EXPECT_EQ(rig.port.settings().baudRate, 38400);
    EXPECT_TRUE(rig.port.written.isEmpty()); // the Black Box gets no probe

    // A partial line is enough: the '$' in it identifies the Black Box on port 3.
    rig.arrive("0003E8$000200\r\n$00");
    EXPECT_EQ(rig.logFrom(6), (QStringList{QStringLiteral("* Black Box Found on com port #3"),
                                           QStringLiteral("* ZezeDur.Ini updated with Acq. on 3"),
                                           looking("EGA", 1), missing(1)}));
    EXPECT_EQ(rig.finder.blackBoxPort(), 3);
    EXPECT_EQ(rig.units.acqComPort(), 3);
    EXPECT_EQ(rig.serialIni.read(ConfigKeys::AcqComPort, 0), 3);
    EXPECT_EQ(rig.finder.timerInterval(), 6000);

    // The gas search skips port 3, now the Black Box's, and probes port 4 at 19200 baud with one
    // identify write.
    rig.ticks(2);
    EXPECT_EQ(
        rig.logFrom(10),
        (QStringList{looking("EGA", 2), QStringLiteral("! Com port #2 already in use."), looking("EGA", 4)}));
    ASSERT_EQ(rig.port.written.size(), 1);
    EXPECT_EQ(rig.port.written[0].port, 4);
    EXPECT_EQ(rig.port.written[0].baud, 19200);
    EXPECT_EQ(rig.port.written[0].bytes, Identify);

    // A Black Box's "$" counts no more; only the acknowledge byte does.
    rig.arrive("$000064$0003E8$000200\r\n");
    // Still 13 lines, so the Black Box line added nothing.
    EXPECT_EQ(rig.finder.log().size(), 13);
    rig.ticks(1);
    // The 06h sits between other bytes and is still taken as the acknowledge.
    rig.arrive(QByteArray("\x15\x06\x02", 3));
    EXPECT_EQ(rig.logFrom(13),
              (QStringList{looking("EGA", 5), QStringLiteral("* Gas Analyzer Found on com port #5"),
                           QStringLiteral("* ZezeDur.Ini updated with EGA on 5"), QString(),
                           QStringLiteral("Finished, click OK to close this window.")}));
    EXPECT_EQ(rig.finder.gasPort(), 5);
    EXPECT_EQ(rig.units.egaComPort(), 5);
    EXPECT_EQ(rig.serialIni.read(ConfigKeys::EgaComPort, 0), 5);
    // Done: the port is free for the gas analyzer's own window, and the timer rests.
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_FALSE(rig.finder.timerActive());
    // Ports 1 and 2 were never opened, and port 3 is not reopened for the gas search.
    EXPECT_EQ(rig.port.opened, (QList<int>{3, 4, 5}));
}

TEST(PortFinder, WithoutTheGasAnalyzerSearch)
{
    struct Case {
        const char* name;
        bool blackBox;
        bool closes;
    };
    // Found: nothing is left to show and the window closes itself. Not found: the window stays
    // with the text that says what to do next.
    for (const Case& c : {Case{"black box found", true, true}, Case{"no black box", false, false}}) {
        SCOPED_TRACE(c.name);
        Rig rig;
        int closes = 0;
        QObject::connect(&rig.finder, &PortFinder::closeRequested, [&closes] { ++closes; });
        if (c.blackBox)
            rig.port.devices = {{1, FakeSerialPort::Device::Present}};
        rig.finder.setLookGas(false);
        // Limits the DAQ search to two ports. The extra ticks in the not-found case cover both
        // probes and the abort step.
        rig.finder.setMaxCom(2);
        rig.finder.SetupCom();
        rig.ticks(1);
        if (c.blackBox)
            rig.arrive("$");
        else
            rig.ticks(3);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        EXPECT_FALSE(rig.finder.timerActive());
        EXPECT_FALSE(rig.port.isOpen());
        // In both cases the log ends in an empty line.
        EXPECT_EQ(rig.finder.log().last().isEmpty(), true);
        EXPECT_EQ(rig.finder.log().contains(QStringLiteral("      click OK for Demo Dyno.")), !c.blackBox);
    }
}

TEST(PortFinder, AFileThatCannotBeWrittenIsNotReportedAsUpdated)
{
    Rig rig;
    // A folder stands where the file should be.
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir(QStringLiteral("ZezeDur.Ini")));
    rig.port.devices = {{1, FakeSerialPort::Device::Present}};
    rig.finder.setLookGas(false);
    rig.finder.SetupCom();
    rig.ticks(1);
    rig.arrive("$");
    EXPECT_EQ(rig.finder.log().at(2), QStringLiteral("* Black Box Found on com port #1"));
    EXPECT_TRUE(rig.finder.log().at(3).startsWith(QStringLiteral("! ZezeDur.Ini not updated: Cannot ")));
    EXPECT_FALSE(rig.finder.log().join(QLatin1Char('\n')).contains(QStringLiteral("updated with")));
    EXPECT_EQ(rig.units.acqComPort(), 1);
}
