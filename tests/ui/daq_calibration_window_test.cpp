// The DAQ calibration window against the serial DAQ simulator on a pseudo-terminal, through the
// real serial port: live counts in the grid, the calibrations, the analog output, "Write INI",
// the configuration editor (its save atomic, the old file kept when the write fails), a unit
// unplugged and plugged back, and a unit that sends nothing but noise.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

#include "core/common/clock.h"
#include "core/common/configuration.h"
#include "core/common/scripted_prompter.h"
#include "core/setup/serial_device_map.h"
#include "core/setup/serial_port.h"
#include "core/setup/test_setup.h"
#include "core/setup/unit_settings.h"
#include "sim/serial_daq_sim.h"
#include "support/event_wait.h"
#include "ui/setup/daq_calibration_window.h"

namespace tolvane {
namespace {

using sim::SerialDaqSim;

using test::waitFor;

// Returns the whole file, or empty bytes when it cannot be opened, so a missing file and an empty
// file compare equal.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DaqCalibrationWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the window already exists when this body runs;
    // the configuration text is saved before any test shows it. Port 2 from the [BlackBox] section
    // is mapped to the simulator's pseudo-terminal, so showing the window opens the simulator.
    DaqCalibrationWindowTest()
    {
        EXPECT_FALSE(config.file().saveText(
            QStringLiteral("[BlackBox]\nAcq. Com port=2\n[Test]\nRecord Tolerance=100\n")));
        devices.mapForSession(2, daqPath);
        // With streaming off the simulator sends a line only when a test calls sendLine, so the
        // counts the window sees are fully scripted.
        daq.setStreaming(false);
    }
    // The destructor body runs before any member is destroyed, so the window is hidden while the
    // simulator and configuration it uses still exist.
    ~DaqCalibrationWindowTest() override { window.hide(); }

    QString cell(int row, int col) const { return window.CalGrd()->item(row, col)->text(); }
    // The unit sends these counts; true once the grid shows them.
    bool send(const DaqCounts& counts)
    {
        daq.setCounts(counts);
        daq.sendLine();
        // waitFor keeps processing events until the window's calibration holds exactly these
        // counts, and gives false if its time runs out.
        return waitFor([&] { return window.calibration().counts() == counts; });
    }
    // The simulator is started first because showing the window is what opens the port; the window
    // is then expected to send exactly one start command. The assertions here only leave this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void open()
    {
        ASSERT_TRUE(daq.start()) << qPrintable(daq.errorText());
        window.show();
        ASSERT_TRUE(window.Com().isOpen()) << qPrintable(window.ComStatus()->text());
        ASSERT_TRUE(waitFor([&] { return daq.startCommands() == 1; }));
    }

    QTemporaryDir dir;
    QString daqPath = dir.filePath(QStringLiteral("ttyDAQ"));
    TextLocale locale;
    Configuration config{dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), locale};
    SerialDeviceMap devices;
    ScriptedPrompter prompter;
    ManualClock clock{46000.5};
    UnitSettings units;
    TestSetup setup{units, prompter, locale};
    SerialDaqSim daq{daqPath};
    // Built last from references to the members above it, which therefore outlive it.
    TDynCalF window{{config, devices, setup, prompter, clock, locale}};
};

