// The port finder window against simulated instruments on pseudo-terminals, through the real
// serial port: ports 1 to 8 stand for paths in a scratch folder, missing unless an instrument
// sits there. The timer's ticks are driven by hand; the timer itself only shows what runs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "core/common/configuration.h"
#include "core/setup/port_finder.h"
#include "core/setup/serial_device_map.h"
#include "core/setup/unit_settings.h"
#include "platform/serial/qt_serial_port.h"
#include "sim/serial_daq_sim.h"
#include "support/event_wait.h"
#include "ui/setup/port_finder_window.h"

namespace tolvane {
namespace {

using sim::SerialDaqSim;

using test::waitFor;

// Every port number 1 to 8 leads to a path in the scratch folder, so only ports with a simulated
// instrument can be opened.
class PortFinderWindowTest : public ::testing::Test {
protected:
    // The timer's signals are blocked, so its ticks come only from ticks(); the timer still shows
    // whether the search runs and at what interval.
    PortFinderWindowTest()
    {
        for (int port = 1; port <= 8; ++port)
            devices.mapForSession(port, path(port));
        // Ticks come from the test only.
        window.Timer1()->blockSignals(true);
    }
    // Hides the window when each test ends.
    ~PortFinderWindowTest() override { window.hide(); }

    QString path(int port) const { return dir.filePath(QStringLiteral("tty%1").arg(port)); }
    // The log one entry per line; a trailing empty entry shows the last line ended with a newline.
    QStringList log() const { return window.Memo1()->toPlainText().split(QLatin1Char('\n')); }
    bool logHas(const QString& line) const { return log().contains(line); }
    // Calls the tick handler directly, once per tick.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            window.Timer1Timer();
    }
    // The log line for one search step, with the port's path: "- Looking for DAQ on port# 3
    // (<dir>/tty3)".
    QString looking(const char* what, int port) const
    {
        return QStringLiteral("- Looking for %1 on port# %2 (%3)")
            .arg(QLatin1String(what))
            .arg(port)
            .arg(path(port));
    }

    QTemporaryDir dir;
    SerialDeviceMap devices;
    // The port settings file in the scratch folder; the log names it when it is updated.
    Configuration serialIni{dir.filePath(QStringLiteral("ZezeDur.Ini")), TextLocale::standard()};
    UnitSettings units;
    // Built after the device map, the settings file and the unit settings it is handed.
    TAutoCom window{devices, serialIni, units};
};

// Each tick tries one port: the black box search covers 1 to 8 at 666 ms, then the gas analyzer
// search covers 1 to 8 at 6000 ms, and the timer stops.
TEST_F(PortFinderWindowTest, NoDeviceOnAnyOfEightPorts)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Find  Dyno Com Ports"));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.Memo1()->toPlainText(), QStringLiteral("** Setting up **"));
    EXPECT_EQ(window.MaxCom()->value(), 8);
    EXPECT_TRUE(window.LookGas()->isChecked());
    window.show();
    EXPECT_EQ(log(), QStringList{QStringLiteral(" ** Setting Up **")});
    EXPECT_TRUE(window.Timer1()->isActive());
    EXPECT_EQ(window.Timer1()->interval(), 666);

    // OK hides the window; the search goes on unseen.
    ticks(2);
    window.BitBtn1()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.Timer1()->isActive());
    ticks(7);
    // After nine ticks the entries at 15, 16 and 17 are port 8's attempt, its failure and a blank
    // line.
    EXPECT_EQ(log().mid(15, 3),
              (QStringList{looking("DAQ", 8), QStringLiteral("This computer does not have a valid com8"),
                           QString()}));
    EXPECT_TRUE(logHas(QStringLiteral(" No Black Box found on com ports 1-8.")));
    ticks(1);
    EXPECT_EQ(window.Timer1()->interval(), 6000);
    EXPECT_EQ(log().last(), QStringLiteral("This computer does not have a valid com1"));
    ticks(8);
    EXPECT_EQ(log().last(), QStringLiteral("      click OK for no Gas Analyzer."));
    EXPECT_FALSE(window.Timer1()->isActive());

    window.show();
    // Retry empties the log and starts over at the short interval.
    window.BitBtn2()->click(); // Retry
    EXPECT_EQ(log(), QStringList{QStringLiteral(" ** Setting Up **")});
    EXPECT_TRUE(window.Timer1()->isActive());
    EXPECT_EQ(window.Timer1()->interval(), 666);
}

