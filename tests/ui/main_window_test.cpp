// The main window of the whole program, made by the application's own wiring over a small library
// in a temporary data directory, with a scripted operator and modal dialogs answered without a
// modal loop: the menu, the start-up from a saved layout and from none (company check, History
// and File_Index, a window saved too small), the layout save read back, the Graph switches with
// their ticks, Refresh and the exit screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/application_context.h"
#include "core/analysis/graph_settings.h"
#include "core/analysis/run_plotter.h"
#include "core/analysis/series_model.h"
#include "core/analysis/viewer_state.h"
#include "core/common/configuration.h"
#include "core/common/data_paths.h"
#include "core/common/scripted_prompter.h"
#include "core/common/text_file.h"
#include "core/library/layout_settings.h"
#include "core/library/selection.h"
#include "core/setup/company_info.h"
#include "support/fixtures.h"
#include "support/ui_items.h"
#include "ui/analysis/graph_window.h"
#include "ui/analysis/run_viewer_window.h"
#include "ui/setup/hints_window.h"
#include "ui/setup/splash_window.h"
#include "ui/shell/browser_window.h"
#include "ui/shell/bug_list_window.h"
#include "ui/shell/company_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/power_unit_dialog.h"

namespace tolvane {
namespace {

// Three runs below the root, two under one make, model and rider and one under another; the
// fixture writes each one and stores them as History 1, 2 and 3 in this order.
const QStringList RunFiles{QStringLiteral("Yamaha/R1/Jenkins/02dyno.SWP"),
                           QStringLiteral("Yamaha/R1/Jenkins/03dyno.SWP"),
                           QStringLiteral("Honda/CBR600RR/Okafor/02dyno.SWP")};

// Turns a root-relative path into the backslash form that History holds, with a leading backslash:
// "Yamaha/R1/Jenkins/02dyno.SWP" becomes "\Yamaha\R1\Jenkins\02dyno.SWP". The QString copy is
// needed because replace works in place and the argument is const.
QString stored(const QString& relative)
{
    return QStringLiteral("\\") + QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The whole program over the test's data directory, made by the application's own wiring with a
// scripted operator: every window once, in the program's order, and the start-up.
class MainWindowTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so dir exists before paths and root read its
    // path, and paths before config reads usbIni(); reordering the member declarations would break
    // this.
    MainWindowTest()
        : paths(dir.path()), root(dir.path() + QStringLiteral("/dynoruns")),
          config(paths.usbIni(), TextLocale::standard())
    {
        // Every run file is a copy of this one sweep, with only its second line changed.
        const QStringList sweep = readTextLines(test::fixturePath(QStringLiteral("tools/sweep.SWP"))).lines;
        for (const QString& relative : RunFiles) {
            // The make, model and rider folders must exist before the file can be written.
            EXPECT_TRUE(QDir().mkpath(QFileInfo(root + QLatin1Char('/') + relative).path()));
            QStringList lines = sweep;
            // Line index 1 holds the run's own stored path without the leading backslash, for
            // example "Yamaha\R1\Jenkins\02dyno.SWP".
            lines[1] = stored(relative).mid(1);
            // A false result is what the test takes as a good write, as with config.apply below.
            EXPECT_FALSE(writeTextLines(root + QLatin1Char('/') + relative, lines));
        }
        // changes() starts from the configuration as it stands; only the keys set here differ, and
        // apply writes them to the file the program reads at start.
        ConfigChanges seed = config.changes();
        seed.set(ConfigKeys::RootDirectory, root);
        seed.set(ConfigKeys::CompanyName, QStringLiteral("Demo Motorcycles"));
        seed.set(ConfigKeys::CompanyAddr, QStringLiteral("Sparkford"));
        // historyKey(n) gets RunFiles[n - 1], so History 1 is the first Yamaha run.
        for (int n = 1; n <= 3; ++n)
            seed.set(historyKey(n), stored(RunFiles.at(n - 1)));
        // File_Index 3, with three History entries: the start-up test expects all three in the
        // grid and plotted.
        seed.set(ConfigKeys::FileIndex, 3);
        // Within the 800 x 600 screen of the offscreen platform.
        seed.setWindowRect(LayoutWindow::Main, {0, 0, 560, 780});
        // Rectangles are given as top, left, bottom, right; read back, the child windows sit
        // relative to the client area, so subtracting the browser's top 44 and left 6 gives the
        // browser QRect(0, 0, 425, 200), the graph a top of 195 and the viewer a left of 420.
        seed.setWindowRect(LayoutWindow::Directory, {44, 6, 244, 431});
        seed.setWindowRect(LayoutWindow::Graph, {239, 6, 544, 431});
        seed.setWindowRect(LayoutWindow::Notes, {44, 426, 544, 778});
        // Any key a test writes afterwards, before start(), overrides these seeds.
        EXPECT_FALSE(config.apply(seed));
    }

    // The program starts over the data directory as it stands.
    void start()
    {
        // The program reads its settings only here, so config.write or apply calls must come
        // before start(); the prompter answers its modal dialogs without a modal loop and records
        // them.
        app = std::make_unique<ApplicationContext>(
            QStringList{QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()}, prompter);
        // These pointers are borrowed from app; after destroy() they dangle until start() runs
        // again, as the loop over saved sizes does.
        form = &app->mainWindow();
        splash = &app->splashWindow();
        graphWindow = &app->graphWindow();
        viewFiles = &app->runViewer();
        browser = &app->browser();
        selection = &app->selection();
        viewer = &app->viewer();
        chart = &app->chart();
        graph = &app->graphSettings();
        layout = &app->layout();
        companyInfo = &app->company();
    }

    // The program ends: every window goes, in the reverse order of creation.
    void destroy() { app.reset(); }

    // Each grid row's path in forward slashes with the root and its separator cut off, to compare
    // with RunFiles directly; root + "/Honda/CBR600RR/Okafor/02dyno.SWP" gives
    // "Honda/CBR600RR/Okafor/02dyno.SWP".
    QStringList gridPaths() const
    {
        QStringList result;
        for (const SelectionRow& row : selection->rows())
            result << QDir::fromNativeSeparators(row.path).mid(root.size() + 1);
        return result;
    }

    // True only when the series at SeriesKey::Power + 1 exists and holds at least one point.
    bool runsPlotted() const
    {
        const Series* power = chart->series(SeriesKey::Power + 1);
        return power != nullptr && !power->points.empty();
    }

    QTemporaryDir dir;
    DataPaths paths;
    QString root;
    Configuration config;
    // Records the modal windows shown, the questions asked and the addresses opened, for the tests
    // to read.
    ScriptedPrompter prompter;
    // Declared after the objects it is handed, so it is destroyed first, before the prompter and
    // before dir removes the data directory.
    std::unique_ptr<ApplicationContext> app;

    TForm1* form = nullptr;
    Tsplashf* splash = nullptr;
    TGraph* graphWindow = nullptr;
    TViewFiles* viewFiles = nullptr;
    TDirForm* browser = nullptr;
    Selection* selection = nullptr;
    ViewerState* viewer = nullptr;
    SeriesModel* chart = nullptr;
    GraphSettings* graph = nullptr;
    LayoutSettings* layout = nullptr;
    CompanyInfo* companyInfo = nullptr;
};

// Captions, shortcuts and states of the whole menu as the program builds it.
TEST_F(MainWindowTest, MenuCaptionsShortcutsAndItemsNotYetAvailable)
{
    start();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TOLVANE   QV512e    Eddy Current  Dynamometer"));
    QStringList menus;
    for (QAction* menu : form->menuBar()->actions())
        menus << menu->text();
    // Only the Help menu keeps its ampersand in the caption.
    EXPECT_EQ(menus, (QStringList{"Files", "Graph", "History", "Tools", "Window", "&Help"}));

    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool visible;
        bool enabled;
    };
    // Each entry is looked up by object name; an empty shortcut means the item has none.
    const Item items[] = {
        {"NewTest1", "New Test", "F5", true, true},
        {"Savedtestlocation1", "Saved test location", "", true, true},
        {"PrintSelectedFiles1", "Print...", "", true, false},
        {"ExitAll1", "Exit", "Alt+F4", true, true},
        {"Refresh1", "Refresh", "Alt+R", true, true},
        {"FindComPort1", "Find Com Ports...", "", true, false},
        {"Cal1", "Calibrate DAQ Unit...", "", true, false},
        {"PowerUnit1", "Power Units", "", true, true},
        {"ChangeInertia1", "Change Inertia...", "", true, true},
        {"ChangeTachRatio1", "Change Tach. Ratio...", "", true, true},
        {"RefreshDirectorys1", "Refresh Directorys", "Alt+F5", true, true},
        {"Default1", "Default", "", true, true},
        {"AsSaved1", "As Saved", "", true, true},
        // Hidden items are in the menu but cannot be chosen there.
        {"Save1", "Save Layout", "", false, false},
        {"Show_Browser", "Help...", "", false, false},
        {"HintBrowser1", "Hints...", "Alt+F1", false, false},
        {"BugList1", "Bug List...", "", true, true},
        {"EnableHintWindows1", "Show New Test Hints", "", true, true},
        {"TolvaneWEB1", "Tolvane WEB", "", true, true},
        {"About1", "&About...", "", true, true},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.caption);
        // test::item finds the action by object name anywhere in the menu bar.
        QAction* action = &test::item(*form->menuBar(), item.name);
        EXPECT_EQ(action->text(), QString::fromLatin1(item.caption));
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(item.shortcut));
        EXPECT_EQ(action->isVisible(), item.visible);
        EXPECT_EQ(action->isEnabled(), item.enabled);
    }
    // So are the child windows' items of windows still to come.
    EXPECT_FALSE(test::item(*graphWindow->contextMenu(), "PrintGraph1").isEnabled());
    EXPECT_FALSE(test::item(*viewFiles->contextMenu(), "Print1").isEnabled());
    // The data graph's two ways in are open.
    EXPECT_TRUE(test::item(*graphWindow->contextMenu(), "GraphAll1").isEnabled());
    EXPECT_TRUE(test::item(*viewFiles->contextMenu(), "CompareNotes1").isEnabled());
    // Every way to a new test is open.
    EXPECT_TRUE(test::item(*graphWindow->contextMenu(), "GotoTest1").isEnabled());
    EXPECT_TRUE(test::item(*viewFiles->contextMenu(), "GotoTest1").isEnabled());
    EXPECT_TRUE(test::item(*browser->PopupMenu1(), "GoToTest1").isEnabled());
    EXPECT_TRUE(test::item(*browser->PopupMenu1(), "ClearAll1").isEnabled());

    // The hidden hints item's key works all the same.
    const QList<QShortcut*> keys = form->findChildren<QShortcut*>();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.first()->key(), QKeySequence(QStringLiteral("Alt+F1")));

    // The second top-level menu is Graph; separators show as "-" and ticked items get "*", so the
    // default ticks are RPM, HP, Torque, CO%, Corrected and Grid Lines.
    QStringList graphItems;
    for (QAction* item : form->menuBar()->actions().at(1)->menu()->actions())
        graphItems << (item->isSeparator() ? QStringLiteral("-")
                                           : item->text() + (item->isChecked() ? "*" : ""));
    EXPECT_EQ(graphItems, (QStringList{"Refresh", "-", "RPM*", "MPH", "-", "HP*", "Torque*", "CO%*", "-",
                                       "Corrected*", "Uncorrected", "-", "Grid Lines*"}));
}

