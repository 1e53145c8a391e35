/*
 * Sends a PrintJob to a QPdfWriter or a QPrinter through one shared routine, printOn. It sets the
 * orientation, composes the document against the device's page size with DevicePages measuring the
 * texts, prints the document page by page and ends it. The two callers differ only in how a
 * dropped document is discarded: the printer is aborted, and the PDF goes through a QSaveFile that
 * is cancelled instead of committed.
 */
#include "platform/print/print_output.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <functional>

namespace tolvane {

namespace {

// Composes the job for the device's page and prints it. drop runs, while the document is still
// open, when it must not be finished (cancelled or failed).
PrintResult printOn(QPagedPaintDevice& device, const PrintJob& job, PrintProgress* progress,
                    const std::function<void()>& drop)
{
    // The orientation is set first, so width() and height() below give the turned page that the
    // layout is composed for.
    device.setPageOrientation(isLandscape(job.mode) ? QPageLayout::Landscape : QPageLayout::Portrait);
    DevicePages pages(device, job.graph);
    const PrintDocument document = composePrint(job.mode, QSize(device.width(), device.height()), job.runs,
                                                job.choices, job.company, pages);
    if (!pages.begin())
        return {PrintResult::Outcome::Failed, 0, pages.errorText()};
    PrintResult result = printPages(document, pages, progress);
    // A cancelled or failed run calls drop before end(), so a printer aborts the job rather than
    // printing what was already drawn.
    if (result.outcome != PrintResult::Outcome::Printed) {
        drop();
        pages.end();
        return result;
    }
    if (!pages.end())
        return {PrintResult::Outcome::Failed, result.pages, pages.errorText()};
    return result;
}

} // namespace

QString printJobTitle(const QList<PrintRun>& runs)
{
    // For example, a first run named "  Run 3 " gives "Graph: Run 3".
    return runs.isEmpty() ? QStringLiteral("Graph")
                          : QStringLiteral("Graph: ") + runs.front().displayName.trimmed();
}

QPageLayout defaultPdfLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                       QPageLayout::Millimeter);
}

PrintResult printToPdf(const QString& path, const QPageLayout& layout, const PrintJob& job,
                       PrintProgress* progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {PrintResult::Outcome::Failed, 0,
                QStringLiteral("Cannot write %1: %2").arg(path, file.errorString())};
    PrintResult result;
    {
        QPdfWriter writer(&file);
        writer.setResolution(PrintResolution);
        writer.setPageLayout(layout);
        writer.setTitle(job.title);
        writer.setCreator(QStringLiteral("Tolvane"));
        // The drop does nothing here; the file is discarded below through cancelWriting().
        result = printOn(writer, job, progress, [] {});
    }
    if (result.outcome != PrintResult::Outcome::Printed) {
        file.cancelWriting();
        if (result.outcome == PrintResult::Outcome::Failed)
            result.error = QStringLiteral("Cannot write %1: %2").arg(path, result.error);
        return result;
    }
    // A write error seen on the file during printing, or a failed commit, discards the file and
    // still reports the pages that were printed.
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return {PrintResult::Outcome::Failed, result.pages,
                QStringLiteral("Cannot write %1: %2").arg(path, why)};
    }
    return result;
}

PrintResult printToPrinter(QPrinter& printer, const PrintJob& job, PrintProgress* progress)
{
    printer.setResolution(PrintResolution);
    printer.setDocName(job.title);
    return printOn(printer, job, progress, [&printer] { printer.abort(); });
}

} // namespace tolvane
