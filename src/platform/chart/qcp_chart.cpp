/*
 * Draws a SeriesModel with QCustomPlot. On each draw(), every changed series becomes a graph on a
 * series layer above the main one, and each key can also have a least-squares line. When the axes
 * changed, draw() reapplies axis titles, fixed ranges and colours. It then fits the automatic axes
 * to the enabled points and replots once. graphFor finds or creates graphs by key and keeps their
 * drawing order sorted by key. A graph whose key is in m_secondAxisKeys takes the right-hand y
 * axis when it is created, so that set must be in place first. capture, writePdf and paint draw
 * the same plot off screen, and paint scales a layout of logical pixels into any target rectangle.
 */
#include "platform/chart/qcp_chart.h"

#include <QIODevice>
#include <QPdfWriter>

#include <qcustomplot.h>

#include "core/analysis/series_model.h"
#include "platform/chart/qcp_theme.h"
#include "platform/chart/toolkit_colors.h"

namespace tolvane {

namespace {

// Every series and regression graph is moved to this layer. The constructor creates it just above
// main, so the zero lines, which stay on main, draw under every curve.
const QString SeriesLayer = QStringLiteral("series");

// A colour text that does not convert draws white, which shows on the dark chart.
QColor colorOf(const QString& name)
{
    return colorFromName(name).value_or(QColor(Qt::white));
}

// None, and any value the switch does not list, gives NoPen, which hides the line.
Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Solid:
        return Qt::SolidLine;
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    case LineStyle::None:
        break;
    }
    return Qt::NoPen;
}

// Cross, and any shape the switch does not list, falls through to ssCross.
QCPScatterStyle::ScatterShape scatterShape(MarkerShape shape)
{
    switch (shape) {
    case MarkerShape::Square:
        return QCPScatterStyle::ssSquare;
    case MarkerShape::Circle:
        return QCPScatterStyle::ssCircle;
    case MarkerShape::Diamond:
        return QCPScatterStyle::ssDiamond;
    case MarkerShape::Cross:
        break;
    }
    return QCPScatterStyle::ssCross;
}

// Grows range to include value. The first call (found false) replaces whatever range held with the
// single value: values 3, 1, 5 give [3,3], then [1,3], then [1,5].
void widen(QCPRange& range, bool& found, double value)
{
    range = found ? QCPRange(qMin(range.lower, value), qMax(range.upper, value)) : QCPRange(value, value);
    found = true;
}

} // namespace

// The plot is a child of parent but is held through a QPointer, so the chart can tell when the
// parent has already deleted it.
QcpChart::QcpChart(QWidget* parent) : m_plot(new QCustomPlot(parent))
{
    m_plot->setCursor(Qt::CrossCursor);
    m_plot->setNoAntialiasingOnDrag(true);
    // Graphs stay out of the legend until setLegend names them, so the legend shows only labelled
    // entries.
    m_plot->setAutoAddPlottableToLegend(false);
    m_plot->addLayer(SeriesLayer, m_plot->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    // Room for the tick labels and titles at least as the graph window has always had; the
    // margins grow when longer labels need it rather than clipping them.
    m_plot->axisRect()->setMinimumMargins(QMargins(45, 10, 15, 38));
    m_plot->yAxis->setLabelPadding(10);
    // The second y axis exists for graphs that want one; the run chart keeps it hidden.
    m_plot->yAxis2->setVisible(false);
    // Two endless lines through the origin, one along y = 0 and one along x = 0. applyAppearance
    // gives them the axis colour and shows them only when the appearance asks the axes to cross at
    // zero.
    m_zeroX = new QCPItemStraightLine(m_plot);
    m_zeroY = new QCPItemStraightLine(m_plot);
    m_zeroX->point1->setCoords(0, 0);
    m_zeroX->point2->setCoords(1, 0);
    m_zeroY->point1->setCoords(0, 0);
    m_zeroY->point2->setCoords(0, 1);
    // The default look is applied before any model arrives, so an empty chart is already coloured.
    applyAppearance(ChartAppearance());
    // Each mouse move reports the value under the pointer on the main x and y axes.
    connect(m_plot, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* event) { emit mouseMoved(valueAt(event->pos())); });
}

QcpChart::~QcpChart()
{
    // data() is null once the widget is gone, and deleting null does nothing.
    delete m_plot.data(); // a parent that went first has already deleted it
}

QWidget* QcpChart::widget() const
{
    return m_plot.data();
}

QCustomPlot* QcpChart::plot() const
{
    return m_plot.data();
}

