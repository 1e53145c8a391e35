/*
 * Draws saved runs through the same plotting path the graph window uses, for the tool's drawing
 * commands. The constructor fills the selection from the given run paths, dating each run by its
 * file's last write. Callers then adjust settings and selection, and plot() sets axis titles and
 * appearance on the model. It runs the plotter with a scripted prompter and turns any prompts it
 * recorded into messages. drawingAvailable and nothingWritten report to the command's error
 * stream.
 */
#include "cli/plotted_runs.h"

#include <QApplication>
#include <QFileInfo>

#include "cli/command_line.h"
#include "core/analysis/axis_titles.h"
#include "core/analysis/run_plotter.h"
#include "core/analysis/viewer_state.h"
#include "core/common/date_time.h"
#include "core/common/scripted_prompter.h"
#include "core/common/text_locale.h"
#include "core/setup/unit_settings.h"

namespace tolvane::cli {

bool drawingAvailable(const QString& command, QTextStream& err)
{
    // The cast succeeds only when main built a QApplication, which it does only for render and
    // print.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    err << "tolvane-tool " << command << ": drawing needs the tool's QApplication\n";
    return false;
}

int nothingWritten(const QString& command, const QStringList& problems, QTextStream& err)
{
    for (const QString& problem : problems)
        err << "tolvane-tool " << command << ": " << problem << '\n';
    err << "tolvane-tool " << command << ": nothing written\n";
    return ExitBadInput;
}

PlottedRuns::PlottedRuns(const RunPaths& runs)
{
    for (const QString& path : runs.paths) {
        // The grid's date column: the file's last-write time, as the browser shows it.
        const QString written =
            formatDateTimeText(toDateTimeValue(QFileInfo(path).lastModified()), TextLocale::standard());
        m_selection.addRun(path, runs.root, written, Selection::MarkerSpelling::Capital);
    }
}

QStringList PlottedRuns::plot()
{
    ViewerState viewer;
    viewer.setRescalePending(true); // the runs were just added: fit the axes to them
    // Plotting is switched off while titles and appearance change and on again before the plotter
    // runs.
    m_model.SetPlotting(false);
    const UnitSettings units;
    const bool mph = m_settings.xAxisColumn() == GraphSettings::RoadSpeedAxis;
    const AxisTitles titles =
        writeAxisTitles(mph, m_settings.showPower(), m_settings.showTorque(), m_settings.showCo(), units);
    m_model.setXAxisTitle(titles.x);
    m_model.setYAxisTitle(titles.y);
    ChartAppearance look;
    look.backgroundColor = m_settings.backgroundColor();
    look.marginColor = m_settings.backgroundColor();
    look.gridLines = m_settings.gridLines();
    m_model.setAppearance(look);
    m_model.SetPlotting(true);

    ScriptedPrompter prompter;
    RunPlotter plotter(m_model, m_selection, m_settings, viewer, prompter,
                       TextLocale::standard().decimalSeparator);
    if (plotter.PlotAll().outcome == PlotAllResult::Outcome::Plotted)
        return {};
    // The scripted prompter records what the plotter would have asked. Each prompt becomes one
    // line with its newlines turned into spaces, and a generic message stands in when none was
    // recorded.
    QStringList messages;
    for (const PromptRequest& asked : prompter.asked())
        messages.append(QString(asked.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return messages.isEmpty() ? QStringList{QStringLiteral("the runs could not be plotted")} : messages;
}

} // namespace tolvane::cli
