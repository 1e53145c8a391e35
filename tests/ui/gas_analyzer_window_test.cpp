// The gas-analyzer window against the simulated analyzer on a pseudo-terminal, through the real
// QSerialPort: the port question, readings and status texts, the pump and zero commands, the
// menu, the chart while recording, the gas columns appended to a step test's record line, an
// analyzer unplugged and plugged back in the middle of a test, and faulty streams that must not
// put a value into a record. The step test runs on a manual clock over a replaying Black Box.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "core/acquisition/record_memo.h"
#include "core/acquisition/step_controller.h"
#include "core/common/config_keys.h"
#include "core/common/configuration.h"
#include "core/setup/gas_analyzer_protocol.h"
#include "core/setup/serial_device_map.h"
#include "platform/chart/qcp_strip_chart.h"
#include "platform/serial/qt_serial_port.h"
#include "sim/gas_analyzer_sim.h"
#include "sim/pseudo_terminal.h"
#include "support/step_session_rig.h"
#include "support/ui_items.h"
#include "ui/setup/gas_analyzer_window.h"

namespace tolvane {
namespace {

using Fault = sim::GasAnalyzerSim::Fault;

// Roller 2560 rpm (engine 8000 at 3.125) and force 30; roller 3000 leaves the band.
constexpr quint32 TargetPeriod = 312500;
// A shorter period than TargetPeriod, so a frame carrying it moves the roller out of the band;
// recordLine ends each step with one such frame, and that is what writes the record line.
constexpr quint32 FastPeriod = 266667;
constexpr quint32 Load = 31;
// The port number mapped to the simulated analyzer's device. The port question test expects this
// value after the answer "5", so the two must stay equal.
constexpr int Port = 5;

// Checks done, then pumps the event loop in slices of up to 10 ms so that queued serial reads and
// signals are delivered between checks. It returns false once more than maxMs has passed without
// done turning true, which lets callers ASSERT on it instead of hanging.
bool waitUntil(const std::function<bool()>& done, int maxMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > maxMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// StepSessionRig supplies the session, units, setup, prompter, locale and frame(). As a base class
// it is built before the members below, so its locale is ready when configuration is built from
// it.
class GasWindowTest : public ::testing::Test, protected test::StepSessionRig {
protected:
    GasWindowTest()
    {
        // QtSerialPort resolves port numbers through this map, so opening Port reaches the
        // simulator's pseudo-terminal. The map must be filled before the window is shown and opens
        // the port.
        devices.mapForSession(Port, analyzer.devicePath());
        units.setEgaComPort(Port);
        // The delay that AStepRecordGetsItsGasColumnsAfterTheDelay reads back as
        // countdown().remaining() == 3 right after the record line is written.
        units.setEgaDelay(3);
        // The setup runs a two-step script of 8000 and 9000 with warm-up and automatic
        // deceleration off, so startFromSetup begins at the 8000 step that recordLine drives.
        setup.setValue(TestSetup::Spin::MnSec, 2);
        setup.setChecked(TestSetup::Check::AutoDecellcb, false);
        setup.setChecked(TestSetup::Check::WarmToCb, false);
        setup.setScript({QStringLiteral("8000"), QStringLiteral("9000")});
        session.controller().startFromSetup();
        // A fixed engine state that the simulator's readings follow;
        // ShowsTheAnalyzersReadingsAndStatus relies on those readings being rich.
        analyzer.setEngineSource([] { return sim::GasAnalyzerSim::Engine{1.0, 9000.0, true}; });
        // The simulator must be running before the window exists, because showing the window opens
        // the port at once.
        EXPECT_TRUE(analyzer.start()) << qPrintable(analyzer.errorText());
        // The last model is a lambda that reads sweepShowing on each call, so
        // TheSweepWindowClosesIt can flip the flag after construction.
        window = std::make_unique<TEGA>(GasWindowModels{port, session, units, configuration, prompter, locale,
                                                        [this] { return sweepShowing; }});
        // Keeps the last text the window emitted, so a test can compare it with the NOx label plus
        // "ppm".
        QObject::connect(window.get(), &TEGA::noxShown, [this](const QString& text) { nox = text; });
        window->resize(600, 340);
    }

    // Looks up a child QLabel of the window by object name and returns its text.
    QString text(const char* name) const { return test::item<QLabel>(*window, name).text(); }

    // Two polls: two replies make a batch of 40 bytes, which the window reads. False when no
    // batch came (the analyzer is gone or sends nothing worth a batch).
    bool batch()
    {
        // The spy records every dataAvailable emission, and read() scans all of them. A single
        // emission reporting at least MinBatchBytes waiting counts as a batch.
        QSignalSpy available(&port, &SerialPort::dataAvailable);
        const auto read = [&available] {
            for (const QList<QVariant>& call : available)
                if (call.at(0).toLongLong() >= GasAnalyzerState::MinBatchBytes)
                    return true;
            return false;
        };
        // At most two polls, and the loop stops as soon as a batch has been seen. The wait after
        // the first poll is short because one reply alone is not a batch.
        for (int poll = 0; poll < 2 && !read(); ++poll) {
            const int before = analyzer.dataRequests();
            window->Timer1Timer();
            // Timer1Timer can close the port, for example when the sweep window shows, so the
            // function returns false at once instead of waiting out the timeouts.
            if (!port.isOpen())
                return false;
            // Waits first until the simulator has counted the new request, so the batch wait below
            // only starts once the reply is on its way.
            waitUntil([&] { return analyzer.dataRequests() > before; }, 1000);
            waitUntil(read, poll == 0 ? 100 : 600);
        }
        return read();
    }
    // A step record line at 8000, written into the memo.
    QString recordLine()
    {
        StepController& c = session.controller();
        // The first 30 in-band frames run with auto-record off. Auto-record is then switched on
        // for 16 more, and one FastPeriod frame leaves the band, after which exactly one memo line
        // is expected.
        c.setAutoRecord(false);
        for (int k = 0; k < 30; ++k)
            frame(Load, TargetPeriod);
        c.setAutoRecord(true);
        for (int k = 0; k < 16; ++k)
            frame(Load, TargetPeriod);
        frame(Load, FastPeriod);
        EXPECT_EQ(session.memo().count(), 1);
        // This is index 0 of the memo, so callers that check the line later must clear the memo
        // before each step.
        return session.memo().lines().value(0);
    }

    // Declared first because the simulator's device and the configuration file are placed inside
    // it. Members are built in declaration order.
    QTemporaryDir dir;
    sim::GasAnalyzerSim analyzer{dir.filePath(QStringLiteral("ttyEga"))};
    SerialDeviceMap devices;
    QtSerialPort port{devices};
    // The port answer that ThePortQuestionWhenNoneIsConfigured writes is read back from this file.
    Configuration configuration{dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), locale};
    bool sweepShowing = false;
    QString nox;
    // Declared last, so it is destroyed first, and the window goes before the port, configuration
    // and simulator it refers to.
    std::unique_ptr<TEGA> window;
};

TEST_F(GasWindowTest, ShowsTheAnalyzersReadingsAndStatus)
{
    QSignalSpy commands(&analyzer, &sim::GasAnalyzerSim::commandReceived);
    window->show();
    EXPECT_TRUE(window->isPolling());
    EXPECT_TRUE(port.isOpen());
    // Right after show, before any reply has come, the status already reads "Check COM Port".
    EXPECT_EQ(window->StatusL()->text(), "Check COM Port");
    EXPECT_EQ(port.settings(), (SerialSettings{19200, SerialParity::None, 8, 1}));
    EXPECT_EQ(window->Timer1().interval(), 500);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    ASSERT_TRUE(batch());
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first().at(0).toByteArray(), QByteArray::fromHex("02030101 00F9"));
    const gas::Reading& r = analyzer.reading();
    // CO, CO2 and O2 are shown with one decimal. HC and NOx are shown rounded to whole numbers.
    EXPECT_EQ(text("COLB"), QString::number(r.co, 'f', 1));
    EXPECT_EQ(text("HCLB"), QString::number(qRound(r.hc)));
    EXPECT_EQ(text("CO2L"), QString::number(r.co2, 'f', 1));
    EXPECT_EQ(text("O2L"), QString::number(r.o2, 'f', 1));
    EXPECT_EQ(text("NOxLB"), QString::number(qRound(r.nox)));
    EXPECT_EQ(nox, text("NOxLB") + "ppm");
    // Rich at full throttle.
    EXPECT_GT(r.co, 3.0f);
    EXPECT_LT(r.o2, 0.5f);
    EXPECT_EQ(window->StatusL()->text(), QString()); // status 1 of 2
    EXPECT_EQ(window->Sdata()->item(0, 4)->text(), "St1");
    EXPECT_EQ(window->Sdata()->item(1, 1)->text(), "06");