// With the fixture's seeds the start needs no dialog, restores the saved rectangles and loads all
// three History runs.
TEST_F(MainWindowTest, StartUpRestoresTheLayoutAndPlotsTheHistory)
{
    start();
    // On failure the message names the modal windows that were shown.
    EXPECT_TRUE(prompter.modalWindows().isEmpty())
        << prompter.modalWindows().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(form->layoutReady());
    // Main {0, 0, 560, 780} gives a 780 x 560 frame at the origin.
    EXPECT_EQ(form->frameGeometry(), QRect(0, 0, 780, 560));
    const GraphScreenRects rects = form->childRects();
    EXPECT_EQ(rects.browser, QRect(0, 0, 425, 200));
    EXPECT_EQ(rects.graph, QRect(0, 195, 425, 305));
    EXPECT_EQ(rects.viewer, QRect(420, 0, 352, 500));

    // File_Index 3: History 3, 2, 1 in rows 1, 2, 3, and plotted.
    EXPECT_EQ(gridPaths(), (QStringList{RunFiles[2], RunFiles[1], RunFiles[0]}));
    EXPECT_TRUE(runsPlotted());
    EXPECT_EQ(viewer->fileIndex(), 3);
    EXPECT_EQ(QDir::fromNativeSeparators(viewer->currentFile()), root + QStringLiteral("/") + RunFiles[0]);
    EXPECT_EQ(form->historyMenu()->actions().at(0)->text(), stored(RunFiles[0]));
    // The exit screen is ready: its buttons show, the company fields are editable.
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->comp1()->isReadOnly());
    EXPECT_EQ(companyInfo->name(), QStringLiteral("Demo Motorcycles"));
    EXPECT_EQ(splash->comp1()->text(), QStringLiteral("Demo Motorcycles"));
}

