/*
 * Builds a vertical stack of axis rects in one QCustomPlot, one rect per quantity. setAxes clears
 * the plot and rebuilds everything: the rects, their curves and one cross-hair per rect. The row
 * index is shared by the layout rows, m_crossHairs and the plot's axis rects. positionAt returns
 * that index and showCrossHair uses it to pick the row. Dragging or zooming any x axis is copied
 * to the top and bottom x axes of every rect, and each left axis range is mirrored onto its right
 * axis. Mouse moves are turned into positions and handed to the handler given to setMouseMoved.
 */
#include "platform/chart/qcp_multi_axis_chart.h"

#include <qcustomplot.h>

#include "platform/chart/qcp_theme.h"
#include "platform/chart/toolkit_colors.h"

namespace tolvane {

namespace {

// Looked up afresh at each call, so the x-axis link always reaches the rects that exist at that
// moment.
QList<QCPAxisRect*> stackedRects(const QCustomPlot& plot)
{
    return plot.axisRects();
}

} // namespace

QcpMultiAxisChart::QcpMultiAxisChart(QWidget* parent) : m_plot(new QCustomPlot(parent))
{
    m_plot->setBackground(QBrush(QcpTheme().background));
    m_plot->setCursor(Qt::CrossCursor);
    m_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // Removes the default axis rect. Until setAxes adds rows, the plot shows only its background.
    m_plot->plotLayout()->clear();
    m_plot->plotLayout()->setRowSpacing(0);
    // The cross-hair follows the mouse without a button held.
    m_plot->setMouseTracking(true);
    // The plot is the context of this connection, so the connection ends when the plot is deleted.
    // Without a handler, moves are ignored.
    QObject::connect(m_plot, &QCustomPlot::mouseMove, m_plot, [this](QMouseEvent* event) {
        if (m_mouseMoved)
            m_mouseMoved(positionAt(event->position()));
    });
}

QcpMultiAxisChart::~QcpMultiAxisChart()
{
    delete m_plot.data(); // a parent that went first has already deleted it
}

QWidget* QcpMultiAxisChart::widget() const
{
    return m_plot.data();
}

void QcpMultiAxisChart::setAxes(const QString& xTitle, const std::vector<DataGraphAxis>& axes)
{
    const QcpTheme theme;
    // Items (the old cross-hairs) and graphs are removed before the layout is cleared.
    // m_crossHairs is emptied alongside, so it holds no deleted items.
    m_plot->clearItems();
    m_crossHairs.clear();
    m_plot->clearPlottables();
    m_plot->plotLayout()->clear();
    // One margin group on both left and right makes the plot area of every stacked rect start and
    // end at the same x pixel, however wide its labels are.
    auto* margins = new QCPMarginGroup(m_plot);

    QCPRange xSpan;
    bool anyPoint = false;
    QList<QCPAxisRect*> rects;
    for (const DataGraphAxis& axis : axes) {
        // A quantity without curves takes no row. The cap counts rows actually added.
        if (axis.subsets.empty())
            continue;
        if (rects.size() == MaxAxes)
            break;
        auto* rect = new QCPAxisRect(m_plot);
        // The row index is the number of rects so far, which keeps the rows contiguous even when
        // entries are skipped.
        m_plot->plotLayout()->addElement(rects.size(), 0, rect);
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
        rect->setRangeDrag(Qt::Horizontal | Qt::Vertical);
        rect->setRangeZoom(Qt::Horizontal | Qt::Vertical);
        for (QCPAxis* a : rect->axes())
            applyTheme(a, theme);
        QCPAxis* left = rect->axis(QCPAxis::atLeft);
        QCPAxis* right = rect->axis(QCPAxis::atRight);
        QCPAxis* bottom = rect->axis(QCPAxis::atBottom);
        QCPAxis* top = rect->axis(QCPAxis::atTop);
        left->setLabel(axis.label);
        right->setLabel(axis.label);
        right->setVisible(true);
        left->grid()->setVisible(true);
        bottom->grid()->setVisible(true);
        // A thin line separates the stacked axes; only the outermost x axes carry numbers.
        top->setVisible(true);
        top->setTicks(false);
        top->setTickLabels(false);
        bottom->setTickLabels(false);
        for (const DataGraphSubset& curve : axis.subsets) {
            QCPGraph* graph = m_plot->addGraph(bottom, left);
            graph->setPen(QPen(colorFromName(curve.colour).value_or(Qt::white), 1));
            QVector<double> keys, values;
            keys.reserve(curve.points.size());
            values.reserve(curve.points.size());
            for (const QPointF& p : curve.points) {
                keys.append(p.x());
                values.append(p.y());
                // The x span covers every curve of every row. The first point replaces the empty
                // range, and each later point only widens it.
                xSpan = anyPoint ? QCPRange(qMin(xSpan.lower, p.x()), qMax(xSpan.upper, p.x()))
                                 : QCPRange(p.x(), p.x());
                anyPoint = true;
            }
            // setData without the sorted flag sorts the points by x as they go in.
            graph->setData(keys, values);
        }
        bool found = false;
        QCPRange ySpan;
        // The y span covers only this row's graphs. If none of them has a value range, the left
        // axis keeps its default range.
        for (QCPGraph* graph : rect->graphs()) {
            bool hasRange = false;
            const QCPRange r = graph->getValueRange(hasRange);
            if (hasRange) {
                ySpan = found ? QCPRange(qMin(ySpan.lower, r.lower), qMax(ySpan.upper, r.upper)) : r;
                found = true;
            }
        }
        if (found) {
            left->setRange(ySpan);
            // The range grows 10% about its centre: for example, 0 to 100 becomes −5 to 105.
            left->scaleRange(1.1); // a little room so no curve runs along the frame
            right->setRange(left->range());
        }
        // Cross-hairs are added in row order, so m_crossHairs[i] belongs to row i.
        addCrossHair(rect);
        rects.append(rect);
    }
    // With no rows, the plot is only cleared and redrawn.
    if (rects.isEmpty()) {
        m_plot->replot();
        return;
    }
    // Only the top row's top axis and the bottom row's bottom axis show x numbers and the x title.
    QCPAxis* firstTop = rects.front()->axis(QCPAxis::atTop);
    firstTop->setTicks(true);
    firstTop->setTickLabels(true);
    firstTop->setLabel(xTitle);
    QCPAxis* lastBottom = rects.back()->axis(QCPAxis::atBottom);
    lastBottom->setTickLabels(true);
    lastBottom->setLabel(xTitle);
    // Every x axis follows whichever one the operator drags or zooms.
    for (QCPAxisRect* rect : rects) {
        for (QCPAxis* x : {rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atTop)}) {
            // With no points at all, x shows 0 to 1.
            x->setRange(anyPoint ? xSpan : QCPRange(0, 1));
            // Each handler sets the same range on every x axis. An axis that already holds that
            // range does not emit again, which ends the chain.
            QObject::connect(x, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), m_plot,
                             [this](const QCPRange& range) {
                                 for (QCPAxisRect* other : stackedRects(*m_plot)) {
                                     other->axis(QCPAxis::atBottom)->setRange(range);
                                     other->axis(QCPAxis::atTop)->setRange(range);
                                 }
                             });
        }
        // The right axis copies the left one, so both show the same scale after a drag or zoom.
        QObject::connect(rect->axis(QCPAxis::atLeft), qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
                         rect->axis(QCPAxis::atRight), qOverload<const QCPRange&>(&QCPAxis::setRange));
    }
    m_plot->replot();
}

