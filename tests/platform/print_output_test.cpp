// Print jobs written as PDF files: the pages of a mode with the graph drawn as vector shapes, and
// a cancelled or failed job that leaves no half-written file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/analysis/series_model.h"
#include "platform/print/print_output.h"
#include "platform/print/printed_graph.h"

namespace tolvane {
namespace {

// An unreadable or missing file gives empty bytes, so a comparison fails instead of throwing.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pageCount(const QByteArray& pdf)
{
    // Counts page objects: the word boundary and the negative lookahead skip "/Type /Pages", the
    // page tree node.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))));
}

class StopAfter final : public PrintProgress {
public:
    explicit StopAfter(int pages) : m_pages(pages) {}
    // Printing goes on while this returns true, so StopAfter(1) lets one page through and cancels
    // on the first report after it.
    bool pagesPrinted(int printed, int) override { return printed < m_pages; }

private:
    int m_pages;
};

class PrintOutputTest : public ::testing::Test {
protected:
    PrintOutputTest()
    {
        model.setXAxisTitle(QStringLiteral("Engine RPM"));
        model.setYAxisTitle(QStringLiteral("HP / Ft/Lbs"));
        // Two series, keys 1 and 2, of 51 points each, from 2000 to 7000 RPM in steps of 100.
        for (int key : {1, 2}) {
            model.setLineColor(key, key == 1 ? QStringLiteral("clRed") : QStringLiteral("clBlack"));
            for (int x = 2000; x <= 7000; x += 100)
                model.AddPoint(key, x, key * 10 + x / 100.0);
        }
        for (const char* name : {"a.SWP", "b.SWP", "c.SWP"}) {
            PrintRun run;
            run.name = QString::fromLatin1(name);
            run.displayName = QStringLiteral("   Demo   ") + run.name;
            run.colorName = QStringLiteral("clRed");
            // 120 tab-separated lines a run, enough to spill notes onto a second page.
            for (int i = 0; i < 120; ++i)
                run.lines.append(QStringLiteral("%1\t%2.0\t%3").arg(2000 + i * 40).arg(20 + i).arg(i));
            job.runs.append(run);
        }
        job.company = {QStringLiteral("Speed Shop"), QStringLiteral("Main St")};
        // The title is built from the runs, so it must be set after they are added.
        job.title = printJobTitle(job.runs);
    }

    void withGraph(bool landscape)
    {
        // The fixture owns the graph and the job's lambda reaches it through this, so a later call
        // replaces the graph the next print draws.
        graph = std::make_unique<PrintedGraph>(model, landscape);
        job.graph = [this](QCPPainter& painter, const QRect& target) { graph->paint(painter, target); };
    }

    QTemporaryDir dir;
    SeriesModel model;
    std::unique_ptr<PrintedGraph> graph;
    PrintJob job;
};

TEST_F(PrintOutputTest, PagesOfEachModeWithAVectorGraph)
{
    const struct {
        PrintPageMode mode;
        int pages;
    } cases[] = {
        {PrintPageMode::GraphAndNotes, 3},
        {PrintPageMode::GraphOnly, 1},
        // 120 lines a run: 75 on the first page, the rest on a second.
        {PrintPageMode::NotesOnly, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        job.mode = c.mode;
        // The graph's orientation follows the mode, as the printed page's does.
        withGraph(isLandscape(c.mode));
        const QString path = dir.filePath(QStringLiteral("print%1.pdf").arg(int(c.mode)));
        const PrintResult result = printToPdf(path, defaultPdfLayout(), job, nullptr);
        // On failure the error text is shown, since the page checks below would mean nothing.
        ASSERT_EQ(result.outcome, PrintResult::Outcome::Printed) << result.error.toStdString();
        EXPECT_EQ(result.pages, c.pages);
        const QByteArray pdf = fileBytes(path);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        // The page count reported must match the page objects actually in the file.
        EXPECT_EQ(pageCount(pdf), c.pages);
        EXPECT_TRUE(pdf.contains("/Title"));
        // The curves and texts are shapes, not a picture of the screen.
        EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    }
}

TEST_F(PrintOutputTest, CancelledOrFailedJobsLeaveTheOldFile)
{
    const QString path = dir.filePath(QStringLiteral("kept.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // An earlier file must survive the cancelled job byte for byte.
        old.write("the previous print");
    }
    job.mode = PrintPageMode::NotesOnly;
    StopAfter stop(1);
    const PrintResult cancelled = printToPdf(path, defaultPdfLayout(), job, &stop);
    EXPECT_EQ(cancelled.outcome, PrintResult::Outcome::Cancelled);
    EXPECT_EQ(cancelled.pages, 1);
    EXPECT_EQ(fileBytes(path), QByteArray("the previous print"));
    // Only the old file is left: the cancelled job leaves no partial or temporary file in the
    // folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.pdf"});

    // The folder does not exist, so the output cannot be created and the job fails.
    const QString nowhere = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    const PrintResult failed = printToPdf(nowhere, defaultPdfLayout(), job, nullptr);
    EXPECT_EQ(failed.outcome, PrintResult::Outcome::Failed);
    // The error names the path that could not be written.
    EXPECT_TRUE(failed.error.startsWith(QStringLiteral("Cannot write ") + nowhere))
        << failed.error.toStdString();
}

TEST(PrintFontTest, FacesResolveToInstalledFonts)
{
    // A missing face prints boxes without a warning: every page font must find a family.
    for (const PrintFont& font :
         {PrintFont{"Arial Black", 26, true, true}, PrintFont{"Arial", 8}, PrintFont{QString(), 10}}) {
        const QFont device = printFont(font);
        EXPECT_FALSE(QFontInfo(device).family().isEmpty());
        EXPECT_EQ(device.pointSize(), font.pointSize);
        EXPECT_EQ(device.bold(), font.bold);
        EXPECT_EQ(device.italic(), font.italic);
    }
}

} // namespace
} // namespace tolvane
