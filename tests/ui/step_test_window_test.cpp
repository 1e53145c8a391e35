// The step-test window over a StepSession on a manual clock: the menu table, showing with and
// without recorded lines, the connection displays, the panels and status after frames, the record
// memo both ways with its backup and the crash-backup offer, "Load backup", "Save Event bmp", the
// diagnostics panel's controls and the inertia measurement. Frames come from a replaying Black
// Box; the screenshots from the Demo Dyno with its rider on autopilot.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "core/acquisition/acquisition_session.h"
#include "core/acquisition/frame_test_support.h"
#include "core/acquisition/record_backup.h"
#include "core/acquisition/step_controller.h"
#include "core/analysis/graph_settings.h"
#include "core/analysis/series_model.h"
#include "core/analysis/viewer_state.h"
#include "core/common/clock.h"
#include "core/common/configuration.h"
#include "core/common/scripted_prompter.h"
#include "core/common/text_file.h"
#include "core/setup/test_setup.h"
#include "core/setup/unit_settings.h"
#include "core/setup/weather_record.h"
#include "platform/fake_usb_backend.h"
#include "platform/usb/usb_black_box.h"
#include "sim/auto_rider.h"
#include "sim/demo_dyno.h"
#include "sim/replay_usb.h"
#include "sim/virtual_driver.h"
#include "support/ui_items.h"
#include "ui/acquisition/step_diagnostics_panel.h"
#include "ui/acquisition/step_graphs.h"
#include "ui/acquisition/step_inertia_measurement.h"
#include "ui/acquisition/step_memo_binding.h"
#include "ui/acquisition/step_test_menus.h"
#include "ui/acquisition/step_test_window.h"

namespace tolvane {
namespace {

// Roller 2560 rpm (engine 8000 at 3.125) and force 30: power 17.24; roller 3000 leaves the band.
constexpr quint32 TargetPeriod = 312500;
// Worked with the 800000000 constant used for the inertia samples and shown as the speed
// constant's default: 800000000 / 312500 = 2560 roller rpm, and 800000000 / 266667 ≈ 3000.
constexpr quint32 FastPeriod = 266667;
// The load sent in every frame; the diagnostics panel shows it as 00001F.
constexpr quint32 Load = 31;
// The line a recording at 8000 writes. The columns follow the header's order (engine speed, road
// speed, power, force), each ending in a tab.
const QString RecordLine = QStringLiteral("8000\t97.0\t17.2\t11.3\t");

class StepWindowTest : public ::testing::Test {
protected:
    // The setup turns auto decel and warm-up off, sets MnSec to 2 and scripts two targets, 8000
    // and 9000.
    StepWindowTest()
    {
        QDir().mkpath(root());
        setup.setValue(TestSetup::Spin::MnSec, 2);
        setup.setChecked(TestSetup::Check::AutoDecellcb, false);
        setup.setChecked(TestSetup::Check::WarmToCb, false);
        setup.setScript({QStringLiteral("8000"), QStringLiteral("9000")});
    }
    // The window is destroyed here, before any member it refers to, the session included.
    ~StepWindowTest() override { window.reset(); }

    QString root() const { return dir.filePath(QStringLiteral("dynoruns")); }
    void make(BlackBoxUsb& unit, bool demo = false)
    {
        // The old window goes first, since it refers to the old session. With demo set, the title
        // ends in Demo Dyno and both DemoDyno items are visible.
        window.reset();
        session = std::make_unique<StepSession>(unit, clock, setup, units, prompter, locale);
        window = std::make_unique<TDisply>(StepWindowModels{*session, units, weather, configuration, viewer,
                                                            preview, graphSettings, prompter, locale,
                                                            DataPaths(dir.path()), root(), demo});
        window->resize(1280, 800);
    }
    // The window is shown, then started from the setup, before any frames are ticked.
    void showStarted()
    {
        window->show();
        window->startFromSetup();
    }
    // Each tick sends one frame through send, moves the manual clock 40 ms and runs the timer
    // handler by hand, so 25 ticks make one second.
    void tick(quint32 period, int times = 1)
    {
        for (int k = 0; k < times; ++k) {
            send(test::stepBytes(Load, period));
            clock.advanceMs(40);
            window->Timer1Timer();
        }
    }
    // Settled smoothing, then acquiring and recording at 8000.
    void recordAtTarget()
    {
        // AutoRec is clicked, then 30 steady ticks at 2560 roller rpm pass, then it is clicked
        // again; after 16 more the status reads RECORDING, 10Samples.
        QCheckBox& autoRec = test::item<QCheckBox>(*window, "AutoRec");
        autoRec.click();
        tick(TargetPeriod, 30);
        autoRec.click();
        tick(TargetPeriod, 16);
    }
    // ... until the engine leaves the band and the line is written.
    void recordOneLine()
    {
        recordAtTarget();
        // One frame at about 3000 roller rpm leaves the band and writes RecordLine.
        tick(FastPeriod);
    }
    QString text(const char* name) const { return test::item<QLabel>(*window, name).text(); }
    const StepTestMenus& menus() const { return window->menus(); }

