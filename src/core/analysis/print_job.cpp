/*
 * Reads the selected runs' files for printing and swaps the run colours for the lifetime of a
 * PrintScreenState, with its constructor and destructor bracketing the print. It also feeds pages
 * to a sink while an optional progress callback may cancel the job.
 */
#include "core/analysis/print_job.h"

#include <QFileInfo>

#include "core/analysis/graph_settings.h"
#include "core/library/selection.h"

namespace tolvane {

std::variant<QList<PrintRun>, FileError> readPrintRuns(const Selection& selection)
{
    QList<PrintRun> runs;
    for (const SelectionRow& row : selection.rows()) {
        TextReadResult read = readTextLines(row.path);
        // The first unreadable file returns its error, and the runs read before it are dropped.
        if (!read.ok())
            return *read.error;
        PrintRun run;
        run.name = QFileInfo(row.path).fileName();
        run.displayName = row.displayName;
        run.dateTimeText = row.dateTimeText;
        run.markerName = row.markerName;
        run.colorName = row.colorName;
        run.lines = std::move(read.lines);
        runs.append(std::move(run));
    }
    return runs;
}

PrintScreenState::PrintScreenState(Selection& selection, GraphSettings& settings)
    : m_selection(selection), m_settings(settings)
{
    for (const SelectionRow& row : selection.rows())
        m_savedRowColours.append(row.colorName);
    if (settings.printMono()) {
        // setColor numbers runs from 1, while the saved list is indexed from 0.
        for (int run = 1; run <= selection.runCount(); ++run)
            selection.setColor(run, QStringLiteral("clBlack"));
    }
}

PrintScreenState::~PrintScreenState()
{
    // If the selection lost runs during the print, only the runs still present get their colour
    // back. The point markers are switched off whatever they were before.
    const int rows = std::min(m_selection.runCount(), int(m_savedRowColours.size()));
    for (int run = 1; run <= rows; ++run)
        m_selection.setColor(run, m_savedRowColours[run - 1]);
    m_settings.setPrintPoints(false);
}

PrintResult printPages(const PrintDocument& document, PageSink& sink, PrintProgress* progress)
{
    PrintResult result;
    const int total = int(document.pages.size());
    if (progress && !progress->pagesPrinted(0, total)) {
        result.outcome = PrintResult::Outcome::Cancelled;
        return result;
    }
    for (const PrintPage& page : document.pages) {
        if (!sink.printPage(page)) {
            result.outcome = PrintResult::Outcome::Failed;
            result.error = sink.errorText();
            return result;
        }
        ++result.pages;
        // A cancel at the callback after the last page still reports Cancelled, with pages equal
        // to total. A sink failure returns without any further progress call.
        if (progress && !progress->pagesPrinted(result.pages, total)) {
            result.outcome = PrintResult::Outcome::Cancelled;
            return result;
        }
    }
    return result;
}

} // namespace tolvane