TEST_F(DaqCalibrationWindowTest, LiveCountsAndTheCalibrationsWrittenByWriteIni)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Calibrate DAQ Unit"));
    EXPECT_EQ(window.height(), 356);
    EXPECT_EQ(cell(1, 2), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 4), QStringLiteral(" On "));
    EXPECT_EQ(window.LSpanv()->text(), QStringLiteral("50.00"));

    ASSERT_TRUE(send({100, 1000, 512}));
    EXPECT_EQ(cell(3, 4), QStringLiteral("30924.00"));
    EXPECT_EQ(cell(6, 4), QStringLiteral("511.000"));

    // HzB turns the spin value into the time constant 6000 * 1000 = 6000000, the same product
    // checked at the end of the noise test.
    window.SpdSpn()->setValue(6000);
    window.HzB()->click();
    EXPECT_EQ(cell(3, 2), QStringLiteral("6000000"));
    // The offset button takes the current load count, 512, as the load offset.
    window.offsetb()->click();
    EXPECT_EQ(cell(5, 2), QStringLiteral("512"));

    // Span before the weight is on: refused with a message, the span kept.
    window.LSpanB()->click();
    ASSERT_EQ(prompter.askedTexts().size(), 1);
    EXPECT_TRUE(prompter.askedTexts().front().contains(QStringLiteral("load count equals the load offset")));
    EXPECT_EQ(prompter.asked().front().title, QStringLiteral("Calibrate DAQ Unit"));
    EXPECT_EQ(cell(6, 2), QStringLiteral("1.00000000"));

    ASSERT_TRUE(send({106, 1000, 1512}));
    // Now the load count is 1512 against the offset 512, a difference of 1000, and the span
    // becomes 50.00 / 1000 = 0.05, the calibration weight shown in LSpanv.
    window.LSpanB()->click();
    EXPECT_EQ(cell(6, 2), QStringLiteral("0.05000000"));
    EXPECT_EQ(cell(3, 4), QStringLiteral("6000.00"));

    // The clock moves 8640 ms between two sends; the tmel label and the constant BitBtn1 sets are
    // pinned to the values this produces.
    clock.advanceMs(8640);
    ASSERT_TRUE(send({600, 1000, 1512}));
    EXPECT_EQ(window.tmel()->text(), QStringLiteral("10.00"));
    window.BitBtn1()->click();
    EXPECT_EQ(cell(2, 2), QStringLiteral("0.02000000"));

    setup.setChecked(TestSetup::Check::ISAenable, true);
    // wini writes every constant at once, along with the ISA output check; Record Tolerance was
    // 100 in the seed file and reads 125 afterwards, so that key is rewritten too. The message
    // count stays at the one span refusal.
    window.wini()->click();
    EXPECT_EQ(config.read(ConfigKeys::TimeCF, 0.0), 6000000.0);
    EXPECT_EQ(config.read(ConfigKeys::LoadOff, 0.0), 512.0);
    EXPECT_DOUBLE_EQ(config.read(ConfigKeys::LoadSpan, 0.0), 0.05);
    EXPECT_NEAR(config.read(ConfigKeys::ETCF, 0.0), 0.02, 1e-8);
    EXPECT_EQ(config.read(ConfigKeys::CalWeight, 0.0), 50.0);
    EXPECT_EQ(config.read(ConfigKeys::RecordTolerance, quint16(0)), 125);
    EXPECT_TRUE(config.read(ConfigKeys::IsaOutput, false));
    EXPECT_EQ(prompter.askedTexts().size(), 1);

    // MetricACF writes its key on click without a further wini.
    window.MetricACF()->click();
    EXPECT_TRUE(config.read(ConfigKeys::MetricAcf, false));
}

TEST_F(DaqCalibrationWindowTest, AnalogOutputReachesTheUnit)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Low, high and back to zero, so a value left over from the previous step cannot pass; each
    // one must reach the simulator over the serial line.
    for (int position : {100, 4095, 0}) {
        window.AoutB()->setValue(position);
        EXPECT_EQ(window.AoutG()->text(), QString::number(position));
        EXPECT_TRUE(waitFor([&] { return daq.analogOutput() == position; })) << position;
    }
}

TEST_F(DaqCalibrationWindowTest, UnpluggedThenPluggedBack)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(send({100, 1000, 512}));
    // With the simulator stopped the status turns " Off " and a port message appears, while the
    // grid keeps the last counts.
    daq.stop();
    ASSERT_TRUE(waitFor([&] { return cell(1, 4) == QStringLiteral(" Off "); }));
    EXPECT_FALSE(window.ComStatus()->text().isEmpty());
    EXPECT_EQ(cell(5, 4), QStringLiteral("512"));
    // The analog output is set while unplugged as well, and must not break the window.
    window.offsetb()->click(); // works on the last counts, nothing breaks
    window.AoutB()->setValue(300);

    // Restarting the simulator alone is not enough: hiding and showing again reopens the port,
    // after which the status is " On ", the message is cleared and new counts arrive.
    ASSERT_TRUE(daq.start());
    window.hide();
    window.show();
    EXPECT_EQ(cell(1, 4), QStringLiteral(" On "));
    EXPECT_TRUE(window.ComStatus()->text().isEmpty());
    EXPECT_TRUE(send({200, 1000, 700}));
}