    QTemporaryDir dir;
    const TextLocale locale;
    ScriptedPrompter prompter;
    UnitSettings units;
    TestSetup setup{units, prompter, locale};
    ManualClock clock{test::runTime(0)};
    sim::ReplayUsb usb;
    // Where tick() sends the unit's frames.
    std::function<void(const QByteArray&)> send = [this](const QByteArray& frame) { usb.push(frame); };
    WeatherRecord weather;
    // Kept in the temporary folder. The demo test writes a BlackBox section into it before the
    // window is made.
    Configuration configuration{dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), locale};
    ViewerState viewer;
    SeriesModel preview;
    GraphSettings graphSettings;
    std::unique_ptr<StepSession> session;
    std::unique_ptr<TDisply> window;
};

TEST_F(StepWindowTest, MenusHoldTheirCaptionsKeysAndStates)
{
    make(usb);
    struct Row {
        const char* name;
        const char* caption;
        QKeySequence key;
        bool visible;
        bool enabled;
    };
    // A hidden item counts as disabled: its own shortcut does not fire.
    const Row rows[] = {
        {"SaveData1", "Save Data", QKeySequence(Qt::ALT | Qt::Key_S), true, true},
        {"GotoGraphs1", "Goto Graphs", QKeySequence(Qt::ALT | Qt::Key_G), true, true},
        {"ExitAll1", "Exit All", QKeySequence(Qt::ALT | Qt::Key_F4), true, true},
        {"Restart1", "Restart", {}, true, true},
        {"Stop1", "Stop", {}, true, true},
        {"TestSetup1", "Test Setup", {}, true, true},
        {"EditDynoIni1", "Edit Dyno_ini", {}, true, true},
        {"SetTachRatio1", "Set Tach Ratio", {}, true, true},
        {"CalibrateLoadCell1", "Calibrate Load cell", QKeySequence(Qt::ALT | Qt::Key_C), true, true},
        {"CalInertia1", "Cal. Inertia", QKeySequence(Qt::ALT | Qt::Key_I), false, false},
        {"DemoDyno1", "Demo Dyno", {}, false, false},
        {"ToggleDisplay1", "Toggle Display", {}, true, false},
        {"HelpBrowser1", "Help Browser", {}, true, false},
        {"Hints1", "Hints", QKeySequence(Qt::Key_F1), true, true},
        {"About1", "&About...", {}, true, true},
        {"SaveTest2", "Save Test", {}, true, true},
        {"TestSetup2", "Test Setup", {}, true, true},
        {"SetTachRatio2", "Set Tach Ratio", {}, true, true},
        {"CalibrateLoadCell2", "Calibrate Load Cell", {}, true, true},
        {"ToggleEGAWindow2", "Toggle EGA Window", {}, true, false},
        {"GotoGraphs2", "Goto Graphs", {}, true, true},
        {"ToggleUSB2", "Toggle USB", {}, true, true},
        {"LoadBackup2", "Load backup", {}, true, true},
        {"SaveEventBmp2", "Save Event bmp", {}, true, true},
        {"CalInertia2", "Cal. Inertia", {}, true, true},
        {"DemoDyno2", "Demo Dyno", {}, false, false},
    };
    // Each action is found by object name. Caption, shortcut, visibility and enabled state must
    // all match its row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QAction& action = test::item(*window, row.name);
        EXPECT_EQ(action.text(), QLatin1String(row.caption));
        EXPECT_EQ(action.shortcut(), row.key);
        EXPECT_EQ(action.isVisible(), row.visible);
        EXPECT_EQ(action.isEnabled(), row.enabled);
    }
    EXPECT_TRUE(menus().Hints1->isCheckable());
    EXPECT_FALSE(window->windowTitle().contains(QLatin1String("Demo Dyno")));

    // On the Demo Dyno the caption says so and its window can be reached from both menus.
    sim::DemoDyno dyno(clock);
    // A second build over the Demo Dyno, with demo set. Each of the two items emits one request
    // when triggered.
    make(dyno, true);
    EXPECT_TRUE(window->windowTitle().endsWith(QLatin1String("Demo Dyno")));
    int demoRequests = 0;
    QObject::connect(window.get(), &TDisply::demoDynoWindowRequested, [&] { ++demoRequests; });
    for (const char* name : {"DemoDyno1", "DemoDyno2"}) {
        EXPECT_TRUE(test::item(*window, name).isVisible());
        test::item(*window, name).trigger();
    }
    EXPECT_EQ(demoRequests, 2);
}