// With File_Index 1, only History 1 goes into the grid and nothing is plotted until Refresh.
TEST_F(MainWindowTest, OneHistoryRunIsAddedButNotPlotted)
{
    config.write(ConfigKeys::FileIndex, 1);
    start();
    EXPECT_EQ(gridPaths(), QStringList{RunFiles[0]});
    EXPECT_FALSE(runsPlotted());
    form->Refresh1Click();
    EXPECT_TRUE(runsPlotted());
}

// A missing run file is left out of the grid without a question, yet its History entry stays.
TEST_F(MainWindowTest, MissingHistoryFileIsSkippedAndStaysInTheMenu)
{
    QFile::remove(root + QLatin1Char('/') + RunFiles[1]);
    start();
    EXPECT_EQ(gridPaths(), (QStringList{RunFiles[2], RunFiles[0]}));
    EXPECT_EQ(form->historyMenu()->actions().at(1)->text(), stored(RunFiles[1]));
    EXPECT_TRUE(prompter.asked().empty());
}

// An empty company address alone is enough to bring up the company dialog at start.
TEST_F(MainWindowTest, StartUpAsksForTheCompanyWhenEitherFieldIsEmpty)
{
    config.write(ConfigKeys::CompanyAddr, QString());
    start();
    EXPECT_EQ(prompter.modalWindows(), QStringList{QStringLiteral("TCmpNamef")});
    // Its OK leads on to the root directory.
    app->companyDialog().OKBtnClick();
    EXPECT_EQ(prompter.modalWindows().last(), QStringLiteral("TCngDir"));
}

