// The CSV export: records of the points the graph plots, read back by a strict RFC 4180 reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <variant>

#include "core/analysis/csv_export.h"
#include "core/analysis/graph_settings.h"
#include "core/common/number_text.h"
#include "core/common/scripted_prompter.h"
#include "core/library/selection.h"
#include "core/setup/unit_settings.h"
#include "run_test_support.h"
#include "support/csv_reader.h"

namespace tolvane {
namespace {

using test::fixturePath;

// Resolves a file name under the runs/ fixture folder.
QString runPath(const char* name)
{
    return fixturePath(QStringLiteral("runs/") + QLatin1String(name));
}

// readStrictCsv returns either an error text or the records. On an error the test is failed and an
// empty list is returned, so any comparison that follows also fails.
test::CsvRecords readBack(const QByteArray& bytes)
{
    auto read = test::readStrictCsv(bytes);
    if (const QString* error = std::get_if<QString>(&read)) {
        ADD_FAILURE() << error->toStdString();
        return {};
    }
    return std::get<test::CsvRecords>(read);
}

// These labels appear in brackets in the export's header, for example "Engine speed [RPM]".
void setMetricUnits(UnitSettings& units)
{
    units.setEngineSpeedUnit(QStringLiteral("RPM"));
    units.setRoadSpeedUnit(QStringLiteral("km/h"));
    units.setPowerUnitLabel(QStringLiteral("kW"));
    units.setForceUnit(QStringLiteral("Nm"));
}

TEST(CsvExport, FieldsWithCommasQuotesLineBreaksAndLatin1ReadBackUnchanged)
{
    // The fields cover commas, quotes, CRLF and bare LF breaks, non-ASCII letters, surrounding
    // blanks and empty fields; each must come back exactly as written.
    const std::vector<QStringList> records{
        {QStringLiteral("plain"), QString(), QStringLiteral("a,b"), QStringLiteral("say \"hi\"")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("lf\nonly"),
         QStringLiteral("M\u00fcller \u00b0F \u00e6"), QStringLiteral("\"")},
        {QStringLiteral(" blanks kept "), QStringLiteral("1.50"), QStringLiteral(","), QString()},
    };
    const QByteArray bytes = csvBytes(records);
    // The last record also ends with CRLF.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The literal is split because 'F' is a hex digit and would otherwise extend the \xb0 escape.
    EXPECT_TRUE(bytes.contains("M\xc3\xbcller \xc2\xb0"
                               "F")); // UTF-8, not Latin-1 bytes
    EXPECT_EQ(readBack(bytes), records);
}

TEST(CsvExport, OneRecordPerPlottedRowWithTheTablesValuesAndHeadingLabels)
{
    GraphSettings settings;
    UnitSettings units;
    setMetricUnits(units);
    // buildRunsCsv takes (grid name, path) pairs, the load settings with the x-axis column, and
    // the unit labels. The grid name may contain a comma and must then survive quoting.
    const CsvExportResult result =
        buildRunsCsv({{QStringLiteral("Focus, step"), runPath("step_basic.STP")}},
                     {settings.loadSettings(QLatin1Char('.')), GraphSettings::EngineSpeedAxis}, units);
    ASSERT_FALSE(result.error) << result.error->toStdString();
    const QString name = QStringLiteral("Focus, step");
    // Cells fill from the top as in the run table: the gas values of the 5000 rpm line are the
    // second row's. The tenth number has no heading label.
    const std::vector<QStringList> expected{
        {"Run", "Engine speed [RPM]", "Road speed [km/h]", "Power [kW]", "Torque [Nm]", "Correction factor",
         "CO%", "HC", "CO2", "O2", "NOx", "Column 10"},
        {name, "3000.00", "30.00", "40.00", "70.00", "1", "2.50", "120.00", "13.10", "1.20", "450.00",
         "0.00"},
        {name, "4000.00", "40.00", "60.00", "78.80", "1", "3.10", "100.00", "13.50", "0.90", "500.00",
         "0.00"},
        {name, "5000.00", "50.00", "80.00", "84.00", "1", "", "", "", "", "", ""},
        {name, "6000.00", "60.00", "90.00", "78.80", "1", "", "", "", "", "", ""},
    };
    // The result holds one header and then one record per plotted row. Numbers keep two decimals,
    // the correction factor is written as "1", and rows without gas values have empty cells.
    EXPECT_EQ(result.records, expected);
    EXPECT_EQ(readBack(csvBytes(result.records)), expected);
}

TEST(CsvExport, PowerAndTorqueCarryTheRunsCorrectionAsTheGraphDrawsThem)
{
    const QString path = runPath("odd_fields.STP");
    const QStringList lines = readTextLines(path).lines;
    for (const bool corrected : {true, false}) {
        SCOPED_TRACE(corrected ? "corrected" : "uncorrected");
        GraphSettings settings;
        settings.setCorrected(corrected);
        const RunLoadSettings load = settings.loadSettings(QLatin1Char('.'));
        const CsvExportResult result = buildRunsCsv({{QStringLiteral("odd"), path}},
                                                    {load, GraphSettings::EngineSpeedAxis}, UnitSettings());
        ASSERT_FALSE(result.error);
        const RunLoadResult loaded = RunLoader(load).loadSelectedRun(lines);
        EXPECT_DOUBLE_EQ(loaded.correction, corrected ? 1.04 : 1.0);

        // Starts at 1 to skip the header. Each table row with an x value and a power value must
        // match the next record.
        int record = 1;
        for (int row = 0; row < loaded.table.rowCount(); ++row) {
            if (!loaded.table.has(row, 0) || !loaded.table.has(row, RunTable::PowerColumn))
                continue;
            ASSERT_LT(record, static_cast<int>(result.records.size()));
            const QStringList& fields = result.records[record++];
            EXPECT_EQ(fields[1], loaded.table.cellText(row, 0));
            EXPECT_EQ(fields[2], loaded.table.cellText(row, 1));
            // For example, with a correction of 1.04, a table power of 50 is expected as "52.00".
            const double power = *loaded.table.value(row, RunTable::PowerColumn) * loaded.correction;
            EXPECT_EQ(fields[3], formatNumber(power, u"0.00", QLatin1Char('.')));
            EXPECT_EQ(parseFloat(fields[5], QLatin1Char('.')), loaded.correction);
        }
        // Every record must be used, and at least two data rows must exist.
        EXPECT_EQ(record, static_cast<int>(result.records.size()));
        EXPECT_GE(record, 3);
    }
}

TEST(CsvExport, RunsThatLabelAColumnDifferentlyShareItsHeader)
{
    GraphSettings settings;
    const CsvExportResult result = buildRunsCsv(
        {{QStringLiteral("step"), runPath("step_basic.STP")},
         {QStringLiteral("sweep"), fixturePath(QStringLiteral("render/sweep_a.SWP"))}},
        {settings.loadSettings(QLatin1Char('.')), GraphSettings::EngineSpeedAxis}, UnitSettings());
    ASSERT_FALSE(result.error);
    const QStringList& header = result.records.front();
    // From the seventh column on, the two runs' different labels for the same column are joined
    // with '/', as in "CO%/Acc".
    EXPECT_EQ(header.mid(6), (QStringList{"CO%/Acc", "HC/D_Tq", "CO2/S_Tq", "O2/AngO", "NOx", "Column 10"}));
    for (const QStringList& record : result.records)
        EXPECT_EQ(record.size(), header.size());
    // The header plus step_basic's four rows come first, so the record at index 5 is the sweep's
    // first.
    EXPECT_EQ(result.records[5].front(), "sweep");
}

TEST(CsvExport, NothingIsExportedFromAFileThatCannotBeReadOrHoldsNoPlottedPoint)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide.STP"));
    QStringList wideLines{QStringLiteral("RPM\tMPH\tBHP\tFt/Lbs\t")};
    // The row has four named values plus CsvMaxColumns more, which goes past the column limit.
    wideLines.append(QStringLiteral("3000\t30\t40\t70\t") + QStringLiteral("1\t").repeated(CsvMaxColumns));
    // writeTextLines returns a false value when the file was written.
    ASSERT_FALSE(writeTextLines(wide, wideLines));
    const struct {
        const char* what;
        QString path;
        const char* message;
    } cases[] = {
        {"missing file", dir.filePath(QStringLiteral("gone.STP")), "gone.STP"},
        {"only warm-up values", runPath("cold_only.STP"), "holds no data the graph can plot"},
        {"too many columns", wide, "more than 256 columns"},
    };
    GraphSettings settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvExportResult result = buildRunsCsv(
            {{QStringLiteral("good"), runPath("step_basic.STP")}, {QStringLiteral("bad"), c.path}},
            {settings.loadSettings(QLatin1Char('.')), 0}, UnitSettings());
        ASSERT_TRUE(result.error);
        EXPECT_TRUE(result.error->contains(QLatin1String(c.message))) << result.error->toStdString();
        // One bad run empties the whole result, even though the first run was good.
        EXPECT_TRUE(result.records.empty());
    }
}

