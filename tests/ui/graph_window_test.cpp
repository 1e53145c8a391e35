// The graph window driven through its context menu with a scripted operator: menu captions and
// checks, the line display radio group, axis titles, the mouse read-out, colours and the JPEG
// export.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "core/analysis/graph_settings.h"
#include "core/analysis/run_plotter.h"
#include "core/analysis/series_model.h"
#include "core/analysis/viewer_state.h"
#include "core/common/scripted_prompter.h"
#include "core/library/selection.h"
#include "core/setup/unit_settings.h"
#include "platform/chart/qcp_chart.h"
#include "support/fixtures.h"
#include "support/ui_items.h"
#include "ui/analysis/graph_window.h"

namespace tolvane {
namespace {

// Unit names are set before the window is built. The RPM and MPH captions and the "BHP, Ft/Lbs,
// ..." axis title checked below use these names.
class GraphWindowTest : public ::testing::Test {
protected:
    GraphWindowTest()
    {
        units.setEngineSpeedUnit(QStringLiteral("RPM"));
        units.setRoadSpeedUnit(QStringLiteral("MPH"));
        units.setPowerUnitLabel(QStringLiteral("BHP"));
        units.setForceUnit(QStringLiteral("Ft/Lbs"));
        // The window keeps references to the members declared above it, and they are destroyed
        // after it because members are destroyed in reverse order.
        window = std::make_unique<TGraph>(model, settings, selection, viewer, units, prompter,
                                          TextLocale::standard());
        // ThreeRunsPicture expects a grabbed picture of exactly this size.
        window->resize(800, 500);
    }

    // Menu items are listed in order, with each separator written as "-".
    QStringList captions(const QMenu* menu) const
    {
        QStringList result;
        for (const QAction* item : menu->actions())
            result << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return result;
    }

    // Adds the first count sweep fixtures, so count must be 3 or less for files.at(i). A second
    // call adds sweep_a again instead of moving on to the next file.
    void addRuns(int count)
    {
        const QStringList files{QStringLiteral("render/sweep_a.SWP"), QStringLiteral("render/sweep_b.SWP"),
                                QStringLiteral("render/sweep_c.SWP")};
        for (int i = 0; i < count; ++i)
            selection.addRun(test::fixturePath(files.at(i)), test::fixturePath(QString()), QString(),
                             Selection::MarkerSpelling::Capital);
    }

