/*
 * Builds the comparison CSV in two passes and writes it. The first pass reads and loads each run
 * and keeps the rows the graph plots. It grows the table width to the widest plotted row or
 * heading and stops at the first run that fails. The second pass emits the header and one record
 * per kept row, with every record padded to that width. csvBytes quotes and joins the records, and
 * exportSelectionCsv ties these to the prompter and an atomic file write.
 */
#include "core/analysis/csv_export.h"

#include <algorithm>

#include "core/analysis/data_graph_data.h"
#include "core/analysis/graph_settings.h"
#include "core/common/number_text.h"
#include "core/common/prompter.h"
#include "core/common/text_file.h"
#include "core/library/selection.h"
#include "core/setup/unit_settings.h"

namespace tolvane {

namespace {

// Numbers are written with a dot, whatever decimal separator the run files use.
const QChar Dot = QLatin1Char('.');
// Run name, the four fixed quantities and the correction factor come before the further columns.
constexpr int FixedFields = 6;
// Run-table columns from here on are written as further columns; the ones before it are the fixed
// quantities, written by name.
constexpr int FirstFurtherColumn = RunTable::CoColumn;

struct LoadedRun {
    QString name;
    RunLoadResult loaded;
    QStringList labels; // the file's column-heading labels, trimmed
    // Indices of rows holding both the x column and power, in table order.
    std::vector<int> plottedRows;
};

// The labels of the run's column heading; a heading found on a line of numbers (a file without
// one) names nothing.
QStringList headingLabels(const QStringList& lines, QChar decimalSeparator)
{
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("end.")))
            break;
        if (!isColumnHeadingLine(line))
            continue;
        QStringList labels = columnHeadingLabels(line);
        for (QString& label : labels) {
            label = label.trimmed();
            // A label that parses as a number means the heading line held data, so it is blanked
            // and the column later falls back to "Column N".
            if (parseFloat(label, decimalSeparator))
                label.clear();
        }
        return labels;
    }
    return {};
}

QString unitLabel(const char* quantity, const QString& unit)
{
    return QStringLiteral("%1 [%2]").arg(QLatin1String(quantity), unit.trimmed());
}

QString furtherLabel(const std::vector<LoadedRun>& runs, int column)
{
    QStringList names;
    for (const LoadedRun& run : runs) {
        // A run whose heading is shorter than this column gives it no label.
        const QString label = column < run.labels.size() ? run.labels[column] : QString();
        if (!label.isEmpty() && !names.contains(label))
            names.append(label);
    }
    // Distinct labels are joined in run order, e.g. "CO%/Acc". Column index 8 with no label
    // anywhere gives "Column 9".
    return names.isEmpty() ? QStringLiteral("Column %1").arg(column + 1) : names.join(QLatin1Char('/'));
}

QString number(std::optional<double> value, double factor = 1.0)
{
    // A missing cell becomes an empty field; the factor scales power and torque by the run's
    // correction.
    return value ? formatNumber(*value * factor, u"0.00", Dot) : QString();
}

bool needsQuotes(const QString& field)
{
    return field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
           field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'));
}

} // namespace

