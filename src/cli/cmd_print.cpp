// tolvane-tool print: the pages the program's print command makes of saved runs ("Graph &&
// Notes", "Graph only" or notes only), written as a PDF file without a display or a printer. The
// runs are named, coloured and plotted as the browser's selection would hold them.
#include <QFileInfo>

#include <optional>
#include <variant>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/plotted_runs.h"
#include "core/analysis/print_job.h"
#include "platform/print/print_output.h"
#include "platform/print/printed_graph.h"

#include <qcustomplot.h>

namespace tolvane::cli {

namespace {

// Maps the --mode spellings to page modes. Any other text, including another case such as "Graph",
// gives nullopt, so the caller can report it as a usage error.
std::optional<PrintPageMode> pageModeOf(const QString& text)
{
    if (text == QLatin1String("graph-notes"))
        return PrintPageMode::GraphAndNotes;
    if (text == QLatin1String("graph"))
        return PrintPageMode::GraphOnly;
    if (text == QLatin1String("notes"))
        return PrintPageMode::NotesOnly;
    return std::nullopt;
}

// Checks every argument before anything is drawn or read. Reading and plotting problems return
// through nothingWritten, and only a Printed outcome from printToPdf ends with ExitOk.
int runPrint(const Command& self, const QStringList& arguments, CommandIo& io)
{
    // The first list holds the options that take a value and the second the bare flags. --root is
    // not read in this function; cl goes whole to runPathsOf.
    const CommandLine cl(arguments, {"out", "mode", "root", "company", "contact"},
                         {"mono", "points", "setup"});
    if (!cl.ok())
        return usageError(self, io, cl.error());
    const QStringList& files = cl.positional();
    if (files.isEmpty())
        return usageError(self, io, QStringLiteral("at least one run FILE is required"));
    if (files.size() > Selection::MaxRuns)
        return usageError(self, io, QStringLiteral("at most %1 runs can be printed").arg(Selection::MaxRuns));
    const std::optional<QString> out = cl.value(QStringLiteral("out"));
    // The suffix check ignores case, so "report.PDF" is accepted, while a missing --out or a name
    // like "report.png" is refused.
    if (!out || QFileInfo(*out).suffix().toLower() != QLatin1String("pdf"))
        return usageError(self, io, QStringLiteral("--out must name a .pdf file"));
    PrintPageMode mode = PrintPageMode::GraphAndNotes;
    if (const std::optional<QString> text = cl.value(QStringLiteral("mode"))) {
        const std::optional<PrintPageMode> chosen = pageModeOf(*text);
        if (!chosen)
            return usageError(self, io, QStringLiteral("unknown --mode \"%1\"").arg(*text));
        mode = *chosen;
    }
    const std::variant<RunPaths, QString> paths = runPathsOf(files, cl);
    if (const QString* error = std::get_if<QString>(&paths))
        return usageError(self, io, *error);
    // Checked only after all the argument errors, so a bad command line is still reported as a
    // usage error.
    if (!drawingAvailable(self.name, io.err))
        return ExitBadInput;

    PlottedRuns plotted(std::get<RunPaths>(paths));
    GraphSettings& settings = plotted.settings();
    // The print choices are set on the plotted runs' own settings, and job.choices below reads
    // them back from there, so the curves drawn and the page choices agree.
    settings.setPrintMono(cl.has(QStringLiteral("mono")));
    settings.setPrintPoints(cl.has(QStringLiteral("points")));
    PrintJob job;
    job.mode = mode;
    job.choices = {settings.printMono(), settings.printPoints(), cl.has(QStringLiteral("setup"))};
    job.company = {cl.value(QStringLiteral("company")).value_or(QString()),
                   cl.value(QStringLiteral("contact")).value_or(QString())};

    // The graph pages plot the runs in their print colours, as the program does before it prints.
    std::optional<PrintScreenState> printColours;
    // Owned here and captured by reference in job.graph, so it must outlive the printToPdf call at
    // the end of this function. In notes-only mode it stays null and job.graph is left unset.
    std::unique_ptr<PrintedGraph> graph;
    if (mode != PrintPageMode::NotesOnly) {
        // Emplaced before plot() and kept in scope until runPrint returns, so it spans both the
        // plotting and printToPdf.
        printColours.emplace(plotted.selection(), settings);
        if (const QStringList problems = plotted.plot(); !problems.isEmpty())
            return nothingWritten(self.name, problems, io.err);
        graph = std::make_unique<PrintedGraph>(plotted.model(), isLandscape(mode));
        job.graph = [&graph](QCPPainter& painter, const QRect& target) { graph->paint(painter, target); };
    }
    // Read in every mode, since job.title is made from these runs; a read error stops before any
    // PDF is started.
    auto runs = readPrintRuns(plotted.selection());
    if (const FileError* error = std::get_if<FileError>(&runs))
        return nothingWritten(self.name, {error->message}, io.err);
    job.runs = std::get<QList<PrintRun>>(std::move(runs));
    job.title = printJobTitle(job.runs);

    const PrintResult result = printToPdf(*out, defaultPdfLayout(), job, nullptr);
    // Every outcome other than Printed ends with ExitBadInput and the result's error text.
    if (result.outcome != PrintResult::Outcome::Printed) {
        io.err << "tolvane-tool print: " << result.error << '\n';
        return ExitBadInput;
    }
    // One page prints "wrote out.pdf (1 page)"; three print "(3 pages)".
    io.out << "wrote " << *out << " (" << result.pages << (result.pages == 1 ? " page)\n" : " pages)\n");
    return ExitOk;
}

} // namespace

Command printCommand()
{
    Command c;
    c.name = QStringLiteral("print");
    c.usage = QStringLiteral("FILE... --out OUT.pdf [--mode graph-notes|graph|notes] [--mono] [--points] "
                             "[--setup (print the test setup section of the notes)] [--company NAME] "
                             "[--contact TEXT] [--root DIR]");
    // The lambda holds its own copy of c, so runPrint has this command's name and usage for its
    // usage errors whatever becomes of the returned Command.
    c.run = [c](const QStringList& arguments, CommandIo& io) { return runPrint(c, arguments, io); };
    return c;
}

} // namespace tolvane::cli
