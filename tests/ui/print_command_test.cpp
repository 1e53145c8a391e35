// The print command through the Print Graph dialog: pages written to a PDF file, the runs' screen
// colours and markers back after the print (also after a failed one), Go Back doing nothing, and
// the dialog's own rules.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>

#include "core/analysis/graph_settings.h"
#include "core/analysis/series_model.h"
#include "core/common/scripted_prompter.h"
#include "core/library/selection.h"
#include "core/setup/company_info.h"
#include "support/fixtures.h"
#include "ui/shell/print_command.h"
#include "ui/shell/print_dialog.h"

namespace tolvane {
namespace {

// What one replot saw: each selection row's colour name, in row order, and whether point markers
// were on at that moment.
struct PlotSeen {
    QStringList colours;
    bool points = false;
};

// Puts three fixture sweeps in the selection and sets the company details. The command is built
// over these, and its replot hook records every plot into plots, so each test can compare print
// colours with the screen colours taken before.
class PrintCommandTest : public ::testing::Test {
protected:
    PrintCommandTest()
    {
        // Each run is added under the fixture render folder, in the order a, b, c. The save
        // request later offers the first row's name with a pdf extension.
        for (const char* name : {"sweep_a.SWP", "sweep_b.SWP", "sweep_c.SWP"})
            selection.addRun(test::fixturePath(QStringLiteral("render/") + QLatin1String(name)),
                             test::fixturePath("render"), "12/9/2026", Selection::MarkerSpelling::Capital);
        company.set(QStringLiteral("Speed Shop"), QStringLiteral("Main St"));
    }

    // Reads the colour name of every selection row in order. It is taken before a print and
    // compared after it.
    QStringList colours() const
    {
        QStringList c;
        for (const SelectionRow& row : selection.rows())
            c.append(row.colorName);
        return c;
    }

    // The operator's choices in the dialog, then "Print to PDF file...".
    void answerDialog(PrintPageMode pages, bool blackWhite, bool showPoints)
    {
        // Queued for the next modal window the prompter opens. The callback casts it to the print
        // dialog and clicks the page choice, the colour mode and the marker choice, in that order,
        // then presses the PDF button. It returns true here; the cancel case returns false.
        prompter.queueModal([=](QObject& window) {
            auto& dialog = static_cast<TPrintColor&>(window);
            dialog.pagesItem(pages)->click();
            (blackWhite ? dialog.blackWhiteItem() : dialog.colorsItem())->click();
            (showPoints ? dialog.showPointsItem() : dialog.hidePointsItem())->click();
            dialog.PdfBtn()->click();
            return true;
        });
    }

    // Holds the PDF outputs and goes away with the fixture, so no test sees another's files.
    QTemporaryDir dir;
    Selection selection;
    GraphSettings graph;
    CompanyInfo company;
    SeriesModel chart;
    ScriptedPrompter prompter;
    QList<PlotSeen> plots;
    QWidget parent;
    // Declared after every member it uses, so all of them exist when it is built. The lambda is
    // the replot hook: it records the rows' colours and graph.printPoints() at the moment of each
    // plot.
    PrintCommand command{{selection, graph, company, chart, prompter,
                          [this] {
                              plots.append({colours(), graph.printPoints()});
                          }},
                         &parent};
};

// Black and white with markers. The print needs one dialog and one Save request, writes a file
// starting with the PDF signature and shows no message. Mono stays set in the graph settings
// afterwards, while the markers go back off.
TEST_F(PrintCommandTest, BlackAndWhitePdfThenTheScreenColoursAgain)
{
    const QStringList screen = colours();
    answerDialog(PrintPageMode::GraphAndNotes, true, true);
    const QString out = dir.filePath(QStringLiteral("runs.pdf"));
    prompter.queueFile(out);
    command.PrintSelectedFiles1Click();

    // Only the print dialog was opened as a modal window, identified by its class name.
    EXPECT_EQ(prompter.modalWindows(), QStringList{"TPrintColor"});
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    EXPECT_EQ(prompter.fileRequests()[0].kind, FileDialogRequest::Kind::Save);
    // The suggested name comes from the first run, sweep_a.SWP, with the pdf extension in place of
    // SWP.
    EXPECT_EQ(prompter.fileRequests()[0].fileName, QStringLiteral("sweep_a.pdf"));
    EXPECT_TRUE(prompter.asked().empty());
    QFile pdf(out);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // Plotted black with markers for the pages, then again in the screen colours without them.
    ASSERT_EQ(plots.size(), 2);
    // Black and white turns all three rows clBlack for the pages.
    EXPECT_EQ(plots[0].colours, QStringList(3, "clBlack"));
    EXPECT_TRUE(plots[0].points);
    EXPECT_EQ(plots[1].colours, screen);
    EXPECT_FALSE(plots[1].points);
    EXPECT_EQ(colours(), screen);
    // Only the markers are undone after printing; the mono choice is kept in the graph settings.
    EXPECT_TRUE(graph.printMono());
    EXPECT_FALSE(graph.printPoints());
}

TEST_F(PrintCommandTest, AFailedPrintStillGivesTheColoursBack)
{
    const QStringList screen = colours();
    answerDialog(PrintPageMode::GraphOnly, true, true);
    // The file lies in a subfolder that was never created, so writing the PDF fails.
    const QString nowhere = dir.filePath(QStringLiteral("gone/runs.pdf"));
    prompter.queueFile(nowhere);
    command.PrintSelectedFiles1Click();

    // One error message, titled like the dialog, whose text starts with the path that could not be
    // written.
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].title, QStringLiteral("Print Graph"));
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Error);
    EXPECT_TRUE(prompter.asked()[0].text.startsWith(QStringLiteral("Cannot write ") + nowhere));
    EXPECT_EQ(colours(), screen);
    // The second plot still runs after the failure and puts the screen colours back.
    ASSERT_EQ(plots.size(), 2);
    EXPECT_EQ(plots[1].colours, screen);
    EXPECT_FALSE(graph.printPoints());

    // A run whose file went away: the operator hears which, and nothing is left black.
    selection.addRun(dir.filePath(QStringLiteral("vanished.SWP")), dir.path(), QString(),
                     Selection::MarkerSpelling::Capital);
    // There are now four rows, the fourth naming a file that does not exist. Even with a writable
    // output path, the print reports that file by name and leaves no PDF behind.
    answerDialog(PrintPageMode::GraphAndNotes, true, false);
    prompter.queueFile(dir.filePath(QStringLiteral("runs.pdf")));
    command.PrintSelectedFiles1Click();
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_TRUE(prompter.asked()[1].text.contains(QLatin1String("vanished.SWP")));
    // Only the first three rows are compared with the colours taken before the fourth run was
    // added.
    EXPECT_EQ(colours().mid(0, 3), screen);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("runs.pdf"))));
}

