// The printed pages' arithmetic: positions scaled to the paper, the tab columns of a notes line,
// the test-setup switch, the footers and the notes-only continuation pages.
#include "core/library/print_layout.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Ten device units per character, whatever the font: widths a test can count.
class CountingMeasure final : public TextMeasure {
public:
    int textWidth(const PrintFont&, const QString& text) const override { return 10 * int(text.size()); }
};

QList<PrintText> textsOf(const PrintPage& page)
{
    QList<PrintText> texts;
    for (const PrintOp& op : page.ops) {
        if (const auto* t = std::get_if<PrintText>(&op))
            texts.append(*t);
    }
    return texts;
}

QList<PrintPicture> picturesOf(const PrintPage& page)
{
    QList<PrintPicture> pictures;
    for (const PrintOp& op : page.ops) {
        if (const auto* p = std::get_if<PrintPicture>(&op))
            pictures.append(*p);
    }
    return pictures;
}

const PrintText* findText(const PrintPage& page, const QString& text)
{
    for (const PrintOp& op : page.ops) {
        if (const auto* t = std::get_if<PrintText>(&op); t && t->text == text)
            return t;
    }
    return nullptr;
}

PrintRun run(const QString& name, const QString& color, const QStringList& lines)
{
    PrintRun r;
    r.name = name;
    r.displayName = QStringLiteral("   Ford   Focus   ") + name;
    r.dateTimeText = QStringLiteral("12/9/2026 11:11:00 AM");
    r.markerName = QStringLiteral("Circle");
    r.colorName = color;
    r.lines = lines;
    return r;
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines;
}

TEST(PrintLayoutTest, TabColumnsWithTheExtraStopForWideFields)
{
    const CountingMeasure measure;
    const struct {
        const char* line;
        int threshold;
        QList<QPair<int, QString>> fields; // x and text of each printed field
    } cases[] = {
        {"a\tb\tc", 45, {{100, "a"}, {240, "b"}, {380, "c"}}},
        // 16 characters print 160 units: over the threshold, a whole extra stop.
        {"abcdefghijklmnop\tx", 45, {{100, "abcdefghijklmnop"}, {380, "x"}}},
        // 10 characters (100 units) are over 45 but fill less than a stop: no extra.
        {"abcdefghij\tx", 45, {{100, "abcdefghij"}, {240, "x"}}},
        // The notes-only pages' threshold is the stop itself.
        {"abcdefghij\tx", 140, {{100, "abcdefghij"}, {240, "x"}}},
        {"abcdefghijklmno\tx", 140, {{100, "abcdefghijklmno"}, {380, "x"}}},
        {"abcdefghijklmn\tx", 140, {{100, "abcdefghijklmn"}, {240, "x"}}},
        // Empty fields print nothing and still take their column; text after the last tab prints.
        {"\t\tz", 45, {{380, "z"}}},
        {"RPM\tMPH\t", 45, {{100, "RPM"}, {240, "MPH"}}},
        {"", 45, {}},
    };
    const PrintFont font{QStringLiteral("Arial"), 8};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QList<PrintText> printed =
            tabbedLine(QString::fromLatin1(c.line), {100, 500}, 140, c.threshold, font, "clRed", measure);
        ASSERT_EQ(printed.size(), c.fields.size());
        for (qsizetype i = 0; i < printed.size(); ++i) {
            EXPECT_EQ(printed[i].at, QPoint(c.fields[i].first, 500));
            EXPECT_EQ(printed[i].text, c.fields[i].second);
            EXPECT_EQ(printed[i].font, font);
            EXPECT_EQ(printed[i].colorName, QStringLiteral("clRed"));
        }
    }
}