    UnitSettings units;
    GraphSettings settings;
    Selection selection;
    ViewerState viewer;
    SeriesModel model;
    ScriptedPrompter prompter;
    std::unique_ptr<TGraph> window;
};

TEST_F(GraphWindowTest, ContextMenuCaptionsAndStartChecks)
{
    EXPECT_EQ(captions(window->contextMenu()), (QStringList{"Refresh",
                                                            "Graph All",
                                                            "-",
                                                            "RPM",
                                                            "MPH",
                                                            "-",
                                                            "HP",
                                                            "Torque",
                                                            "CO% / Acc",
                                                            "-",
                                                            "Corrected",
                                                            "Uncorrected",
                                                            "-",
                                                            "Grid &Lines",
                                                            "&Colors...",
                                                            "Average test phases",
                                                            "Line display mode",
                                                            "-",
                                                            "Save as jpg...",
                                                            "Export CSV...",
                                                            "Print Graph...",
                                                            "-",
                                                            "Goto Test"}));
    // The submenu is found by object name; its title and items are checked next.
    QMenu* modes = &test::item<QMenu>(*window->contextMenu(), "Linedisplaymode1");
    EXPECT_EQ(modes->title(), QStringLiteral("Line display mode"));
    EXPECT_EQ(captions(modes), (QStringList{"Show highest (normal)", "Show all (diagnose)", "3.0", "2.0",
                                            "1.0", "0.5", "0.1"}));
    for (const char* checked : {"RPM1", "HP1", "Torque1", "CO1", "Corrected1"})
        EXPECT_TRUE(test::item(*window->contextMenu(), checked).isChecked()) << checked;
    for (const char* unchecked : {"MPH1", "Uncorrected1"})
        EXPECT_FALSE(test::item(*window->contextMenu(), unchecked).isChecked()) << unchecked;
    for (QAction* item : modes->actions())
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
    // At start no line display mode item is checked, yet the tolerance is 0.001.
    EXPECT_DOUBLE_EQ(settings.pointTolerance(), 0.001);
}

TEST_F(GraphWindowTest, StartLook)
{
    const ChartAppearance& look = model.appearance();
    EXPECT_EQ(look.backgroundColor, QStringLiteral("clBlack"));
    EXPECT_EQ(look.marginColor, QStringLiteral("clBlack"));
    EXPECT_EQ(look.axisColor, QStringLiteral("clSilver"));
    EXPECT_EQ(look.textColor, QStringLiteral("clAqua"));
    EXPECT_FALSE(look.axesCrossAtZero);
    EXPECT_EQ(window->chart().widget()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(GraphWindowTest, LineDisplayModeIsOneRadioGroupSettingTheTolerance)
{
    const struct {
        const char* name;
        const char* caption;
        double tolerance;
    } cases[] = {{"Showhighestnormal1", "Show highest (normal)", 1.0},
                 {"Showalldiagnose1", "Show all (diagnose)", 0.001},
                 {"N301", "3.0", 3.0},
                 {"N201", "2.0", 2.0},
                 {"N101", "1.0", 1.0},
                 {"N051", "0.5", 0.1},
                 {"N011", "0.1", 0.001}};
    int refreshes = 0;
    QObject::connect(window.get(), &TGraph::refreshRequested, [&] { ++refreshes; });
    for (const auto& c : cases) {
        QAction* item = &test::item(*window->contextMenu(), c.name);
        EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
        item->trigger();
        EXPECT_DOUBLE_EQ(settings.pointTolerance(), c.tolerance) << c.caption;
        // The seven items form one exclusive group, so after each trigger only the triggered item
        // is checked.
        for (QAction* other : item->actionGroup()->actions())
            EXPECT_EQ(other->isChecked(), other == item) << c.caption << " / " << other->text().toStdString();
    }
    // Each trigger emits refreshRequested once, which gives seven refreshes for seven items.
    EXPECT_EQ(refreshes, 7);
    EXPECT_TRUE(settings.lineDisplayMode() == GraphSettings::LineDisplayMode::Tolerance01);
}

TEST_F(GraphWindowTest, ToleranceReachesTheRunCurves)
{
    addRuns(1);
    RunPlotter plotter(model, selection, settings, viewer, prompter, QLatin1Char('.'));
    // The plotter is connected to refreshRequested, so each tolerance change replots and reaches
    // the run's series.
    QObject::connect(window.get(), &TGraph::refreshRequested, [&] { plotter.PlotAll(); });
    test::item(*window->contextMenu(), "N051").trigger();
    ASSERT_NE(model.series(SeriesKey::Power + 1), nullptr);
    EXPECT_DOUBLE_EQ(model.series(SeriesKey::Power + 1)->numericalTolerance, 0.1);
    test::item(*window->contextMenu(), "N301").trigger();
    EXPECT_DOUBLE_EQ(model.series(SeriesKey::Power + 1)->numericalTolerance, 3.0);
}

TEST_F(GraphWindowTest, CorrectedRewritesTheTitlesUncorrectedKeepsItsOwn)
{
    test::item(*window->contextMenu(), "Uncorrected1").trigger();
    EXPECT_FALSE(settings.corrected());
    EXPECT_TRUE(test::item(*window->contextMenu(), "Uncorrected1").isChecked());
    EXPECT_FALSE(test::item(*window->contextMenu(), "Corrected1").isChecked());
    // Uncorrected replaces the y title with "(UnCorrected)" and turns the margin silver and the
    // text black. Corrected rebuilds the title and restores both colours.
    EXPECT_EQ(model.yAxis().title, QStringLiteral("(UnCorrected)"));
    EXPECT_EQ(model.appearance().marginColor, QStringLiteral("clSilver"));
    EXPECT_EQ(model.appearance().textColor, QStringLiteral("clBlack"));

    test::item(*window->contextMenu(), "Corrected1").trigger();
    EXPECT_EQ(model.yAxis().title, QStringLiteral("BHP, Ft/Lbs, CO%/Acc"));
    EXPECT_EQ(model.appearance().marginColor, QStringLiteral("clBlack"));
    EXPECT_EQ(model.appearance().textColor, QStringLiteral("clAqua"));

    // Grid lines start on, so this trigger turns them off in both the settings and the chart
    // appearance.
    test::item(*window->contextMenu(), "GridLines1").trigger();
    EXPECT_FALSE(settings.gridLines());
    EXPECT_FALSE(test::item(*window->contextMenu(), "GridLines1").isChecked());
    EXPECT_FALSE(model.appearance().gridLines);
}

TEST_F(GraphWindowTest, AxisTitlesFollowTheSwitches)
{
    EXPECT_EQ(model.xAxis().title, QStringLiteral("RPM"));
    EXPECT_EQ(model.yAxis().title, QStringLiteral("BHP, Ft/Lbs, CO%/Acc"));

    test::item(*window->contextMenu(), "Torque1").trigger();
    EXPECT_FALSE(settings.showTorque());
    // The y title lists only the quantities that are switched on. With HP, Torque and CO all off
    // it is empty.
    EXPECT_EQ(model.yAxis().title, QStringLiteral("BHP, CO%/Acc"));

    test::item(*window->contextMenu(), "HP1").trigger();
    test::item(*window->contextMenu(), "CO1").trigger();
    EXPECT_EQ(model.yAxis().title, QString());
    EXPECT_FALSE(test::item(*window->contextMenu(), "HP1").isChecked());

    // RPM and MPH toggle between the two; MPH writes the titles.
    test::item(*window->contextMenu(), "MPH1").trigger();
    EXPECT_EQ(settings.xAxisColumn(), GraphSettings::RoadSpeedAxis);
    EXPECT_TRUE(test::item(*window->contextMenu(), "MPH1").isChecked());
    EXPECT_FALSE(test::item(*window->contextMenu(), "RPM1").isChecked());
    EXPECT_EQ(model.xAxis().title, QStringLiteral("MPH"));
    // MPH1 and RPM1 each flip the axis rather than select it. Triggering MPH again returns to
    // engine speed, and triggering RPM while it is checked goes to road speed.
    test::item(*window->contextMenu(), "MPH1").trigger();
    EXPECT_EQ(settings.xAxisColumn(), GraphSettings::EngineSpeedAxis);
    EXPECT_TRUE(test::item(*window->contextMenu(), "RPM1").isChecked());
    EXPECT_EQ(model.xAxis().title, QStringLiteral("RPM"));
    test::item(*window->contextMenu(), "RPM1").trigger();
    EXPECT_EQ(settings.xAxisColumn(), GraphSettings::RoadSpeedAxis);
}

TEST_F(GraphWindowTest, MouseReadoutAndCatchUpReplotOnce)
{
    addRuns(2);
    RunPlotter plotter(model, selection, settings, viewer, prompter, QLatin1Char('.'));
    QObject::connect(window.get(), &TGraph::refreshRequested, [&] { plotter.PlotAll(); });
    int refreshes = 0;
    QObject::connect(window.get(), &TGraph::refreshRequested, [&] { ++refreshes; });

    // The y value is shown with one decimal before the y title and the x value after "@": 123.45
    // becomes "123.5" and 4512.34 becomes "4512.3".
    window->showMouseReadout(QPointF(4512.34, 123.45));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("     123.5 BHP, Ft/Lbs, CO%/Acc   @   4512.3 RPM"));
    // Nothing has been plotted yet, so this readout requests one refresh. The next one finds the
    // graph up to date.
    EXPECT_EQ(refreshes, 1); // nothing plotted yet: the graph catches up
    window->showMouseReadout(QPointF(1, 2));
    EXPECT_EQ(refreshes, 1);

    // Removing a run makes the graph out of date again. Only the first readout after that
    // refreshes, which gives two in all.
    selection.removeRun(2);
    window->showMouseReadout(QPointF(1, 2));
    window->showMouseReadout(QPointF(1, 2));
    EXPECT_EQ(refreshes, 2);
}

TEST_F(GraphWindowTest, ColorsStoreTheToolkitNameAndPaintTheChart)
{
    prompter.queueColor(QStringLiteral("clNavy"));
    test::item(*window->contextMenu(), "Colors1").trigger();
    // The prompt is offered the current background name, and the chosen name is stored as given.
    // It also paints the margin.
    EXPECT_EQ(prompter.colorRequests(), QStringList{"clBlack"});
    EXPECT_EQ(settings.backgroundColor(), QStringLiteral("clNavy"));
    EXPECT_EQ(model.appearance().backgroundColor, QStringLiteral("clNavy"));
    EXPECT_EQ(model.appearance().marginColor, QStringLiteral("clNavy"));

    prompter.queueColor(QStringLiteral("$00030201"));
    window->chooseColors();
    EXPECT_EQ(settings.backgroundColor(), QStringLiteral("$00030201"));

    // A cancelled choice keeps the colour stored before.
    prompter.queueColor(std::nullopt);
    window->chooseColors();
    EXPECT_EQ(settings.backgroundColor(), QStringLiteral("$00030201"));
}

bool isJfif(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A JFIF file starts with the JPEG start-of-image and APP0 markers. Bytes 4 and 5 hold the
    // segment length, and the identifier "JFIF\0" follows at offset 6.
    const QByteArray head = file.read(11);
    return head.startsWith(QByteArray("\xFF\xD8\xFF\xE0", 4)) && head.mid(6, 5) == QByteArray("JFIF\0", 5);
}

TEST_F(GraphWindowTest, SaveAsJpgAppendsTheExtensionOnlyWhenMissing)
{
    QTemporaryDir dir;
    prompter.queueFile(dir.filePath(QStringLiteral("graph1")));
    prompter.queueFile(dir.filePath(QStringLiteral("graph2.bmp")));
    prompter.queueFile(std::nullopt);
    // Three queued answers serve three saves. The menu item uses "graph1", which gets ".jpg"
    // added; "graph2.bmp" is kept as typed; the third save is cancelled and writes nothing.
    test::item(*window->contextMenu(), "Saveasjpg1").trigger();
    window->saveAsJpg();
    window->saveAsJpg();
    EXPECT_TRUE(isJfif(dir.filePath(QStringLiteral("graph1.jpg"))));
    EXPECT_TRUE(isJfif(dir.filePath(QStringLiteral("graph2.bmp"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("graph2.bmp.jpg"))));
    // Exactly two files exist, so the cancelled save wrote nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    ASSERT_EQ(prompter.fileRequests().size(), 3u);
    EXPECT_TRUE(prompter.fileRequests().front().kind == FileDialogRequest::Kind::Save);
    EXPECT_TRUE(prompter.asked().empty());
}

// "Export CSV..." writes the compared runs with the graph's switches: uncorrected, the applied
// factor is divided out of power and torque.
TEST_F(GraphWindowTest, ExportCsvWritesTheRunsAsTheGraphPlotsThem)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("runs.csv"));
    addRuns(2);
    // Uncorrected is chosen before the export, so the exported power and torque follow that
    // switch.
    test::item(*window->contextMenu(), "Uncorrected1").trigger();
    prompter.queueFile(out);
    test::item(*window->contextMenu(), "ExportCSV1").trigger();
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = file.readAll().split('\n');
    ASSERT_GT(records.size(), 3);
    EXPECT_TRUE(
        records[0].startsWith("Run,Engine speed [RPM],Road speed [MPH],Power [BHP],Torque [Ft/Lbs],"));
    EXPECT_TRUE(records[1].startsWith("render   sweep_a.SWP,1999.00,20.00,39.84,104.59,0.9765625,"))
        << records[1].data();
    // The split leaves the text after the last newline as its final element, so size() - 2 is the
    // last record, which belongs to the second run.
    EXPECT_TRUE(records[records.size() - 2].startsWith("render   sweep_b.SWP,"));
    EXPECT_TRUE(prompter.asked().empty());
}

// The dialog only asked about the name typed: a file that the added extension names is not
// replaced without asking, and "No" leaves it as it was.
TEST_F(GraphWindowTest, SaveAsJpgAsksBeforeReplacingTheFileTheExtensionNames)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("graph1.jpg"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("customer picture"), 16);
    }
    prompter.queueFile(dir.filePath(QStringLiteral("graph1")));
    // "No" keeps the existing file's bytes, so it is not JPEG. Then "Yes" replaces it, and that is
    // the second question asked.
    prompter.queueAnswer(PromptAnswer::No);
    window->saveAsJpg();
    ASSERT_EQ(prompter.asked().size(), 1u);
    // The question names the path with native separators.
    EXPECT_EQ(prompter.asked()[0].text, QDir::toNativeSeparators(existing) +
                                            QStringLiteral(" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNo);
    EXPECT_FALSE(isJfif(existing));

    prompter.queueFile(dir.filePath(QStringLiteral("graph1")));
    prompter.queueAnswer(PromptAnswer::Yes);
    window->saveAsJpg();
    EXPECT_TRUE(isJfif(existing));
    EXPECT_EQ(prompter.asked().size(), 2u);
}

TEST_F(GraphWindowTest, SaveAsJpgReportsAWriteFailure)
{
    QTemporaryDir dir;
    // The "missing" directory does not exist, so writing fails and an error prompt is shown.
    prompter.queueFile(dir.filePath(QStringLiteral("missing/graph1")));
    window->saveAsJpg();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_TRUE(prompter.asked().front().icon == PromptIcon::Error);
    EXPECT_FALSE(prompter.asked().front().text.isEmpty());
}

TEST_F(GraphWindowTest, PrintAndGraphAllRequests)
{
    int graphAll = 0;
    QObject::connect(window.get(), &TGraph::graphAllRequested, [&] { ++graphAll; });
    int refreshes = 0;
    QObject::connect(window.get(), &TGraph::refreshRequested, [&] { ++refreshes; });
    addRuns(1);
    window->GraphAll1Click();
    // With one run GraphAll1 emits nothing. The next addRuns(2) adds sweep_a and sweep_b again,
    // which gives three runs.
    EXPECT_EQ(graphAll, 0); // one run compares with nothing
    addRuns(2);
    window->GraphAll1Click();
    EXPECT_EQ(graphAll, 1);

    // While a print starts, mouse movement does not re-plot.
    int prints = 0;
    // The handler moves the mouse while the print is starting. Outside a print, a readout with
    // nothing plotted would request a refresh, so refreshes staying 0 shows that the refresh is
    // held back.
    QObject::connect(window.get(), &TGraph::printRequested, [&] {
        ++prints;
        window->showMouseReadout(QPointF(1, 1));
    });
    window->PrintGraph1Click();
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(refreshes, 0);
    // Printing is not part of the program yet: its item stays disabled.
    EXPECT_TRUE(test::item(*window->contextMenu(), "GraphAll1").isEnabled());
    EXPECT_FALSE(test::item(*window->contextMenu(), "PrintGraph1").isEnabled());
}

TEST_F(GraphWindowTest, ThreeRunsPicture)
{
    addRuns(3);
    // Rescale is set to pending before plotting, so the axes fit the three runs.
    viewer.setRescalePending(true);
    RunPlotter plotter(model, selection, settings, viewer, prompter, QLatin1Char('.'));
    ASSERT_EQ(plotter.PlotAll().outcome, PlotAllResult::Outcome::Plotted);
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(800, 500));
    // The first run's red curves (antialiased, so reddish) are drawn on the black background.
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Counts strongly red pixels with little green and blue, so antialiased edges of the
            // red curves count too.
            red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    }
    EXPECT_GT(red, 300);
    EXPECT_EQ(picture.pixelColor(400, 5), QColor(Qt::black));
    // When TOLVANE_GRAPH_PNG names a path, the picture is also saved there so it can be looked at.
    if (const QByteArray out = qgetenv("TOLVANE_GRAPH_PNG"); !out.isEmpty())
        picture.save(QString::fromLocal8Bit(out));
}

} // namespace
} // namespace tolvane