TEST_F(PrintCommandTest, NotesOnlyPrintsWithoutReplottingAndGoBackDoesNothing)
{
    answerDialog(PrintPageMode::NotesOnly, false, true);
    const QString out = dir.filePath(QStringLiteral("notes.pdf"));
    prompter.queueFile(out);
    command.PrintSelectedFiles1Click();
    EXPECT_TRUE(QFile::exists(out));
    // Notes only draws no graph, so the replot hook is never called.
    EXPECT_TRUE(plots.isEmpty());
    EXPECT_FALSE(graph.printPoints()); // the markers never reach the screen

    // Cancel returns false from the modal callback. No file request follows, so the count stays at
    // the one from the notes print.
    prompter.queueModal([](QObject& window) {
        static_cast<TPrintColor&>(window).CancelBT()->click();
        return false;
    });
    command.PrintSelectedFiles1Click();
    EXPECT_EQ(prompter.fileRequests().size(), 1u);
    EXPECT_TRUE(plots.isEmpty());

    // A cancelled file choice prints nothing either.
    answerDialog(PrintPageMode::GraphAndNotes, false, false);
    // An empty optional answers the save dialog with no file chosen.
    prompter.queueFile(std::nullopt);
    command.PrintSelectedFiles1Click();
    EXPECT_TRUE(plots.isEmpty());
}

TEST_F(PrintCommandTest, DialogResetsItsPagesAndOffersThePdfWithoutPrinters)
{
    TPrintColor& dialog = command.dialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Graph"));
    // GraphOnly is checked before showing, to prove that FormShow resets the pages to graph and
    // notes.
    dialog.pagesItem(PrintPageMode::GraphOnly)->setChecked(true);
    // With an empty printer list, OK is disabled and the PDF button becomes the default.
    dialog.FormShow(command.printer(), {});
    EXPECT_TRUE(dialog.pagesItem(PrintPageMode::GraphAndNotes)->isChecked());
    EXPECT_FALSE(dialog.OKBtn()->isEnabled());
    EXPECT_TRUE(dialog.PdfBtn()->isDefault());

    // With the printer name cleared and two printers listed, OK is enabled and becomes the
    // default, and the combo box selects the first entry, Office.
    command.printer().setPrinterName(QString());
    dialog.FormShow(command.printer(), {QStringLiteral("Office"), QStringLiteral("Shop")});
    EXPECT_TRUE(dialog.OKBtn()->isEnabled());
    EXPECT_TRUE(dialog.OKBtn()->isDefault());
    EXPECT_EQ(dialog.ChsePrnter()->count(), 2);
    EXPECT_EQ(dialog.ChsePrnter()->currentText(), QStringLiteral("Office"));

    // Colours make the point markers unneeded.
    dialog.showPointsItem()->click();
    dialog.colorsItem()->click();
    EXPECT_TRUE(dialog.hidePointsItem()->isChecked());
    dialog.blackWhiteItem()->click();
    dialog.showPointsItem()->click();
    EXPECT_TRUE(dialog.printMono());
    EXPECT_TRUE(dialog.printPoints());
    // Closed with OK rather than PDF, the dialog keeps graph and notes as its page mode and
    // reports that no PDF file was asked for.
    dialog.OKBtn()->click();
    EXPECT_EQ(dialog.pageMode(), PrintPageMode::GraphAndNotes);
    EXPECT_FALSE(dialog.toPdfFile());
}

} // namespace
} // namespace tolvane