// Lookup only: it never creates a graph.
QCPGraph* QcpChart::graph(int key) const
{
    const auto it = m_graphs.find(key);
    return it == m_graphs.end() ? nullptr : it->second;
}

// Returns the graph for key, creating it on first use.
QCPGraph* QcpChart::graphFor(int key)
{
    if (QCPGraph* existing = graph(key))
        return existing;
    // The value axis is chosen only at creation. Changing m_secondAxisKeys later does not move
    // graphs that already exist.
    QCPAxis* valueAxis = m_secondAxisKeys.count(key) ? m_plot->yAxis2 : m_plot->yAxis;
    QCPGraph* created = m_plot->addGraph(m_plot->xAxis, valueAxis);
    created->setLayer(SeriesLayer);
    m_graphs[key] = created;
    // Keep the drawing order by key: graphs of higher keys move back on top of the new one.
    for (auto it = m_graphs.upper_bound(key); it != m_graphs.end(); ++it) {
        // Moving a graph off the series layer and back puts it on top of that layer. Doing this in
        // ascending key order restores the order: with keys 1, 3, 5 drawn and 2 added as 1, 3, 5,
        // 2, moving 3 and then 5 gives 1, 2, 3, 5.
        it->second->setLayer(QStringLiteral("main"));
        it->second->setLayer(SeriesLayer);
    }
    return created;
}

// Only the keys listed in changes are restyled. A listed key the model no longer holds is skipped,
// and its graph is left as it was. Automatic axes are refitted on every draw, so they follow the
// data of all enabled series.
void QcpChart::draw(const SeriesModel& model, const ChartChanges& changes)
{
    for (int key : changes.seriesKeys) {
        if (const Series* series = model.series(key))
            applySeries(key, *series);
    }
    if (changes.axes)
        applyAxes(model);
    fitAutomaticAxes(model);
    // In queued mode the paint waits for the event loop, so several draws merge into one paint.
    // Otherwise the refresh hint repaints at once.
    m_plot->replot(m_queuedReplot ? QCustomPlot::rpQueuedReplot : QCustomPlot::rpRefreshHint);
}

// The right y axis and its tick labels show only while at least one key is assigned to it.
void QcpChart::setSecondAxisKeys(std::set<int> keys)
{
    m_secondAxisKeys = std::move(keys);
    m_plot->yAxis2->setVisible(!m_secondAxisKeys.empty());
    m_plot->yAxis2->setTickLabels(!m_secondAxisKeys.empty());
}

void QcpChart::applySeries(int key, const Series& series)
{
    QCPGraph* g = graphFor(key);
    // The model keeps its points in x order: they go into the graph's container as they are,
    // without the sort setData would otherwise check for.
    QVector<QCPGraphData> points;
    points.reserve(qsizetype(series.points.size()));
    for (const SeriesPoint& p : series.points)
        points.append(QCPGraphData(p.x, p.y));
    g->data()->set(points, true);
    // A disabled series keeps its data but is hidden. applyRegression then hides its fitted line
    // as well.
    g->setVisible(series.enabled);
    // Every marker stands for a measured point, so a curve with markers is drawn point by point;
    // a bare line of many thousand points looks the same thinned to what each pixel column shows.
    g->setAdaptiveSampling(!series.drawMarkers);
    // A line is drawn only when it is asked for and its style is not None. Otherwise both the line
    // style and the pen are switched off, leaving markers only.
    const bool line = series.drawLine && series.lineStyle != LineStyle::None;
    g->setLineStyle(line ? QCPGraph::lsLine : QCPGraph::lsNone);
    g->setPen(QPen(colorOf(series.lineColor), 1, line ? penStyle(series.lineStyle) : Qt::NoPen));
    if (series.drawMarkers) {
        const QColor marker = colorOf(series.markerColor);
        // The marker outline always uses the marker colour at width 1. A filled marker uses the
        // same colour for its brush.
        g->setScatterStyle(QCPScatterStyle(scatterShape(series.markerShape), QPen(marker, 1),
                                           series.fillMarkers ? QBrush(marker) : QBrush(Qt::NoBrush),
                                           series.markerSize));
    } else {
        g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    }
    applyRegression(key, series);
}

