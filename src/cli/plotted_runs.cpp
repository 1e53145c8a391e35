#include "cli/plotted_runs.h"

#include <QApplication>
#include <QDir>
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

namespace {

// A file's path in one form for every run: absolute, with "/" and without "." or ".." steps, so
// the paths compare folder by folder.
QString cleanAbsolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The root the key names the runs below, as the selection grid names them below the library root:
// the deepest folder that holds every run, so the key shows what tells the runs apart (their
// names, and the folders that differ) and leaves out the folders they share. "" is the top of
// the file system; a root never ends with a separator, so each name starts with one, as three
// blanks, as it does in the grid.
QString commonFolder(const QStringList& paths)
{
    QStringList common = paths.front().split(QLatin1Char('/'));
    common.removeLast(); // the file name
    for (const QString& path : paths) {
        const QStringList parts = path.split(QLatin1Char('/'));
        qsizetype shared = 0;
        while (shared < common.size() && shared < parts.size() - 1 && common[shared] == parts[shared])
            ++shared;
        common.resize(shared);
    }
    return common.join(QLatin1Char('/'));
}

} // namespace

std::variant<RunPaths, QString> runPathsOf(const QStringList& files, const CommandLine& cl)
{
    RunPaths runs;
    for (const QString& file : files)
        runs.paths.append(cleanAbsolutePath(file));
    if (const std::optional<QString> given = cl.value(QStringLiteral("root"))) {
        runs.root = cleanAbsolutePath(*given);
        if (runs.root.endsWith(QLatin1Char('/')))
            runs.root.chop(1); // "/" itself, or a drive's top folder
        for (qsizetype i = 0; i < runs.paths.size(); ++i) {
            if (!runs.paths[i].startsWith(runs.root + QLatin1Char('/')))
                return QStringLiteral("%1 is not inside --root %2").arg(files[i], *given);
        }
    } else {
        runs.root = commonFolder(runs.paths);
    }
    return runs;
}

bool drawingAvailable(const QString& command, QTextStream& err)
{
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
    QStringList messages;
    for (const PromptRequest& asked : prompter.asked())
        messages.append(QString(asked.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return messages.isEmpty() ? QStringList{QStringLiteral("the runs could not be plotted")} : messages;
}

} // namespace tolvane::cli
