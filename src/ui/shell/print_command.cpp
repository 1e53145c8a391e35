/*
 * Runs the Print Graph command from start to finish. The dialog is shown first, and its choices
 * are stored in the graph settings. An output file is asked for when PDF was chosen. For graph
 * pages, the runs take their print colours and the chart is plotted into a PrintedGraph. The
 * selected runs are then read and printed with a progress window. Last, the screen colours come
 * back and the graph is plotted again. PrintCommand owns the QPrinter and keeps it between jobs,
 * so the next showing of the dialog opens on the printer last set up.
 */
#include "ui/shell/print_command.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScopeGuard>

#include <optional>

#include "core/analysis/graph_settings.h"
#include "core/analysis/print_job.h"
#include "core/common/prompter.h"
#include "core/library/selection.h"
#include "core/setup/company_info.h"
#include "platform/print/print_output.h"
#include "platform/print/printed_graph.h"
#include "ui/shell/print_dialog.h"

namespace tolvane {

namespace {

// The dialog's caption also titles the progress window and every message this command shows.
const QString Title = QString::fromLatin1(TPrintColor::Caption);

// A progress window that shows once a job takes a moment; Cancel ends the job after the page
// being drawn.
class DialogProgress final : public PrintProgress {
public:
    explicit DialogProgress(QWidget* parent)
        : m_dialog(QStringLiteral("Printing..."), QStringLiteral("Cancel"), 0, 1, parent)
    {
        m_dialog.setWindowTitle(Title);
        m_dialog.setWindowModality(Qt::WindowModal);
        // Fast jobs finish before the window would appear, so they never flash it on screen.
        m_dialog.setMinimumDuration(500);
        // The maximum is reset on every call, so reaching it must not reset or hide the dialog
        // while pages are still being reported.
        m_dialog.setAutoReset(false);
    }

    bool pagesPrinted(int printed, int total) override
    {
        // The maximum never drops below 1, so a job with no pages still gets a valid range. With
        // printed 3 and total 3 the label stays "Page 3 of 3" and does not read "Page 4 of 3".
        m_dialog.setMaximum(qMax(1, total));
        m_dialog.setLabelText(QStringLiteral("Page %1 of %2").arg(qMin(printed + 1, total)).arg(total));
        m_dialog.setValue(printed);
        // The print job blocks the event loop, so this call lets the dialog paint and lets a
        // Cancel click register.
        QCoreApplication::processEvents();
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

// The dialog is parented to the same widget and lives as long as it, so one dialog keeps the
// operator's choices from one showing to the next.
PrintCommand::PrintCommand(Parts parts, QWidget* parent)
    : QObject(parent), m_parts(std::move(parts)), m_parent(parent),
      m_dialog(new TPrintColor(m_parts.prompter, parent))
{
}

PrintCommand::~PrintCommand() = default;

QPrinter& PrintCommand::printer()
{
    // Made on first use: asking the system for its printers can take a moment.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void PrintCommand::PrintSelectedFiles1Click()
{
    QPrinter& current = printer();
    m_dialog->FormShow(current, QPrinterInfo::availablePrinterNames());
    m_parts.prompter.runModal(*m_dialog);
    const PrintPageMode mode = m_dialog->pageMode();
    // Go Back returns before any setting changes.
    if (mode == PrintPageMode::GoBack)
        return;
    Selection& selection = m_parts.selection;
    GraphSettings& graph = m_parts.graph;
    graph.setPrintMono(m_dialog->printMono());
    graph.setPrintPoints(m_dialog->printPoints());
    // The markers asked for show only on paper, whatever the pages were.
    const auto pointsOff = qScopeGuard([&graph] { graph.setPrintPoints(false); });
    // An empty selection can still print "Graph only", which draws just the graph as it stands.
    if (selection.isEmpty() && mode != PrintPageMode::GraphOnly) {
        m_parts.prompter.inform(Title, QStringLiteral("Select the runs to print first."),
                                PromptIcon::Information);
        return;
    }

    QString pdfPath;
    if (m_dialog->toPdfFile()) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::Save;
        request.title = QStringLiteral("Print to PDF file");
        if (!selection.isEmpty()) {
            const QFileInfo first(selection.row(1).path);
            request.directory = first.path();
            // The default file name comes from the first selected run. For example, "a.b.dat" in
            // /tests suggests /tests/a.b.pdf.
            request.fileName = first.completeBaseName() + QStringLiteral(".pdf");
        }
        request.filter = QStringLiteral("PDF files (*.pdf)");
        const std::optional<QString> chosen = m_parts.prompter.chooseFile(request);
        if (!chosen)
            return;
        pdfPath = *chosen;
        // A suffix the operator typed is kept, so "run.PDF" stays as it is, while "run" becomes
        // "run.pdf".
        if (QFileInfo(pdfPath).suffix().isEmpty())
            pdfPath += QStringLiteral(".pdf");
    }

    const bool graphPages = mode != PrintPageMode::NotesOnly;
    {
        // The graph pages show the runs in their print colours; the screen colours come back when
        // this block ends, however the job ends.
        std::optional<PrintScreenState> printColours;
        // These are declared in this order so that they are destroyed in reverse. The job, whose
        // graph lambda refers to picture, goes first, then the picture. The print colours go last.
        std::unique_ptr<PrintedGraph> picture;
        PrintJob job;
        job.mode = mode;
        job.choices = {graph.printMono(), graph.printPoints(), m_dialog->printTestSetup()};
        job.company = {m_parts.company.name(), m_parts.company.address()};
        if (graphPages) {
            printColours.emplace(selection, graph);
            // The chart must hold the print colours before the picture is taken from it.
            m_parts.plotAll();
            picture = std::make_unique<PrintedGraph>(m_parts.chart, isLandscape(mode));
            job.graph = [&picture](QCPPainter& painter, const QRect& target) {
                picture->paint(painter, target);
            };
        }
        auto runs = readPrintRuns(selection);
        // When a run cannot be read, nothing is printed and the operator sees the reason.
        if (const FileError* error = std::get_if<FileError>(&runs)) {
            m_parts.prompter.inform(Title, error->message, PromptIcon::Error);
        } else {
            job.runs = std::get<QList<PrintRun>>(std::move(runs));
            job.title = printJobTitle(job.runs);
            DialogProgress progress(m_parent);
            const PrintResult result = pdfPath.isEmpty()
                                           ? printToPrinter(current, job, &progress)
                                           : printToPdf(pdfPath, current.pageLayout(), job, &progress);
            // A cancelled job ends quietly. Only a failure is reported.
            if (result.outcome == PrintResult::Outcome::Failed)
                m_parts.prompter.inform(Title, result.error, PromptIcon::Error);
        }
    }
    // The print colours were restored when the block above ended. Plotting again with the markers
    // off brings back the screen view.
    if (graphPages) {
        graph.setPrintPoints(false);
        m_parts.plotAll();
    }
}

} // namespace tolvane
