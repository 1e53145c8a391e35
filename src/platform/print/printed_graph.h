#pragma once
// The comparison graph in its print look: white paper, black axes and text, 12-point labels and
// titles, wider margins. A chart of its own draws the run chart's model, so the graph window on
// screen is never re-styled, re-sized or re-drawn for a print and has nothing to restore.
#include <QRect>

#include <memory>

class QCPPainter;

namespace tolvane {

class QcpChart;
class SeriesModel;

class PrintedGraph {
public:
    // The graph as a window 600 pixels wide (portrait pages) or 800 (landscape) shows it.
    PrintedGraph(const SeriesModel& model, bool landscape);
    ~PrintedGraph();

    // Draws into target; the picture's height follows the rectangle's shape, so nothing is
    // distorted.
    void paint(QCPPainter& painter, const QRect& target) const;

private:
    std::unique_ptr<QcpChart> m_chart;
    int m_logicalWidth;
};

} // namespace tolvane