// A root that cannot be opened brings up only the root directory dialog.
TEST_F(MainWindowTest, UnopenableRootShowsTheRootDirectoryDialog)
{
    config.write(ConfigKeys::RootDirectory, dir.path() + QStringLiteral("/nowhere"));
    start();
    EXPECT_EQ(prompter.modalWindows(), QStringList{QStringLiteral("TCngDir")});
}

// A first start has no saved layout: the graph screen comes up maximised over the screen in the
// default layout for that size, instead of the small rectangles of an empty configuration.
TEST_F(MainWindowTest, FirstStartFillsTheScreenInTheDefaultLayout)
{
    QStringList ini = readTextLines(paths.usbIni()).lines;
    const qsizetype section = ini.indexOf(QStringLiteral("[Window Position]"));
    ASSERT_GE(section, 0);
    qsizetype end = section + 1;
    while (end < ini.size() && !ini.at(end).startsWith(QLatin1Char('[')))
        ++end;
    ini.remove(section, end - section);
    ASSERT_FALSE(writeTextLines(paths.usbIni(), ini));
    // The sample History entry of a first start names folders that do not exist.
    config.write(historyKey(1), QStringLiteral("\\Demo\\Dyno\\Sample\\01dyno.STP"));

    start();
    EXPECT_TRUE(form->isMaximized());
    // A maximised frame covers all of the available screen.
    EXPECT_TRUE(form->frameGeometry().contains(form->screen()->availableGeometry()));
    const QSize outer = form->frameGeometry().size();
    // The defaults are worked out from the outer frame size, whatever the platform's screen is.
    const GraphScreenRects expected = GraphScreenLayout::defaults(outer.width(), outer.height());
    EXPECT_EQ(form->childRects().browser, expected.browser);
    EXPECT_EQ(form->childRects().graph, expected.graph);
    EXPECT_EQ(form->childRects().viewer, expected.viewer);
    EXPECT_GE(form->childRects().browser.height(), 200);
    // The make folder named by the sample History entry does not reach the make list.
    EXPECT_EQ(browser->Makecb()->findText(QStringLiteral("Demo")), -1);
}