TEST_F(StepWindowTest, ShowingConnectsAndAsksTheRestartQuestionOnlyOverRecordedLines)
{
    make(usb);
    // Warm-up is turned on, so Warm_Status reads *Warm Up*.
    setup.setChecked(TestSetup::Check::WarmToCb, true);
    window->show();
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(window->Statusp()->text(), QStringLiteral(" Ready "));
    for (const char* panel : {"mphl", "Tql", "Hpl"})
        EXPECT_EQ(text(panel), QStringLiteral("0.0")) << panel;
    EXPECT_EQ(text("Warm_Status"), QStringLiteral("*Warm Up*"));
    EXPECT_EQ(text("user_dis1Label"), QStringLiteral("SAE"));
    EXPECT_EQ(text("user_dis2Label"), QStringLiteral("NOx"));
    // The header holds the unit headings in column order, tab-separated, then the gas-analyser
    // headings.
    EXPECT_EQ(window->Heder()->toPlainText(),
              units.engineSpeedUnit() + QLatin1Char('\t') + units.roadSpeedUnit() + QLatin1Char('\t') +
                  units.powerUnitLabel() + QLatin1Char('\t') + units.forceUnit() + QLatin1Char('\t') +
                  units.egaHeadings());
    // The script list holds the two setup targets, with the first selected.
    EXPECT_EQ(window->ScriptLB()->count(), 2);
    EXPECT_EQ(window->ScriptLB()->currentRow(), 0);

    // Hidden, then shown again over one recorded line, the window now asks the restart question;
    // Cancel keeps the line.
    window->hide();
    session->memo().append(RecordLine);
    prompter.queueAnswer(PromptAnswer::Cancel);
    window->show();
    ASSERT_FALSE(prompter.asked().empty());
    EXPECT_EQ(prompter.asked().front().title, StepController::RestartTitle);
    EXPECT_EQ(session->memo().lines(), QStringList{RecordLine}); // Cancel keeps the lines
}

TEST_F(StepWindowTest, StopShowsTheDisconnectionAndStopsPolling)
{
    make(usb);
    showStarted();
    tick(TargetPeriod, 3);
    // One frame is read per tick while polling.
    EXPECT_EQ(usb.framesRead(), 3u);
    menus().Stop1->trigger();
    EXPECT_EQ(text("mphl"), QStringLiteral("Check"));
    EXPECT_EQ(text("Tql"), QStringLiteral("no"));
    EXPECT_EQ(text("Hpl"), QStringLiteral("USB"));
    EXPECT_EQ(window->Statusp()->text(), TDisply::NoDataText);
    // Ticks after Stop read nothing, so the count stays at three.
    tick(TargetPeriod, 2);
    EXPECT_EQ(usb.framesRead(), 3u);

    // After Restart the panels show 0.0 again, and the next tick reads frame four.
    menus().Restart1->trigger(); // connects again
    EXPECT_EQ(text("mphl"), QStringLiteral("0.0"));
    tick(TargetPeriod);
    EXPECT_EQ(usb.framesRead(), 4u);
}

