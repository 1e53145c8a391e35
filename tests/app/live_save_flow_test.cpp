// From a live window's save request to the test file: the route through the atmospheric window
// or straight to the save dialog, the file written by the session that recorded the run, and the
// recorded run kept whenever no file was written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/live_save_flow.h"
#include "core/acquisition/acquisition_session.h"
#include "core/analysis/viewer_state.h"
#include "core/common/clock.h"
#include "core/common/configuration.h"
#include "core/common/scripted_prompter.h"
#include "core/common/text_file.h"
#include "core/setup/atmospheric_conditions.h"
#include "core/setup/run_conditions.h"
#include "core/setup/test_setup.h"
#include "core/setup/unit_settings.h"
#include "core/setup/weather_record.h"
#include "sim/replay_usb.h"

namespace tolvane {
namespace {

// One recorded step line, tab-separated and ending in a tab; each Rig puts it in the step memo, so
// tests can check whether it reached the file or stayed in the memo.
const QString RecordLine = QStringLiteral("8000\t97.0\t17.2\t11.3\t");

// A complete save flow over a temporary data directory. Members are built in declaration order,
// and later ones take references to earlier ones: setup to units, prompter and locale; the
// sessions to usb and clock; flow to nearly all. Moving a member below its users would hand them
// an unbuilt object.
struct Rig {
    Rig()
    {
        // The root is set first, and the folder below it is Yamaha/R1/Jenkins. That is why a file
        // written there carries Yamaha\R1\Jenkins\<name> as its second line.
        flow.setRootDirectory(root());
        EXPECT_TRUE(QDir().mkpath(folder()));
        conditions.setNotes({QStringLiteral("Baseline")});
        // Only the step session gets a record; the sweep session's memo stays as built.
        step.memo().append(RecordLine);
    }
    QString root() const { return dir.filePath(QStringLiteral("dynoruns")); }
    QString folder() const { return root() + QStringLiteral("/Yamaha/R1/Jenkins"); }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    const TextLocale locale;
    UnitSettings units;
    TestSetup setup{units, prompter, locale};
    RunConditions conditions;
    AtmosphericConditions atmosphere{conditions, prompter, locale};
    WeatherRecord station;
    Configuration configuration{dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), locale};
    ViewerState viewer;
    // Time moves only through advanceMs, so freshness checks depend on the test's own steps.
    ManualClock clock{46000.0};
    sim::ReplayUsb usb;
    StepSession step{usb, clock, setup, units, prompter, locale};
    SweepSession sweep{usb, clock, setup, units, prompter, locale};
    LiveSaveFlow flow{{step, sweep, setup, conditions, atmosphere, station, units, configuration, viewer, prompter}};
};

// The staleness boundary, traced: with no values the atmospheric window is asked for. Values set
// without a reply still count as stale. A reply followed by exactly FreshForMs is still fresh. One
// more millisecond makes them stale again.
TEST(LiveSaveFlow, StationValuesDecideWhetherTheAtmosphericWindowAsksFirst)
{
    Rig rig;
    QSignalSpy atmosphere(&rig.flow, &LiveSaveFlow::atmosphericWindowRequested);
    QSignalSpy dialog(&rig.flow, &LiveSaveFlow::saveDialogRequested);
    rig.flow.request(LiveWindow::Step); // no station: nothing usable
    EXPECT_EQ(atmosphere.count(), 1);
    EXPECT_EQ(dialog.count(), 0);

    rig.station.setStationTemp(68.0);
    rig.station.setStationBaro(29.5);
    rig.station.setStationHumid(40.0);
    rig.station.setStationCorr(1.01);
    rig.flow.request(LiveWindow::Step); // plausible, but the station never answered: stale
    EXPECT_EQ(atmosphere.count(), 2);
    EXPECT_EQ(dialog.count(), 0);

    // The reply time is noted at the clock's current value, so the later advances measure age from
    // here.
    rig.station.noteReply(rig.clock.now());
    rig.clock.advanceMs(WeatherRecord::FreshForMs);
    rig.flow.request(LiveWindow::Sweep);
    EXPECT_EQ(atmosphere.count(), 2);
    EXPECT_EQ(dialog.count(), 1);
    // The station's temperature reaches the run conditions as text with one decimal.
    EXPECT_EQ(rig.conditions.temperature(), QStringLiteral("68.0"));
    EXPECT_EQ(rig.flow.window(), LiveWindow::Sweep);

    rig.clock.advanceMs(1); // silent for longer than values stay fresh
    rig.flow.request(LiveWindow::Step);
    EXPECT_EQ(atmosphere.count(), 3);
    EXPECT_EQ(dialog.count(), 1);
}

TEST(LiveSaveFlow, AWrittenStepFileClearsTheMemoAndBecomesTheCurrentRun)
{
    Rig rig;
    QSignalSpy back(&rig.flow, &LiveSaveFlow::returnToTestRequested);
    QSignalSpy written(&rig.flow, &LiveSaveFlow::written);
    rig.flow.request(LiveWindow::Step);
    const QString path = rig.folder() + QStringLiteral("/01dyno.STP");
    // After::Test ends by emitting returnToTestRequested with the window the request named, rather
    // than asking for the graph screen.
    ASSERT_TRUE(rig.flow.write(path, LiveSaveFlow::After::Test));

    const QStringList lines = readTextLines(path).lines;
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[1], QStringLiteral("Yamaha\\R1\\Jenkins\\01dyno.STP"));
    EXPECT_TRUE(lines.contains(RecordLine));
    EXPECT_TRUE(rig.step.memo().isEmpty());
    EXPECT_EQ(rig.setup.notes(), QStringList{QStringLiteral("Baseline")});
    EXPECT_EQ(rig.viewer.currentFile(), path);
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back[0][0].value<LiveWindow>(), LiveWindow::Step);
    EXPECT_EQ(written.count(), 1);
}

