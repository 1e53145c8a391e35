#pragma once
// Saved runs plotted as the graph window compares them, for the tool's commands that draw them
// (render, print): the selection the browser would build (palette colour and marker by row,
// display name below a root folder), graph settings, and a chart drawn offscreen.
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

#include "cli/run_paths.h"
#include "core/analysis/graph_settings.h"
#include "core/analysis/series_model.h"
#include "core/library/selection.h"
#include "platform/chart/qcp_chart.h"

namespace tolvane::cli {

// The tool starts drawing commands in a QApplication; false (said on err) without one.
bool drawingAvailable(const QString& command, QTextStream& err);
// Tells what kept the runs from being drawn and that no file was written; returns ExitBadInput.
int nothingWritten(const QString& command, const QStringList& problems, QTextStream& err);

class PlottedRuns {
public:
    explicit PlottedRuns(const RunPaths& runs);

    // Set before plot().
    GraphSettings& settings() { return m_settings; }
    Selection& selection() { return m_selection; }
    const SeriesModel& model() const { return m_model; }
    QcpChart& chart() { return m_chart; }

    // Plots every run with the axes fitted to them: an empty list, or the messages the graph
    // window would have shown when a run could not be plotted.
    QStringList plot();

private:
    Selection m_selection;
    GraphSettings m_settings;
    QcpChart m_chart;
    SeriesModel m_model{&m_chart};
};

} // namespace tolvane::cli
