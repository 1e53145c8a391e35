// The data graph's stacked chart: one y axis per quantity that has curves, at most six, all on
// the same engine-speed range.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/chart/qcp_multi_axis_chart.h"

namespace tolvane {
namespace {

// Builds nine points from 2000 to 6000 rpm in 500 rpm steps, with y = scale × rpm / 1000; scale 10
// gives 20 at 2000 rpm and 60 at 6000 rpm.
DataGraphSubset curve(const char* color, double scale)
{
    DataGraphSubset c;
    c.colour = QString::fromLatin1(color);
    for (double rpm = 2000; rpm <= 6000; rpm += 500)
        c.points.append({rpm, scale * rpm / 1000.0});
    return c;
}

TEST(QcpMultiAxisChart, StacksOneAxisPerQuantityWithCurves)
{
    QcpMultiAxisChart chart;
    // The "Unused" quantity has no curves, so it gets no axis, and the axes after it move up one
    // place: CO% is expected at index 2.
    std::vector<DataGraphAxis> axes{
        {QStringLiteral("BHP"), {curve("clRed", 10), curve("clAqua", 12)}},
        {QStringLiteral("Ft/Lbs"), {curve("clRed", 20), curve("clAqua", 22)}},
        {QStringLiteral("Unused"), {}},
        {QStringLiteral("CO%"), {curve("clRed", 1)}},
    };
    // This one point widens the shared engine-speed range for every axis, so xRange ends at 7000
    // rather than 6000.
    axes[1].subsets[1].points.append({7000, 5}); // the second run reaches further
    chart.setAxes(QStringLiteral("Engine RPM"), axes);

    // There are four quantities but only three axes, because the empty one is skipped.
    ASSERT_EQ(chart.axisCount(), 3);
    EXPECT_EQ(chart.axisTitle(0), "BHP");
    EXPECT_EQ(chart.axisTitle(1), "Ft/Lbs");
    EXPECT_EQ(chart.axisTitle(2), "CO%");
    EXPECT_EQ(chart.curveCount(0), 2);
    EXPECT_EQ(chart.curveCount(2), 1);
    EXPECT_EQ(chart.xRange(), QPointF(2000, 7000));
    // Each axis scales to its own curves.
    EXPECT_LE(chart.yRange(0).x(), 20);
    // BHP's curves run from 20 (scale 10 at 2000 rpm) to 72 (scale 12 at 6000 rpm), so the range
    // must cover 20 to 72. The bound below 100 checks that the axis scales to its own curves and
    // not to Ft/Lbs, whose curves reach 132.
    EXPECT_GE(chart.yRange(0).y(), 72);
    EXPECT_LT(chart.yRange(0).y(), 100);
    // CO% has a single scale 1 curve, so its range must cover 2 to 6 and stay under 10.
    EXPECT_LE(chart.yRange(2).x(), 2);
    EXPECT_GE(chart.yRange(2).y(), 6);
    EXPECT_LT(chart.yRange(2).y(), 10);

    // The image is expected at exactly the requested size.
    const QImage image = chart.capture(900, 700);
    EXPECT_EQ(image.size(), QSize(900, 700));
}

TEST(QcpMultiAxisChart, KeepsAtMostSixAxesAndStartsOverOnEachCall)
{
    QcpMultiAxisChart chart;
    std::vector<DataGraphAxis> axes;
    // There are eight quantities, each with one curve. Only the first six are kept, in order, so
    // index 5 is still Q5.
    for (int i = 0; i < 8; ++i)
        axes.push_back({QStringLiteral("Q%1").arg(i), {curve("clLime", i + 1)}});
    chart.setAxes(QStringLiteral("Engine RPM"), axes);
    EXPECT_EQ(chart.axisCount(), QcpMultiAxisChart::MaxAxes);
    EXPECT_EQ(chart.axisTitle(5), "Q5");

    // A second call replaces the axes; it does not add to them.
    chart.setAxes(QStringLiteral("Engine RPM"), {{QStringLiteral("BHP"), {curve("clRed", 10)}}});
    EXPECT_EQ(chart.axisCount(), 1);
    EXPECT_EQ(chart.curveCount(0), 1);

    // With no axes at all, a capture still yields a non-null image.
    chart.setAxes(QStringLiteral("Engine RPM"), {});
    EXPECT_EQ(chart.axisCount(), 0);
    EXPECT_FALSE(chart.capture(200, 100).isNull());
}

TEST(QcpMultiAxisChart, CrossHairFollowsThePositionOnTheAxisUnderIt)
{
    QcpMultiAxisChart chart;
    chart.setAxes(QStringLiteral("Engine RPM"), {{QStringLiteral("BHP"), {curve("clRed", 10)}},
                                                 {QStringLiteral("Ft/Lbs"), {curve("clRed", 20)}}});
    // The widget is sized, shown and given an event pass so that the plot has real pixel geometry
    // before positionAt maps points.
    QWidget* plot = chart.widget();
    plot->resize(800, 600);
    plot->show();
    QApplication::processEvents();

    // The upper half is the first axis, the lower the second, both on the same engine speeds.
    const std::optional<QcpMultiAxisChart::Position> top = chart.positionAt(QPointF(400, 150));
    const std::optional<QcpMultiAxisChart::Position> bottom = chart.positionAt(QPointF(400, 450));
    // This is an ASSERT so that the dereferences below never run on an empty optional.
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->axis, 0);
    EXPECT_EQ(bottom->axis, 1);
    // Both axes share one engine-speed range, so the same pixel column gives the same x.
    EXPECT_NEAR(top->x, bottom->x, 1e-9);
    EXPECT_GT(top->x, 2000);
    EXPECT_LT(top->x, 6000);
    EXPECT_GT(bottom->y, chart.yRange(1).x());
    EXPECT_LT(bottom->y, chart.yRange(1).y());
    // A point in the margin left of the axes gives no position.
    EXPECT_FALSE(chart.positionAt(QPointF(2, 2))); // the margin left of the axes

    chart.showCrossHair(bottom, QStringLiteral("60.0 Ft/Lbs"));
    EXPECT_EQ(chart.crossHairText(), QStringLiteral("60.0 Ft/Lbs"));
    // Passing nullopt hides the cross-hair and clears its text.
    chart.showCrossHair(std::nullopt, QString());
    EXPECT_EQ(chart.crossHairText(), QString());

    // A new chart drops the old cross-hair with its axes.
    chart.setAxes(QStringLiteral("Engine RPM"), {{QStringLiteral("BHP"), {curve("clRed", 10)}}});
    // setAxes drops the cross-hair along with the old axes.
    EXPECT_EQ(chart.crossHairText(), QString());
    // The middle of the 600-pixel-high widget lands on the single remaining axis, so the position
    // is set and the text shows.
    chart.showCrossHair(chart.positionAt(QPointF(400, 300)), QStringLiteral("x"));
    EXPECT_EQ(chart.crossHairText(), QStringLiteral("x"));
}

} // namespace
} // namespace tolvane
