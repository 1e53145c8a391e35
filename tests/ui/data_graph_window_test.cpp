// The data graph window driven through its two entry points with a scripted operator: the notes
// grid's texts, colours and layout, the stacked chart and its cross-hair, a selection too small to
// compare and a file that cannot be read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

#include "core/common/scripted_prompter.h"
#include "core/library/selection.h"
#include "platform/chart/qcp_multi_axis_chart.h"
#include "support/fixtures.h"
#include "ui/analysis/data_graph_window.h"

namespace tolvane {
namespace {

const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Black(0, 0, 0);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Aqua(0x00, 0xFF, 0xFF);

class DataGraphWindowTest : public ::testing::Test {
protected:
    DataGraphWindowTest() : window(selection, prompter, TextLocale::standard()) {}

    void addRun(const QString& fixture, const QString& colour = {})
    {
        selection.addRun(test::fixturePath(fixture), test::fixturePath(QString()), QString(),
                         Selection::MarkerSpelling::Capital);
        if (!colour.isEmpty())
            selection.setColor(selection.runCount(), colour);
    }
    void addSweeps(int count)
    {
        for (int i = 0; i < count; ++i)
            addRun(QStringLiteral("render/sweep_%1.SWP").arg(QChar(u'a' + i % 3)));
    }

    QTableWidgetItem& cell(int row, int column)
    {
        QTableWidgetItem* item = window.notesGrid()->item(row, column);
        if (item == nullptr)
            throw std::runtime_error("no notes cell");
        return *item;
    }

    Selection selection;
    ScriptedPrompter prompter;
    TGraph2 window;
};

TEST_F(DataGraphWindowTest, CompareNotesShowsTheGridWithTheDifferencesMarked)
{
    // "ClBlack" is how a colour typed into the grid reads; black would vanish on the black grid.
    addRun(QStringLiteral("tools/notes_a.STP"), QStringLiteral("ClBlack"));
    addRun(QStringLiteral("tools/notes_b.STP"), QStringLiteral("clAqua"));
    window.VNotesClick();

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.showsNotes());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Graph2"));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_EQ(window.notesGrid()->columnCount(), 3);
    ASSERT_EQ(window.notesGrid()->rowCount(), window.comparison().rowCount());

    EXPECT_EQ(cell(1, 0).text(), QStringLiteral("Type/Time"));
    EXPECT_EQ(cell(1, 1).text(), QStringLiteral("-USB- Auto Step   1/2/2026 8:30:15 AM"));
    EXPECT_EQ(cell(7, 0).text(), QStringLiteral("Inertia:"));
    const struct {
        int row;
        int column;
        QColor text;
        QColor background;
    } looks[] = {
        {7, 1, White, Yellow}, // 3.5000 beside 3.2000
        {7, 2, Aqua, Black},   // the last run has no next run to differ from
        {5, 1, White, Black},  // same Min Rpm
        {2, 1, White, Yellow}, // correction 1.0500 beside 1.0200
        {1, 1, White, Black},  // the type and time row is never marked
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(testing::Message() << "row " << look.row << " column " << look.column);
        EXPECT_EQ(cell(look.row, look.column).foreground().color(), look.text);
        EXPECT_EQ(cell(look.row, look.column).background().color(), look.background);
    }
    EXPECT_EQ(cell(0, 1).foreground().color(), Black);
    EXPECT_EQ(cell(7, 0).foreground().color(), Black);
}

TEST_F(DataGraphWindowTest, TheGridIsLaidOutAgainOnEveryResize)
{
    addRun(QStringLiteral("tools/notes_a.STP"));
    addRun(QStringLiteral("tools/notes_b.STP"));
    window.VNotesClick();
    window.showNormal();
    QTableWidget* grid = window.notesGrid();
    for (const int width : {1000, 300}) {
        window.resize(width, 500);
        QApplication::processEvents();
        ASSERT_EQ(grid->width(), width);
        const int columnWidth = (width - 100) / 2;
        EXPECT_EQ(grid->columnWidth(0), 77);
        EXPECT_EQ(grid->columnWidth(1), columnWidth);
        EXPECT_EQ(grid->columnWidth(2), columnWidth);
        // The names are cut from the left to what fits, seven pixels a character.
        const QString name = selection.row(2).displayName;
        EXPECT_EQ(cell(0, 2).text(), name.right(columnWidth / 7)) << width;
        EXPECT_EQ(cell(0, 2).toolTip(), name);
    }
    EXPECT_LT(cell(0, 2).text().size(), selection.row(2).displayName.size());
}

TEST_F(DataGraphWindowTest, GraphAllStacksTheQuantitiesOfEveryRunWithACrossHair)
{
    addSweeps(2);
    window.Graph1Click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.showsNotes());
    QcpMultiAxisChart& chart = window.chart();
    // Power, torque and the four quantities after them, one curve per run on each.
    ASSERT_EQ(chart.axisCount(), 6);
    const QStringList titles{"BHP", "Ft/Lbs", "Acc ", "D_Tq ", "S_Tq ", "AngO "};
    for (int axis = 0; axis < 6; ++axis) {
        EXPECT_EQ(chart.axisTitle(axis), titles[axis]);
        EXPECT_EQ(chart.curveCount(axis), 2);
    }
    EXPECT_EQ(window.readout(1, 4500, 61.26), QStringLiteral("61.3 Ft/Lbs   @   4500.0 Engine RPM"));

