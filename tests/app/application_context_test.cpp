// The whole program's start and end over a data directory: every window made once and wired, the
// default library made on a first start, the History opened, and the layout saved on closing.
#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QDir>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/application_context.h"
#include "app/demo_instruments.h"
#include "app/live_testing.h"
#include "core/common/clock.h"
#include "core/common/configuration.h"
#include "core/common/scripted_prompter.h"
#include "core/common/text_file.h"
#include "core/library/selection.h"
#include "core/setup/test_setup.h"
#include "sim/gas_analyzer_sim.h"
#include "support/fixtures.h"
#include "support/ui_items.h"
#include "platform/chart/qcp_multi_axis_chart.h"
#include "ui/analysis/data_graph_window.h"
#include "ui/analysis/graph_window.h"
#include "ui/analysis/run_viewer_window.h"
#include "ui/shell/browser_window.h"
#include "ui/shell/directory_list.h"
#include "ui/acquisition/demo_dyno_window.h"
#include "ui/acquisition/step_test_window.h"
#include "ui/acquisition/sweep_test_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/save_dialog.h"
#include "ui/setup/gas_analyzer_window.h"
#include "ui/setup/test_setup_window.h"
#include "ui/setup/weather_station_window.h"

namespace tolvane {
namespace {

// A data directory whose default library holds runs 01dyno.SWP ... in Yamaha\R1\Jenkins, each the
// History entry of its number, File_Index = runs, and the company known.
void seedLibrary(const QTemporaryDir& dir, int runs)
{
    const QString folder = dir.filePath(QStringLiteral("dynoruns/Yamaha/R1/Jenkins"));
    const QStringList sweep = readTextLines(test::fixturePath(QStringLiteral("tools/sweep.SWP"))).lines;
    Configuration config(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), TextLocale::standard());
    ConfigChanges seed = config.changes();
    seed.set(ConfigKeys::CompanyName, QStringLiteral("Demo Motorcycles"));
    seed.set(ConfigKeys::CompanyAddr, QStringLiteral("Sparkford"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int n = 1; n <= runs; ++n) {
        const QString name = QStringLiteral("0%1dyno.SWP").arg(n);
        QStringList lines = sweep;
        lines[1] = QStringLiteral("Yamaha\\R1\\Jenkins\\") + name;
        ASSERT_FALSE(writeTextLines(folder + QLatin1Char('/') + name, lines));
        seed.set(historyKey(n), QStringLiteral("\\") + lines[1]);
    }
    seed.set(ConfigKeys::FileIndex, runs);
    ASSERT_FALSE(config.apply(seed));
}

TEST(ApplicationContext, StartsOnTheDefaultLibraryWithTheHistoryAndSavesOnClosing)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("dynoruns"));
    ASSERT_NO_FATAL_FAILURE(seedLibrary(dir, 2));
    const Configuration config(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), TextLocale::standard());

    {
        ApplicationContext context({QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()});
        EXPECT_TRUE(context.mainWindow().isVisible());
        EXPECT_EQ(context.selection().runCount(), 2);
        EXPECT_EQ(QDir::cleanPath(context.browser().rootDirectory()), QDir::cleanPath(root));
        EXPECT_EQ(context.browser().Makecb()->currentText(), QStringLiteral("Yamaha"));
        context.mainWindow().close();
    }
    EXPECT_EQ(config.read(ConfigSettings::FileIndex), 2);
    EXPECT_EQ(config.read(ConfigKeys::FileMask, QString()), QStringLiteral("N/A"));
    EXPECT_EQ(QDir::cleanPath(config.read(ConfigKeys::RootDirectory, QString())), QDir::cleanPath(root));
}

TEST(ApplicationContext, FirstStartMakesTheDefaultLibrary)
{
    QTemporaryDir dir;
    Configuration config(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), TextLocale::standard());
    ConfigChanges seed = config.changes();
    seed.set(ConfigKeys::CompanyName, QStringLiteral("Demo Motorcycles"));
    seed.set(ConfigKeys::CompanyAddr, QStringLiteral("Sparkford"));
    seed.set(ConfigKeys::FileIndex, 0);
    ASSERT_FALSE(config.apply(seed));

    ApplicationContext context({QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()});
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("dynoruns"))).isDir());
    EXPECT_TRUE(context.selection().isEmpty());
}

