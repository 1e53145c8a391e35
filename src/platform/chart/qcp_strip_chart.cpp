/*
 * Keeps a fixed-width rolling window of readings for each series. append adds one value to every
 * graph, drops the oldest values beyond m_capacity and renumbers the keys 0..n−1, so the newest
 * value sits furthest right. Graphs are created once in the constructor, one per style, each on
 * the left or right y axis. Their graph index is the series number used by the accessors.
 */
#include "platform/chart/qcp_strip_chart.h"

#include <qcustomplot.h>

#include "platform/chart/qcp_theme.h"

namespace tolvane {

namespace {

// The range comes from the caller and is never changed afterwards. Numbers show with one decimal,
// and the grid lines are dotted.
void setUpAxis(QCPAxis* axis, const QcpStripChart::Axis& look, const QcpTheme& theme)
{
    applyTheme(axis, theme);
    axis->setVisible(true);
    axis->setLabel(look.label);
    axis->setRange(look.lower, look.upper);
    axis->setNumberFormat(QStringLiteral("f"));
    axis->setNumberPrecision(1);
    axis->grid()->setVisible(true);
    axis->grid()->setPen(QPen(theme.gridColor, 1, Qt::DotLine));
}

} // namespace

// A capacity below 1 is raised to 1. The x axis then spans 0 to capacity−1: for example, a
// capacity of 100 gives 0 to 99.
QcpStripChart::QcpStripChart(int capacity, Axis left, Axis right, const QList<SeriesStyle>& series,
                             QWidget* parent)
    : m_plot(new QCustomPlot(parent)), m_capacity(qMax(1, capacity))
{
    QcpTheme theme;
    theme.axisColor = theme.textColor; // aqua axes on black, grey dotted grid
    m_plot->setBackground(QBrush(theme.background));
    m_plot->setCursor(Qt::CrossCursor);
    m_plot->axisRect()->setBackground(QBrush(theme.background));
    setUpAxis(m_plot->yAxis, left, theme);
    setUpAxis(m_plot->yAxis2, right, theme);
    m_plot->yAxis2->grid()->setVisible(false); // one set of horizontal lines is enough
    setUpAxis(m_plot->xAxis, {QString(), 0.0, double(m_capacity - 1)}, theme);
    m_plot->xAxis->setNumberPrecision(0);
    // The x axis counts readings, which tell the operator nothing; in the step window's narrow
    // sample-grid column their numbers only ran into each other. The grid lines stay.
    m_plot->xAxis->setTickLabels(false);
    for (const SeriesStyle& style : series) {
        QCPGraph* graph = m_plot->addGraph(m_plot->xAxis, style.rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
        graph->setPen(QPen(style.color, 1.5));
    }
}

QcpStripChart::~QcpStripChart()
{
    delete m_plot.data(); // a parent that went first has already deleted it
}

QWidget* QcpStripChart::widget() const
{
    return m_plot.data();
}

int QcpStripChart::seriesCount() const
{
    return m_plot->graphCount();
}

// Values beyond the number of series are ignored, and a series with no value gets 0. Every graph
// therefore gains one point per call.
void QcpStripChart::append(const QList<double>& values)
{
    for (int s = 0; s < m_plot->graphCount(); ++s) {
        QCPGraphDataContainer& data = *m_plot->graph(s)->data();
        QList<double> kept;
        for (const QCPGraphData& point : data)
            kept.append(point.value);
        kept.append(s < values.size() ? values[s] : 0.0);
        // For example, with a capacity of 3, holding 1, 2, 3 and appending 4 keeps 2, 3, 4 at x 0,
        // 1, 2.
        if (kept.size() > m_capacity)
            kept.remove(0, kept.size() - m_capacity);
        QList<double> keys(kept.size());
        for (qsizetype i = 0; i < keys.size(); ++i)
            keys[i] = double(i);
        m_plot->graph(s)->setData(keys, kept, true);
    }
    // The repaint is queued, so several appends in one event-loop pass paint once.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void QcpStripChart::clear()
{
    for (int s = 0; s < m_plot->graphCount(); ++s)
        m_plot->graph(s)->data()->clear();
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

QList<double> QcpStripChart::values(int series) const
{
    QList<double> values;
    // An out-of-range series gives an empty list.
    if (series < 0 || series >= m_plot->graphCount())
        return values;
    for (const QCPGraphData& point : *m_plot->graph(series)->data())
        values.append(point.value);
    return values;
}

QString QcpStripChart::axisLabel(bool right) const
{
    return right ? m_plot->yAxis2->label() : m_plot->yAxis->label();
}

QColor QcpStripChart::seriesColor(int series) const
{
    // An out-of-range series gives an invalid QColor.
    return series >= 0 && series < m_plot->graphCount() ? m_plot->graph(series)->pen().color() : QColor();
}

bool QcpStripChart::onRightAxis(int series) const
{
    return series >= 0 && series < m_plot->graphCount() &&
           m_plot->graph(series)->valueAxis() == m_plot->yAxis2;
}

QImage QcpStripChart::capture(int width, int height) const
{
    return m_plot->toPixmap(width, height).toImage();
}

} // namespace tolvane