// The two sides of the 200-high limit for a saved main window.
TEST_F(MainWindowTest, SavedWindowSizesAtTheLimits)
{
    struct Case {
        WindowRect saved;
        bool defaultLayout;
    };
    // Less than 200 high: maximised and the default layout; 200 high and narrow: as saved.
    for (const Case& c : {Case{{0, 0, 199, 780}, true}, Case{{10, 20, 210, 270}, false}}) {
        SCOPED_TRACE(c.saved.bottom);
        // Each case sets File_Index 0 and its own main rectangle before its own start.
        config.write(ConfigKeys::FileIndex, 0);
        ConfigChanges changes = config.changes();
        changes.setWindowRect(LayoutWindow::Main, c.saved);
        config.apply(changes);
        start();
        if (c.defaultLayout) {
            EXPECT_TRUE(form->isMaximized());
            const QSize outer = form->frameGeometry().size();
            EXPECT_EQ(form->childRects().browser,
                      GraphScreenLayout::defaults(outer.width(), outer.height()).browser);
            EXPECT_EQ(form->childRects().viewer,
                      GraphScreenLayout::defaults(outer.width(), outer.height()).viewer);
        } else {
            EXPECT_EQ(form->frameGeometry(), QRect(20, 10, 250, 200));
        }
        // The next case needs a fresh program that reads the rewritten configuration.
        destroy();
    }
}

// Out-of-range saved values are held in bounds at start: the notes font comes back as 200, an
// unknown colour as clBlack, the main window within the virtual screen and the graph within the
// client area and overlapping it.
TEST_F(MainWindowTest, AbsurdSavedLayoutFontAndColourAreHeldInBounds)
{
    ConfigChanges changes = config.changes();
    changes.set(ConfigKeys::NotesFont, 100000);
    changes.set(ConfigKeys::Colors, QStringLiteral("clNothing"));
    changes.setWindowRect(LayoutWindow::Main, {0, 0, 100000, 100000});
    changes.setWindowRect(LayoutWindow::Graph, {-50000, -50000, 100000, 100000});
    config.apply(changes);
    start();
    const QRect screen = form->screen()->availableVirtualGeometry();
    EXPECT_LE(form->frameGeometry().width(), screen.width());
    EXPECT_LE(form->frameGeometry().height(), screen.height());
    EXPECT_LE(form->childRects().graph.width(), form->clientArea()->width());
    EXPECT_TRUE(form->childRects().graph.intersects(form->clientArea()->rect()));
    EXPECT_EQ(layout->notesFontSize(), 200);
    EXPECT_EQ(graph->backgroundColor(), QStringLiteral("clBlack"));
}

// Save Layout writes the position, rectangles, column widths and notes font, and As Saved puts
// them all back after the window is moved away.
TEST_F(MainWindowTest, SavedLayoutIsReadBackWhereItWasLeft)
{
    start();
    form->move(30, 40);
    // Default sets a known layout whose rectangles are captured to compare after As Saved.
    form->Default1Click();
    const GraphScreenRects before = form->childRects();
    // Colour, date and third column widths; the date width 90 is the grid's column 2.
    layout->setBrowserWidths({25, 90, 140});
    layout->setNotesFontSize(14);
    form->Save1Click();
    EXPECT_EQ(config.read(ConfigSettings::FileIndex), 3);
    // The saved file mask reads back as "N/A".
    EXPECT_EQ(config.read(ConfigKeys::FileMask, QString()), QStringLiteral("N/A"));
    EXPECT_EQ(config.read(ConfigSettings::NotesFont), 14);
    EXPECT_EQ(config.read(ConfigSettings::ColorWidth), 25);
    EXPECT_EQ(config.windowRect(LayoutWindow::Main).left, 30);

    form->move(300, 200);
    form->AsSaved1Click();
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(30, 40));
    EXPECT_EQ(form->childRects().browser, before.browser);
    EXPECT_EQ(form->childRects().graph, before.graph);
    EXPECT_EQ(form->childRects().viewer, before.viewer);
    EXPECT_EQ(layout->browserWidths().date, 90);
    EXPECT_EQ(browser->Selfileg()->columnWidth(2), 90);
    EXPECT_EQ(layout->notesFontSize(), 14);
}

