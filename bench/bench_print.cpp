// Printing speed: a "Graph && Notes" PDF of 20 runs (plot, compose, write; the graph drawn as
// vector shapes on every page) with its file size, and a notes-only PDF of 200 pages.
//
// Goals: the 20-run PDF in under 2 s; 200 notes pages in under 3 s.
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "core/analysis/graph_settings.h"
#include "core/analysis/print_job.h"
#include "core/analysis/run_plotter.h"
#include "core/analysis/series_model.h"
#include "core/analysis/viewer_state.h"
#include "core/common/scripted_prompter.h"
#include "core/common/text_file.h"
#include "core/library/selection.h"
#include "platform/chart/qcp_chart.h"
#include "platform/print/print_output.h"
#include "platform/print/printed_graph.h"
#include "sweep_file.h"

namespace tolvane {
namespace {

constexpr int Runs = 20;

bool writeRuns(const QTemporaryDir& dir, Selection& selection, int dataLines)
{
    for (int run = 1; run <= Runs; ++run) {
        const QString path = dir.filePath(QStringLiteral("run%1.SWP").arg(run));
        if (writeFileAtomically(path, sweepFile(run, dataLines)) ||
            selection.addRun(path, dir.path(), QStringLiteral("12/9/2026 11:00:00 AM"),
                             Selection::MarkerSpelling::Capital))
            return false;
    }
    return true;
}

// What the print command does for "Graph && Notes": plot in the print colours, read the runs,
// compose and write every page.
void BM_GraphAndNotesPdf20Runs(benchmark::State& state)
{
    QTemporaryDir dir;
    Selection selection;
    if (!writeRuns(dir, selection, 1000)) {
        state.SkipWithError("cannot prepare the runs");
        return;
    }
    const QString out = dir.filePath(QStringLiteral("runs.pdf"));
    QcpChart chart;
    SeriesModel model(&chart);
    GraphSettings settings;
    settings.setPrintMono(true);
    ViewerState viewer;
    ScriptedPrompter prompter;
    RunPlotter plotter(model, selection, settings, viewer, prompter, QLatin1Char('.'));
    PrintResult result;
    for (auto _ : state) {
        PrintScreenState printColours(selection, settings);
        plotter.PlotAll();
        PrintedGraph graph(model, false);
        PrintJob job;
        job.mode = PrintPageMode::GraphAndNotes;
        job.choices = {true, false, false};
        job.company = {QStringLiteral("Speed Shop"), QStringLiteral("Main St")};
        job.runs = std::get<QList<PrintRun>>(readPrintRuns(selection));
        job.graph = [&graph](QCPPainter& painter, const QRect& target) { graph.paint(painter, target); };
        result = printToPdf(out, defaultPdfLayout(), job, nullptr);
    }
    if (result.outcome != PrintResult::Outcome::Printed || result.pages != Runs) {
        state.SkipWithError("the pages were not written");
        return;
    }
    state.counters["pages"] = result.pages;
    state.counters["pdf_kB"] = double(QFileInfo(out).size()) / 1000.0;
}
BENCHMARK(BM_GraphAndNotesPdf20Runs)->Unit(benchmark::kMillisecond)->UseRealTime();

// 20 runs of 750 lines (26 of them around the data): ten notes pages each.
void BM_NotesOnlyPdf200Pages(benchmark::State& state)
{
    QTemporaryDir dir;
    Selection selection;
    if (!writeRuns(dir, selection, 750 - 26)) {
        state.SkipWithError("cannot prepare the runs");
        return;
    }
    const QString out = dir.filePath(QStringLiteral("notes.pdf"));
    PrintResult result;
    for (auto _ : state) {
        PrintJob job;
        job.mode = PrintPageMode::NotesOnly;
        job.runs = std::get<QList<PrintRun>>(readPrintRuns(selection));
        result = printToPdf(out, defaultPdfLayout(), job, nullptr);
    }
    if (result.outcome != PrintResult::Outcome::Printed || result.pages != 200) {
        state.SkipWithError("the pages were not written");
        return;
    }
    state.counters["pages"] = result.pages;
    state.counters["pdf_kB"] = double(QFileInfo(out).size()) / 1000.0;
}
BENCHMARK(BM_NotesOnlyPdf200Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tolvane

int main(int argc, char** argv)
{
    // The chart is a widget; no display is needed to draw it into a file.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv);
}
