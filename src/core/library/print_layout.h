#pragma once
// The printed pages as drawing operations: texts with their fonts, colours and places, and the
// framed rectangle that takes the comparison graph. Positions are device units of the printable
// area. The graph pages scale their layout to the paper (a vertical unit v and a horizontal unit h
// are the page height and width divided by fixed numbers, every position is the nearest integer to
// a multiple of one of them); the notes-only pages use fixed device units, laid out for a 300 dots
// per inch page. Measuring text needs the device's fonts, so it is asked of a TextMeasure.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <variant>

namespace tolvane {

struct PrintFont {
    QString family; // "" is the printer's default font
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool operator==(const PrintFont&) const = default;
};

// A text with the top left corner of its line at `at`.
struct PrintText {
    QPoint at;
    QString text;
    PrintFont font;
    QString colorName; // a toolkit colour name: "clNavy", a run's colour
    bool operator==(const PrintText&) const = default;
};

// The graph stretched into rect, and a thin black frame drawn around frame.
struct PrintPicture {
    QRect rect;
    QRect frame;
    bool operator==(const PrintPicture&) const = default;
};

using PrintOp = std::variant<PrintText, PrintPicture>;

struct PrintPage {
    QList<PrintOp> ops; // in drawing order
};

// The Print Graph dialog's "Print Pages" choice; GoBack prints nothing.
enum class PrintPageMode { GraphAndNotes = 1, GraphOnly = 2, NotesOnly = 3, GoBack = 4 };

struct PrintDocument {
    bool landscape = false;
    QList<PrintPage> pages;
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of text printed in font, in device units.
    virtual int textWidth(const PrintFont& font, const QString& text) const = 0;
};

// One run of the selection as the pages show it.
struct PrintRun {
    QString name;         // the run strip's title: the file name
    QString displayName;  // the selection grid's name
    QString dateTimeText; // the selection grid's date and time
    QString markerName;   // the selection row's marker
    QString colorName;    // the row's colour while printing (clBlack in black and white)
    QStringList lines;    // the run's file
};

struct PrintChoices {
    bool mono = false;     // "Black && White"
    bool points = false;   // "Data Points: " "Show"
    bool testSetup = true; // "Print Test Setup Data"
};

struct CompanyLines {
    QString name;    // the company name
    QString contact; // "City, Phone, Fax && Email:"
};

// The fields of a notes line split at its tabs, printed on one baseline from origin: each field
// starts at origin.x + (column counter) x stopWidth; a field printed wider than threshold moves the
// counter on by its width div stopWidth, and every field moves it on by one. Empty fields are not
// drawn but take their column.
QList<PrintText> tabbedLine(const QString& line, QPoint origin, int stopWidth, int threshold,
                            const PrintFont& font, const QString& colorName, const TextMeasure& measure);

// The test-setup switch of one run's notes: with "Print Test Setup Data" off, a line holding
// "--Test Setup--" opens or closes the setup section, and neither the marker lines nor the
// lines inside the section are printed.
class TestSetupFilter {
public:
    static constexpr char Marker[] = "--Test Setup--";
    explicit TestSetupFilter(bool printSetup) : m_printSetup(printSetup) {}
    // Whether line is printed; call once per line, in order.
    bool printed(const QString& line);

private:
    bool m_printSetup;
    bool m_show = true;
};

// The pages of a mode. page is the printable area in device units in the mode's orientation
// (landscape for GraphOnly; see PrintDocument). Notes-only pages number themselves from 1.
QList<PrintPage> graphAndNotesPages(QSize page, const QList<PrintRun>& runs, const PrintChoices& choices,
                                    const CompanyLines& company, const TextMeasure& measure);
PrintPage graphOnlyPage(QSize page, const QList<PrintRun>& runs, const PrintChoices& choices,
                        const CompanyLines& company, const TextMeasure& measure);
QList<PrintPage> notesOnlyPages(const QList<PrintRun>& runs, const PrintChoices& choices,
                                const TextMeasure& measure);

bool isLandscape(PrintPageMode mode);
// The whole document of a mode; GoBack gives no pages.
PrintDocument composePrint(PrintPageMode mode, QSize page, const QList<PrintRun>& runs,
                           const PrintChoices& choices, const CompanyLines& company,
                           const TextMeasure& measure);

} // namespace tolvane