TEST(PrintLayoutTest, ThreeRunsGraphAndNotesShareTheCornerPicture)
{
    // A letter page at 300 dots per inch: v = 3300 / 3000 = 1.1, h = 2550 / 2400 = 1.0625.
    const QSize page(2550, 3300);
    const QList<PrintRun> runs = {run("a.SWP", "clRed", {"one\ttwo"}), run("b.SWP", "clAqua", {"b"}),
                                  run("c.SWP", "clLime", {"c"})};
    const PrintDocument document = composePrint(PrintPageMode::GraphAndNotes, page, runs, {},
                                                {"Speed Shop", "Main St, 555-0100"}, CountingMeasure());
    EXPECT_FALSE(document.landscape);
    ASSERT_EQ(document.pages.size(), 3);
    // Left = width div 2, right = width - 20h, top = 256v, bottom = top + height div 3.
    const QRect corner(QPoint(1275, 282), QSize(2550 - 21 - 1275, 1100));
    for (qsizetype i = 0; i < 3; ++i) {
        const PrintPage& p = document.pages[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(picturesOf(p), (QList<PrintPicture>{{corner, corner}}));
        const QList<PrintText> texts = textsOf(p);
        ASSERT_GE(texts.size(), 4);
        EXPECT_EQ(texts[0], (PrintText{{21, 0}, "Tolvane", {"Arial Black", 26, true, true}, "clNavy"}));
        EXPECT_EQ(texts[1], (PrintText{{21, 130}, "QV512e", {"Arial Black", 16, true, true}, "clNavy"}));
        EXPECT_EQ(texts[2],
                  (PrintText{{336, 168}, "eddy current dynamometer.", {"Arial", 10, true, true}, "clBlack"}));
        // The run's notes from 256v at 43h, in its colour; the footer at the foot.
        EXPECT_EQ(texts[3].at, QPoint(46, 282));
        EXPECT_EQ(texts[3].colorName, runs[i].colorName);
        EXPECT_EQ(texts[3].font, (PrintFont{"Arial", 8}));
        const PrintText* company = findText(p, "Speed Shop");
        ASSERT_NE(company, nullptr);
        EXPECT_EQ(*company, (PrintText{{11, 3045}, "Speed Shop", {"Arial Black", 24, true, true}, "clNavy"}));
        const PrintText* contact = findText(p, "Main St, 555-0100");
        ASSERT_NE(contact, nullptr);
        EXPECT_EQ(*contact,
                  (PrintText{{11, 3196}, "Main St, 555-0100", {"Arial", 12, true, true}, "clBlack"}));
    }
    // The second field of run 1 one tab stop (140h) on.
    EXPECT_EQ(textsOf(document.pages[0])[4].at, QPoint(46 + 149, 282));
    EXPECT_EQ(findText(document.pages[1], "b")->text, QStringLiteral("b"));
}

TEST(PrintLayoutTest, BlackAndWhiteNotesAndTheOverlongRunDropsItsTail)
{
    const QSize page(2400, 3000); // v = h = 1
    // Lines advance 38h from 256v; past 2700v the footer closes the page.
    const PrintDocument document =
        composePrint(PrintPageMode::GraphAndNotes, page, {run("long.STP", "clRed", numberedLines(100))},
                     {true, false, true}, {"Shop", "Town"}, CountingMeasure());
    ASSERT_EQ(document.pages.size(), 1);
    const QList<PrintText> texts = textsOf(document.pages[0]);
    QStringList notes;
    for (const PrintText& t : texts) {
        if (t.text.startsWith(QLatin1String("line ")))
            notes.append(t.text);
        if (t.font.pointSize == 8) {
            EXPECT_EQ(t.colorName, QStringLiteral("clBlack")) << t.text.toStdString();
        }
    }
    // 256 + 65 x 38 = 2726 > 2700 after line 65.
    EXPECT_EQ(notes.size(), 65);
    EXPECT_EQ(notes.last(), QStringLiteral("line 65"));
    EXPECT_EQ(texts.last().text, QStringLiteral("Town"));
}

TEST(PrintLayoutTest, LongCompanyNamesPrintSmaller)
{
    const QString shortName(25, QLatin1Char('S'));
    const QString longName(26, QLatin1Char('L'));
    const QSize portrait(2400, 3000), landscape(3000, 2400); // v = h = 1 both ways
    const CountingMeasure measure;
    const struct {
        PrintPageMode mode;
        QString name;
        QPoint at;
        int size;
    } cases[] = {
        {PrintPageMode::GraphAndNotes, shortName, {10, 2768}, 24},
        {PrintPageMode::GraphAndNotes, longName, {10, 2835}, 12},
        {PrintPageMode::GraphOnly, shortName, {50, 2400 - 170}, 18},
        {PrintPageMode::GraphOnly, longName, {50, 2400 - 160}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QSize page = isLandscape(c.mode) ? landscape : portrait;
        const PrintDocument document =
            composePrint(c.mode, page, {run("a.SWP", "clRed", {"x"})}, {}, {c.name, "contact"}, measure);
        const PrintText* company = findText(document.pages.front(), c.name);
        ASSERT_NE(company, nullptr);
        EXPECT_EQ(company->at, c.at);
        EXPECT_EQ(company->font, (PrintFont{"Arial Black", c.size, true, true}));
    }
}

TEST(PrintLayoutTest, TestSetupSectionLeftOutWithoutAGap)
{
    const QStringList lines = {"before",       "--Test Setup--", "Min Rpm:2000",
                               "Redline:7000", "--Test Setup--", "after"};
    const auto printedLines = [&](PrintPageMode mode, bool setup) {
        const QSize page = isLandscape(mode) ? QSize(3000, 2400) : QSize(2400, 3000);
        const PrintDocument document = composePrint(mode, page, {run("a.STP", "clRed", lines)},
                                                    {false, false, setup}, {}, CountingMeasure());
        QList<QPair<int, QString>> printed;
        for (const PrintText& t : textsOf(document.pages.front())) {
            if (t.font.pointSize == 8 && !t.text.startsWith(QLatin1String("Page #")))
                printed.append({t.at.y(), t.text});
        }
        return printed;
    };
    // Graph && Notes: lines 38h apart from 256v; notes only: 36 apart from 130.
    EXPECT_EQ(printedLines(PrintPageMode::GraphAndNotes, false),
              (QList<QPair<int, QString>>{{256, "before"}, {294, "after"}}));
    EXPECT_EQ(printedLines(PrintPageMode::NotesOnly, false),
              (QList<QPair<int, QString>>{{130, "before"}, {166, "after"}}));
    const auto all = printedLines(PrintPageMode::NotesOnly, true);
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all[1], (QPair<int, QString>{166, "--Test Setup--"}));
    EXPECT_EQ(all[5], (QPair<int, QString>{310, "after"}));
    // An unclosed section hides the rest of the run.
    TestSetupFilter filter(false);
    EXPECT_TRUE(filter.printed("a"));
    EXPECT_FALSE(filter.printed("x --Test Setup-- y"));
    EXPECT_FALSE(filter.printed("b"));
}

TEST(PrintLayoutTest, NotesOnlyRunsContinueOnNumberedPages)
{
    // From y = 130 in steps of 36, a page is full once y passes 2800: 75 lines (130 + 75 x 36 = 2830).
    const QList<PrintRun> runs = {run("long.STP", "clAqua", numberedLines(80)),
                                  run("full.STP", "clRed", numberedLines(75))};
    const PrintDocument document = composePrint(PrintPageMode::NotesOnly, QSize(2550, 3300), runs,
                                                {false, false, true}, {}, CountingMeasure());
    EXPECT_FALSE(document.landscape);
    // Run 1 takes two pages; run 2 fills one exactly and leaves no page with a header alone.
    ASSERT_EQ(document.pages.size(), 3);
    const QList<PrintText> first = textsOf(document.pages[0]);
    EXPECT_EQ(first[0],
              (PrintText{{40, 20}, "Tolvane QV512e dynamometer test results.", {"Arial", 12}, "clBlack"}));
    EXPECT_EQ(first[1], (PrintText{{1450, 20}, "long.STP", {"Arial", 12}, "clAqua"}));
    EXPECT_EQ(first[2], (PrintText{{2000, 28}, "Page #1", {"Arial", 8}, "clBlack"}));
    EXPECT_EQ(first[3], (PrintText{{40, 130}, "line 1", {"Arial", 8}, "clAqua"}));
    EXPECT_EQ(first.last().text, QStringLiteral("line 75"));
    EXPECT_EQ(first.last().at.y(), 130 + 74 * 36);

    const QList<PrintText> second = textsOf(document.pages[1]);
    EXPECT_EQ(second[0].text, QStringLiteral("Tolvane  QV512e  dynamometer test results."));
    EXPECT_EQ(second[1].text, QStringLiteral("long.STP"));
    EXPECT_EQ(second[2].text, QStringLiteral("Page #2"));
    EXPECT_EQ(second[3], (PrintText{{40, 130}, "line 76", {"Arial", 8}, "clAqua"}));
    EXPECT_EQ(second.size(), 3 + 5);

    const QList<PrintText> third = textsOf(document.pages[2]);
    EXPECT_EQ(third[0].text, QStringLiteral("Tolvane QV512e dynamometer test results."));
    EXPECT_EQ(third[2].text, QStringLiteral("Page #3"));
    EXPECT_EQ(third.size(), 3 + 75);
}

TEST(PrintLayoutTest, GraphOnlyLegendAndPicture)
{
    // Landscape letter at 300 dots per inch: v = 2550 / 2400 = 1.0625, h = 3300 / 3000 = 1.1.
    const QSize page(3300, 2550);
    const QList<PrintRun> runs = {run("a.SWP", "clRed", {}), run("b.SWP", "clAqua", {}),
                                  run("c.SWP", "clLime", {})};
    const PrintDocument color = composePrint(PrintPageMode::GraphOnly, page, runs, {false, false, true},
                                             {"Shop", "Town"}, CountingMeasure());
    EXPECT_TRUE(color.landscape);
    ASSERT_EQ(color.pages.size(), 1);
    const PrintPage& p = color.pages.front();
    const QList<PrintText> texts = textsOf(p);
    // Legend line k at (k + 1) x 50v: the name at 50h, the date at width - 390h; no markers.
    EXPECT_EQ(texts[0], (PrintText{{55, 106}, runs[0].displayName, {QString(), 10}, "clRed"}));
    EXPECT_EQ(texts[1], (PrintText{{3300 - 429, 106}, runs[0].dateTimeText, {QString(), 10}, "clRed"}));
    EXPECT_EQ(texts[4].at, QPoint(55, 213));
    EXPECT_EQ(texts[4].colorName, QStringLiteral("clLime"));
    EXPECT_EQ(*findText(p, "Shop"),
              (PrintText{{55, 2550 - 181}, "Shop", {"Arial Black", 18, true, true}, "clBlue"}));
    EXPECT_EQ(*findText(p, "Town"), (PrintText{{55, 2550 - 64}, "Town", {"Arial", 12}, "clBlack"}));
    EXPECT_EQ(*findText(p, "Tolvane"),
              (PrintText{{3300 - 1056, 2550 - 181}, "Tolvane", {"Arial Black", 18, true, true}, "clNavy"}));
    EXPECT_EQ(
        *findText(p, "QV512e  Eddy Current Dynamometer."),
        (PrintText{{3300 - 1056, 2550 - 64}, "QV512e  Eddy Current Dynamometer.", {"Arial", 12}, "clBlack"}));
    // The picture from 55v below the last legend line to height - 190v, its frame one unit higher.
    const QRect rect(QPoint(55, 213 + 58), QPoint(3300 - 55 - 1, 2550 - 202 - 1));
    EXPECT_EQ(picturesOf(p), (QList<PrintPicture>{{rect, rect.adjusted(0, -1, 0, 0)}}));

    // "Black && White" with "Show": every line black, with the run's marker name.
    const PrintDocument mono = composePrint(PrintPageMode::GraphOnly, page, runs, {true, true, true},
                                            {"Shop", "Town"}, CountingMeasure());
    const QList<PrintText> monoTexts = textsOf(mono.pages.front());
    EXPECT_EQ(monoTexts[1], (PrintText{{3300 - 660, 106}, "Circle", {QString(), 10}, "clBlack"}));
    for (const PrintText& t : monoTexts)
        EXPECT_EQ(t.colorName, QStringLiteral("clBlack")) << t.text.toStdString();

    // A date and time too long for the space before the edge ends at the edge instead, and the
    // marker name keeps its distance to it.
    QList<PrintRun> longDate = {runs[0]};
    longDate[0].dateTimeText = QString(50, QLatin1Char('9'));
    const PrintDocument moved =
        composePrint(PrintPageMode::GraphOnly, page, longDate, {false, true, true}, {}, CountingMeasure());
    EXPECT_EQ(textsOf(moved.pages.front())[1].at, QPoint(3300 - 660 - 71, 106));
    EXPECT_EQ(textsOf(moved.pages.front())[2].at, QPoint(3300 - 500, 106));

    // Without runs the picture starts at 50v + 55v.
    const PrintDocument empty = composePrint(PrintPageMode::GraphOnly, page, {}, {}, {}, CountingMeasure());
    EXPECT_EQ(picturesOf(empty.pages.front()).front().rect.top(), 53 + 58);
    EXPECT_TRUE(composePrint(PrintPageMode::GoBack, page, runs, {}, {}, CountingMeasure()).pages.isEmpty());
}

} // namespace
} // namespace tolvane