TEST(LiveSaveFlow, NoFileWrittenKeepsTheRunAndBringsTheDialogBack)
{
    struct Case {
        const char* name;
        QString file; // below the test's folder, or absolute
        bool existing;
    };
    // The probe Rig only supplies a path outside the dynoruns root. Each case then builds a fresh
    // Rig, so no memo or signal state carries between cases.
    Rig probe;
    const QString outside = probe.dir.filePath(QStringLiteral("elsewhere.STP"));
    const Case cases[] = {
        {"overwrite declined", QStringLiteral("01dyno.STP"), true},
        {"outside the library", outside, false},
    };
    for (const Case& c : cases) {
        Rig rig;
        const QString path = QDir::isAbsolutePath(c.file) ? c.file : rig.folder() + QLatin1Char('/') + c.file;
        if (c.existing) {
            ASSERT_FALSE(writeTextLines(path, {QStringLiteral("old")}).has_value()) << c.name;
        }
        // The Cancel is queued for any prompt the write raises; in the overwrite case it declines
        // replacing the existing file.
        rig.prompter.queueAnswer(PromptAnswer::Cancel);
        QSignalSpy dialog(&rig.flow, &LiveSaveFlow::saveDialogRequested);
        QSignalSpy graphs(&rig.flow, &LiveSaveFlow::graphScreenRequested);
        // A failed write leaves the memo whole, asks for the save dialog again and never for the
        // graph screen. An existing file keeps its old content, and a new one is not created.
        EXPECT_FALSE(rig.flow.write(path, LiveSaveFlow::After::Graph)) << c.name;
        EXPECT_EQ(rig.step.memo().lines(), QStringList{RecordLine}) << c.name;
        EXPECT_EQ(dialog.count(), 1) << c.name;
        EXPECT_EQ(graphs.count(), 0) << c.name;
        if (c.existing) {
            EXPECT_EQ(readTextLines(path).lines, QStringList{QStringLiteral("old")}) << c.name;
        } else {
            EXPECT_FALSE(QFile::exists(path)) << c.name;
        }
    }
}

TEST(LiveSaveFlow, ASweepIsWrittenFromItsGridAndArmsTheSpikeFilter)
{
    Rig rig;
    QSignalSpy graphs(&rig.flow, &LiveSaveFlow::graphScreenRequested);
    rig.flow.request(LiveWindow::Sweep);
    const QString path = rig.folder() + QStringLiteral("/02dyno.SWP");
    ASSERT_TRUE(rig.flow.write(path, LiveSaveFlow::After::Graph));
    // The sweep file is built from the sweep's grid and closes with an "end." line. The graph
    // screen request carries the written path.
    EXPECT_TRUE(readTextLines(path).lines.contains(QStringLiteral("end.")));
    EXPECT_TRUE(rig.viewer.spikeFilterArmed());
    EXPECT_EQ(rig.step.memo().lines(), QStringList{RecordLine}); // the step run is not touched
    ASSERT_EQ(graphs.count(), 1);
    EXPECT_EQ(graphs[0][0].toString(), path);
}

} // namespace
} // namespace tolvane
