// tolvane-tool print: the program's print pages of saved runs written as a PDF file without a
// display, checked from outside with pdftotext: pages, orientation and where the texts stand.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/fixtures.h"
#include "support/tool_runner.h"

namespace {

using tolvane::test::ToolRun;

// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY are removed from the tool's environment, so the PDF
// has to be produced with no display server reachable.
ToolRun print(const QStringList& arguments)
{
    tolvane::test::ToolOptions options;
    options.unsetEnvironment = {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"),
                                QStringLiteral("WAYLAND_DISPLAY")};
    return tolvane::test::runTool(QStringList{QStringLiteral("print")} + arguments, options);
}

// The three sweep fixtures, always in a, b, c order. The tests rely on this order for page order
// and legend order.
QStringList sweeps()
{
    QStringList files;
    for (const char* name : {"render/sweep_a.SWP", "render/sweep_b.SWP", "render/sweep_c.SWP"})
        files << tolvane::test::fixturePath(QString::fromLatin1(name));
    return files;
}

// One word's top-left corner in points as pdftotext reports it. y grows downward, which is why the
// heading's y is small and the footer's y is large.
struct Word {
    double x;
    double y;
    QString text;
};

struct Page {
    double width;
    double height;
    QList<Word> words;
    // Joins the words with single spaces, so a contains() check on the result sees each run name
    // as one word.
    QString text() const
    {
        QStringList all;
        for (const Word& w : words)
            all.append(w.text);
        return all.join(QLatin1Char(' '));
    }
    // Returns the first word equal to `text`, or nullptr if there is none. The pointer points into
    // `words` and is valid only while this Page lives.
    const Word* find(const QString& text) const
    {
        for (const Word& w : words) {
            if (w.text == text)
                return &w;
        }
        return nullptr;
    }
};

// The pages as pdftotext -bbox sees them: each page's size and every word with its top left, in
// points.
QList<Page> pdfPages(const QString& pdf)
{
    // The "-" argument sends pdftotext's bbox output to stdout, which the regular expression below
    // then parses.
    const ToolRun run = tolvane::test::runProgram(QStringLiteral("pdftotext"),
                                                  {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<Page> pages;
    // The alternation matches either a page tag, filling captures 1 and 2, or a word tag, filling
    // captures 3 to 5. It is static, so it is compiled once.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(run.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A non-empty capture 1 means a page tag was matched. Words seen before any page tag are
        // dropped.
        if (!m.captured(1).isEmpty())
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        else if (!pages.isEmpty())
            pages.last().words.append({m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return pages;
}

class PrintCommandTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without pdftotext the pages can't be read, so every test in this fixture is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils, scripts/install-deps) is not installed";
    }
    // gtest builds a new fixture object for each test, so each test writes into its own empty
    // directory.
    QTemporaryDir dir;
};

TEST_F(PrintCommandTool, GraphAndNotesPagePerRun)
{
    const QString out = dir.filePath(QStringLiteral("runs.pdf"));
    const ToolRun run =
        print(sweeps() + QStringList{"--out", out, "--company", "Speed Shop", "--contact", "Main St 5"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The tool reports one page per run: three sweep files give "3 pages".
    EXPECT_EQ(run.out, QStringLiteral("wrote %1 (3 pages)\n").arg(out));
    const QList<Page> pages = pdfPages(out);
    ASSERT_EQ(pages.size(), 3);
    const char* names[] = {"sweep_a.SWP", "sweep_b.SWP", "sweep_c.SWP"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Page& p = pages[i];
        // The width is less than the height, so the page is portrait.
        EXPECT_LT(p.width, p.height); // portrait
        // The heading at the top left, the company at the foot, the run's own notes in between.
        const Word* heading = p.find(QStringLiteral("Tolvane"));
        ASSERT_NE(heading, nullptr);
        // The heading must start within the first tenth of the page's width and height.
        EXPECT_LT(heading->x, p.width / 10);
        EXPECT_LT(heading->y, p.height / 10);
        const Word* shop = p.find(QStringLiteral("Shop"));
        ASSERT_NE(shop, nullptr);
        // "Shop" comes from --company "Speed Shop" and must sit in the bottom 15% of the page.
        EXPECT_GT(shop->y, p.height * 0.85);
        // Each page names its own run and no other, so page i belongs to sweep i.
        EXPECT_TRUE(p.text().contains(QLatin1String(names[i])));
        for (int other = 0; other < 3; ++other) {
            if (other != i) {
                EXPECT_FALSE(p.text().contains(QLatin1String(names[other])));
            }
        }
        // The setup section is left out unless asked for.
        EXPECT_FALSE(p.text().contains(QLatin1String("Redline:7000")));
    }
}

TEST_F(PrintCommandTool, GraphOnlyLandscapeAndNotesPages)
{
    const QString graph = dir.filePath(QStringLiteral("graph.pdf"));
    // Graph mode puts all three runs on one landscape page. With --points, markers named Circle
    // and Diamond appear in the legend.
    ToolRun run = print(sweeps() + QStringList{"--out", graph, "--mode", "graph", "--mono", "--points"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<Page> pages = pdfPages(graph);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_GT(pages[0].width, pages[0].height);
    // The legend: one line per run with its marker, in row order.
    const Word* a = pages[0].find(QStringLiteral("sweep_a.SWP"));
    const Word* c = pages[0].find(QStringLiteral("sweep_c.SWP"));
    ASSERT_TRUE(a && c);
    // sweep_a is listed above sweep_c because y grows downward.
    EXPECT_LT(a->y, c->y);
    EXPECT_TRUE(pages[0].find(QStringLiteral("Circle")) && pages[0].find(QStringLiteral("Diamond")));

    // 137 printed lines a run (the setup section left out): two pages each, numbered on.
    const QString notes = dir.filePath(QStringLiteral("notes.pdf"));
    run = print(sweeps() + QStringList{"--out", notes, "--mode", "notes"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    pages = pdfPages(notes);
    // 3 runs × 2 pages = 6 pages. The numbers #1 to #6 continue across runs, so the second page
    // still belongs to sweep_a and the third page starts sweep_b.
    ASSERT_EQ(pages.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(pages[i].find(QStringLiteral("#%1").arg(i + 1))) << i;
    EXPECT_TRUE(pages[1].find(QStringLiteral("sweep_a.SWP")));
    EXPECT_TRUE(pages[2].find(QStringLiteral("sweep_b.SWP")));

    // With --setup, one run still fits on two pages, and the setup text lands on the second.
    run = print(sweeps().mid(0, 1) + QStringList{"--out", notes, "--mode", "notes", "--setup"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    pages = pdfPages(notes);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].text().contains(QLatin1String("Redline:7000")));
}

TEST_F(PrintCommandTool, UsageAndUnusableInput)
{
    const QString out = dir.filePath(QStringLiteral("x.pdf"));
    // Argument errors exit with code 2 and an unreadable run file exits with code 1; `message` is
    // a substring expected on stderr.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--out", out}, 2, "at least one run FILE is required"},
        {sweeps() + QStringList{"--out", dir.filePath("x.png")}, 2, "--out must name a .pdf file"},
        {sweeps(), 2, "--out must name a .pdf file"},
        {sweeps() + QStringList{"--out", out, "--mode", "both"}, 2, "unknown --mode \"both\""},
        {sweeps() + QStringList{"--out", out, "--colour"}, 2, "usage: tolvane-tool print"},
        {{tolvane::test::fixturePath("render/none.SWP"), "--out", out}, 1, "none.SWP"},
        {{tolvane::test::fixturePath("render/none.SWP"), "--out", out, "--mode", "notes"}, 1, "none.SWP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = print(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        // No case may leave x.pdf behind, not even the unreadable-file cases whose arguments were
        // accepted.
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