// Keeps one fitted straight line per key in m_regressions. The line is created on first need on
// the main x and y axes, and is hidden rather than removed when it is not wanted.
void QcpChart::applyRegression(int key, const Series& series)
{
    const auto it = m_regressions.find(key);
    if (series.regressionLineStyle == LineStyle::None || !series.enabled) {
        if (it != m_regressions.end())
            it->second->setVisible(false);
        return;
    }
    QCPGraph* line = it != m_regressions.end() ? it->second : nullptr;
    if (!line) {
        line = m_plot->addGraph(m_plot->xAxis, m_plot->yAxis);
        line->setLayer(SeriesLayer);
        m_regressions[key] = line;
    }
    // Least squares over the points; fewer than two distinct x values give no line.
    const double n = double(series.points.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const SeriesPoint& p : series.points) {
        sx += p.x;
        sy += p.y;
        sxx += p.x * p.x;
        sxy += p.x * p.y;
    }
    // The denominator is zero when all x values are equal (n·Σx² = (Σx)²). A single point is
    // covered by the size check.
    const double denominator = n * sxx - sx * sx;
    if (series.points.size() < 2 || denominator == 0.0) {
        line->data()->clear();
    } else {
        // For example, the points (0,1), (1,3), (2,5) give n=3, sx=3, sy=9, sxx=5, sxy=13 and a
        // denominator of 6. The slope is (39−27)/6 = 2 and the intercept is (9−6)/3 = 1.
        const double slope = (n * sxy - sx * sy) / denominator;
        const double intercept = (sy - slope * sx) / n;
        // The line spans only from the first point's x to the last point's x. These are the
        // extremes, because the points are in x order.
        const double first = series.points.front().x;
        const double last = series.points.back().x;
        line->setData({first, last}, {intercept + slope * first, intercept + slope * last}, true);
    }
    // The pen is set even when the data was cleared, so a later fit shows in the current style.
    line->setPen(QPen(colorOf(series.regressionLineColor), 1, penStyle(series.regressionLineStyle)));
    line->setVisible(true);
}

// This sets fixed ranges only for axes that are not automatic; fitAutomaticAxes then fits the
// automatic ones. The second y axis gets no title and no fixed range here.
void QcpChart::applyAxes(const SeriesModel& model)
{
    applyAppearance(model.appearance());
    m_plot->xAxis->setLabel(model.xAxis().title);
    m_plot->yAxis->setLabel(model.yAxis().title);
    if (!model.xAxis().automatic)
        m_plot->xAxis->setRange(model.xAxis().minimum, model.xAxis().maximum);
    if (!model.yAxis().automatic)
        m_plot->yAxis->setRange(model.yAxis().minimum, model.yAxis().maximum);
}

// Colours arrive as names, and any name that fails to convert draws white through colorOf. Every
// axis of the rect gets the theme, including the hidden ones, but grid lines are switched only on
// the main x and y axes.
void QcpChart::applyAppearance(const ChartAppearance& look)
{
    QcpTheme theme;
    theme.axisColor = colorOf(look.axisColor);
    theme.textColor = colorOf(look.textColor);
    for (QCPAxis* axis : m_plot->axisRect()->axes())
        applyTheme(axis, theme);
    m_plot->setBackground(QBrush(colorOf(look.marginColor)));
    m_plot->axisRect()->setBackground(QBrush(colorOf(look.backgroundColor)));
    m_plot->xAxis->grid()->setVisible(look.gridLines);
    m_plot->yAxis->grid()->setVisible(look.gridLines);
    const QPen zeroPen(theme.axisColor, 1);
    m_zeroX->setPen(zeroPen);
    m_zeroY->setPen(zeroPen);
    m_zeroX->setVisible(look.axesCrossAtZero);
    m_zeroY->setVisible(look.axesCrossAtZero);
}

// Collects ranges over enabled series only. y values are split between the main and second axis by
// key, and x spans both.
void QcpChart::fitAutomaticAxes(const SeriesModel& model)
{
    const bool fitX = model.xAxis().automatic;
    const bool fitY = model.yAxis().automatic;
    if (!fitX && !fitY)
        return;
    QCPRange xs, ys, ys2;
    bool found = false, foundY = false, foundY2 = false;
    for (const auto& [key, series] : model.allSeries()) {
        if (!series.enabled)
            continue;
        const bool second = m_secondAxisKeys.count(key) > 0;
        for (const SeriesPoint& p : series.points) {
            widen(xs, found, p.x);
            widen(second ? ys2 : ys, second ? foundY2 : foundY, p.y);
        }
    }
    // With no enabled point at all, every range is kept as it was.
    if (!found)
        return;
    // A single value still needs a span to draw on.
    const auto spanned = [](QCPRange range) {
        // For example, when all y values equal 4, the axis shows [3, 5].
        return range.size() == 0.0 ? QCPRange(range.lower - 1, range.upper + 1) : range;
    };
    if (fitX)
        m_plot->xAxis->setRange(spanned(xs));
    // A y axis with no points of its own keeps its previous range.
    if (fitY && foundY)
        m_plot->yAxis->setRange(spanned(ys));
    if (fitY && foundY2)
        m_plot->yAxis2->setRange(spanned(ys2));
}

