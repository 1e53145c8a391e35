#pragma once
// A print job around the page layout: the runs of the selection read for the pages, the screen's
// run colours kept aside while a black-and-white print draws every run black, and the pages handed
// one by one to a printer or PDF file while the operator can watch and cancel. The drawing itself
// belongs to the platform's page sink.
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

#include "core/common/text_file.h"
#include "core/library/print_layout.h"

namespace tolvane {

class GraphSettings;
class Selection;

// Every selected run with its file's lines; the first file that cannot be read ends it.
std::variant<QList<PrintRun>, FileError> readPrintRuns(const Selection& selection);

// The screen look of the runs around a graph print. Made before the print's plot: it keeps each
// row's colour (SavedRowColours) and, for a black-and-white print, colours every row "clBlack".
// Destroyed after the print, however it ended (a printer error included), it gives every row its
// colour back and switches the point markers off again, so the next plot shows the screen look.
class PrintScreenState {
public:
    PrintScreenState(Selection& selection, GraphSettings& settings);
    ~PrintScreenState();
    PrintScreenState(const PrintScreenState&) = delete;
    PrintScreenState& operator=(const PrintScreenState&) = delete;

    // Slot r - 1 holds the colour of row r.
    const QStringList& savedRowColours() const { return m_savedRowColours; }

private:
    Selection& m_selection;
    GraphSettings& m_settings;
    QStringList m_savedRowColours;
};

// Where the pages go: a printer or a PDF file.
class PageSink {
public:
    virtual ~PageSink() = default;
    // Draws the next page (the first page needs no new sheet); false when the device failed.
    virtual bool printPage(const PrintPage& page) = 0;
    // What went wrong, for the operator.
    virtual QString errorText() const = 0;
};

// The operator's view of a long job.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // Called once before the first page (printed = 0) and after every page; false when the
    // operator cancelled the job.
    virtual bool pagesPrinted(int printed, int total) = 0;
};

struct PrintResult {
    enum class Outcome { Printed, Cancelled, Failed };
    Outcome outcome = Outcome::Printed;
    int pages = 0; // pages handed to the sink
    QString error; // set when Failed
};

// Hands every page of the document to the sink in order; stops at the first failure or when the
// operator cancels (the sink's owner then drops the document). progress may be nullptr.
PrintResult printPages(const PrintDocument& document, PageSink& sink, PrintProgress* progress);

} // namespace tolvane