// The real unit pulled out mid-test: the window shows the disconnection and stops polling, the
// recorded line stays in the memo and its backup. Plugged back, Restart asks about the line as
// always and, once the operator lets it go, connects to the unit again.
TEST_F(StepWindowTest, AUnitPulledOutShowsTheDisconnectionKeepsTheLinesAndRestartReconnects)
{
    // The backend is handed to UsbBlackBox by unique_ptr, so the unit owns it. bus keeps a raw
    // pointer to plug, unplug and queue input.
    auto* bus = new test::FakeUsbBackend;
    auto unit = std::make_unique<UsbBlackBox>(std::unique_ptr<UsbBackend>(bus));
    quintptr device = bus->plug({});
    // device is captured by reference, so the replug below redirects frames to the new device.
    send = [&](const QByteArray& frame) { bus->queueIn(device, frame); };
    make(*unit);
    showStarted();
    EXPECT_EQ(session->link().state().connection, QStringLiteral("USB Connected"));
    EXPECT_EQ(session->link().state().product, QStringLiteral("Product  qv512e Bl"));
    recordOneLine();
    ASSERT_EQ(session->memo().lines(), QStringList{RecordLine});
    // The count of commands written so far, to show that none are added while unplugged.
    const std::size_t commands = bus->written().size();

    bus->unplug(device);
    tick(TargetPeriod, 3);
    const BlackBoxLinkState& link = session->link().state();
    EXPECT_EQ(link.connection, QStringLiteral("USB NOT Connected!!!"));
    EXPECT_EQ(link.lightText(), QStringLiteral("OFF"));
    EXPECT_EQ(link.lightColour(), QStringLiteral("clRed"));
    EXPECT_EQ(link.diagnostics.rxBufferError, QStringLiteral("RX Buf Err  255"));
    EXPECT_EQ(text("mphl"), QStringLiteral("Check"));
    EXPECT_EQ(text("Tql"), QStringLiteral("no"));
    EXPECT_EQ(text("Hpl"), QStringLiteral("USB"));
    EXPECT_EQ(window->Statusp()->text(), TDisply::NoDataText);
    EXPECT_FALSE(window->Timer1().isActive());
    // No handle stays open, and the timer is stopped, so the unplugged unit gets no commands.
    EXPECT_EQ(bus->openHandles(), 0u);
    EXPECT_EQ(bus->written().size(), commands);
    EXPECT_EQ(window->Memo1()->toPlainText(), RecordLine);
    EXPECT_EQ(loadRecordBackup(root(), BackupKind::Step).lines, QStringList{RecordLine});

    device = bus->plug({});
    tick(TargetPeriod); // no poll runs: nothing looks for it yet
    EXPECT_EQ(session->link().state().connection, QStringLiteral("USB NOT Connected!!!"));
    // Cancel on the restart question keeps the line and stays disconnected.
    prompter.queueAnswer(PromptAnswer::Cancel);
    menus().Restart1->trigger();
    EXPECT_EQ(prompter.asked().back().title, StepController::RestartTitle);
    EXPECT_EQ(session->memo().lines(), QStringList{RecordLine});
    EXPECT_EQ(session->link().state().connection, QStringLiteral("USB NOT Connected!!!"));

    // No deletes the lines, as the restart question does elsewhere, and reconnects: the light is
    // ON and polling runs again.
    prompter.queueAnswer(PromptAnswer::No);
    menus().Restart1->trigger();
    EXPECT_EQ(session->link().state().connection, QStringLiteral("USB Connected"));
    EXPECT_EQ(session->link().state().lightText(), QStringLiteral("ON"));
    EXPECT_EQ(text("mphl"), QStringLiteral("0.0"));
    EXPECT_TRUE(window->Timer1().isActive());
    // Thirty ticks settle the smoothing again before the road speed shows 97.0.
    tick(TargetPeriod, 30);
    EXPECT_EQ(text("mphl"), QStringLiteral("97.0"));
    EXPECT_EQ(bus->openHandles(), 1u);

    // unit and bus are locals of the test body and go before the fixture, so the window and
    // session that refer to them are destroyed first.
    window.reset();
    session.reset();
}

TEST_F(StepWindowTest, FramesFillThePanelsAndARecordLineReachesMemoBackupAndGraphs)
{
    make(usb);
    showStarted();
    tick(TargetPeriod, 30);
    // Road speed 2560 x 0.0379, power and torque smoothed over the steady samples.
    EXPECT_EQ(text("mphl"), QStringLiteral("97.0"));
    EXPECT_EQ(text("Hpl"), QStringLiteral("17.2"));
    EXPECT_EQ(text("Tql"), QStringLiteral("11.3"));
    // With no weather station reading, the SAE panel shows 0.0%.
    EXPECT_EQ(text("user_dis1"), QStringLiteral("0.0%"));
    EXPECT_EQ(text("TakRatioL"), QStringLiteral("Tach Ratio  3.125:1"));
    EXPECT_EQ(window->Statusp()->text(), session->controller().status().text);
    EXPECT_EQ(window->statusColour(), session->controller().status().colour);

    // A fresh session and window, so recording starts from an empty memo.
    window.reset();
    make(usb);
    showStarted();
    recordAtTarget();
    EXPECT_EQ(window->Statusp()->text(), QStringLiteral("RECORDING, 10Samples."));
    EXPECT_EQ(window->statusColour(), QStringLiteral("clRed"));
    // The event graph follows the trace point by point while the engine records.
    const EventTrace& trace = session->controller().eventTrace();
    // Both event series must match the trace in length and in last value.
    for (const EventTrace::Series k : {EventTrace::RpmSeries, EventTrace::PowerSeries}) {
        const Series* drawn = window->graphs().eventModel().series(k);
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->points.size(), static_cast<std::size_t>(trace.series(k).size()));
        EXPECT_FALSE(drawn->points.empty());
        EXPECT_DOUBLE_EQ(drawn->points.back().y, trace.series(k).back().y());
    }
    // The fast frame ends the recording. The line reaches the memo, the step backup and one
    // power-graph point near 8000.
    tick(FastPeriod);
    EXPECT_EQ(window->Memo1()->toPlainText(), RecordLine);
    EXPECT_EQ(loadRecordBackup(root(), BackupKind::Step).lines, QStringList{RecordLine});
    const Series* records = window->graphs().powerModel().series(StepGraphs::RecordSeries);
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->points.size(), 1u);
    EXPECT_NEAR(records->points[0].x, 8000.0, 1.0);

    // The operator's edit goes to the model, and so to the backup.
    window->Memo1()->setPlainText(RecordLine + QStringLiteral("\n9000\t1\t2\t3\t\n"));
    // The trailing newline adds no empty line to the model.
    EXPECT_EQ(session->memo().lines(), (QStringList{RecordLine, QStringLiteral("9000\t1\t2\t3\t")}));
    EXPECT_EQ(loadRecordBackup(root(), BackupKind::Step).lines, session->memo().lines());
}