// Resizing the browser's frame, the first MDI subwindow, moves the graph and the viewer beside it
// as afterBrowserResize works out from the new rectangles and the outer size.
TEST_F(MainWindowTest, ResizingOneWindowMovesItsSiblings)
{
    start();
    const QSize outer = form->frameGeometry().size();
    QMdiSubWindow* browserFrame = form->clientArea()->subWindowList().at(0);
    browserFrame->resize(500, 260);
    GraphScreenRects expected = GraphScreenLayout::afterBrowserResize(form->childRects(), outer);
    EXPECT_EQ(form->childRects().graph, expected.graph);
    EXPECT_EQ(form->childRects().graph.top(), 256);
    EXPECT_EQ(form->childRects().viewer.left(), 495);
}

// Each Graph switch ticks the same item in the menu bar and in the graph's context menu.
TEST_F(MainWindowTest, GraphSwitchesTickBothMenusAndRefresh)
{
    // The road speed unit is read at start, so it is written before start(); with MPH the x axis
    // title is "Roller MPH".
    config.write(ConfigKeys::RoadSpeed, QStringLiteral("MPH\tmiles per hour"));
    start();
    test::item(*form->menuBar(), "MPH1").trigger();
    EXPECT_EQ(chart->xAxis().title, QStringLiteral("Roller MPH"));
    // Choosing MPH also clears the Torque tick in both menus, and going back to RPM leaves Torque
    // off.
    EXPECT_FALSE(test::item(*form->menuBar(), "Torque1").isChecked());
    EXPECT_FALSE(test::item(*graphWindow->contextMenu(), "Torque1").isChecked());
    EXPECT_TRUE(test::item(*form->menuBar(), "MPH1").isChecked());
    EXPECT_FALSE(test::item(*form->menuBar(), "RPM1").isChecked());
    test::item(*form->menuBar(), "RPM1").trigger();
    EXPECT_FALSE(graph->showTorque());
    EXPECT_TRUE(test::item(*form->menuBar(), "RPM1").isChecked());

    test::item(*form->menuBar(), "Uncorrected1").trigger();
    // Uncorrected marks the y axis title, and Corrected brings back the black margin colour.
    EXPECT_EQ(chart->yAxis().title.endsWith(QStringLiteral("(UnCorrected)")), true);
    EXPECT_FALSE(test::item(*form->menuBar(), "Corrected1").isChecked());
    test::item(*form->menuBar(), "Corrected1").trigger();
    EXPECT_EQ(chart->appearance().marginColor, QStringLiteral("clBlack"));
    EXPECT_TRUE(test::item(*graphWindow->contextMenu(), "Corrected1").isChecked());

    // Grid Lines and HP turn off from the menu bar, with the context menu following.
    test::item(*form->menuBar(), "GridLines1").trigger();
    EXPECT_FALSE(graph->gridLines());
    EXPECT_FALSE(test::item(*graphWindow->contextMenu(), "GridLines1").isChecked());
    test::item(*form->menuBar(), "HP1").trigger();
    EXPECT_FALSE(test::item(*graphWindow->contextMenu(), "HP1").isChecked());
    // Every switch ends with Refresh, which writes the History.
    EXPECT_EQ(config.read(ConfigSettings::FileIndex), 3);
}