TEST(CsvExport, TheMenuItemAsksForTheFileAndWritesOnlyAWholeExport)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("runs.csv"));
    Selection selection;
    GraphSettings settings;
    const UnitSettings units;
    ScriptedPrompter prompter;

    // With an empty selection, a message is shown and no file dialog is opened.
    EXPECT_FALSE(exportSelectionCsv(selection, settings, units, prompter, QLatin1Char('.')));
    EXPECT_EQ(prompter.askedTexts(), QStringList{"No runs are selected: there is nothing to export."});
    EXPECT_TRUE(prompter.fileRequests().empty());

    const QString root = fixturePath(QStringLiteral("runs"));
    selection.addRun(runPath("step_basic.STP"), root, {}, Selection::MarkerSpelling::Capital);
    // A nullopt file answer acts as a cancelled dialog: the export returns false and nothing is
    // written.
    prompter.queueFile(std::nullopt);
    EXPECT_FALSE(exportSelectionCsv(selection, settings, units, prompter, QLatin1Char('.')));
    EXPECT_FALSE(QFile::exists(out));

    prompter.queueFile(out);
    EXPECT_TRUE(exportSelectionCsv(selection, settings, units, prompter, QLatin1Char('.')));
    // The cancelled request and this one make two requests, and the last one is a Save dialog.
    ASSERT_EQ(prompter.fileRequests().size(), 2u);
    EXPECT_EQ(prompter.fileRequests().back().kind, FileDialogRequest::Kind::Save);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const test::CsvRecords records = readBack(written.readAll());
    written.close();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1].front(), "step_basic.STP"); // the grid's name, without its leading blanks

    // A run that cannot be read leaves the last export as it was.
    selection.addRun(dir.filePath(QStringLiteral("gone.STP")), dir.path(), {},
                     Selection::MarkerSpelling::Capital);
    prompter.clearRecord();
    prompter.queueFile(out);
    EXPECT_FALSE(exportSelectionCsv(selection, settings, units, prompter, QLatin1Char('.')));
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked().front().icon, PromptIcon::Error);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(readBack(written.readAll()).size(), 5u);
}

} // namespace
} // namespace tolvane