int QcpMultiAxisChart::axisCount() const
{
    // After setAxes this equals the number of stacked rows.
    return int(m_plot->axisRects().size());
}

QString QcpMultiAxisChart::axisTitle(int axis) const
{
    // Rows count from the top, from 0 to axisCount() − 1.
    return m_plot->axisRect(axis)->axis(QCPAxis::atLeft)->label();
}

int QcpMultiAxisChart::curveCount(int axis) const
{
    return int(m_plot->axisRect(axis)->graphs().size());
}

QPointF QcpMultiAxisChart::xRange() const
{
    // Read from the top row's bottom axis; the x-axis link keeps every x axis equal to it.
    const QCPRange r = m_plot->axisRect(0)->axis(QCPAxis::atBottom)->range();
    return {r.lower, r.upper};
}

QPointF QcpMultiAxisChart::yRange(int axis) const
{
    const QCPRange r = m_plot->axisRect(axis)->axis(QCPAxis::atLeft)->range();
    return {r.lower, r.upper};
}

QImage QcpMultiAxisChart::capture(int width, int height) const
{
    return m_plot->toPixmap(width, height).toImage();
}

// The lines and the text start hidden; showCrossHair positions and reveals them.
void QcpMultiAxisChart::addCrossHair(QCPAxisRect* rect)
{
    const QcpTheme theme;
    const QPen pen(theme.axisColor, 0, Qt::DashLine);
    CrossHair hair;
    QCPAxis* x = rect->axis(QCPAxis::atBottom);
    QCPAxis* y = rect->axis(QCPAxis::atLeft);
    for (QCPItemStraightLine** line : {&hair.vertical, &hair.horizontal}) {
        *line = new QCPItemStraightLine(m_plot);
        (*line)->setPen(pen);
        (*line)->setClipAxisRect(rect);
        (*line)->setSelectable(false);
        (*line)->setVisible(false);
        // Both ends use this rect's bottom and left axes. The vertical line later gets (x,0)–(x,1)
        // and the horizontal line gets (0,y)–(1,y).
        for (QCPItemPosition* end : {(*line)->point1, (*line)->point2})
            end->setAxes(x, y);
    }
    hair.text = new QCPItemText(m_plot);
    hair.text->setClipAxisRect(rect);
    // The text is placed as a fraction of the rect, with (0,0) at its top-left corner, so it stays
    // in that corner during drag and zoom.
    hair.text->position->setType(QCPItemPosition::ptAxisRectRatio);
    hair.text->position->setAxisRect(rect);
    hair.text->position->setCoords(0.0, 0.0);
    hair.text->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    hair.text->setPadding(QMargins(6, 3, 6, 3));
    hair.text->setFont(theme.font);
    hair.text->setColor(theme.textColor);
    hair.text->setSelectable(false);
    hair.text->setVisible(false);
    m_crossHairs.push_back(hair);
}

