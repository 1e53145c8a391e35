#pragma once
// A strip chart drawn with QCustomPlot: a few series that each get one point per append and show
// only their newest `capacity` points, scrolling left once full. Both y axes have fixed ranges;
// each series is drawn against the left or the right one. The gas analyzer's chart.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

class QCustomPlot;
class QWidget;

namespace tolvane {

class QcpStripChart {
public:
    struct Axis {
        QString label;
        double lower = 0.0;
        double upper = 1.0;
    };
    struct SeriesStyle {
        QColor color;
        bool rightAxis = false;
    };

    QcpStripChart(int capacity, Axis left, Axis right, const QList<SeriesStyle>& series,
                  QWidget* parent = nullptr);
    ~QcpStripChart();
    QcpStripChart(const QcpStripChart&) = delete;
    QcpStripChart& operator=(const QcpStripChart&) = delete;

    QWidget* widget() const;

    // One value per series, in series order (missing ones count as 0); draws once.
    void append(const QList<double>& values);
    void clear();

    int capacity() const { return m_capacity; }
    int seriesCount() const;
    // The points a series shows now, oldest first.
    QList<double> values(int series) const;
    QString axisLabel(bool right) const;
    QColor seriesColor(int series) const;
    bool onRightAxis(int series) const;

    QImage capture(int width, int height) const;

private:
    QPointer<QCustomPlot> m_plot;
    int m_capacity;
};

} // namespace tolvane