// An instrument is found on its port, written to the unit settings and the ini file, and the port
// is closed again; a port already held elsewhere is logged as in use.
TEST_F(PortFinderWindowTest, BlackBoxOnThreeAndGasAnalyzerOnFive)
{
    SerialDaqSim blackBox(path(3));
    SerialDaqSim gasAnalyzer(path(5));
    gasAnalyzer.setGasAnalyzer(true);
    ASSERT_TRUE(blackBox.start()) << qPrintable(blackBox.errorText());
    ASSERT_TRUE(gasAnalyzer.start()) << qPrintable(gasAnalyzer.errorText());
    // Another program holds port 2.
    QtSerialPort other(devices);
    SerialDaqSim busy(path(2));
    ASSERT_TRUE(busy.start());
    other.setPortNumber(2);
    ASSERT_EQ(other.open(), SerialOpenResult::Opened);

    window.show();
    ticks(3);
    EXPECT_EQ(
        log().mid(1),
        (QStringList{looking("DAQ", 1), QStringLiteral("This computer does not have a valid com1"),
                     looking("DAQ", 2), QStringLiteral("! Com port #2 already in use."), looking("DAQ", 3)}));
    // The instrument's reply comes later, so the test waits for the result instead of ticking.
    ASSERT_TRUE(waitFor([&] { return window.finder().blackBoxPort() == 3; }));
    EXPECT_EQ(log().mid(6),
              (QStringList{QStringLiteral("* Black Box Found on com port #3"),
                           QStringLiteral("* ZezeDur.Ini updated with Acq. on 3"), looking("EGA", 1),
                           QStringLiteral("This computer does not have a valid com1")}));
    EXPECT_EQ(window.Timer1()->interval(), 6000);
    EXPECT_EQ(units.acqComPort(), 3);

    ticks(2);
    EXPECT_EQ(log().mid(10),
              (QStringList{looking("EGA", 2), QStringLiteral("! Com port #2 already in use."),
                           looking("EGA", 4), QStringLiteral("This computer does not have a valid com4")}));
    ticks(1);
    ASSERT_TRUE(waitFor([&] { return window.finder().gasPort() == 5; }));
    EXPECT_EQ(log().mid(14),
              (QStringList{looking("EGA", 5), QStringLiteral("* Gas Analyzer Found on com port #5"),
                           QStringLiteral("* ZezeDur.Ini updated with EGA on 5"), QString(),
                           QStringLiteral("Finished, click OK to close this window.")}));
    EXPECT_EQ(units.egaComPort(), 5);
    EXPECT_EQ(serialIni.read(ConfigKeys::AcqComPort, 0), 3);
    EXPECT_EQ(serialIni.read(ConfigKeys::EgaComPort, 0), 5);
    EXPECT_FALSE(window.Timer1()->isActive());
    EXPECT_FALSE(window.ApdComPort1().isOpen());

    window.BitBtn1()->click();
    EXPECT_FALSE(window.isVisible());
}

// With the gas analyzer search switched off, the window hides itself as soon as the black box is
// found, and the timer stops.
TEST_F(PortFinderWindowTest, WithoutTheGasAnalyzerTheWindowClosesOnceTheBlackBoxIsFound)
{
    SerialDaqSim blackBox(path(1));
    ASSERT_TRUE(blackBox.start());
    window.LookGas()->setChecked(false);
    window.show();
    ticks(1);
    ASSERT_TRUE(waitFor([&] { return !window.isVisible(); }));
    EXPECT_EQ(window.finder().blackBoxPort(), 1);
    EXPECT_FALSE(window.ApdComPort1().isOpen());
    EXPECT_FALSE(window.Timer1()->isActive());
}

} // namespace
} // namespace tolvane
