// A print job's frame: the runs read for the pages, the screen colours given back however the job
// ends, and pages handed over until the device fails or the operator cancels.
#include "core/analysis/print_job.h"

#include <gtest/gtest.h>

#include "core/analysis/graph_settings.h"
#include "core/library/selection.h"
#include "support/fixtures.h"

namespace tolvane {
namespace {

// Stands in for a printing device: it counts the pages it accepts and can be told to refuse one
// page, so tests can see exactly how many pages reached it before a failure.
class RecordingSink final : public PageSink {
public:
    int failAt = 0; // the page (from 1) that fails; 0 never
    int pages = 0;
    bool printPage(const PrintPage&) override
    {
        // With failAt = 2, the first call sees pages + 1 == 1 and accepts, and the second sees 2
        // and refuses, so pages stays at 1. That is the count the Failed result is expected to
        // report.
        if (failAt != 0 && pages + 1 == failAt)
            return false;
        ++pages;
        return true;
    }
    // A fixed text lets the test check that the error in a failed result is the one this sink
    // reports.
    QString errorText() const override { return QStringLiteral("The printer is out of paper."); }
};

// Records every (printed, total) pair it is given and asks the job to stop once printed reaches
// m_cancelAfter.
class CancellingProgress final : public PrintProgress {
public:
    explicit CancellingProgress(int cancelAfter) : m_cancelAfter(cancelAfter) {}
    QList<QPair<int, int>> calls;
    bool pagesPrinted(int printed, int total) override
    {
        calls.append({printed, total});
        // Returning false is the cancel request. With cancelAfter = 2, the calls with 0 and 1 let
        // printing go on, and the call with 2 stops it.
        return printed < m_cancelAfter;
    }

private:
    int m_cancelAfter;
};

// Only the number of pages matters to these tests, so each page is left default-constructed.
PrintDocument pages(int count)
{
    PrintDocument document;
    for (int i = 0; i < count; ++i)
        document.pages.append(PrintPage());
    return document;
}

void addThreeRuns(Selection& selection)
{
    // The runs are added in this order. Later checks rely on it: sweep_b is read[1] and selection
    // row 2, and the rows' colours come out as clRed, clAqua, clLime.
    for (const char* name : {"render/sweep_a.SWP", "render/sweep_b.SWP", "render/sweep_c.SWP"})
        selection.addRun(test::fixturePath(QString::fromLatin1(name)), test::fixturePath("render"),
                         "12/9/2026", Selection::MarkerSpelling::Capital);
}

TEST(PrintJobTest, PagesUntilTheDeviceFailsOrTheOperatorCancels)
{
    RecordingSink sink;
    // A null progress pointer is accepted, and all three pages go to the sink.
    EXPECT_EQ(printPages(pages(3), sink, nullptr).outcome, PrintResult::Outcome::Printed);
    EXPECT_EQ(sink.pages, 3);

    RecordingSink failing;
    failing.failAt = 2;
    const PrintResult failed = printPages(pages(5), failing, nullptr);
    EXPECT_EQ(failed.outcome, PrintResult::Outcome::Failed);
    EXPECT_EQ(failed.pages, 1);
    EXPECT_EQ(failed.error, QStringLiteral("The printer is out of paper."));

    // Cancelled after the second of 40 pages: nothing more reaches the device.
    RecordingSink cancelled;
    CancellingProgress progress(2);
    const PrintResult result = printPages(pages(40), cancelled, &progress);
    EXPECT_EQ(result.outcome, PrintResult::Outcome::Cancelled);
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(cancelled.pages, 2);
    // The trace: progress is called with 0 before the first page and again after each page. The
    // call with 2 returns false, so exactly two of the 40 pages reach the sink.
    EXPECT_EQ(progress.calls, (QList<QPair<int, int>>{{0, 40}, {1, 40}, {2, 40}}));
}

TEST(PrintJobTest, BlackAndWhiteColoursComeBackAfterAFailedPrint)
{
    Selection selection;
    addThreeRuns(selection);
    GraphSettings settings;
    settings.setPrintMono(true);
    settings.setPrintPoints(true);
    {
        // With mono printing on, the state records each row's colour and turns every row black.
        // The colours are restored when the state goes out of scope, even though the print inside
        // failed.
        PrintScreenState state(selection, settings);
        EXPECT_EQ(state.savedRowColours(), (QStringList{"clRed", "clAqua", "clLime"}));
        for (const SelectionRow& row : selection.rows())
            EXPECT_EQ(row.colorName, QStringLiteral("clBlack"));
        RecordingSink failing;
        failing.failAt = 1;
        ASSERT_EQ(printPages(pages(3), failing, nullptr).outcome, PrintResult::Outcome::Failed);
    }
    QStringList colours;
    for (const SelectionRow& row : selection.rows())
        colours.append(row.colorName);
    EXPECT_EQ(colours, (QStringList{"clRed", "clAqua", "clLime"}));
    // printPoints was set true before the state was made and reads false afterwards. The state is
    // expected to reset it when it ends.
    EXPECT_FALSE(settings.printPoints());

    // A colour print leaves the rows alone.
    settings.setPrintMono(false);
    // With mono off, a custom colour on row 2 is neither replaced while the state lives nor
    // changed when it ends.
    selection.setColor(2, QStringLiteral("$00123456"));
    {
        PrintScreenState state(selection, settings);
        EXPECT_EQ(selection.row(2).colorName, QStringLiteral("$00123456"));
    }
    EXPECT_EQ(selection.row(2).colorName, QStringLiteral("$00123456"));
}

TEST(PrintJobTest, RunsReadForThePagesOrTheFileThatFailed)
{
    Selection selection;
    addThreeRuns(selection);
    // The result holds either the list of runs or a FileError, never both.
    const auto runs = readPrintRuns(selection);
    ASSERT_TRUE(std::holds_alternative<QList<PrintRun>>(runs));
    const QList<PrintRun>& read = std::get<QList<PrintRun>>(runs);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[1].name, QStringLiteral("sweep_b.SWP"));
    EXPECT_EQ(read[1].displayName, selection.row(2).displayName);
    EXPECT_EQ(read[1].colorName, QStringLiteral("clAqua"));
    EXPECT_EQ(read[1].markerName, QStringLiteral("Diamond"));
    EXPECT_EQ(read[1].lines.front(), QStringLiteral("QV512e Auto Sweep   12/9/2026 11:12:00 AM"));

    // One run whose file does not exist makes the whole read fail with an error naming that file,
    // rather than skipping the run.
    selection.addRun(test::fixturePath("render/missing.SWP"), test::fixturePath("render"), QString(),
                     Selection::MarkerSpelling::Capital);
    const auto failed = readPrintRuns(selection);
    ASSERT_TRUE(std::holds_alternative<FileError>(failed));
    EXPECT_TRUE(std::get<FileError>(failed).message.contains(QLatin1String("missing.SWP")));
}

} // namespace
} // namespace tolvane
