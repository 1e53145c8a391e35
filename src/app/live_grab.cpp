/*
 * Brings one of the live testing windows to a state worth a picture and composes that picture.
 * prepare drives the real LiveTesting windows. It opens New Test, sets the test type and the gas
 * check in the shared TestSetup, applies the setup and puts the Demo Dyno's rider on Auto. It then
 * pumps the event loop through runUntil until the chosen session's controller or memo reaches the
 * wanted state or a time limit passes. picture grabs the window and paints over it the visible
 * frameless stay-on-top windows, each in its place relative to the window.
 */
#include "app/live_grab.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

#include "app/application_context.h"
#include "app/live_testing.h"
#include "core/acquisition/acquisition_session.h"
#include "core/acquisition/record_memo.h"
#include "core/acquisition/step_controller.h"
#include "core/acquisition/sweep_controller.h"
#include "core/setup/test_setup.h"
#include "sim/demo_rider.h"
#include "ui/acquisition/demo_dyno_window.h"
#include "ui/acquisition/step_test_window.h"
#include "ui/acquisition/sweep_test_window.h"
#include "ui/setup/gas_analyzer_window.h"
#include "ui/setup/load_cell_window.h"
#include "ui/setup/tach_ratio_window.h"
#include "ui/setup/test_setup_window.h"
#include "ui/shell/new_test_help_dialog.h"

namespace tolvane {

namespace {

// A step test reaches its second target and records there well inside this; a sweep of the
// demo vehicle takes about half of it.
constexpr int TestLimitMs = 90000;
// Well into a sweep's recording, the engine halfway up the range.
constexpr int SweepRecordingMs = 3000;
// Long enough for the gauges and the Demo Dyno's readings to follow a running engine.
constexpr int WarmUpMs = 5000;
// How long a freshly shown window gets to take in frames before it is grabbed; runUntil with a
// never-true condition always waits the whole of it.
constexpr int ShownMs = 1500;

// New Test as the operator starts it, without the New Test help over the windows.
void showSetup(LiveTesting& live)
{
    live.Test2Click();
    // Every top-level widget is searched because the help dialog is a window of its own; hiding it
    // keeps it out of the grab and out of the overlay pass in picture, which skips hidden windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<TNtstDia*>(window))
            help->hide();
}

} // namespace

const QStringList& LiveGrab::names()
{
    static const QStringList live{QStringLiteral("step"), QStringLiteral("sweep"),  QStringLiteral("setup"),
                                  QStringLiteral("tach"), QStringLiteral("loadcell"), QStringLiteral("demo"),
                                  QStringLiteral("ega")};
    return live;
}

template <typename Done>
bool LiveGrab::runUntil(Done done, int maxMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the clock, so a condition met after the limit still returns
    // true. Each pass handles events for at most 50 ms, which lets the sessions advance on their
    // own timers.
    while (!done()) {
        if (timer.elapsed() > maxMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

QPixmap LiveGrab::picture(QWidget& window)
{
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    for (QWidget* over : QApplication::topLevelWidgets()) {
        if (over == &window || !over->isVisible() || !(over->windowFlags() & Qt::FramelessWindowHint) ||
            !(over->windowFlags() & Qt::WindowStaysOnTopHint))
            continue;
        // Each overlay lands at its offset from the window: with the window at (100, 50) and the
        // gas window at (400, 300), the gas window is drawn at (300, 250).
        painter.drawPixmap(over->geometry().topLeft() - window.geometry().topLeft(), over->grab());
    }
    return picture;
}

bool LiveGrab::startTest(bool sweep, bool gas)
{
    LiveTesting& live = m_context.liveTesting();
    if (live.demoRider() == nullptr) {
        m_out << "the live pictures need the Demo Dyno (--demo)\n";
        return false;
    }
    showSetup(live);
    m_context.testSetup().TstTypRClick(sweep ? TestType::SweepTest : TestType::StepTest);
    // EGA is checked only when gas is asked for and a gas port is configured; every other live
    // grab leaves it unchecked.
    m_context.testSetup().setChecked(TestSetup::Check::EgaEnabled, gas && m_context.units().egaComPort() > 0);
    live.setupWindow().ApplyBClick();
    live.demoRider()->setAuto(true);
    return true;
}

QWidget* LiveGrab::prepare(const QString& what)
{
    LiveTesting& live = m_context.liveTesting();
    if (what == QLatin1String("setup")) {
        showSetup(live);
        return &live.setupWindow();
    }
    if (what == QLatin1String("sweep")) {
        if (!startTest(true))
            return nullptr;
        const SweepController& sweep = live.sweepSession().controller();
        // Both waits go on even when they time out, so a sweep that never records is still
        // pictured after a note on out. The second wait ends early if recording stops before 3 s.
        if (!runUntil([&sweep] { return sweep.state() == SweepState::Recording; }, TestLimitMs))
            m_out << "the sweep did not start recording in " << TestLimitMs / 1000 << " s\n";
        runUntil([&sweep] { return sweep.state() != SweepState::Recording; }, SweepRecordingMs);
        return &live.sweepWindow();
    }
    if (!names().contains(what) || !startTest(false, what == QLatin1String("ega")))
        return nullptr;
    if (what == QLatin1String("ega")) {
        // Two lines, the second with its gas columns.
        const RecordMemo& memo = live.stepSession().memo();
        // Ten or more tabs means the last line has at least eleven columns, the gas ones among
        // them.
        if (!runUntil([&memo] { return memo.count() >= 2 && memo.lines().last().count(QLatin1Char('\t')) >= 10; },
                      TestLimitMs))
            m_out << "no record line had its gas columns in " << TestLimitMs / 1000 << " s\n";
        return &live.stepWindow();
    }
    if (what == QLatin1String("step")) {
        const StepController& step = live.stepSession().controller();
        if (!runUntil([&step] { return step.state() == StepState::Recording && step.recordPoints().size() >= 2; },
                      TestLimitMs))
            m_out << "the step test was not recording its third line in " << TestLimitMs / 1000 << " s\n";
        return &live.stepWindow();
    }
    // Tach, load-cell and Demo Dyno pictures all come from a step test left to run the full 5 s.
    // Tach is the window when the name is neither of the other two.
    runUntil([] { return false; }, WarmUpMs);
    QWidget* window = &live.tachWindow();
    if (what == QLatin1String("loadcell"))
        window = &live.loadCellWindow();
    else if (what == QLatin1String("demo"))
        window = live.demoDynoWindow();
    // The window's readings follow the frames that come while it is up.
    window->show();
    runUntil([] { return false; }, ShownMs);
    return window;
}

} // namespace tolvane