TEST_F(StepWindowTest, TheBackupOfAKilledTestIsOfferedAtTheNextShowing)
{
    make(usb);
    showStarted();
    recordOneLine();
    // The program dies here: the memo was neither saved nor cleared.
    window.reset();
    session.reset();

    // No leaves the memo empty after the offer; Yes fills it with the recorded line. Each round
    // builds a new session and window and shows one Yes/No offer.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "Yes" : "No");
        if (answer == PromptAnswer::Yes) { // put back what the earlier crash left
            ASSERT_FALSE(
                writeTextLines(backupPath(root(), BackupKind::Step) + QStringLiteral(".unsaved"), {}));
        }
        prompter.clearRecord();
        prompter.queueAnswer(answer);
        make(usb);
        window->show();
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.asked()[0].title, StepMemoBinding::OfferTitle);
        EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(session->memo().lines(),
                  answer == PromptAnswer::Yes ? QStringList{RecordLine} : QStringList{});
    }

    // Lines that were cleared on purpose are not offered again.
    prompter.queueAnswer(PromptAnswer::No); // the Restart question: delete them
    // No on the restart question deletes the lines, and the next showing offers nothing.
    window->RestartClick();
    EXPECT_TRUE(session->memo().isEmpty());
    prompter.clearRecord();
    make(usb);
    window->show();
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(StepWindowTest, LoadBackupFillsTheMemoOrSaysWhyNot)
{
    make(usb);
    // With no backup yet there is one warning, and the memo stays empty.
    window->LoadBackupClick();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(session->memo().isEmpty());

    // Two lines written straight to the backup path are loaded by the menu item and shown joined
    // by a newline.
    ASSERT_FALSE(
        writeTextLines(backupPath(root(), BackupKind::Step), {RecordLine, QStringLiteral("c1\tc2\t")}));
    menus().LoadBackup2->trigger();
    EXPECT_EQ(session->memo().lines(), (QStringList{RecordLine, QStringLiteral("c1\tc2\t")}));
    EXPECT_EQ(window->Memo1()->toPlainText(), RecordLine + QStringLiteral("\nc1\tc2\t"));
}

