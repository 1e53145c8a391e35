// Test data files come from other shops and customers: the browser checks them (size, line 2),
// the viewer and the graph load them as runs (three ways), and the setup reads its values and
// notes back from them. The record backup a killed program leaves behind is read back as the
// record lines of a new step file. None of that may crash on any bytes.
#include "core/acquisition/test_data_file.h"
#include "core/analysis/recalc_run.h"
#include "core/analysis/run_loader.h"
#include "core/analysis/spike_filter.h"
#include "core/common/library_path.h"
#include "core/common/scripted_prompter.h"
#include "core/common/text_file.h"
#include "core/library/test_file_check.h"
#include "core/setup/run_conditions.h"
#include "core/setup/setup_loader.h"
#include "core/setup/test_setup.h"
#include "core/setup/unit_settings.h"
#include "fuzz_support.h"

using namespace tolvane;

namespace {

// Every cell the table claims is readable.
void readTable(const RunTable& table)
{
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.cellCount(row); ++column)
            table.value(row, column);
}

void loadAsRuns(const QByteArray& bytes, const QStringList& lines, std::size_t size)
{
    // The graph menu's switches, chosen by the input so that every combination is reached.
    RunLoadSettings settings;
    settings.corrected = (size & 1) == 0;
    settings.showHighest = (size & 2) != 0;
    settings.averageTestPhases = (size & 4) != 0;
    settings.decimalSeparator = (size & 8) ? QLatin1Char(',') : QLatin1Char('.');
    const RunLoader loader(settings);

    const RunLoadResult current = loader.loadCurrentRun(lines, [](RunTable& table, int firstDataLine) {
        fuzz::require(firstDataLine >= 0);
        smoothSpikes(table);
    });
    readTable(current.table);
    const RunLoadResult selected = loader.loadSelectedRun(lines);
    readTable(selected.table);
    // The graph's refresh reads the bytes without making lines: it must see the same run.
    const RunLoadResult fromBytes = loader.loadSelectedRun(QByteArrayView(bytes));
    fuzz::require(fromBytes.table.rowCount() == selected.table.rowCount());
    fuzz::require(fromBytes.table.columnCount() == selected.table.columnCount());
    dataLineIndices(lines, settings.decimalSeparator);
}

void checkInLibrary(const QStringList& lines)
{
    isTestDataFile(lines);
    hasTestFileSize(lines.size());
    const QString root = QStringLiteral("/dyno/library");
    const QString file = root + QStringLiteral("/Make/Model/Owner/run.STP");
    const StoredPathRepair repair = checkStoredPath(root, file, lines);
    // A repair only ever names the file's own place, whatever line 2 said.
    if (repair.outcome == StoredPathRepair::Outcome::Repaired) {
        fuzz::require(repair.lines.size() == lines.size());
        fuzz::require(repair.lines[1] == storedPathBelow(root, file));
    }
    fuzz::require(repair.outcome != StoredPathRepair::Outcome::OutsideLibrary);
}

void readSetupBack(const QStringList& lines)
{
    ScriptedPrompter prompter;
    UnitSettings units;
    RunConditions saveDialog;
    TestSetup setup{units, prompter, TextLocale::standard()};
    applySetupLines(setup, lines);
    LoadNotes(setup, saveDialog, lines);
}

// The lines as the record backup offered after a crash: saved as a step file's record lines.
void saveAsRecordLines(const QStringList& lines)
{
    TestFileHeader header;
    header.correctionText = QStringLiteral("1.04");
    buildStepFile(header, lines, SetupBlockValues{}, TextLocale::standard());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::inputBytes(data, size);
    const QStringList lines = splitLines(bytes);
    fuzz::require(lineViews(bytes).size() == static_cast<std::size_t>(lines.size()));
    loadAsRuns(bytes, lines, size);
    checkInLibrary(lines);
    readSetupBack(lines);
    saveAsRecordLines(lines);
    return 0;
}