TEST_F(DaqCalibrationWindowTest, NoiseMovesNoCountAndNoConstant)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(send({100, 1000, 512}));
    const DaqConstants before = window.calibration().constants();
    struct Case {
        SerialDaqSim::Fault fault;
        bool goodLinesBetween; // garbage takes every other line; the rest spoil them all
    };
    for (const Case& c :
         {Case{SerialDaqSim::Fault::RandomBytes, false}, Case{SerialDaqSim::Fault::NonHex, false},
          Case{SerialDaqSim::Fault::Truncated, false}, Case{SerialDaqSim::Fault::Garbage, true}}) {
        SCOPED_TRACE(int(c.fault));
        daq.setFault(c.fault);
        daq.setCounts({300, 2000, 900});
        // Forty lines per fault, with events processed after each so the window reads them as they
        // arrive.
        for (int i = 0; i < 40; ++i) {
            daq.sendLine();
            QCoreApplication::processEvents();
        }
        // A predicate that never holds makes this a plain 100 ms pause for late bytes; its result
        // is ignored.
        waitFor([] { return false; }, 100);
        const DaqCounts counts = window.calibration().counts();
        // With Garbage only every other line is spoiled, so speed and load carry the good lines'
        // values while the first count is not compared; with the other faults every line is bad
        // and the last good counts must stay.
        if (c.goodLinesBetween)
            EXPECT_EQ(std::pair(counts.speed, counts.load), std::pair(quint16(2000), quint16(900)));
        else
            EXPECT_EQ(counts, (DaqCounts{100, 1000, 512}));
        // The fault is cleared and good counts are resent, so each case starts from the same
        // counts.
        daq.setFault(SerialDaqSim::Fault::None);
        ASSERT_TRUE(send({100, 1000, 512}));
    }
    // The spin box is not touched in this test, so HzB derives 6000 * 1000 from its starting
    // value, while the other constants must equal the ones taken before the noise.
    window.HzB()->click();
    window.BitBtn3()->click();
    const DaqConstants after = window.calibration().constants();
    EXPECT_EQ(after.loadOff, before.loadOff);
    EXPECT_EQ(after.loadSpan, before.loadSpan);
    EXPECT_EQ(after.etcf, before.etcf);
    EXPECT_EQ(after.timeCF, 6000.0 * 1000);
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(DaqCalibrationWindowTest, TheEditorSavesTheWholeFileAndTheProgramReadsItAgain)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Counts configurationReplaced, which is expected once per successful save and never on a
    // failed one.
    QSignalSpy replaced(&window, &TDynCalF::configurationReplaced);
    EXPECT_EQ(window.MemShow()->text(), QStringLiteral("Edit ZezeDur.INI"));
    // Showing the editor grows the window from 356 to 615 and fills the memo with the file's text.
    window.MemShow()->click();
    EXPECT_EQ(window.height(), 615);
    EXPECT_TRUE(window.iniMemo()->isVisible());
    EXPECT_EQ(window.MemShow()->text(), QStringLiteral("Hide: \"ZezeDur_USB.Ini"));
    EXPECT_TRUE(window.iniMemo()->toPlainText().contains(QStringLiteral("Record Tolerance=100")));
    EXPECT_FALSE(window.Reload()->isEnabled());
    EXPECT_FALSE(window.SaveChg()->isEnabled());

    window.iniMemo()->setFocus();
    // Even a key that changes nothing marks the editor dirty; Reload returns to the file text and
    // disables saving, and a programmatic insert enables it again.
    QTest::keyClick(window.iniMemo(), Qt::Key_End);
    EXPECT_TRUE(window.Reload()->isEnabled());
    EXPECT_TRUE(window.SaveChg()->isEnabled());
    window.Reload()->click();
    EXPECT_FALSE(window.SaveChg()->isEnabled());
    window.iniMemo()->insertPlainText(QStringLiteral(";pasted\n"));
    EXPECT_TRUE(window.SaveChg()->isEnabled());

    window.iniMemo()->setPlainText(QStringLiteral("[BlackBox]\nAcq. Com port=2\nLoadOff=40\n"));
    QTest::keyClick(window.iniMemo(), Qt::Key_Shift);
    window.SaveChg()->click();
    // The editor holds LF line ends, and the saved file holds CRLF.
    EXPECT_EQ(fileBytes(config.path()), QByteArray("[BlackBox]\r\nAcq. Com port=2\r\nLoadOff=40\r\n"));
    // The window reloads the configuration after the save, so the grid shows the new LoadOff of 40
    // while the port stays open.
    EXPECT_EQ(replaced.size(), 1);
    EXPECT_EQ(cell(5, 2), QStringLiteral("40"));
    EXPECT_FALSE(window.SaveChg()->isEnabled());
    EXPECT_TRUE(window.Com().isOpen());

    window.MemShow()->click();
    EXPECT_EQ(window.height(), 356);
    EXPECT_FALSE(window.iniMemo()->isVisible());
    // After hiding, the button reads differently from its first text.
    EXPECT_EQ(window.MemShow()->text(), QStringLiteral("Edit: \"ZezeDur_USB.Ini"));
    EXPECT_TRUE(prompter.asked().empty());
}