    // The mouse over the chart: the cross-hair reads out the axis and the values under it.
    window.resize(1000, 800);
    QApplication::processEvents();
    QWidget* plot = chart.widget();
    const QPointF at(plot->width() / 2.0, plot->height() / 12.0);
    const std::optional<QcpMultiAxisChart::Position> position = chart.positionAt(at);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->axis, 0);
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    EXPECT_EQ(chart.crossHairText(), window.readout(0, position->x, position->y));
}

TEST_F(DataGraphWindowTest, TwentyRunsAllTakeTheirColumnAndCurves)
{
    addSweeps(Selection::MaxRuns);
    window.Graph1Click();
    EXPECT_EQ(window.notesGrid()->columnCount(), Selection::MaxRuns + 1);
    EXPECT_EQ(window.chart().curveCount(0), Selection::MaxRuns);
    EXPECT_EQ(window.chart().curveCount(5), Selection::MaxRuns);
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(DataGraphWindowTest, FewerThanTwoRunsKeepWhatWasShown)
{
    addRun(QStringLiteral("tools/notes_a.STP"));
    addRun(QStringLiteral("tools/notes_b.STP"));
    window.VNotesClick();
    const QString secondRun = cell(0, 2).toolTip();

    selection.removeRun(2);
    window.Graph1Click();
    EXPECT_EQ(window.notesGrid()->columnCount(), 3);
    EXPECT_EQ(cell(0, 2).toolTip(), secondRun);
    EXPECT_EQ(window.chart().curveCount(0), 2);

    // A second run without a colour is no run to compare with: three runs, still two shown.
    addRun(QStringLiteral("tools/notes_b.STP"));
    selection.setColor(2, QString());
    addRun(QStringLiteral("tools/notes_a.STP"));
    window.VNotesClick();
    EXPECT_EQ(window.notesGrid()->columnCount(), 3);
}

TEST_F(DataGraphWindowTest, AFileThatCannotBeReadIsReportedAndEndsTheReading)
{
    addRun(QStringLiteral("tools/notes_a.STP"));
    addRun(QStringLiteral("tools/gone.STP"));
    addRun(QStringLiteral("tools/notes_b.STP"));
    window.VNotesClick();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked().front().icon, PromptIcon::Error);
    EXPECT_TRUE(prompter.asked().front().text.contains(QLatin1String("gone.STP")));
    // The run before it is shown; the one after it is not read.
    EXPECT_EQ(window.notesGrid()->columnCount(), 2);
    EXPECT_EQ(cell(0, 1).toolTip(), selection.row(1).displayName);
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace tolvane