    // Hiding the window both stops the poll timer and closes the port.
    window->hide();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(window->Timer1().isActive());
}

TEST_F(GasWindowTest, StatusBitsShowAndTheFlowWarningSwitchesThePumpOn)
{
    window->show();
    // The simulator now sets its status bits in its replies, and the next batch turns them into
    // the three texts below.
    analyzer.setFault(Fault::StatusBits);
    ASSERT_TRUE(batch());
    EXPECT_EQ(window->StatusL()->text(), " Startup Mode ");
    EXPECT_EQ(window->Stat2()->text(), "    Oxygen invalid ");
    EXPECT_EQ(window->Stat4()->text(), " Check Out Flow   ");

    analyzer.setFault(Fault::None);
    window->PumpOff1Click();
    // The pump is switched off and the wait lasts until the simulator has seen it. The next batch
    // then carries the missing-flow report that makes the window switch the pump back on.
    ASSERT_TRUE(waitUntil([&] { return !analyzer.isPumpOn(); }));
    // The analyzer reports the missing flow; the window switches the pump back on by itself.
    ASSERT_TRUE(batch());
    EXPECT_TRUE(waitUntil([&] { return analyzer.isPumpOn(); }));

    window->ZeroEGA1Click();
    EXPECT_TRUE(waitUntil([&] { return analyzer.zeroCount() == 1; }));
    ASSERT_TRUE(batch());
    EXPECT_EQ(window->StatusL()->text(), " Zero in progress");
}

TEST_F(GasWindowTest, TheMenuInOrder)
{
    QStringList shown;
    QStringList hidden;
    for (QAction* action : window->PopupMenu1()->actions())
        (action->isVisible() ? shown : hidden).append(action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(shown, (QStringList{"Save Test", "Test Setup", "-", "Close EGA", "View Grid", "-", "Zero EGA",
                                  "-", "Go to Graphs"}));
    EXPECT_EQ(hidden, (QStringList{"Pump On", "Pump Off"}));

    QSignalSpy save(window.get(), &TEGA::saveRequested);
    QSignalSpy close(window.get(), &TEGA::closeRequested);
    QSignalSpy graphs(window.get(), &TEGA::graphsRequested);
    QSignalSpy setupShown(window.get(), &TEGA::testSetupRequested);
    for (const char* name : {"SaveTest1", "CloseEGA1", "GotoGraphs1", "TestSetup1"})
        test::item<QAction>(*window, name).trigger();
    // Only the total is checked: together the four actions emit four signals.
    EXPECT_EQ(save.size() + close.size() + graphs.size() + setupShown.size(), 4);

    // The grid starts hidden. ViewGrid1 toggles it, so two triggers bring it back to hidden.
    EXPECT_FALSE(window->Sdata()->isVisible());
    window->show();
    test::item<QAction>(*window, "ViewGrid1").trigger();
    EXPECT_TRUE(window->Sdata()->isVisible());
    test::item<QAction>(*window, "ViewGrid1").trigger();
    EXPECT_FALSE(window->Sdata()->isVisible());
}

TEST_F(GasWindowTest, ThePortQuestionWhenNoneIsConfigured)
{
    struct Row {
        std::optional<QString> answer;
        int port;
    };
    const Row rows[] = {
        {QStringLiteral("None"), 0}, {QStringLiteral("none"), 0}, {QStringLiteral(" "), 0},   {QString(), 0},
        {std::nullopt, 0},           {QStringLiteral("x3"), 0},   {QStringLiteral("5"), Port}};
    // Each row resets the port to 0 and queues one answer before showing the window, which asks
    // exactly once. Only "5" opens the port; "None" in either case, a blank, an empty answer, a
    // cancel and "x3" all keep 0, leave polling off and store 0.
    for (const Row& row : rows) {
        window->hide();
        units.setEgaComPort(0);
        prompter.clearRecord();
        prompter.queueInput(row.answer);
        window->show();
        ASSERT_EQ(prompter.inputs().size(), 1u);
        EXPECT_EQ(prompter.inputs()[0].title, "Current com port #0");
        EXPECT_EQ(prompter.inputs()[0].label, "You may type in new Port # here.");
        EXPECT_EQ(units.egaComPort(), row.port) << row.answer.value_or("(cancel)").toStdString();
        EXPECT_EQ(window->isPolling(), row.port != 0);
        EXPECT_EQ(port.isOpen(), row.port != 0);
        EXPECT_EQ(configuration.read(ConfigSettings::EgaComPort), row.port);
    }
    // The last row left port 5 open, so polling works after the loop.
    EXPECT_TRUE(batch());
}

TEST_F(GasWindowTest, AStepRecordGetsItsGasColumnsAfterTheDelay)
{
    window->show();
    ASSERT_TRUE(batch());
    const QString line = recordLine();
    EXPECT_EQ(window->analyzer().countdown().remaining(), 3);
    // Recording passes set the capture flag: the chart follows.
    ASSERT_TRUE(batch());
    ASSERT_TRUE(batch());
    // Two batches into the delay, the memo line is unchanged while the chart has gathered two
    // points. The third batch appends the gas fields.
    EXPECT_EQ(session.memo().lines().value(0), line);
    EXPECT_EQ(window->xyGraph1().values(0).size(), 2);
    ASSERT_TRUE(batch());
    // Six tab-ended fields are appended: CO, HC, CO2, O2 and NOx exactly as their labels show
    // them, and then "0.0".
    const QString fields = text("COLB") + "\t" + text("HCLB") + "\t" + text("CO2L") + "\t" + text("O2L") +
                           "\t" + text("NOxLB") + "\t0.0\t";
    EXPECT_EQ(session.memo().lines(), QStringList{line + fields});
    EXPECT_FALSE(window->analyzer().isCapturing());
    const QcpStripChart& chart = window->xyGraph1();
    EXPECT_EQ(chart.values(0).size(), 3);
    // O2 is plotted times 100, which matches the left axis label.
    EXPECT_EQ(chart.values(2).last(), window->analyzer().reading().o2 * 100.0);
    EXPECT_EQ(chart.axisLabel(false), "CO, CO2 & O2*100");
    EXPECT_EQ(chart.axisLabel(true), "Hydrocarbons & Nitrogen oxides");
    EXPECT_EQ(chart.seriesColor(4), QColor(0xFF, 0x80, 0xFF));
    ASSERT_TRUE(batch());
    // Capturing has ended, so a further batch appends nothing and the memo still holds one line.
    EXPECT_EQ(session.memo().count(), 1); // appended once
}

TEST_F(GasWindowTest, GasFieldsCarryTheWarmUpMarkerOfTheirLine)
{
    window->show();
    const QString warm = QStringLiteral("c3000\tc36.4\tc25.7\tc45.1\t");
    session.memo().append(warm);
    // Handing the window a line whose fields start with "c" makes every gas field appended to it
    // carry the same "c". Three batches cover the delay of 3.
    window->Get_CO(warm);
    for (int reading = 0; reading < 3; ++reading)
        ASSERT_TRUE(batch());
    const QString line = session.memo().lines().value(0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^c3000\tc36.4\tc25.7\tc45.1\t(c[0-9.]+\t){6}$"))
                    .match(line)
                    .hasMatch())
        << line.toStdString();
    // A line without the marker resets the countdown's prefix to empty.
    window->Get_CO(QStringLiteral("8000\t97.0\t17.2\t11.3\t"));
    EXPECT_EQ(window->analyzer().countdown().prefix(), QString());
}

TEST_F(GasWindowTest, AnAnalyzerUnpluggedMidTestResumesWhenPluggedBack)
{
    window->show();
    ASSERT_TRUE(batch());
    const QString line = recordLine();
    ASSERT_TRUE(batch());

    QSignalSpy lost(&port, &SerialPort::lost);
    // Stopping the simulator makes the port emit lost. The status then returns to "Check COM
    // Port", Stat2 shows a message, and polls without an analyzer add nothing to the record.
    analyzer.stop();
    ASSERT_TRUE(lost.wait(3000));
    EXPECT_EQ(window->StatusL()->text(), "Check COM Port");
    EXPECT_FALSE(window->Stat2()->text().isEmpty());
    for (int tick = 0; tick < 4; ++tick)
        window->Timer1Timer();
    EXPECT_EQ(session.memo().lines(), QStringList{line});

    ASSERT_TRUE(analyzer.start());
    // After the simulator is back, a single tick reopens the port and clears Stat2. The countdown
    // that was pending then completes on the following batches.
    window->Timer1Timer();
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(window->Stat2()->text(), QString());
    ASSERT_TRUE(batch());
    ASSERT_TRUE(batch());
    ASSERT_EQ(session.memo().count(), 1);
    EXPECT_TRUE(session.memo().lines()[0].startsWith(line));
    // The record line has four tabs of its own, and the six gas fields add six more.
    EXPECT_EQ(session.memo().lines()[0].count(QLatin1Char('\t')), 4 + 6);
}

TEST_F(GasWindowTest, FaultyStreamsNeverPutABadValueIntoARecord)
{
    window->show();
    const QString poison = QStringLiteral("999999");
    // For each fault in turn the memo is cleared and a new line is recorded, with up to 12 batches
    // for gas values to arrive. The line must change, and neither the poison value nor 32.8 may
    // appear in it or in the HC label.
    for (const Fault fault : {Fault::Garbage, Fault::SplitFrames, Fault::BadCheck, Fault::Truncated}) {
        analyzer.setFault(fault);
        session.memo().clear();
        const QString line = recordLine();
        for (int round = 0; round < 12 && session.memo().lines().value(0) == line; ++round)
            batch();
        const QString written = session.memo().lines().value(0);
        EXPECT_NE(written, line) << "no gas values with fault " << int(fault);
        EXPECT_FALSE(written.contains(poison)) << written.toStdString();
        EXPECT_FALSE(written.contains("32.8")) << written.toStdString();
        EXPECT_NE(text("HCLB"), poison);
    }

    // With only random bytes, no reply is ever accepted, so after 20 rounds the record line still
    // has no gas fields. batch()'s result is ignored here on purpose, since it may fail.
    analyzer.setFault(Fault::RandomBytes);
    session.memo().clear();
    const QString line = recordLine();
    for (int round = 0; round < 20; ++round)
        batch();
    EXPECT_EQ(session.memo().lines(), QStringList{line});
}

TEST_F(GasWindowTest, TheSweepWindowClosesIt)
{
    window->show();
    window->Timer1Timer();
    EXPECT_TRUE(window->isVisible());
    // The window asks the lambda on each tick. Once it returns true, the tick hides the window and
    // closes its port.
    sweepShowing = true;
    window->Timer1Timer();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(port.isOpen());
}

TEST(GasWindowBatches, TwentyOneWaitingBytesStayUnread)
{
    QTemporaryDir dir;
    PseudoTerminal device(dir.filePath(QStringLiteral("ttyRaw")));
    ASSERT_TRUE(device.open());
    SerialDeviceMap devices;
    devices.mapForSession(Port, device.devicePath());
    QtSerialPort port(devices);
    test::StepSessionRig step;
    step.units.setEgaComPort(Port);
    Configuration configuration(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), step.locale);
    // This window has no simulator and an empty sweep lambda. Bytes are written straight to the
    // pseudo-terminal.
    TEGA window(
        GasWindowModels{port, step.session, step.units, configuration, step.prompter, step.locale, {}});
    window.show();
    ASSERT_TRUE(port.isOpen());

    const QByteArray reply =
        gas::replyFrame(0x01, QByteArray::fromHex("02000000 056C 09C4 000001F4 0064 012C"));
    // The reply is 20 bytes, so one extra byte leaves 21 waiting. The window does not read them,
    // and HC keeps the text it had.
    device.write(reply + QByteArray(1, '\0'));
    ASSERT_TRUE(waitUntil([&] { return port.bytesAvailable() == 21; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(port.bytesAvailable(), 21);
    EXPECT_EQ(test::item<QLabel>(window, "HCLB").text(), "12000");

    // One more byte makes the window read everything waiting and parse the reply into the labels.
    device.write(QByteArray(1, '\0'));
    ASSERT_TRUE(waitUntil([&] { return port.bytesAvailable() == 0; }));
    EXPECT_EQ(test::item<QLabel>(window, "HCLB").text(), "500");
    EXPECT_EQ(test::item<QLabel>(window, "CO2L").text(), "13.9");
}

} // namespace
} // namespace tolvane
