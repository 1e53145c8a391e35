// tolvane-tool export: saved runs as CSV, read back with a strict RFC 4180 reader and compared with
// what tolvane-tool run-table prints of the same runs; names with commas, quotes and Latin-1
// characters, and the failures that write nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <variant>

#include "core/common/number_text.h"
#include "core/common/text_file.h"
#include "support/csv_reader.h"
#include "support/fixtures.h"
#include "support/tool_runner.h"

namespace tolvane {
namespace {

using test::ToolRun;

// Prefixes the export subcommand so each case lists only the arguments that follow it.
ToolRun exportCsv(const QStringList& arguments)
{
    return test::runTool(QStringList{QStringLiteral("export")} + arguments);
}

struct TableRun {
    // Stays 1.0 when run-table prints no "# RunCorrection" line, so the expected power and torque
    // are then the table's own.
    double correction = 1.0;
    std::vector<QStringList> rows; // cells as text, "" for none
};

// The run table of one run as "run-table --all" prints it.
TableRun runTable(const QString& path, bool corrected)
{
    // --all asks for every row, including the ones the export must leave out, so the test can
    // decide for itself which rows are plotted.
    QStringList arguments{QStringLiteral("run-table"), path, QStringLiteral("--all")};
    if (!corrected)
        arguments << QStringLiteral("--uncorrected");
    const ToolRun run = test::runTool(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    TableRun table;
    // Blank lines are skipped; other '#' lines are comments, and the text after the first tab of
    // "# RunCorrection\t1.02" becomes 1.02, or 0 if it does not parse.
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("# RunCorrection\t")))
            table.correction = parseFloat(line.section(QLatin1Char('\t'), 1), QLatin1Char('.')).value_or(0);
        else if (!line.startsWith(QLatin1Char('#')))
            table.rows.push_back(line.split(QLatin1Char('\t')));
    }
    return table;
}

QString cell(const QStringList& row, int column)
{
    // A row shorter than the column asked for yields an empty string, the same as an empty cell.
    return column < row.size() ? row[column] : QString();
}

// Returns no records after a read or parse error, so the caller's size check fails instead of
// indexing into nothing.
test::CsvRecords readCsvFile(const QString& path)
{
    QFile file(path);
    // On a failed open the test goes on with an empty read, which the strict reader then rejects
    // or returns no records for.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    auto read = test::readStrictCsv(file.readAll());
    if (const QString* error = std::get_if<QString>(&read)) {
        ADD_FAILURE() << error->toStdString();
        return {};
    }
    return std::get<test::CsvRecords>(read);
}

class ExportCommand : public ::testing::Test {
protected:
    // Two runs in folders whose names hold a comma, quotes and Latin-1 letters; the sweep's
    // heading labels too hold Latin-1 characters and a comma.
    ExportCommand()
    {
        // The comma and quotes force the Run field to be quoted with doubled quotes, and the
        // Latin-1 letters check that names keep their encoding in the file.
        const QString stepFolder = dir.filePath(QStringLiteral("M\u00fcller, \"Flat\" Track"));
        const QString sweepFolder = dir.filePath(QStringLiteral("J\u00f8rgensen"));
        QDir().mkpath(stepFolder);
        QDir().mkpath(sweepFolder);
        step = stepFolder + QStringLiteral("/01dyno.STP");
        // The file name has its own comma and accented letters, apart from those in the folder.
        sweep = sweepFolder + QStringLiteral("/02 \u00e9t\u00e9, wet.SWP");
        writeTextLines(step, readTextLines(test::fixturePath(QStringLiteral("runs/odd_fields.STP"))).lines);
        QStringList lines = readTextLines(test::fixturePath(QStringLiteral("render/sweep_a.SWP"))).lines;
        for (QString& line : lines) {
            // Only the sweep's heading line starts this way; swapping it gives column 7 the
            // heading "Öl °C, sump", which must be quoted in the CSV.
            if (line.startsWith(QLatin1String("RPM\tMPH\t")))
                line = QStringLiteral("RPM\tMPH\tBHP\tFt/Lbs\tAcc \t\u00d6l \u00b0C, sump\tS_Tq \tAngO \t");
        }
        writeTextLines(sweep, lines);
    }

    QTemporaryDir dir;
    QString step;
    QString sweep;
};