// A saved run takes History 1's place, joins the grid as the last row, becomes the viewer's file
// and moves File_Index to 4, and the hidden main window is shown again.
TEST_F(MainWindowTest, SavedRunReplacesHistoryOneAndIsSelected)
{
    start();
    const QString saved = root + QStringLiteral("/Yamaha/R1/Jenkins/04dyno.SWP");
    QStringList lines = readTextLines(root + QLatin1Char('/') + RunFiles[0]).lines;
    // The new run's second line names its own path, as in the fixture's files.
    lines[1] = QStringLiteral("Yamaha\\R1\\Jenkins\\04dyno.SWP");
    writeTextLines(saved, lines);
    form->hide();

    form->showSavedRun(saved);
    EXPECT_TRUE(form->isVisible());
    const QList<QAction*> history = form->historyMenu()->actions();
    EXPECT_EQ(history.at(0)->text(), QStringLiteral("\\Yamaha\\R1\\Jenkins\\04dyno.SWP"));
    // The former first entry is replaced, not moved down.
    EXPECT_EQ(history.at(1)->text(), stored(RunFiles[1]));
    EXPECT_EQ(gridPaths().last(), QStringLiteral("Yamaha/R1/Jenkins/04dyno.SWP"));
    EXPECT_EQ(QDir::fromNativeSeparators(viewer->currentFile()), saved);
    EXPECT_EQ(viewFiles->windowTitle(), QStringLiteral("04dyno.SWP"));
    EXPECT_EQ(viewer->fileIndex(), 4);
    EXPECT_EQ(config.read(ConfigSettings::FileIndex), 4);
}

// The hints window comes up from the hidden item's key and the power units dialog from its menu
// item.
TEST_F(MainWindowTest, LateWindowsFromTheMenuAndTheHiddenHintsKey)
{
    start();
    // The only QShortcut is the Alt+F1 key; emitting activated acts as pressing it.
    emit form->findChildren<QShortcut*>().first()->activated();
    EXPECT_TRUE(app->hintsWindow().isVisible());
    test::item(*form->menuBar(), "PowerUnit1").trigger();
    EXPECT_TRUE(app->powerUnitsDialog().isVisible());
}

// The program writes a sample bug list at start, and the Help item shows it with three rows.
TEST_F(MainWindowTest, BugListFromTheHelpMenuOverTheSampleWrittenAtStart)
{
    start();
    EXPECT_TRUE(QFileInfo::exists(paths.bugList()));
    EXPECT_FALSE(app->bugList().isVisible());
    test::item(*form->menuBar(), "BugList1").trigger();
    EXPECT_TRUE(app->bugList().isVisible());
    EXPECT_EQ(app->bugList().BugListSG()->rowCount(), 3);
}

// Exit shows the exit screen instead of closing; View Graphs goes back to the main window, and
// Close All closes the program once and writes the company name.
TEST_F(MainWindowTest, ExitScreenAboutAndWebAddress)
{
    start();
    int closes = 0;
    QObject::connect(form, &TForm1::closed, [&closes] { ++closes; });
    test::item(*form->menuBar(), "ExitAll1").trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(splash->isVisible());
    splash->viewGraphsButton()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(splash->isVisible());

    form->ExitAll1Click();
    splash->closeAllButton()->click();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(config.read(ConfigSettings::CompanyName), QStringLiteral("Demo Motorcycles"));

    form->About1Click();
    // About shows the exit screen as a modal window with panel2 visible.
    EXPECT_EQ(prompter.modalWindows(), QStringList{QStringLiteral("Tsplashf")});
    EXPECT_FALSE(splash->panel2()->isHidden());

    test::item(*form->menuBar(), "TolvaneWEB1").trigger();
    EXPECT_EQ(prompter.openedAddresses(), QStringList{QString::fromLatin1(TForm1::WebAddress)});

    // Show New Test Hints turns ShowHelp back to "True" after it has been set to "False".
    config.write(ConfigKeys::ShowHelp, QStringLiteral("False"));
    test::item(*form->menuBar(), "EnableHintWindows1").trigger();
    EXPECT_EQ(config.read(ConfigKeys::ShowHelp, QString()), QStringLiteral("True"));
}

} // namespace
} // namespace tolvane