// What one window changes reaches the others through the shared state and the context's wiring:
// the graph's colour the browser, the browser's pop-up menu the save dialog's folder list, and a
// removed run the File_Index the close saves.
TEST(ApplicationContext, WindowsFollowTheSharedStateTheyAreWiredTo)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(seedLibrary(dir, 3));
    const Configuration config(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), TextLocale::standard());

    ScriptedPrompter prompter;
    {
        ApplicationContext context({QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()},
                                   prompter);
        ASSERT_EQ(context.selection().runCount(), 3);

        prompter.queueColor(QStringLiteral("clNavy"));
        test::item(*context.graphWindow().contextMenu(), "Colors1").trigger();
        EXPECT_EQ(context.browser().palette().color(QPalette::Window), QColor(0, 0, 128));

        TTstTypeF& save = context.saveDialog();
        emit save.Dir1()->customContextMenuRequested(QPoint(2, 2));
        EXPECT_TRUE(context.browser().PopupMenu1()->isVisible());
        context.browser().PopupMenu1()->hide();

        // Run 2 removed, and the program closed before the graph caught up with a re-plot.
        context.browser().SelfilegDblClick(2, 1);
        context.mainWindow().close();
    }
    EXPECT_EQ(config.read(ConfigSettings::FileIndex), 2);
    EXPECT_TRUE(prompter.asked().empty());
}

// "Compare Notes" in the viewer and "Graph All" in the graph bring up the one data graph window,
// each with its own face in front, over the runs of the selection.
TEST(ApplicationContext, CompareNotesAndGraphAllShowTheDataGraph)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(seedLibrary(dir, 2));
    ScriptedPrompter prompter;
    ApplicationContext context({QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()}, prompter);
    TGraph2& dataGraph = context.dataGraphWindow();
    EXPECT_FALSE(dataGraph.isVisible());

    test::item(*context.runViewer().contextMenu(), "CompareNotes1").trigger();
    EXPECT_TRUE(dataGraph.isVisible());
    EXPECT_TRUE(dataGraph.showsNotes());
    EXPECT_EQ(dataGraph.notesGrid()->columnCount(), 3);

    test::item(*context.graphWindow().contextMenu(), "GraphAll1").trigger();
    EXPECT_FALSE(dataGraph.showsNotes());
    EXPECT_EQ(dataGraph.chart().curveCount(0), 2);
    EXPECT_TRUE(prompter.asked().empty());
    context.mainWindow().close();
}

