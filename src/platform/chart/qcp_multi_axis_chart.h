#pragma once
// The data graph's chart: up to six quantities of every compared run, each on its own y axis,
// stacked one above the other and sharing the engine-speed x axis. Drawn with QCustomPlot.
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "core/analysis/data_graph_data.h"

class QCPAxisRect;
class QCPItemStraightLine;
class QCPItemText;
class QCustomPlot;
class QWidget;

namespace tolvane {

class QcpMultiAxisChart {
public:
    static constexpr int MaxAxes = DataGraphAxisCount;

    explicit QcpMultiAxisChart(QWidget* parent = nullptr);
    ~QcpMultiAxisChart();
    QcpMultiAxisChart(const QcpMultiAxisChart&) = delete;
    QcpMultiAxisChart& operator=(const QcpMultiAxisChart&) = delete;

    QWidget* widget() const;

    // Replaces everything shown: one stacked axis per entry that has curves, the first on top,
    // at most MaxAxes of them, titled left and right with the quantity's label; each curve in its
    // run's colour (a colour text that does not convert draws white). The x axis (bottom and top)
    // is titled xTitle and spans all curves; each y axis scales to its own curves. Draws once.
    void setAxes(const QString& xTitle, const std::vector<DataGraphAxis>& axes);

    int axisCount() const;
    QString axisTitle(int axis) const;
    int curveCount(int axis) const;
    QPointF xRange() const; // (lower, upper) shared by every axis
    QPointF yRange(int axis) const;

    QImage capture(int width, int height) const;

    // A point of the chart: the stacked axis (0 on top) and the values there.
    struct Position {
        int axis = 0;
        double x = 0.0;
        double y = 0.0;
        bool operator==(const Position&) const = default;
    };
    // The axis under a pixel of widget() and the values at it; nullopt outside every axis.
    std::optional<Position> positionAt(QPointF pixel) const;
    // The cross-hair: a line at x down through every axis, a line at y across the axis the
    // position is on, and text in that axis' top left corner; nullopt hides it.
    void showCrossHair(const std::optional<Position>& at, const QString& text);
    QString crossHairText() const; // empty while hidden
    // Told the position under the mouse on every move over the chart (nullopt off the axes).
    void setMouseMoved(std::function<void(const std::optional<Position>&)> handler);

private:
    struct CrossHair {
        QCPItemStraightLine* vertical = nullptr;
        QCPItemStraightLine* horizontal = nullptr;
        QCPItemText* text = nullptr;
    };
    void addCrossHair(QCPAxisRect* rect);

    QPointer<QCustomPlot> m_plot;
    std::vector<CrossHair> m_crossHairs; // one per stacked axis
    std::function<void(const std::optional<Position>&)> m_mouseMoved;
};

} // namespace tolvane
