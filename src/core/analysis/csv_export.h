#pragma once
// The compared runs as a CSV table for spreadsheets: one record per point the graph plots of each
// run, in run order, with the values the graph draws (power and torque times the run's correction
// factor, as the Corrected / Uncorrected switch asks) and every other column of the run's data
// lines under the label of the file's column heading.
//
// Header: "Run", engine speed, road speed, power and torque each with its unit label in brackets,
// "Correction factor", then the further columns. Where runs label a column differently (CO% in a
// step file, Acc in a sweep) the labels are joined with "/"; a column no heading names is
// "Column N" (N counted from 1). Every record has the header's number of fields.
//
// The text is RFC 4180: fields separated by commas, records ended by CR LF, a field holding a
// comma, a quote, CR or LF enclosed in quotes with its quotes doubled; UTF-8 (the files' Latin-1
// names become their Unicode characters); numbers with a dot whatever the locale, "0.00" as the
// run table holds them, the correction factor to full precision.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/analysis/run_loader.h"

namespace tolvane {

class GraphSettings;
class Prompter;
class Selection;
class UnitSettings;

struct CsvRunSource {
    QString name; // shown in the "Run" field
    QString path;
};

struct CsvExportSettings {
    RunLoadSettings load; // corrected or not, reductions, the files' decimal separator
    int xAxisColumn = 0;  // a row is plotted when it has this column and power
};

struct CsvExportResult {
    std::vector<QStringList> records; // the header first
    // Why nothing can be exported: a file that cannot be read, a run without plotted points, too
    // many columns. No records then.
    std::optional<QString> error;
};

// A table wider than this is no run of this dyno; its padded records could fill the disk.
inline constexpr int CsvMaxColumns = 256;

CsvExportResult buildRunsCsv(const QList<CsvRunSource>& runs, const CsvExportSettings& settings,
                             const UnitSettings& units);

// The records as RFC 4180 text in UTF-8.
QByteArray csvBytes(const std::vector<QStringList>& records);

// "Export CSV..." of the graph's and the viewer's menus: asks for the file, writes the selection's
// runs as the graph plots them with the current switches, atomically; tells the operator what went
// wrong, writing nothing then. True when a file was written.
bool exportSelectionCsv(const Selection& selection, const GraphSettings& settings, const UnitSettings& units,
                        Prompter& prompter, QChar decimalSeparator);

} // namespace tolvane