CsvExportResult buildRunsCsv(const QList<CsvRunSource>& runs, const CsvExportSettings& settings,
                             const UnitSettings& units)
{
    CsvExportResult result;
    const RunLoader loader(settings.load);
    const QChar separator = settings.load.decimalSeparator;
    std::vector<LoadedRun> loadedRuns;
    // Width counts run-table columns, not CSV fields. A record has FixedFields + width -
    // FirstFurtherColumn fields.
    int width = FirstFurtherColumn;
    for (const CsvRunSource& source : runs) {
        const TextReadResult file = readTextLines(source.path);
        if (!file.ok()) {
            result.error = file.error->message;
            return result;
        }
        LoadedRun run{
            source.name, loader.loadSelectedRun(file.lines), headingLabels(file.lines, separator), {}};
        const RunTable& table = run.loaded.table;
        // The points the graph draws: a row with the x quantity and power.
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.has(row, settings.xAxisColumn) && table.has(row, RunTable::PowerColumn)) {
                run.plottedRows.push_back(row);
                // Only plotted rows widen the table, so cells of skipped rows never add columns.
                width = std::max(width, table.cellCount(row));
            }
        }
        if (run.plottedRows.empty()) {
            result.error =
                QStringLiteral("%1 holds no data the graph can plot: nothing was exported.").arg(source.path);
            return result;
        }
        // A heading that names more columns than any plotted row still widens the header and every
        // record.
        width = std::max(width, static_cast<int>(run.labels.size()));
        // Checked after each run, so a file that is too wide stops the export before later files
        // are read. Records are only built after this loop, so every error returns none.
        if (width > CsvMaxColumns) {
            result.error = QStringLiteral("%1 has more than %2 columns: nothing was exported.")
                               .arg(source.path)
                               .arg(CsvMaxColumns);
            return result;
        }
        loadedRuns.push_back(std::move(run));
    }

    QStringList header{QStringLiteral("Run"),
                       unitLabel("Engine speed", units.engineSpeedUnit()),
                       unitLabel("Road speed", units.roadSpeedUnit()),
                       unitLabel("Power", units.powerUnitLabel()),
                       unitLabel("Torque", units.forceUnit()),
                       QStringLiteral("Correction factor")};
    for (int column = FirstFurtherColumn; column < width; ++column)
        header.append(furtherLabel(loadedRuns, column));
    result.records.push_back(header);

    for (const LoadedRun& run : loadedRuns) {
        const RunTable& table = run.loaded.table;
        const double correction = run.loaded.correction;
        // The factor is written once per run at full precision, while power and torque are
        // multiplied by it.
        const QString factor = formatGeneral(correction, Dot);
        for (int row : run.plottedRows) {
            QStringList record;
            // Every record has the header's field count: six fixed fields plus one per further
            // column.
            record.reserve(FixedFields + width - FirstFurtherColumn);
            record << run.name << number(table.value(row, RunTable::EngineSpeedColumn))
                   << number(table.value(row, RunTable::RoadSpeedColumn))
                   << number(table.value(row, RunTable::PowerColumn), correction)
                   << number(table.value(row, RunTable::TorqueColumn), correction) << factor;
            for (int column = FirstFurtherColumn; column < width; ++column)
                record << number(table.value(row, column));
            result.records.push_back(std::move(record));
        }
    }
    return result;
}

QByteArray csvBytes(const std::vector<QStringList>& records)
{
    QString text;
    for (const QStringList& record : records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(',');
            const QString& field = record[i];
            if (needsQuotes(field))
                text += QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                        QLatin1Char('"');
            else
                text += field;
        }
        // CR LF ends every record, the last one included.
        text += QLatin1String("\r\n");
    }
    return text.toUtf8();
}

bool exportSelectionCsv(const Selection& selection, const GraphSettings& settings, const UnitSettings& units,
                        Prompter& prompter, QChar decimalSeparator)
{
    const QString title = QStringLiteral("Export CSV");
    // An empty selection is reported before any file dialog opens.
    if (selection.isEmpty()) {
        prompter.inform(title, QStringLiteral("No runs are selected: there is nothing to export."),
                        PromptIcon::Information);
        return false;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = title;
    request.filter = QStringLiteral("CSV files (*.csv);;All files (*)");
    const std::optional<QString> chosen = prompter.chooseFile(request);
    // A cancelled dialog writes nothing and tells the operator nothing.
    if (!chosen)
        return false;

    QList<CsvRunSource> runs;
    for (const SelectionRow& row : selection.rows())
        runs.append({row.displayName.trimmed(), row.path});
    const CsvExportResult table =
        buildRunsCsv(runs, {settings.loadSettings(decimalSeparator), settings.xAxisColumn()}, units);
    if (table.error) {
        prompter.inform(title, *table.error, PromptIcon::Error);
        return false;
    }
    // The table is built in full before writing, so a run that fails stops the export before any
    // file is written.
    if (const std::optional<FileError> error = writeFileAtomically(*chosen, csvBytes(table.records))) {
        prompter.inform(title, error->message, PromptIcon::Error);
        return false;
    }
    return true;
}

} // namespace tolvane