TEST_F(StepWindowTest, SaveEventBmpWritesAPictureOfTheEventGraph)
{
    make(usb);
    showStarted();
    recordOneLine();
    menus().SaveEventBmp2->trigger();
    EXPECT_TRUE(prompter.asked().empty());
    const QString bmp = dir.filePath(QStringLiteral("LastEventRecorder.bmp"));
    QFile file(bmp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // BM is the BMP signature. The picture has the event graph's size.
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    const QImage image(bmp);
    EXPECT_EQ(image.size(), window->graphs().xyGraph1()->size());

    const QString png = dir.filePath(QStringLiteral("event.png"));
    // saveEventImage returns false once the file is written. The format follows the .png name,
    // checked here by the eight-byte PNG signature.
    EXPECT_FALSE(window->graphs().saveEventImage(png));
    QFile pngFile(png);
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(pngFile.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Written through a temporary file: nothing else is left in the folder.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
        EXPECT_TRUE(name == QLatin1String("LastEventRecorder.bmp") || name == QLatin1String("event.png") ||
                    name == QLatin1String("ZezeDur_USB.Ini"))
            << name.toStdString();

    // A folder that cannot be written is reported and nothing else happens.
    EXPECT_TRUE(window->graphs().saveEventImage(dir.filePath(QStringLiteral("missing/event.bmp"))));
}

TEST_F(StepWindowTest, DiagnosticsPanelShowsTheFrameAndDrivesItsControls)
{
    make(usb);
    showStarted();
    EXPECT_FALSE(window->USB_Panel()->isVisible());
    menus().ToggleUSB2->trigger();
    ASSERT_TRUE(window->USB_Panel()->isVisible());
    // Besides load and period, the frame carries aux 0xABC and echo 0x2802. Each is shown as six
    // hex digits: period 312500 is 04C4B4, and aux is also shown in decimal, 0xABC = 2748.
    usb.push(test::stepBytes(Load, TargetPeriod, 0xABC, 0x2802));
    clock.advanceMs(40);
    window->Timer1Timer();
    EXPECT_EQ(text("LoadHexL"), QStringLiteral("Load  00001F"));
    EXPECT_EQ(text("PeriodHexL"), QStringLiteral("Period  04C4B4"));
    EXPECT_EQ(text("AuxHexL"), QStringLiteral("Aux  000ABC"));
    EXPECT_EQ(text("EchoHexL"), QStringLiteral("Echo  002802"));
    EXPECT_EQ(text("AuxDecL"), QStringLiteral("2748"));
    EXPECT_EQ(text("RollerRpmL"), QStringLiteral("2560.00"));
    EXPECT_EQ(text("USBStatL"), QStringLiteral("USB Connected"));
    EXPECT_EQ(text("USBLight"), QStringLiteral("ON"));
    EXPECT_EQ(window->USB_Panel()->AOUTBarS()->value(), session->controller().output().code());

    // The slider sets the controller's output code, and TrackBar3 sets the decoder's smoothing
    // depth.
    window->USB_Panel()->AOUTBarS()->setValue(1234);
    EXPECT_EQ(session->controller().output().code(), 1234);
    window->USB_Panel()->TrackBar3()->setValue(40);
    EXPECT_EQ(session->decoder().smoothing().depth(), 40);

    QLineEdit* rpmCF = window->USB_Panel()->rpmCF();
    // Text that is not a number brings one error and puts 800000000 back in the box. A valid
    // number is then taken with no further message.
    rpmCF->setText(QStringLiteral("abc"));
    emit rpmCF->editingFinished();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Error);
    EXPECT_EQ(rpmCF->text(), QStringLiteral("800000000"));
    rpmCF->setText(QStringLiteral("400000000"));
    emit rpmCF->editingFinished();
    EXPECT_EQ(session->decoder().rollerSpeedConstantText(), QStringLiteral("400000000"));
    EXPECT_EQ(prompter.asked().size(), 1u);
}

TEST_F(StepWindowTest, InertiaMeasurementRecordsSamplesAndDumpsThemIntoTheMemo)
{
    const QString dump = dir.filePath(QStringLiteral("Tst_Data.tmp"));
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "Yes" : "No");
        make(usb);
        showStarted();
        int saves = 0;
        QObject::connect(window.get(), &TDisply::saveRequested, [&] { ++saves; });
        tick(TargetPeriod, 5); // past the first samples' force spike
        menus().CalInertia2->trigger();
        EXPECT_TRUE(window->isMeasuringInertia());
        EXPECT_TRUE(menus().CalInertia1->isChecked());
        EXPECT_TRUE(menus().CalInertia2->isChecked());
        EXPECT_EQ(window->Statusp()->text(), StepInertiaMeasurement::StatusText);
        EXPECT_EQ(window->statusColour(), QStringLiteral("clFuchsia"));
        // The dump file holds nothing yet when measuring starts.
        EXPECT_EQ(QFileInfo(dump).size(), 0);
        // A rising roller: 2000, 2100, ... rpm, each accepted sample one record of four doubles.
        for (int k = 0; k < 4; ++k) {
            // The period comes from roller rpm with the same constant: 2000 rpm gives 800000000 /
            // 2000 = 400000.
            usb.push(test::stepBytes(Load, static_cast<quint32>(800000000.0 / (2000.0 + 100.0 * k))));
            clock.advanceMs(40);
            window->Timer1Timer();
        }
        EXPECT_EQ(window->Statusp()->text(), StepInertiaMeasurement::StatusText);
        // Four samples of 32 bytes each, four doubles of eight bytes.
        EXPECT_EQ(QFileInfo(dump).size(), 4 * 32);

        prompter.clearRecord();
        prompter.queueAnswer(answer);
        // Stopping from the other menu item unchecks both items and asks once whether to save.
        menus().CalInertia1->trigger();
        EXPECT_FALSE(window->isMeasuringInertia());
        EXPECT_FALSE(menus().CalInertia2->isChecked());
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.asked()[0].title, StepInertiaMeasurement::SaveTitle);
        EXPECT_EQ(prompter.asked()[0].text, StepInertiaMeasurement::SaveText);
        EXPECT_EQ(window->Statusp()->text(), QStringLiteral("Ready"));
        EXPECT_EQ(window->statusColour(), QStringLiteral("clGreen"));
        if (answer == PromptAnswer::No) {
            EXPECT_EQ(saves, 0);
            EXPECT_TRUE(session->memo().isEmpty());
            EXPECT_EQ(QFileInfo(dump).size(), 4 * 32); // kept, not dumped
        } else {
            EXPECT_EQ(saves, 1);
            ASSERT_EQ(session->memo().count(), 3);
            // Engine rpm / 100 and road speed of the second sample: 2100 x 3.125 / 100, 2100 x 0.0379.
            EXPECT_TRUE(session->memo().lines()[0].startsWith(QStringLiteral("65.63\t79.59\t")))
                << session->memo().lines()[0].toStdString();
            // Dumping into the memo empties the file.
            EXPECT_EQ(QFileInfo(dump).size(), 0);
        }
    }
}