// First resets the legend. It clears the items, and if an earlier call left the legend in the
// layout's top row, it moves the legend back into the axis rect's inset and simplify drops the
// empty row. With entries, the legend then goes into a new top row above the chart.
void QcpChart::setLegend(const QList<QPair<int, QString>>& entries)
{
    QCPLegend* legend = m_plot->legend;
    QCPLayoutGrid* layout = m_plot->plotLayout();
    legend->clearItems();
    if (layout->hasElement(0, 0) && layout->element(0, 0) == legend) {
        layout->take(legend);
        layout->simplify();
        m_plot->axisRect()->insetLayout()->addElement(legend, Qt::AlignTop | Qt::AlignRight);
    }
    legend->setVisible(false);
    if (entries.isEmpty()) {
        m_plot->replot();
        return;
    }
    const QcpTheme theme;
    // The legend is taken out of the inset before it goes into the new row, because an element can
    // sit in only one layout at a time.
    m_plot->axisRect()->insetLayout()->take(legend);
    layout->insertRow(0);
    layout->addElement(0, 0, legend);
    layout->setRowStretchFactor(0, 0.001); // as tall as its entries, the chart takes the rest
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    // Entries fill across first, five to a row, then wrap to another row.
    legend->setWrap(5);
    legend->setBrush(Qt::NoBrush);
    legend->setBorderPen(Qt::NoPen);
    legend->setFont(theme.font);
    legend->setIconSize(32, 12);
    legend->setMargins(QMargins(12, 4, 12, 0));
    for (const auto& [key, label] : entries) {
        QCPGraph* g = graph(key);
        // Keys never drawn are skipped. If every key is skipped the legend ends up empty and stays
        // hidden.
        if (!g)
            continue;
        g->setName(label);
        g->addToLegend(legend);
        // The label text takes the graph's line colour.
        if (QCPPlottableLegendItem* item = legend->itemWithPlottable(g))
            item->setTextColor(g->pen().color());
    }
    legend->setVisible(legend->itemCount() > 0);
    m_plot->replot();
}

// Uses the main axes only, so values against the second y axis are not reported.
QPointF QcpChart::valueAt(const QPoint& pixel) const
{
    return {m_plot->xAxis->pixelToCoord(pixel.x()), m_plot->yAxis->pixelToCoord(pixel.y())};
}

// A pixel ratio of 1 gives exactly width × height pixels, whatever the screen's scale.
QImage QcpChart::capture(int width, int height) const
{
    return m_plot->toPixmap(width, height, 1.0).toImage();
}

bool QcpChart::writePdf(QIODevice& device, int width, int height, const QString& title) const
{
    // Laid out at the screen's 96 dots per inch, as on screen: a printer resolution would scale
    // the fonts' metrics but not the plot. The page stays vector.
    constexpr int Dpi = 96;
    QPdfWriter writer(&device);
    writer.setResolution(Dpi);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tolvane"));
    // Converts pixels at 96 dpi to points, so the page is exactly the size of the chart: for
    // example, 960 × 480 px becomes 720 × 360 pt.
    const QSizeF points(width * 72.0 / Dpi, height * 72.0 / Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QCPPainter painter;
    if (!painter.begin(&writer))
        return false;
    paint(painter, QRectF(0, 0, width, height), QSize(width, height));
    // end() reports whether the page was finished.
    return painter.end();
}

void QcpChart::paint(QCPPainter& painter, const QRectF& target, QSize logical) const
{
    // An empty logical size would make the scale divide by zero, so nothing is drawn.
    if (logical.isEmpty())
        return;
    // In vectorised mode without caching, layers are painted directly rather than through cached
    // pixmaps, so the output does not depend on screen resolution.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.save();
    painter.translate(target.topLeft());
    // For example, a logical size of 800 × 600 drawn into a 1600 × 1200 target scales by 2 both
    // ways. Unequal ratios stretch the chart.
    painter.scale(target.width() / logical.width(), target.height() / logical.height());
    m_plot->toPainter(&painter, logical.width(), logical.height());
    painter.restore();
}

} // namespace tolvane
