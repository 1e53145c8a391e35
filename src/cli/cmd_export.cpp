// tolvane-tool export: saved runs as the CSV table the program's "Export CSV..." writes, one
// record per point the graph plots of each run. Runs are named by their paths below the deepest
// folder holding them all, as render's key names them. The file is replaced atomically and only
// when every run could be read.
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/run_paths.h"
#include "core/analysis/csv_export.h"
#include "core/analysis/graph_settings.h"
#include "core/common/text_file.h"
#include "core/common/text_locale.h"
#include "core/library/selection.h"
#include "core/setup/unit_settings.h"

namespace tolvane::cli {

namespace {

int runExport(const Command& self, const QStringList& arguments, CommandIo& io)
{
    const QString csv = QStringLiteral("csv");
    const CommandLine cl(arguments, {csv}, {QStringLiteral("uncorrected"), QStringLiteral("mph")});
    if (!cl.ok())
        return usageError(self, io, cl.error());
    const QStringList& files = cl.positional();
    if (files.isEmpty())
        return usageError(self, io, QStringLiteral("at least one run FILE is required"));
    const std::optional<QString> out = cl.value(csv);
    if (!out || out->isEmpty())
        return usageError(self, io, QStringLiteral("--csv OUT.csv is required"));

    QStringList paths;
    for (const QString& file : files)
        paths.append(cleanAbsolutePath(file));
    const QString root = commonFolder(paths);
    QList<CsvRunSource> runs;
    for (const QString& path : paths)
        runs.append({Selection::displayName(path, root).trimmed(), path});

    GraphSettings settings;
    settings.setCorrected(!cl.has(QStringLiteral("uncorrected")));
    settings.setXAxisColumn(cl.has(QStringLiteral("mph")) ? GraphSettings::RoadSpeedAxis
                                                          : GraphSettings::EngineSpeedAxis);
    const CsvExportResult table = buildRunsCsv(
        runs, {settings.loadSettings(TextLocale::standard().decimalSeparator), settings.xAxisColumn()},
        UnitSettings());
    if (table.error) {
        io.err << "tolvane-tool export: " << *table.error << '\n';
        return ExitBadInput;
    }
    if (const std::optional<FileError> error = writeFileAtomically(*out, csvBytes(table.records))) {
        io.err << "tolvane-tool export: " << error->message << '\n';
        return ExitBadInput;
    }
    io.out << "wrote " << *out << " (" << table.records.size() - 1 << " points of " << files.size()
           << (files.size() == 1 ? " run)\n" : " runs)\n");
    return ExitOk;
}

} // namespace

Command exportCommand()
{
    Command c;
    c.name = QStringLiteral("export");
    c.usage =
        QStringLiteral("FILE... --csv OUT.csv [--uncorrected] [--mph (a point is plotted where the run has "
                       "road speed and power)]");
    c.run = [c](const QStringList& arguments, CommandIo& io) { return runExport(c, arguments, io); };
    return c;
}

} // namespace tolvane::cli
