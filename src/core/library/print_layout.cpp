/*
 * Turns print runs into page descriptions of placed text and pictures, measuring text only through
 * the given TextMeasure. composePrint picks one of three layouts by page mode. The graph-and-notes
 * and graph-only layouts place everything on a unit grid scaled to the page size, while notes-only
 * pages use fixed coordinates. Notes lines first pass a fresh TestSetupFilter for each run;
 * tabbedLine then makes one text per tab-separated field.
 */
#include "core/library/print_layout.h"

#include <QtMath>

namespace tolvane {

namespace {

const QString Black = QStringLiteral("clBlack");
const QString Navy = QStringLiteral("clNavy");
const QString Blue = QStringLiteral("clBlue");
const QString ArialBlack = QStringLiteral("Arial Black");
const QString Arial = QStringLiteral("Arial");

// A company name this long no longer fits the big type.
constexpr qsizetype LongCompanyName = 26;

// The units of a page laid out on a grid of columns x rows.
struct PageUnits {
    double h; // horizontal
    double v; // vertical
    // A unit is a page's size divided into grid cells. Example: a page 4800 wide on 2400 columns
    // gives h = 2, so x(20) = 40.
    PageUnits(QSize page, int columns, int rows)
        : h(page.width() / double(columns)), v(page.height() / double(rows))
    {
    }
    int x(double multiple) const { return qRound(multiple * h); }
    int y(double multiple) const { return qRound(multiple * v); }
};

PrintText text(QPoint at, const QString& text, const PrintFont& font, const QString& colorName)
{
    return PrintText{at, text, font, colorName};
}

void append(PrintPage& page, const QList<PrintText>& texts)
{
    for (const PrintText& t : texts)
        page.ops.append(t);
}

// The notes of one run, line by line, as a notes page prints them.
struct NotesLayout {
    int x0;
    // stopWidth spaces the tab stops, threshold is the field width past which later fields move on
    // by extra stops, and advance is the step between lines.
    int stopWidth;
    int threshold;
    int advance;
    PrintFont font;
};

const char NotesTitle[] = "Tolvane QV512e dynamometer test results.";
// The pages after the first of a run say it with two blanks around the model.
const char NotesContinuedTitle[] = "Tolvane  QV512e  dynamometer test results.";

void notesPageHeader(PrintPage& page, const char* title, const PrintRun& run, const QString& notesColor,
                     int pageNumber)
{
    // These coordinates are fixed, not scaled to the page. pageNumber counts pages through the
    // whole document, not within the run.
    page.ops.append(text({40, 20}, QString::fromLatin1(title), {Arial, 12}, Black));
    page.ops.append(text({1450, 20}, run.name, {Arial, 12}, notesColor));
    page.ops.append(text({2000, 28}, QStringLiteral("Page #%1").arg(pageNumber), {Arial, 8}, Black));
}

} // namespace

QList<PrintText> tabbedLine(const QString& line, QPoint origin, int stopWidth, int threshold,
                            const PrintFont& font, const QString& colorName, const TextMeasure& measure)
{
    QList<PrintText> printed;
    int column = 0;
    for (const QString& field : line.split(QLatin1Char('\t'))) {
        const QPoint at(origin.x() + column * stopWidth, origin.y());
        int width = 0;
        if (!field.isEmpty()) {
            printed.append(text(at, field, font, colorName));
            width = measure.textWidth(font, field);
        }
        // A field wider than threshold takes width / stopWidth extra stops. Example: stopWidth 140
        // and a field 300 wide advance the column by 2 + 1, so the next field starts three stops
        // on. A zero stopWidth adds none, and an empty field prints nothing but still takes a
        // stop.
        if (width > threshold && stopWidth > 0)
            column += width / stopWidth;
        ++column;
    }
    return printed;
}

bool TestSetupFilter::printed(const QString& line)
{
    // With test setup printing on, every line prints, marker lines included. Otherwise each marker
    // line flips m_show and is itself dropped, so lines between two markers take the opposite
    // state of those outside them.
    if (m_printSetup)
        return true;
    if (line.contains(QLatin1String(Marker))) {
        m_show = !m_show;
        return false;
    }
    return m_show;
}

QList<PrintPage> graphAndNotesPages(QSize page, const QList<PrintRun>& runs, const PrintChoices& choices,
                                    const CompanyLines& company, const TextMeasure& measure)
{
    const PageUnits u(page, 2400, 3000);
    const int top = u.y(256);
    // The picture fills the right half from the notes' top down, ends 20 units short of the right
    // edge, and is a third of the page high.
    const QRect picture(QPoint(page.width() / 2, top),
                        QSize(page.width() - u.x(20) - page.width() / 2, page.height() / 3));
    const PrintFont heading{ArialBlack, 26, true, true};
    const NotesLayout notes{u.x(43), u.x(140), u.x(45), u.x(38), {Arial, 8}};
    const int lastY = u.y(2700);

    QList<PrintPage> pages;
    for (const PrintRun& run : runs) {
        PrintPage p;
        p.ops.append(PrintPicture{picture, picture});
        p.ops.append(text({u.x(20), 0}, QStringLiteral("Tolvane"), heading, Navy));
        p.ops.append(text({u.x(20), u.y(118)}, QStringLiteral("QV512e"), {ArialBlack, 16, true, true}, Navy));
        p.ops.append(text({u.x(316), u.y(153)}, QStringLiteral("eddy current dynamometer."),
                          {Arial, 10, true, true}, Black));

        const QString notesColor = choices.mono ? Black : run.colorName;
        // A fresh filter for each run, so the marker state never carries from one run to the next.
        TestSetupFilter filter(choices.testSetup);
        int y = top;
        for (const QString& line : run.lines) {
            if (filter.printed(line)) {
                append(p, tabbedLine(line, {notes.x0, y}, notes.stopWidth, notes.threshold, notes.font,
                                     notesColor, measure));
                y += notes.advance;
            }
            // The rest of a run too long for the page is left off: the footer closes the page.
            if (y > lastY)
                break;
        }
        // Names of 26 characters or more drop to 12-point type and sit lower.
        if (company.name.size() < LongCompanyName)
            p.ops.append(text({u.x(10), u.y(2768)}, company.name, {ArialBlack, 24, true, true}, Navy));
        else
            p.ops.append(text({u.x(10), u.y(2835)}, company.name, {ArialBlack, 12, true, true}, Navy));
        p.ops.append(text({u.x(10), u.y(2905)}, company.contact, {Arial, 12, true, true}, Black));
        pages.append(p);
    }
    return pages;
}

PrintPage graphOnlyPage(QSize page, const QList<PrintRun>& runs, const PrintChoices& choices,
                        const CompanyLines& company, const TextMeasure& measure)
{
    // The grid is wider than it is high, unlike the notes layout, because this page prints
    // landscape.
    const PageUnits u(page, 3000, 2400);
    const int width = page.width();
    const int height = page.height();
    PrintPage p;
    int legendY = u.y(50);
    for (qsizetype k = 1; k <= runs.size(); ++k) {
        const PrintRun& run = runs[k - 1];
        // Run k's legend line is at (k + 1) * 50 units, so the first is at 100; with no runs,
        // legendY stays at 50.
        legendY = u.y(double(k + 1) * 50);
        const PrintFont font{QString(), 10};
        const QString color = choices.mono ? Black : run.colorName;
        p.ops.append(text({u.x(50), legendY}, run.displayName, font, color));
        // A long date and time (seconds, a wide face) would run off the paper: it ends at the edge
        // instead, and the marker name moves left with it to keep its distance.
        const int overflow = qMax(0, measure.textWidth(font, run.dateTimeText) - u.x(390));
        // The marker name is printed only when points are chosen; the date always is.
        if (choices.points)
            p.ops.append(text({width - u.x(600) - overflow, legendY}, run.markerName, font, color));
        p.ops.append(text({width - u.x(390) - overflow, legendY}, run.dateTimeText, font, color));
    }
    const QString companyColor = choices.mono ? Black : Blue;
    if (company.name.size() < LongCompanyName)
        p.ops.append(
            text({u.x(50), height - u.y(170)}, company.name, {ArialBlack, 18, true, true}, companyColor));
    else
        p.ops.append(
            text({u.x(50), height - u.y(160)}, company.name, {ArialBlack, 12, true, true}, companyColor));
    p.ops.append(text({u.x(50), height - u.y(60)}, company.contact, {Arial, 12}, Black));
    p.ops.append(text({width - u.x(960), height - u.y(170)}, QStringLiteral("Tolvane"),
                      {ArialBlack, 18, true, true}, choices.mono ? Black : Navy));
    p.ops.append(text({width - u.x(960), height - u.y(60)},
                      QStringLiteral("QV512e  Eddy Current Dynamometer."), {Arial, 12}, Black));
    const int left = u.x(50);
    // The graph starts 55 units below the last legend line, so each extra run shrinks it. Example:
    // two runs put its top at 205 units. It ends 50 units from the right edge and 190 units above
    // the bottom.
    const int top = legendY + u.y(55);
    const QRect rect(left, top, width - u.x(50) - left, height - u.y(190) - top);
    // The second rectangle is the first with its top moved one pixel up.
    p.ops.append(PrintPicture{rect, rect.adjusted(0, -1, 0, 0)});
    return p;
}

QList<PrintPage> notesOnlyPages(const QList<PrintRun>& runs, const PrintChoices& choices,
                                const TextMeasure& measure)
{
    // Fixed coordinates that do not depend on any page size: fields start at x = 40, stops are 140
    // apart, and lines are 36 apart.
    const NotesLayout notes{40, 140, 140, 36, {Arial, 8}};
    constexpr int FirstLineY = 130;
    constexpr int LastLineY = 2800;
    QList<PrintPage> pages;
    for (const PrintRun& run : runs) {
        const QString notesColor = choices.mono ? Black : run.colorName;
        pages.append(PrintPage());
        // Each run starts a new page.
        notesPageHeader(pages.last(), NotesTitle, run, notesColor, int(pages.size()));
        TestSetupFilter filter(choices.testSetup);
        int y = FirstLineY;
        for (const QString& line : run.lines) {
            if (!filter.printed(line))
                continue;
            // A full page is continued only when another line follows: a run that fills its page
            // exactly leaves no page with a header alone.
            if (y > LastLineY) {
                // Lines print at 130, 166 and so on. The 76th line would fall at 2830, past 2800,
                // so a page holds 75 lines and the next line opens a continuation page.
                pages.append(PrintPage());
                notesPageHeader(pages.last(), NotesContinuedTitle, run, notesColor, int(pages.size()));
                y = FirstLineY;
            }
            append(pages.last(), tabbedLine(line, {notes.x0, y}, notes.stopWidth, notes.threshold, notes.font,
                                            notesColor, measure));
            y += notes.advance;
        }
    }
    return pages;
}

bool isLandscape(PrintPageMode mode)
{
    // Only the graph-only layout prints landscape.
    return mode == PrintPageMode::GraphOnly;
}

PrintDocument composePrint(PrintPageMode mode, QSize page, const QList<PrintRun>& runs,
                           const PrintChoices& choices, const CompanyLines& company,
                           const TextMeasure& measure)
{
    PrintDocument document;
    document.landscape = isLandscape(mode);
    switch (mode) {
    case PrintPageMode::GraphAndNotes:
        document.pages = graphAndNotesPages(page, runs, choices, company, measure);
        break;
    case PrintPageMode::GraphOnly:
        // All runs share the one graph-only page, one legend line each.
        document.pages = {graphOnlyPage(page, runs, choices, company, measure)};
        break;
    case PrintPageMode::NotesOnly:
        document.pages = notesOnlyPages(runs, choices, measure);
        break;
    // GoBack yields a document with no pages.
    case PrintPageMode::GoBack:
        break;
    }
    return document;
}

} // namespace tolvane