TEST_F(ExportCommand, AStrictReaderReadsBackWhatTheRunTablesHold)
{
    // Both passes write to the same output path, and each pass compares against run-table in the
    // matching mode.
    for (const bool corrected : {true, false}) {
        SCOPED_TRACE(corrected ? "corrected" : "uncorrected");
        const QString out = dir.filePath(QStringLiteral("runs.csv"));
        QStringList arguments{step, sweep, QStringLiteral("--csv"), out};
        if (!corrected)
            arguments << QStringLiteral("--uncorrected");
        const ToolRun run = exportCsv(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const test::CsvRecords records = readCsvFile(out);
        // A header and at least one data record.
        ASSERT_GE(records.size(), 2u);
        const QStringList& header = records.front();
        // The sweep's heading "Acc " comes out as "Acc", without its trailing space.
        EXPECT_EQ(header.mid(0, 7),
                  (QStringList{"Run", "Engine speed [RPM]", "Road speed [MPH]", "Power [BHP]",
                               "Torque [Ft/Lbs]", "Correction factor", "Acc"}));
        EXPECT_EQ(header[7], QStringLiteral("\u00d6l \u00b0C, sump"));

        // The runs' names below the folder both share, as the selection grid shows them.
        const struct {
            QString path;
            QString name;
        } runs[] = {{step, QStringLiteral("M\u00fcller, \"Flat\" Track   01dyno.STP")},
                    {sweep, QStringLiteral("J\u00f8rgensen   02 \u00e9t\u00e9, wet.SWP")}};
        // Record 0 is the header; the counter only advances on plotted rows, so the CSV records
        // line up one to one with those rows, the step's rows first.
        std::size_t record = 1;
        for (const auto& r : runs) {
            const TableRun table = runTable(r.path, corrected);
            int plotted = 0;
            for (const QStringList& row : table.rows) {
                if (cell(row, 0).isEmpty() || cell(row, 2).isEmpty())
                    continue; // not plotted: no engine speed or no power
                ++plotted;
                ASSERT_LT(record, records.size());
                const QStringList& fields = records[record++];
                ASSERT_EQ(fields.size(), header.size());
                EXPECT_EQ(fields[0], r.name);
                EXPECT_EQ(fields[1], cell(row, 0));
                EXPECT_EQ(fields[2], cell(row, 1));
                // Power and torque are the table's values times the correction with two decimals,
                // e.g. "100" at a correction of 1.05 becomes "105.00"; an empty cell stays empty.
                for (const int k : {2, 3}) {
                    const QString value = cell(row, k);
                    EXPECT_EQ(fields[k + 1],
                              value.isEmpty()
                                  ? QString()
                                  : formatNumber(*parseFloat(value, QLatin1Char('.')) * table.correction,
                                                 u"0.00", QLatin1Char('.')));
                }
                // Column 5 repeats the run's correction on every record.
                EXPECT_EQ(parseFloat(fields[5], QLatin1Char('.')), table.correction);
                // Table column 4 onwards lands two places further right, after the inserted name
                // and correction columns; the loop stops at the last CSV field.
                for (int column = 4; column + 2 < fields.size(); ++column)
                    EXPECT_EQ(fields[column + 2], cell(row, column)) << "column " << column;
            }
            // More than one plotted row per run, so the comparison covers more than a single
            // point.
            EXPECT_GT(plotted, 1);
        }
        // No records are left over after the last run's rows.
        EXPECT_EQ(record, records.size());
    }
}

TEST_F(ExportCommand, WrongArgumentsAndUnusableRunsWriteNothing)
{
    // No case may create this file, whether it fails on arguments, on a run or on the output
    // folder.
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"no --csv", {step}, 2, "--csv OUT.csv is required"},
        {"no run", {"--csv", out}, 2, "at least one run FILE is required"},
        {"unknown switch", {step, "--csv", out, "--metric"}, 2, "usage: tolvane-tool export"},
        {"missing run", {step, dir.filePath(QStringLiteral("gone.SWP")), "--csv", out}, 1, "gone.SWP"},
        {"no plotted points",
         {test::fixturePath(QStringLiteral("runs/cold_only.STP")), "--csv", out},
         1,
         "holds no data the graph can plot"},
        {"folder that does not exist",
         {step, "--csv", dir.filePath(QStringLiteral("no/such/out.csv"))},
         1,
         "out.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = exportCsv(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        // The "missing run" case lists a good run first, so an export must not write part of the
        // file before a later run fails.
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
} // namespace tolvane
