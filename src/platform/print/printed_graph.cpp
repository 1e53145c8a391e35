/*
 * Builds a QcpChart of its own from a SeriesModel, drawing every series and the axes, and restyles
 * it for paper. It then paints the chart into page rectangles, laid out as a window of fixed
 * logical width would show it.
 */
#include "platform/print/printed_graph.h"

#include <qcustomplot.h>

#include "core/analysis/series_model.h"
#include "platform/chart/qcp_chart.h"
#include "platform/chart/qcp_theme.h"

namespace tolvane {

namespace {

constexpr int PortraitWidth = 600;
constexpr int LandscapeWidth = 800;
// 12 points on a 96 dots per inch screen.
constexpr int LabelPixels = 16;
constexpr int LeftMargin = 60;
constexpr int BottomMargin = 60;
constexpr int LabelOffset = 5;

void applyPrintLook(QCustomPlot& plot)
{
    QcpTheme theme;
    theme.axisColor = Qt::black;
    theme.textColor = Qt::black;
    theme.background = Qt::white;
    theme.font.setPixelSize(LabelPixels);
    for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
        // Each axis's grid visibility is read before the theme and put back after it, so the axis
        // keeps the grid it had.
        const bool grid = axis->grid()->visible();
        applyTheme(axis, theme);
        axis->grid()->setVisible(grid);
        axis->setLabelPadding(LabelOffset);
        axis->setTickLabelPadding(LabelOffset);
    }
    plot.setBackground(QBrush(Qt::white));
    plot.axisRect()->setBackground(QBrush(Qt::white));
    QMargins margins = plot.axisRect()->minimumMargins();
    margins.setLeft(LeftMargin);
    margins.setBottom(BottomMargin);
    plot.axisRect()->setMinimumMargins(margins);
}

} // namespace

PrintedGraph::PrintedGraph(const SeriesModel& model, bool landscape)
    : m_chart(std::make_unique<QcpChart>()), m_logicalWidth(landscape ? LandscapeWidth : PortraitWidth)
{
    // Every series key of the model and the axes are marked as changed, so the chart draws
    // everything in one pass.
    ChartChanges everything;
    for (const auto& entry : model.allSeries())
        everything.seriesKeys.push_back(entry.first);
    everything.axes = true;
    m_chart->draw(model, everything);
    applyPrintLook(*m_chart->plot());
}

PrintedGraph::~PrintedGraph() = default;

void PrintedGraph::paint(QCPPainter& painter, const QRect& target) const
{
    if (target.width() <= 0 || target.height() <= 0)
        return;
    // Keeps the target's shape at the logical width: a 1200 by 900 target on a portrait page gives
    // 600 by 450, and qMax keeps the height at least 1.
    const int height = qMax(1, qRound(double(m_logicalWidth) * target.height() / target.width()));
    m_chart->paint(painter, QRectF(target), QSize(m_logicalWidth, height));
}

} // namespace tolvane