TEST_F(StepWindowTest, LeavingGoesThroughTheRecordedDataQuestions)
{
    make(usb);
    showStarted();
    QStringList requests;
    QObject::connect(window.get(), &TDisply::saveRequested, [&] { requests << QStringLiteral("save"); });
    QObject::connect(window.get(), &TDisply::graphsRequested, [&] { requests << QStringLiteral("graphs"); });
    QObject::connect(window.get(), &TDisply::exitAllRequested, [&] { requests << QStringLiteral("exit"); });
    session->memo().append(RecordLine);
    session->memo().append(RecordLine);

    // Yes to Goto Graphs asks for a save and keeps the window. Cancel on the second item adds no
    // request.
    prompter.queueAnswer(PromptAnswer::Yes);
    menus().GotoGraphs1->trigger();
    EXPECT_TRUE(window->isVisible());
    prompter.queueAnswer(PromptAnswer::Cancel);
    menus().GotoGraphs2->trigger();
    EXPECT_EQ(requests, QStringList{QStringLiteral("save")});
    prompter.queueAnswer(PromptAnswer::Yes);
    // Exit All with Yes also asks for a save and stays open.
    menus().ExitAll1->trigger();
    EXPECT_EQ(prompter.asked().back().title, StepController::ExitTitle);
    EXPECT_TRUE(window->isVisible());
    prompter.queueAnswer(PromptAnswer::No); // delete the lines and go
    menus().GotoGraphs1->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(requests,
              (QStringList{QStringLiteral("save"), QStringLiteral("save"), QStringLiteral("graphs")}));
    EXPECT_TRUE(session->memo().isEmpty());
    window->show();
    menus().ExitAll1->trigger(); // nothing recorded: no question
    EXPECT_EQ(requests.back(), QStringLiteral("exit"));
}

TEST_F(StepWindowTest, TheSaePanelShowsTheStationLiveAndMarksItStaleWhenItFallsSilent)
{
    make(usb);
    showStarted();
    tick(TargetPeriod, 2);
    // No station at all: nothing is stale, the factor is neutral.
    EXPECT_EQ(text("user_dis1Label"), QStringLiteral("SAE"));
    EXPECT_EQ(text("user_dis1"), QStringLiteral("0.0%"));

    // 0.98827 is about 1.2% below 1, and the panel shows it as -1.2%.
    weather.resetReadings();
    weather.setStationTemp(75.8);
    weather.setStationBaro(29.884);
    weather.setStationHumid(45);
    weather.setStationCorr(0.98827);
    weather.noteReply(clock.now());
    tick(TargetPeriod, 30);
    EXPECT_EQ(text("user_dis1Label"), QStringLiteral("SAE"));
    EXPECT_EQ(text("user_dis1"), QStringLiteral("-1.2%"));
    const QString shots = qEnvironmentVariable("TOLVANE_SCREENSHOT_DIR");
    // Processing events lets pending paints finish before the grab. Pictures are saved only when
    // the variable is set.
    const auto grab = [&](const char* name) {
        QCoreApplication::processEvents();
        if (!shots.isEmpty())
            window->grab().save(QDir(shots).filePath(QLatin1String(name)));
    };
    grab("step_window_station_live.png");

    // 10 s of ticks without a reply, then one more: the values are stale, shown so, and still the
    // last ones.
    tick(TargetPeriod, 220);
    EXPECT_EQ(text("user_dis1Label"), QStringLiteral("SAE"));
    tick(TargetPeriod);
    EXPECT_EQ(text("user_dis1Label"), QStringLiteral("SAE (stale)"));
    EXPECT_TRUE(test::item<QLabel>(*window, "user_dis1").styleSheet().contains(QLatin1String("#808080")));
    EXPECT_EQ(text("user_dis1"), QStringLiteral("-1.2%"));
    grab("step_window_station_stale.png");

    weather.noteReply(clock.now()); // the station answers again
    EXPECT_EQ(text("user_dis1Label"), QStringLiteral("SAE"));
    weather.noteLost(); // unplugged: stale at once
    EXPECT_EQ(text("user_dis1Label"), QStringLiteral("SAE (stale)"));
}