// On the Demo Dyno without a station configured, a simulated one gives live conditions for the
// session; the configuration is not touched. A configured station is left to its own port.
TEST(ApplicationContext, TheDemoDynoBringsSimulatedInstrumentsWhenNoneAreConfigured)
{
    struct Case {
        const char* name;
        int configuredPort; // 0: none written
        int portUsed;
        int egaPortUsed;
    };
    const Case cases[] = {{"none configured", 0, DemoInstruments::DavisPort, DemoInstruments::EgaPort},
                          {"instruments on Com 3", 3, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_NO_FATAL_FAILURE(seedLibrary(dir, 1));
        const QString ini = dir.filePath(QStringLiteral("ZezeDur_USB.Ini"));
        if (c.configuredPort != 0) {
            Configuration config(ini, TextLocale::standard());
            ASSERT_FALSE(config.file().writeString(u"Serial Ports", u"COM3", dir.filePath(QStringLiteral("absent"))));
            ASSERT_FALSE(config.write(ConfigKeys::DavisComPort, c.configuredPort));
            ASSERT_FALSE(config.write(ConfigKeys::EgaComPort, c.configuredPort));
        }
        const QStringList before = readTextLines(ini).lines;
        {
            ScriptedPrompter prompter;
            ApplicationContext context({QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()},
                                       prompter);
            Tatom_serial& station = context.weatherStationWindow();
            EXPECT_FALSE(station.isVisible());
            EXPECT_EQ(station.ApdComPort1().portNumber(), c.portUsed);
            ASSERT_NE(context.demoInstruments(), nullptr);
            EXPECT_EQ(context.demoInstruments()->weatherStation() != nullptr, c.configuredPort == 0);
            EXPECT_EQ(context.demoInstruments()->gasAnalyzer() != nullptr, c.configuredPort == 0);
            EXPECT_EQ(context.units().egaComPort(), c.egaPortUsed);
            if (c.configuredPort == 0) {
                const QDeadlineTimer deadline(10000);
                while (!AtmosphericConditions::stationValuesUsable(context.weather(), SystemClock().now()) &&
                       !deadline.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                EXPECT_TRUE(AtmosphericConditions::stationValuesUsable(context.weather(), SystemClock().now()))
                    << context.weather().StationTemp() << ' ' << context.weather().StationBaro() << ' '
                    << context.weather().StationHumid() << ' ' << context.weather().StationCorr() << ' '
                    << station.windowTitle().toStdString() << ' '
                    << station.Memo1()->toPlainText().toStdString();
                EXPECT_TRUE(station.ApdComPort1().isOpen());
            } else {
                EXPECT_FALSE(station.ApdComPort1().isOpen());
                EXPECT_FALSE(context.weather().isFresh(SystemClock().now()));
            }
            // The program ends: the main window closes the station's port.
            context.mainWindow().close();
            EXPECT_FALSE(station.ApdComPort1().isOpen());
        }
        QStringList after = readTextLines(ini).lines;
        EXPECT_FALSE(after.join(u'\n').contains(QLatin1String("Davis Com Port=41")));
        EXPECT_FALSE(after.join(u'\n').contains(QLatin1String("EGA Com port=42")));
        EXPECT_EQ(after.filter(QStringLiteral("Serial Ports")), before.filter(QStringLiteral("Serial Ports")));
    }
}

// The Demo Dyno's controls stay on top of everything: back on the graph screen they are put away.
TEST(ApplicationContext, LeavingTheLiveWindowsForTheGraphScreenPutsTheDemoDynoAway)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(seedLibrary(dir, 1));
    ScriptedPrompter prompter;
    ApplicationContext context({QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()}, prompter);
    LiveTesting& live = context.liveTesting();
    ASSERT_NE(live.demoDynoWindow(), nullptr);

    for (const auto& leave : std::initializer_list<std::function<void()>>{
             [&] { emit live.stepWindow().graphsRequested(); }, [&] { emit live.sweepWindow().graphsRequested(); }}) {
        emit live.sweepWindow().demoDynoWindowRequested();
        ASSERT_TRUE(live.demoDynoWindow()->isVisible());
        leave();
        EXPECT_FALSE(live.demoDynoWindow()->isVisible());
        EXPECT_TRUE(context.mainWindow().isVisible());
    }
    EXPECT_TRUE(prompter.asked().empty());
}

TEST(ApplicationContext, TheGasWindowComesWithEnableEgaAndGoesWithTheGraphScreenAndTheSweep)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(seedLibrary(dir, 1));
    ASSERT_FALSE(Configuration(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), TextLocale::standard())
                     .write(ConfigKeys::EgaComPort, 9));
    sim::GasAnalyzerSim analyzer(dir.filePath(QStringLiteral("ttyEga")));
    ASSERT_TRUE(analyzer.start());
    ScriptedPrompter prompter;
    ApplicationContext context({QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()}, prompter);
    context.serialDevices().mapForSession(9, analyzer.devicePath());
    LiveTesting& live = context.liveTesting();
    TEGA& gas = live.gasWindow();
    TestSetup& setup = context.testSetup();
    const auto startTest = [&](TestType type) {
        live.Test2Click();
        setup.TstTypRClick(type);
        setup.setChecked(TestSetup::Check::EgaEnabled, true);
        live.setupWindow().ApplyBClick();
    };

    startTest(TestType::StepTest);
    ASSERT_TRUE(live.stepWindow().isVisible());
    EXPECT_TRUE(gas.isVisible());
    EXPECT_TRUE(gas.isPolling());
    // Back at the graph screen (the main window shown again) the gas window goes.
    context.mainWindow().hide();
    context.mainWindow().show();
    EXPECT_FALSE(gas.isVisible());
    // "Go Back" from the setup brings it back over the step test.
    live.setupWindow().show();
    live.setupWindow().ExitbClick();
    EXPECT_TRUE(gas.isVisible());
    // The gas window's "Close EGA" goes through the step window's toggle.
    test::item<QAction>(gas, "CloseEGA1").trigger();
    EXPECT_FALSE(gas.isVisible());
    emit context.saveDialog().goBackRequested();
    EXPECT_TRUE(gas.isVisible());

    startTest(TestType::SweepTest);
    EXPECT_TRUE(live.sweepWindow().isVisible());
    EXPECT_FALSE(gas.isVisible());
    emit context.saveDialog().goBackRequested();
    EXPECT_FALSE(gas.isVisible());
}

} // namespace
} // namespace tolvane