std::optional<QcpMultiAxisChart::Position> QcpMultiAxisChart::positionAt(QPointF pixel) const
{
    const QList<QCPAxisRect*> rects = m_plot->axisRects();
    // Checks each row's inner plot area in order. A pixel in the margins or tick labels between
    // rows gives nullopt.
    for (int axis = 0; axis < rects.size(); ++axis) {
        QCPAxisRect* rect = rects[axis];
        if (!QRectF(rect->rect()).contains(pixel))
            continue;
        return Position{axis, rect->axis(QCPAxis::atBottom)->pixelToCoord(pixel.x()),
                        rect->axis(QCPAxis::atLeft)->pixelToCoord(pixel.y())};
    }
    return std::nullopt;
}

void QcpMultiAxisChart::showCrossHair(const std::optional<Position>& at, const QString& text)
{
    for (std::size_t axis = 0; axis < m_crossHairs.size(); ++axis) {
        const CrossHair& hair = m_crossHairs[axis];
        const bool here = at && at->axis == static_cast<int>(axis);
        // The vertical line shows in every row at the same x, because all rows share x. The
        // horizontal line and the text show only in row at->axis.
        hair.vertical->setVisible(at.has_value());
        hair.horizontal->setVisible(here);
        hair.text->setVisible(here);
        if (!at)
            continue;
        // The 0 and 1 only set the direction of an endless line; they are not a y range.
        hair.vertical->point1->setCoords(at->x, 0.0);
        hair.vertical->point2->setCoords(at->x, 1.0);
        if (here) {
            hair.horizontal->point1->setCoords(0.0, at->y);
            hair.horizontal->point2->setCoords(1.0, at->y);
            hair.text->setText(text);
        }
    }
    // The repaint is queued, so a burst of mouse moves paints once.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

QString QcpMultiAxisChart::crossHairText() const
{
    // At most one text is visible at a time, because showCrossHair shows text only in the
    // position's row.
    for (const CrossHair& hair : m_crossHairs) {
        if (hair.text->visible())
            return hair.text->text();
    }
    return {};
}

void QcpMultiAxisChart::setMouseMoved(std::function<void(const std::optional<Position>&)> handler)
{
    m_mouseMoved = std::move(handler);
}

} // namespace tolvane