// A full disk: the file size limit stops the write part of the way through.
class FileSizeLimit {
public:
    // The current limits and SIGXFSZ handler are saved, and the signal is ignored so that a write
    // past the limit fails with an error instead of ending the process; only the soft limit is
    // lowered.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the signal handler, lifting the limit when the object leaves
    // scope.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

TEST_F(DaqCalibrationWindowTest, AFailedSaveKeepsTheOldFileAndTheEdits)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QSignalSpy replaced(&window, &TDynCalF::configurationReplaced);
    window.MemShowClick();
    const QByteArray old = fileBytes(config.path());
    struct Case {
        const char* name;
        QString text;
        bool diskFull;
    };
    // The first case is longer than the 40-byte limit set below; the second holds a euro sign,
    // which the test expects the save to refuse because 8-bit text cannot hold it.
    const Case cases[] = {
        {"the disk full", QStringLiteral("[BlackBox]\nAcq. Com port=2\n") + QString(200, QLatin1Char(';')),
         true},
        {"a character 8-bit text cannot hold", QStringLiteral("[About]\nCompany Name=Dyno \u20AC\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.iniMemo()->setPlainText(c.text);
        // iniMemoKeyDown marks the editor dirty as a key press would, so saving is enabled.
        window.iniMemoKeyDown();
        {
            // The limit applies only in the disk-full case, and the inner scope lifts it right
            // after the save, before the checks read the file.
            std::optional<FileSizeLimit> limit;
            if (c.diskFull)
                limit.emplace(40);
            window.SaveChgClick();
        }
        // The file keeps its old bytes, the editor keeps the text, saving stays enabled, a message
        // says the edits are still there, and no replacement is signalled.
        EXPECT_EQ(fileBytes(config.path()), old);
        EXPECT_EQ(window.iniMemo()->toPlainText(), c.text);
        EXPECT_TRUE(window.SaveChg()->isEnabled());
        ASSERT_FALSE(prompter.askedTexts().isEmpty());
        EXPECT_TRUE(
            prompter.askedTexts().last().contains(QStringLiteral("your edits are still in the editor")));
        EXPECT_EQ(replaced.size(), 0);
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("ZezeDur_USB.Ini*")}, QDir::Files),
              QStringList{QStringLiteral("ZezeDur_USB.Ini")});
}

} // namespace
} // namespace tolvane