// Screenshots of a Demo Dyno step test recording, for a look at the live screen. The pictures go
// to TOLVANE_SCREENSHOT_DIR when it is set.
// Counts the hidings of a window standing in for the gas analyzer's.
struct HideCounter : QObject {
    // Counts Hide events and returns false, so the widget still handles each one.
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

TEST_F(StepWindowTest, TheGasDisplayLiesOverTheSampleGridAndFollowsIt)
{
    make(usb);
    // A frameless top-level window passed to setGasWindow; both display items become enabled.
    QWidget gas(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window->setGasWindow(&gas);
    for (const char* name : {"ToggleDisplay1", "ToggleEGAWindow2"})
        EXPECT_TRUE(test::item(*window, name).isEnabled()) << name;
    showStarted();
    auto& grid = test::item<QTableWidget>(*window, "StringGrid1");
    // The gas window must cover the grid, moved down by GasWindowDrop, in screen coordinates.
    const auto overGrid = [&grid] {
        return QRect(grid.mapToGlobal(QPoint(0, TDisply::GasWindowDrop)), grid.size());
    };
    EXPECT_FALSE(grid.isVisible());

    test::item(*window, "ToggleDisplay1").trigger();
    ASSERT_TRUE(gas.isVisible());
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(gas.geometry(), overGrid());
    auto& splitter = test::item<QSplitter>(*window, "Splitter1");
    // After the splitter moves, the grid takes the first pane's width and the gas window follows
    // it.
    splitter.setSizes({500, 300});
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.width(), splitter.sizes()[0]);
    EXPECT_EQ(gas.geometry(), overGrid());

    // "Test Setup" makes the setup's "Enable EGA" follow the display.
    test::item(*window, "TestSetup1").trigger();
    EXPECT_TRUE(setup.isChecked(TestSetup::Check::EgaEnabled));
    test::item(*window, "ToggleEGAWindow2").trigger();
    EXPECT_FALSE(gas.isVisible());
    EXPECT_FALSE(grid.isVisible());
    test::item(*window, "TestSetup2").trigger();
    EXPECT_FALSE(setup.isChecked(TestSetup::Check::EgaEnabled));

    // Showing the window with "Enable EGA" brings the display up; hiding it closes the display.
    window->hide();
    setup.setChecked(TestSetup::Check::EgaEnabled, true);
    window->show();
    EXPECT_TRUE(gas.isVisible());
    window->hide();
    EXPECT_FALSE(gas.isVisible());
}

TEST_F(StepWindowTest, TheGasWindowMakesWayForTheRestartQuestion)
{
    make(usb);
    QWidget gas(nullptr, Qt::Window | Qt::FramelessWindowHint);
    HideCounter counter;
    gas.installEventFilter(&counter);
    window->setGasWindow(&gas);
    setup.setChecked(TestSetup::Check::EgaEnabled, true);
    showStarted();
    ASSERT_TRUE(gas.isVisible());
    session->memo().append(RecordLine);

    // With Cancel, the gas window is hidden once while the question is up and then shown again.
    prompter.queueAnswer(PromptAnswer::Cancel);
    window->RestartClick();
    EXPECT_EQ(counter.hides, 1);
    EXPECT_TRUE(gas.isVisible());

    // With Yes, it stays hidden.
    prompter.queueAnswer(PromptAnswer::Yes);
    window->RestartClick();
    EXPECT_FALSE(gas.isVisible());

    // Toggled off, then Goto Graphs cancelled: it does not come back.
    window->ToggleDisplay1Click();
    prompter.queueAnswer(PromptAnswer::Cancel);
    window->GotoGraphsClick();
    EXPECT_FALSE(gas.isVisible());
}

TEST_F(StepWindowTest, DemoDynoStepTestLooksLikeALiveScreen)
{
    // A BlackBox section with load offset and span is written before make.
    ASSERT_FALSE(
        writeTextLines(configuration.path(), {QStringLiteral("[BlackBox]"), QStringLiteral("LoadOff=4096"),
                                              QStringLiteral("LoadSpan=0.01")}));
    setup.setChecked(TestSetup::Check::AutoDecellcb, true);
    setup.setChecked(TestSetup::Check::AutoInccb, true);
    setup.setScript(
        {QStringLiteral("6000"), QStringLiteral("7000"), QStringLiteral("8000"), QStringLiteral("9000")});
    sim::DemoDyno dyno(clock);
    sim::VirtualDriver driver(dyno);
    sim::AutoRider rider(driver);
    make(dyno, true);
    const QString shots = qEnvironmentVariable("TOLVANE_SCREENSHOT_DIR");
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        window->resize(size);
        showStarted();
        int ticks = 0;
        // Each pass moves the clock, runs the timer, lets the rider steer from the controller and
        // updates the driver, until two lines are recorded or 6000 ticks pass.
        while (session->memo().count() < 2 && ticks < 6000) {
            clock.advanceMs(40);
            window->Timer1Timer();
            rider.steer(session->controller());
            driver.update();
            ++ticks;
        }
        EXPECT_GE(session->memo().count(), 2);
        // Mid-way through the next recording: the event graph is drawing.
        while ((session->controller().state() != StepState::Recording ||
                session->controller().recordCount() < 40) &&
               ticks < 9000) {
            clock.advanceMs(40);
            window->Timer1Timer();
            rider.steer(session->controller());
            driver.update();
            ++ticks;
        }
        // The power label's font resolves to a real family.
        EXPECT_FALSE(QFontInfo(window->Hpl()->font()).family().isEmpty());
        QCoreApplication::processEvents(); // the charts paint at the next pass of the loop
        const QImage shot = window->grab().toImage();
        EXPECT_EQ(shot.size(), size);
        if (!shots.isEmpty())
            shot.save(QDir(shots).filePath(QStringLiteral("step_window_%1.png").arg(size.width())));
        window->hide();
        // The memo is cleared, so the next size starts from no recorded lines.
        session->memo().clear();
    }
}

} // namespace
} // namespace tolvane
