#pragma once
// A print job sent to a printer or written as a PDF file. Both compose the pages for the device's
// printable area at 300 device units to the inch (the notes-only pages are laid out in fixed units
// of that size), hand them over page by page with progress, and drop the document when the
// operator cancels or the device fails: a printer aborts the job, a PDF file is never left half
// written (it is replaced only once complete).
#include <QList>
#include <QPageLayout>
#include <QString>

#include "core/analysis/print_job.h"
#include "core/library/print_layout.h"
#include "platform/print/page_painter.h"

class QPagedPaintDevice;
class QPrinter;

namespace tolvane {

constexpr int PrintResolution = 300;

struct PrintJob {
    PrintPageMode mode = PrintPageMode::GraphAndNotes;
    QList<PrintRun> runs;
    PrintChoices choices;
    CompanyLines company;
    QString title;      // the document's name in the print queue and the PDF
    GraphPainter graph; // the comparison picture of the graph pages
};

// The job's name in the print queue: "Graph: " and the first run's display name.
QString printJobTitle(const QList<PrintRun>& runs);

// Letter, portrait, with a quarter inch left free on every side as a printer's hardware does.
QPageLayout defaultPdfLayout();

PrintResult printToPdf(const QString& path, const QPageLayout& layout, const PrintJob& job,
                       PrintProgress* progress);
PrintResult printToPrinter(QPrinter& printer, const PrintJob& job, PrintProgress* progress);

} // namespace tolvane
