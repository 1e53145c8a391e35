// The test-library browser driven through its handlers over a small library in a temporary
// folder, with a scripted operator: walking the folder lists, new folders, adding runs by
// double-click, drop and History, removing and recolouring rows, refusing files that are not
// test files, repairing line 2, the unsaved-notes question and Clear All.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/analysis/graph_settings.h"
#include "core/analysis/run_plotter.h"
#include "core/analysis/series_model.h"
#include "core/analysis/viewer_state.h"
#include "core/analysis/viewer_text.h"
#include "core/common/configuration.h"
#include "core/common/data_paths.h"
#include "core/common/scripted_prompter.h"
#include "core/common/text_file.h"
#include "core/library/layout_settings.h"
#include "core/library/selection.h"
#include "core/setup/unit_settings.h"
#include "support/operator_answers.h"
#include "support/ui_items.h"
#include "ui/analysis/run_viewer_window.h"
#include "ui/shell/browser_window.h"

namespace tolvane {
namespace {

// Refusal text for files with a system extension, matched word for word by
// FileClickRefusesFilesThatAreNotTestFiles, so it must match the browser's wording exactly, as it
// stands.
const QString SystemFileText = QStringLiteral("This file is off limits as it has a system extension.");
// Refusal text for a file whose line count is out of range; the cases there refuse 15 and 1001
// lines and accept 16 and 1000, so the accepted range is 16 to 1000 inclusive.
const QString SizeText =
    QStringLiteral("This file is off limits as it too large or small to be a valid test file.");

// A test file of count lines whose line 2 is stored.
QStringList testFile(const QString& stored, int count)
{
    QStringList lines{QStringLiteral("Tolvane QV512e"), stored};
    while (lines.size() < count)
        lines << QStringLiteral("note %1").arg(lines.size() + 1);
    return lines;
}

// Texts of one grid column from top to bottom. A missing item gives an empty string, so the list
// has one entry per row and its index matches the row.
QStringList gridColumn(const QTableWidget* grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

// Every entry of a combo box in order, including the "New..." entries and any duplicate names the
// browser adds.
QStringList listEntries(const QComboBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// Each test gets a fresh library in a temporary folder, a configuration file beside it, and a
// browser wired to a run viewer, with every question going to the scripted prompter.
class BrowserWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir exists before paths, root and configuration
    // take its path, and plotter binds to model, selection, settings, viewer and prompter after
    // they have been built.
    BrowserWindowTest()
        : paths(dir.path()), root(dir.path() + QStringLiteral("/dynoruns")),
          configuration(dir.path() + QStringLiteral("/ZezeDur_USB.Ini"), TextLocale::standard()),
          plotter(model, selection, settings, viewer, prompter, QLatin1Char('.'))
    {
        // Three folder chains: V2 is a version folder below the name folder Jenkins, and R6 is
        // left empty.
        for (const char* folder : {"Yamaha/R1/Jenkins/V2", "Yamaha/R6", "Honda/CBR600RR/Okafor"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
        // Every seeded run has 20 lines, inside the 16 to 1000 lines the browser accepts as a test
        // file.
        for (const char* file : {"Yamaha/R1/Jenkins/01dyno.STP", "Yamaha/R1/Jenkins/02dyno.SWP",
                                 "Yamaha/R1/Jenkins/03dyno.SWP", "Honda/CBR600RR/Okafor/01dyno.STP"})
            writeRun(QString::fromLatin1(file), 20);
        // The run viewer is made after the files exist and shares the fixture's selection, plotter
        // and paths with the browser built next.
        runViewer = std::make_unique<TViewFiles>(
            RecalcContext{text, viewer, model, settings, prompter, units, TextLocale::standard()}, selection,
            plotter, paths, layout);
        // The run viewer and the browser are given the same root.
        runViewer->setRootDirectory(root);
        window = std::make_unique<TDirForm>(TDirForm::Models{selection, viewer, text, model, settings, layout,
                                                             configuration, prompter, locale},
                                            *runViewer, makeDir);
        window->setRootDirectory(root);
        // FitToWidthSharesTheWidth works out its expected widths from this 660 pixels.
        window->resize(660, 200);
        // Each request is only counted, so a test can check how many refreshes, PlotAlls and name
        // proposals went out without anything acting on them.
        QObject::connect(window.get(), &TDirForm::refreshRequested, [this] { ++refreshes; });
        QObject::connect(window.get(), &TDirForm::plotAllRequested, [this] { ++plotAlls; });
        QObject::connect(window.get(), &TDirForm::fileNameProposalRequested, [this] { ++proposals; });
    }

    // Writes a run below the root whose line 2 names it.
    QString writeRun(const QString& relative, int lineCount)
    {
        const QString path = root + QLatin1Char('/') + relative;
        // The parent is created first so a run can be written into a folder the seed did not make.
        QDir().mkpath(QFileInfo(path).path());
        writeTextLines(path,
                       testFile(QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\')), lineCount));
        return path;
    }

    // The operator clicks a file of the file list.
    void chooseInList(const QString& name)
    {
        // Exactly one entry of that name must be in the list; a fatal failure here ends only this
        // helper, not the calling test.
        const QList<QListWidgetItem*> found = window->Mfilelb()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Making the entry current stands in for the operator's click; the click handlers the
        // tests call next work on the current item.
        window->Mfilelb()->setCurrentItem(found.first());
    }

    void choose(QComboBox* list, const QString& entry)
    {
        // findText gives -1 when the entry is absent; with two entries of one name it finds the
        // first.
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        // Only the list's index changes here; each test calls the matching ...Change handler
        // itself.
        list->setCurrentIndex(index);
    }

    // The Jenkins folder in the file list, as a walk through the lists leaves it.
    void openJenkins() { window->WriteDirBoxs(root + QStringLiteral("/Yamaha/R1/Jenkins/01dyno.STP")); }

    // count runs in the selection, made in the Jenkins folder and added by double-click.
    void addRuns(int count)
    {
        // Runs are named with two digits, so i = 1 gives "01run.STP" and i = 11 gives "11run.STP".
        openJenkins();
        for (int i = 1; i <= count; ++i) {
            const QString name = QStringLiteral("%1run.STP").arg(i, 2, 10, QLatin1Char('0'));
            // A run is written only when the list lacks it, so a second addRuns after
            // selection.clear() reuses the files already made.
            if (window->Mfilelb()->findItems(name, Qt::MatchExactly).isEmpty()) {
                writeRun(QStringLiteral("Yamaha/R1/Jenkins/") + name, 20);
                // Setting the file list to its own folder reads the folder again so the new file
                // appears before it is chosen.
                window->setFileListDirectory(window->fileListDirectory());
            }
            // Each run is added by choosing it and double-clicking, the same path the operator
            // takes.
            chooseInList(name);
            window->MfilelbDblClick();
        }
    }

    // The data directory sits in a folder of its own, so a test of paths that climb out of it
    // looks at a parent nobody else writes to.
    QTemporaryDir outer;
    // The data directory is made inside outer; QTemporaryDir replaces the XXXXXX with a unique
    // part.
    QTemporaryDir dir{outer.path() + QStringLiteral("/data-XXXXXX")};
    DataPaths paths;
    QString root;
    Configuration configuration;
    UnitSettings units;
    GraphSettings settings;
    Selection selection;
    ViewerState viewer;
    ViewerText text;
    SeriesModel model;
    ScriptedPrompter prompter;
    LayoutSettings layout;
    TextLocale locale = TextLocale::standard();
    // The new-folder helper asks its questions through the same scripted prompter as the browser.
    TMkDirF makeDir{prompter};
    RunPlotter plotter;
    std::unique_ptr<TViewFiles> runViewer;
    std::unique_ptr<TDirForm> window;
    // Filled by test::queueNewFolder with the folder text each new-folder question offered.
    QStringList folderPrefills;
    // Counted by the signal connections made in the constructor.
    int refreshes = 0;
    int plotAlls = 0;
    int proposals = 0;

    // Titles of the input questions the prompter has received, in the order they were asked.
    QStringList inputTitles() const
    {
        QStringList titles;
        for (const ScriptedPrompter::InputRequest& request : prompter.inputs())
            titles << request.title;
        return titles;
    }
    // Text prefilled in each input question, in the order asked; used to check which file name a
    // save offers.
    QStringList inputInitials() const
    {
        QStringList initials;
        for (const ScriptedPrompter::InputRequest& request : prompter.inputs())
            initials << request.initial;
        return initials;
    }
};

TEST_F(BrowserWindowTest, CaptionGridHeaderAndMenu)
{
    // Five columns in all; the last has an empty header and holds the marker names, as
    // ElevenFilesTakeThePaletteAndMarkersInOrder reads them.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Select Files"));
    QStringList headers;
    for (int column = 0; column < 5; ++column)
        headers << window->Selfileg()->horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, (QStringList{"Clr:", "File Name:", "Date\\Time:", "Path:", ""}));
    // The full path and the marker column stay hidden; only colour, display name and date are
    // shown.
    EXPECT_TRUE(window->Selfileg()->isColumnHidden(3));
    EXPECT_TRUE(window->Selfileg()->isColumnHidden(4));
    EXPECT_EQ(window->Selfileg()->rowCount(), 0);
    EXPECT_EQ(window->Selfileg()->font().pixelSize(), 11);
    QStringList captions;
    for (const QAction* item : window->PopupMenu1()->actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{"Clear All", "Rename File", "Saved Test Location", "Go To Test"}));
    EXPECT_EQ(window->Mfilelb()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(window->Mfilelb()->dragEnabled());

    // The menu items only emit requests; the counters show that each trigger emits its signal
    // once.
    int rootDialogs = 0;
    QObject::connect(window.get(), &TDirForm::rootDirectoryDialogRequested, [&] { ++rootDialogs; });
    test::item(*window->PopupMenu1(), "ChangeRoot1").trigger();
    EXPECT_EQ(rootDialogs, 1);
    int newTests = 0;
    QObject::connect(window.get(), &TDirForm::newTestRequested, [&] { ++newTests; });
    test::item(*window->PopupMenu1(), "GoToTest1").trigger();
    EXPECT_EQ(newTests, 1);
}

TEST_F(BrowserWindowTest, RenameFileRenamesTheShownRunAndItsSelectionRow)
{
    // Row 1 of the selection is the first grid row: selection rows count from 1, grid rows from 0.
    openJenkins();
    chooseInList(QStringLiteral("02dyno.SWP"));
    window->MfilelbDblClick();
    // The single click shows the run, which makes it the file Rename File acts on.
    window->MfilelbClick();
    const QString renamed = root + QStringLiteral("/Yamaha/R1/Jenkins/02baseline.SWP");
    // The queued answer is the new file name the rename question returns.
    prompter.queueFile(renamed);
    test::item(*window->PopupMenu1(), "Rename1").trigger();
    EXPECT_TRUE(QFileInfo::exists(renamed));
    EXPECT_EQ(selection.row(1).path, renamed);
    // Display names put three spaces before each folder and before the file name.
    EXPECT_EQ(window->Selfileg()->item(0, 1)->text(),
              QStringLiteral("   Yamaha   R1   Jenkins   02baseline.SWP"));
    // The file list shows the new name at once.
    EXPECT_EQ(window->Mfilelb()->findItems(QStringLiteral("02baseline.SWP"), Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(window->Mfilelb()->findItems(QStringLiteral("02dyno.SWP"), Qt::MatchExactly).isEmpty());
}

TEST_F(BrowserWindowTest, MakeListRebuildChoosesTheFirstMakeWhenTheRootHoldsNoFiles)
{
    // CBMK rebuilds the make list from the root's folders in name order, with "New..." last.
    window->CBMK();
    EXPECT_EQ(listEntries(window->Makecb()), (QStringList{"Honda", "Yamaha", "New..."}));
    // The root holds no files, so the first make is opened.
    EXPECT_EQ(window->Makecb()->currentText(), QStringLiteral("Honda"));
    EXPECT_EQ(listEntries(window->Modelcb()), (QStringList{"CBR600RR", "New..."}));
    // The first make's models are listed but none is chosen.
    EXPECT_EQ(window->Modelcb()->currentIndex(), -1);
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Honda"));
    // With only a make chosen, the caption is a single space.
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" "));

    // With a file at the root, the make stays un-chosen and the file list shows the root.
    writeRun(QStringLiteral("loose.STP"), 20);
    // A file directly in the root keeps the file list on the root, so no make is chosen and the
    // lists below stay empty.
    window->CBMK();
    EXPECT_EQ(window->Makecb()->currentIndex(), -1);
    EXPECT_TRUE(window->Modelcb()->count() == 0 && window->Namecb()->count() == 0);
    EXPECT_EQ(window->fileListDirectory(), root);
    EXPECT_EQ(window->Mfilelb()->count(), 1);
}

TEST_F(BrowserWindowTest, WalkingTheLevelsFillsTheLowerListsAndTheFileList)
{
    // Each level is chosen and its handler called in turn, as the operator would.
    window->CBMK();
    choose(window->Makecb(), QStringLiteral("Yamaha"));
    window->MakecbChange();
    EXPECT_EQ(listEntries(window->Modelcb()), (QStringList{"R1", "R6", "New..."}));
    choose(window->Modelcb(), QStringLiteral("R1"));
    window->ModelcbChange();
    EXPECT_EQ(listEntries(window->Namecb()), (QStringList{"Jenkins", "New..."}));
    // Once a model is chosen, the caption shows the make and model folder with native separators.
    EXPECT_EQ(window->windowTitle(), QDir::toNativeSeparators(root + QStringLiteral("/Yamaha/R1")));
    choose(window->Namecb(), QStringLiteral("Jenkins"));
    window->NamecbChange();
    EXPECT_EQ(listEntries(window->Versioncb()), (QStringList{"V2", "New..."}));
    // The file list follows the name folder, listing its files in name order.
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Yamaha/R1/Jenkins"));
    QStringList files;
    for (int i = 0; i < window->Mfilelb()->count(); ++i)
        files << window->Mfilelb()->item(i)->text();
    EXPECT_EQ(files, (QStringList{"01dyno.STP", "02dyno.SWP", "03dyno.SWP"}));
    choose(window->Versioncb(), QStringLiteral("V2"));
    window->VersioncbChange();
    // The empty version folder V2 shows no files.
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Yamaha/R1/Jenkins/V2"));
    EXPECT_EQ(window->Mfilelb()->count(), 0);

    // A new make empties everything below it.
    choose(window->Makecb(), QStringLiteral("Honda"));
    // Choosing another make rebuilds the model list and empties the name and version lists.
    window->MakecbChange();
    EXPECT_EQ(listEntries(window->Modelcb()), (QStringList{"CBR600RR", "New..."}));
    EXPECT_EQ(window->Namecb()->count(), 0);
    EXPECT_EQ(window->Versioncb()->count(), 0);
}

TEST_F(BrowserWindowTest, ListsFollowAFilesPlace)
{
    window->CBMK();
    openJenkins();
    EXPECT_EQ(window->Makecb()->currentText(), QStringLiteral("Yamaha"));
    EXPECT_EQ(window->Modelcb()->currentText(), QStringLiteral("R1"));
    EXPECT_EQ(window->Namecb()->currentText(), QStringLiteral("Jenkins"));
    // The file lies directly in Jenkins, so no version is chosen.
    EXPECT_EQ(window->Versioncb()->currentIndex(), -1);
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Yamaha/R1/Jenkins"));

    // A folder the lists do not hold (gone since, or never listed) is added and chosen; the file
    // list still goes to the file's folder.
    window->WriteDirBoxs(root + QStringLiteral("/Suzuki/GSX/Brown/01dyno.STP"));
    // Suzuki is not on disk; its entries are added to each list and chosen all the same.
    EXPECT_EQ(window->Makecb()->currentText(), QStringLiteral("Suzuki"));
    EXPECT_EQ(window->Modelcb()->currentText(), QStringLiteral("GSX"));
    EXPECT_EQ(window->Namecb()->currentText(), QStringLiteral("Brown"));
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Suzuki/GSX/Brown"));

    window->WriteDirBoxs(root + QStringLiteral("/Yamaha/R1/Jenkins/V2/05dyno.STP"));
    // A file one level deeper also chooses its version folder.
    EXPECT_EQ(window->Versioncb()->currentText(), QStringLiteral("V2"));
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Yamaha/R1/Jenkins/V2"));
}

// Only the operator's own choice of a make or a model drops the next list down. The program's
// choices (the first make of a new list, a file's place at start-up) leave every list closed:
// an open list hangs over the selection grid and swallows the operator's first click.
TEST_F(BrowserWindowTest, OnlyTheOperatorsChoiceDropsTheNextListDown)
{
    // The window is shown so that an opened popup can become visible and be checked.
    window->show();
    // Object names of the lists whose popup is open at the moment.
    const auto openLists = [this] {
        QStringList open;
        for (const QComboBox* list :
             {window->Makecb(), window->Modelcb(), window->Namecb(), window->Versioncb()})
            if (list->view()->isVisible())
                open << list->objectName();
        return open;
    };
    QDir(root).removeRecursively(); // an empty root: CBMK chooses the first make itself
    // Two makes and no files at the root; Honda comes first by name.
    for (const char* folder : {"Yamaha/R1/Jenkins", "Honda"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    window->CBMK();
    EXPECT_EQ(window->Makecb()->currentText(), QStringLiteral("Honda"));
    EXPECT_TRUE(openLists().isEmpty()) << openLists().join(QLatin1Char(' ')).toStdString();
    window->WriteDirBoxs(root + QStringLiteral("/Yamaha/R1/Jenkins/01dyno.STP"));
    EXPECT_TRUE(openLists().isEmpty()) << openLists().join(QLatin1Char(' ')).toStdString();

    choose(window->Makecb(), QStringLiteral("Yamaha"));
    window->MakecbChange();
    // The operator's own make choice opens the model list only.
    EXPECT_EQ(openLists(), QStringList{"Modelcb"});
    // The popup is closed so it does not stay open after the test.
    window->Modelcb()->hidePopup();
}

TEST_F(BrowserWindowTest, NewFolderInTheModelList)
{
    window->CBMK();
    choose(window->Makecb(), QStringLiteral("Yamaha"));
    window->MakecbChange();
    // The prefill is the make folder in native separators plus a trailing separator, for the
    // operator to type after.
    const QString prefilled = QDir::toNativeSeparators(root + QStringLiteral("/Yamaha")) + QDir::separator();

    // Cancelled: the model is un-chosen and the lists below stay empty.
    test::queueNewFolder(prompter, std::nullopt, &folderPrefills);
    // Choosing "New..." and calling the handler opens the new-folder question.
    choose(window->Modelcb(), QStringLiteral("New..."));
    window->ModelcbChange();
    EXPECT_EQ(folderPrefills, QStringList{prefilled});
    EXPECT_EQ(window->Modelcb()->currentIndex(), -1);
    EXPECT_EQ(window->Namecb()->count(), 0);
    EXPECT_EQ(window->Versioncb()->count(), 0);

    // An existing folder: nothing made, nothing said, a second entry of that name chosen.
    test::queueNewFolder(prompter, prefilled + QStringLiteral("R6"), &folderPrefills);
    choose(window->Modelcb(), QStringLiteral("New..."));
    window->ModelcbChange();
    // The existing name is added again rather than matched, so the chosen index is the new fourth
    // entry.
    EXPECT_EQ(listEntries(window->Modelcb()), (QStringList{"R1", "R6", "New...", "R6"}));
    EXPECT_EQ(window->Modelcb()->currentIndex(), 3);
    // No message: an existing folder is taken as it is.
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Yamaha/R6"));

    // A new folder is made and chosen, and the name list offers only "New..." in it.
    test::queueNewFolder(prompter, prefilled + QStringLiteral("MT09"), &folderPrefills);
    choose(window->Modelcb(), QStringLiteral("New..."));
    window->ModelcbChange();
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Yamaha/MT09")).isDir());
    EXPECT_EQ(window->Modelcb()->currentText(), QStringLiteral("MT09"));
    // A new model folder has no names yet, so its name list holds only "New...".
    EXPECT_EQ(listEntries(window->Namecb()), QStringList{"New..."});
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Yamaha/MT09"));

    // A folder that cannot be made: the long-standing warning, the model un-chosen.
    writeRun(QStringLiteral("Yamaha/blocker"), 1);
    test::queueNewFolder(prompter, prefilled + QStringLiteral("blocker/inside"), &folderPrefills);
    choose(window->Modelcb(), QStringLiteral("New..."));
    window->ModelcbChange();
    ASSERT_EQ(prompter.askedTexts().size(), 1);
    // The message repeats the answer as typed, its forward slash included.
    EXPECT_EQ(prompter.askedTexts().first(),
              QStringLiteral("Cannot Make ") + prefilled + QStringLiteral("blocker/inside") +
                  QStringLiteral("  Make Sure Dir. Does Not Exist and is Less than 9 Char."));
    // A failed folder leaves the model un-chosen and the lists below empty.
    EXPECT_EQ(window->Modelcb()->currentIndex(), -1);
    EXPECT_EQ(window->Namecb()->count(), 0);
}

TEST_F(BrowserWindowTest, NewVersionCancelledShowsTheNameFolder)
{
    openJenkins();
    test::queueNewFolder(prompter, std::nullopt, &folderPrefills);
    choose(window->Versioncb(), QStringLiteral("New..."));
    window->VersioncbChange();
    // Cancelling a new version un-chooses it and returns the file list to the name folder.
    EXPECT_EQ(window->Versioncb()->currentIndex(), -1);
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Yamaha/R1/Jenkins"));
}

TEST_F(BrowserWindowTest, ElevenFilesTakeThePaletteAndMarkersInOrder)
{
    // Eleven runs show where the colour and marker cycles start again.
    addRuns(11);
    ASSERT_EQ(selection.runCount(), 11);
    const QTableWidget* grid = window->Selfileg();
    ASSERT_EQ(grid->rowCount(), 11);
    // Ten colours in turn, so the 11th run is red again.
    EXPECT_EQ(gridColumn(grid, 0),
              (QStringList{"clRed", "clAqua", "clLime", "clYellow", "clFuchsia", "clTeal", "clGreen",
                           "clOlive", "clPurple", "clMaroon", "clRed"}));
    // Four markers in turn: run 5 is Circle again and run 11 is Cross.
    EXPECT_EQ(gridColumn(grid, 4), (QStringList{"Circle", "Diamond", "Cross", "Square", "Circle", "Diamond",
                                                "Cross", "Square", "Circle", "Diamond", "Cross"}));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("   Yamaha   R1   Jenkins   01run.STP"));
    EXPECT_EQ(grid->item(0, 3)->text(), root + QStringLiteral("/Yamaha/R1/Jenkins/01run.STP"));
    EXPECT_FALSE(grid->item(0, 2)->text().isEmpty());
    // The name's tooltip is the full path in native separators; the date's tooltip repeats the
    // date.
    EXPECT_EQ(grid->item(0, 1)->toolTip(), QDir::toNativeSeparators(grid->item(0, 3)->text()));
    EXPECT_EQ(grid->item(0, 2)->toolTip(), grid->item(0, 2)->text());
    EXPECT_TRUE(viewer.rescalePending());
    // History keeps ten entries, newest first: 11run.STP heads it and 01run.STP has dropped out.
    EXPECT_EQ(selection.history().first(), QStringLiteral("\\Yamaha\\R1\\Jenkins\\11run.STP"));
    EXPECT_EQ(selection.history().size(), 10);
    EXPECT_EQ(plotAlls, 0); // a double-click does not plot
}

TEST_F(BrowserWindowTest, GridColoursShowTheRunColours)
{
    addRuns(2);
    // Changing the colour in the selection updates the grid without any handler being called.
    selection.setColor(2, QStringLiteral("clBlack"));
    const QTableWidget* grid = window->Selfileg();
    // The colour cell has the same background and text colour, so it shows a solid block of the
    // run's colour.
    EXPECT_EQ(grid->item(0, 0)->background().color(), QColor(Qt::red));
    EXPECT_EQ(grid->item(0, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(grid->item(0, 1)->foreground().color(), QColor(Qt::red));
    // Black runs are written in grey so that they stay readable on the black grid.
    EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(Qt::black));
    EXPECT_EQ(grid->item(1, 1)->foreground().color(), QColor(128, 128, 128));
    EXPECT_EQ(grid->item(1, 2)->foreground().color(), QColor(128, 128, 128));
}

TEST_F(BrowserWindowTest, RemovingRowTwoOfThreeMovesRowThreeUpWithItsMarkerPosition)
{
    // The third run's row is kept to compare with the row it moves to.
    addRuns(3);
    const SelectionRow third = selection.row(3);
    viewer.setFileCountAtPlot(3);
    viewer.setRunStrip(
        {QStringLiteral("01run.STP"), QStringLiteral("02run.STP"), QStringLiteral("03run.STP")});
    // Double-clicking a name cell removes that selection row, here row 2 of 3.
    window->SelfilegDblClick(2, 1);
    ASSERT_EQ(selection.runCount(), 2);
    EXPECT_EQ(selection.row(2).path, third.path);
    // The moved run keeps its colour, clLime, but takes the marker of its new position, Diamond.
    EXPECT_EQ(selection.row(2).colorName, QStringLiteral("clLime"));
    EXPECT_EQ(selection.row(2).dateTimeText, third.dateTimeText);
    EXPECT_EQ(selection.row(2).markerName, QStringLiteral("Diamond"));
    EXPECT_EQ(window->Selfileg()->rowCount(), 2);
    // The strip keeps a tab for each remaining run, so a close right now still reopens both.
    EXPECT_EQ(viewer.runStrip(), (QStringList{"01run.STP", "03run.STP"}));
    // The run strip widget still has three columns, with 03run.STP in the third.
    EXPECT_EQ(runViewer->runStrip()->columnCount(), 3);
    EXPECT_EQ(runViewer->runStrip()->item(0, 2)->text(), QStringLiteral("03run.STP"));
    // Writing History stores the run strip's count as FileIndex and resets the count at plot to 0,
    // without a refresh.
    window->WrtRegClick();
    EXPECT_EQ(configuration.read(ConfigSettings::FileIndex), 2);
    EXPECT_EQ(viewer.fileCountAtPlot(), 0);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(BrowserWindowTest, ColourCellDoubleClickRecoloursAndRefreshes)
{
    addRuns(2);
    // The queued colour is the answer the colour question returns.
    prompter.queueColor(QStringLiteral("clBlue"));
    window->SelfilegDblClick(2, 0);
    // The question opens on the row's current colour; row 2 had the second palette colour, clAqua.
    EXPECT_EQ(prompter.colorRequests(), QStringList{"clAqua"});
    EXPECT_EQ(selection.row(2).colorName, QStringLiteral("clBlue"));
    EXPECT_EQ(refreshes, 1);

    // A cancelled colour question leaves the colour unchanged.
    prompter.queueColor(std::nullopt);
    window->SelfilegDblClick(2, 0);
    EXPECT_EQ(selection.row(2).colorName, QStringLiteral("clBlue"));
    EXPECT_EQ(refreshes, 2); // Refresh either way
    EXPECT_EQ(selection.runCount(), 2);
}

TEST_F(BrowserWindowTest, DropIsRefusedOnAGridOfMoreThanTenRows)
{
    struct Case {
        int runsBefore; // the grid holds one row more (its header)
        int runsAfter;
        int plots;
    };
    // Nine runs plus three dropped gives twelve and one PlotAll; ten runs refuse the whole drop
    // and nothing is plotted.
    const Case cases[] = {{9, 12, 1}, {10, 10, 0}};
    for (const Case& c : cases) {
        // Each case starts from an empty selection; addRuns reuses the run files made by the
        // earlier case.
        selection.clear();
        addRuns(c.runsBefore);
        plotAlls = 0;
        viewer.setRescalePending(false);
        // Dropped names are bare file names, so the file list is set to the folder that holds
        // them.
        window->WriteDirBoxs(root + QStringLiteral("/Yamaha/R1/Jenkins/01dyno.STP"));
        window->SelfilegDragDrop(
            {QStringLiteral("01dyno.STP"), QStringLiteral("02dyno.SWP"), QStringLiteral("03dyno.SWP")});
        EXPECT_EQ(selection.runCount(), c.runsAfter) << c.runsBefore;
        EXPECT_EQ(plotAlls, c.plots) << c.runsBefore;
        // The rescale is marked pending in both cases, even when the drop is refused.
        EXPECT_TRUE(viewer.rescalePending());
        if (c.runsAfter == 12) {
            // Added in list order; dropped rows spell the third marker in lower case.
            EXPECT_EQ(selection.row(10).markerName, QStringLiteral("diamond"));
            EXPECT_EQ(selection.row(12).path, root + QStringLiteral("/Yamaha/R1/Jenkins/03dyno.SWP"));
            // Files are added in list order, so the last one, 03dyno.SWP, heads History.
            EXPECT_EQ(selection.history().first(), QStringLiteral("\\Yamaha\\R1\\Jenkins\\03dyno.SWP"));
        }
    }
}

TEST_F(BrowserWindowTest, OneDroppedFileIsAddedWithoutPlotting)
{
    openJenkins();
    // A drop of one file adds it without the PlotAll that the three-file drop sends.
    window->SelfilegDragDrop({QStringLiteral("02dyno.SWP")});
    EXPECT_EQ(selection.runCount(), 1);
    EXPECT_EQ(plotAlls, 0);
}

TEST_F(BrowserWindowTest, TwentyFirstRunIsRefusedWithAMessage)
{
    // Exactly MaxRuns runs are added, none refused yet.
    addRuns(Selection::MaxRuns);
    ASSERT_TRUE(prompter.askedTexts().isEmpty());
    const QStringList history = selection.history();
    chooseInList(QStringLiteral("01dyno.STP"));
    window->MfilelbDblClick();
    EXPECT_EQ(selection.runCount(), Selection::MaxRuns);
    // A run past MaxRuns is refused with the message, and History stays as it was.
    EXPECT_EQ(prompter.askedTexts(), QStringList{selectionFullMessage()});
    EXPECT_EQ(selection.history(), history);
    // A History item is refused too, and quietly: it returns false.
    EXPECT_FALSE(window->addHistoryItem(QStringLiteral("\\Yamaha\\R1\\Jenkins\\02dyno.SWP")));
    EXPECT_EQ(selection.runCount(), Selection::MaxRuns);
}

TEST_F(BrowserWindowTest, DoubleClickWithoutAChosenFileDoesNothing)
{
    openJenkins();
    // No current item stands for a double-click on empty space in the list.
    window->Mfilelb()->setCurrentItem(nullptr);
    window->MfilelbDblClick();
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_TRUE(selection.history().isEmpty());
    EXPECT_FALSE(viewer.rescalePending());
}

TEST_F(BrowserWindowTest, HistoryItemAddsAnExistingFileOnly)
{
    // A missing file and a path that climbs out of the library are both refused and add nothing.
    EXPECT_FALSE(window->addHistoryItem(QStringLiteral("\\Yamaha\\R1\\Jenkins\\99gone.STP")));
    EXPECT_FALSE(window->addHistoryItem(QStringLiteral("..\\..\\elsewhere.STP")));
    EXPECT_TRUE(selection.isEmpty());
    {
        // The file is closed at the end of the block, before addHistoryItem reads its time.
        QFile file(root + QStringLiteral("/Yamaha/R1/Jenkins/02dyno.SWP"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                                     QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(window->addHistoryItem(QStringLiteral("\\Yamaha\\R1\\Jenkins\\02dyno.SWP")));
    ASSERT_EQ(selection.runCount(), 1);
    // The file's last write as the locale's short date and long time.
    EXPECT_EQ(selection.row(1).dateTimeText, QStringLiteral("3/5/2024 2:07:09 PM"));
    EXPECT_EQ(selection.row(1).path, root + QStringLiteral("/Yamaha/R1/Jenkins/02dyno.SWP"));
    EXPECT_EQ(selection.row(1).displayName, QStringLiteral("   Yamaha   R1   Jenkins   02dyno.SWP"));
    // No History update and no plot.
    EXPECT_TRUE(selection.history().isEmpty());
    EXPECT_EQ(plotAlls, 0);
    EXPECT_TRUE(prompter.askedTexts().isEmpty());
}

TEST_F(BrowserWindowTest, HistoryIsWrittenWithTheRunStripCount)
{
    addRuns(2);
    viewer.setRunStrip({QStringLiteral("01run.STP"), QStringLiteral("02run.STP")});
    // FileIndex is the run strip's count; history(1) is the newest run, 02run.STP.
    window->WrtRegClick();
    EXPECT_EQ(configuration.read(ConfigSettings::FileIndex), 2);
    EXPECT_EQ(configuration.history(1), QStringLiteral("\\Yamaha\\R1\\Jenkins\\02run.STP"));
    EXPECT_EQ(configuration.history(2), QStringLiteral("\\Yamaha\\R1\\Jenkins\\01run.STP"));

    viewer.setRunStrip({});
    // An empty run strip writes a count of 0.
    window->WrtRegClick();
    EXPECT_EQ(configuration.read(ConfigSettings::FileIndex), 0);
}

TEST_F(BrowserWindowTest, FileClickRefusesFilesThatAreNotTestFiles)
{
    struct Case {
        const char* name;
        int lines;
        QString refusal; // empty: shown in the run viewer
    };
    // Two system names with valid sizes, and sizes on both sides of each limit of the 16 to 1000
    // line range.
    const Case cases[] = {
        {"SETUP.EXE", 20, SystemFileText},  {"ZezeDur_USB.INI", 20, SystemFileText},
        {"15lines.STP", 15, SizeText},      {"16lines.STP", 16, QString()},
        {"1000lines.STP", 1000, QString()}, {"1001lines.STP", 1001, SizeText},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Each case adds its file, then reopens the folder so the list holds it.
        writeRun(QStringLiteral("Yamaha/R1/Jenkins/") + name, c.lines);
        openJenkins();
        // Notes of "before" show whether a refusal left or emptied them; the prompter's record is
        // cleared so each case sees only its own messages.
        text.setLines({QStringLiteral("before")}, false);
        prompter.clearRecord();
        chooseInList(name);
        window->MfilelbClick();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(prompter.askedTexts().isEmpty()) << c.name;
            EXPECT_EQ(text.lines().size(), c.lines) << c.name;
            EXPECT_EQ(runViewer->windowTitle(), name);
            // An accepted file becomes the viewer's current file and names the run viewer.
            EXPECT_EQ(viewer.currentFile(), root + QStringLiteral("/Yamaha/R1/Jenkins/") + name);
        } else {
            EXPECT_EQ(prompter.askedTexts(), QStringList{c.refusal}) << c.name;
            // Refusals are shown as warnings.
            EXPECT_EQ(prompter.asked().front().icon, PromptIcon::Warning);
            // A refused file cannot be dragged onto the grid, nor added by the double-click.
            EXPECT_FALSE(window->Mfilelb()->currentItem()->flags().testFlag(Qt::ItemIsDragEnabled));
            window->MfilelbDblClick();
            EXPECT_TRUE(selection.isEmpty()) << c.name;
            // A refused system file leaves the notes alone; a wrong size empties them.
            EXPECT_EQ(text.lines(), c.lines == 20 ? QStringList{"before"} : QStringList()) << c.name;
        }
    }
}

TEST_F(BrowserWindowTest, FileClickShowsTheRunAndAsksForANameProposal)
{
    openJenkins();
    chooseInList(QStringLiteral("02dyno.SWP"));
    window->MfilelbClick();
    // The notes show the file exactly as written and do not count as changed.
    EXPECT_EQ(text.lines(), testFile(QStringLiteral("Yamaha\\R1\\Jenkins\\02dyno.SWP"), 20));
    EXPECT_FALSE(text.isModified());
    EXPECT_EQ(runViewer->windowTitle(), QStringLiteral("02dyno.SWP"));
    // A single click asks once for a file name proposal.
    EXPECT_EQ(proposals, 1);

    // Nothing chosen: the current file is chosen in the list.
    window->setFileListDirectory(root + QStringLiteral("/Honda"));
    window->MfilelbClick();
    // A click with nothing chosen returns the list to the current file's folder and chooses that
    // file.
    EXPECT_EQ(window->fileListDirectory(), root + QStringLiteral("/Yamaha/R1/Jenkins"));
    EXPECT_EQ(window->Mfilelb()->currentItem()->text(), QStringLiteral("02dyno.SWP"));
}

TEST_F(BrowserWindowTest, FileClickAfterSavingEditedNotesKeepsTheChosenFile)
{
    // Saving the edits reads the file list again before the clicked file is looked at.
    struct Case {
        const char* name;
        int lines;
        bool shown;
    };
    // One file the browser accepts and one it refuses for size, both clicked while the notes hold
    // unsaved edits.
    const Case cases[] = {{"04ok.STP", 20, true}, {"05short.STP", 15, false}};
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        writeRun(QStringLiteral("Yamaha/R1/Jenkins/") + name, c.lines);
        openJenkins();
        text.setLines(testFile(QStringLiteral("Yamaha\\R1\\Jenkins\\01dyno.STP"), 17), true);
        chooseInList(name);
        window->MfilelbClick();
        // The 17 edited lines were saved to 01dyno.STP.
        EXPECT_EQ(readTextLines(root + QStringLiteral("/Yamaha/R1/Jenkins/01dyno.STP")).lines.size(), 17);
        ASSERT_NE(window->Mfilelb()->currentItem(), nullptr) << c.name;
        EXPECT_EQ(window->Mfilelb()->currentItem()->text(), name);
        // Only the shown file stays draggable; the refused one loses the flag.
        EXPECT_EQ(window->Mfilelb()->currentItem()->flags().testFlag(Qt::ItemIsDragEnabled), c.shown);
        // The accepted file's lines are shown; the refused one leaves the notes empty.
        EXPECT_EQ(text.lines().size(), c.shown ? c.lines : 0) << c.name;
        window->MfilelbDblClick();
        EXPECT_EQ(selection.runCount(), c.shown ? 1 : 0) << c.name;
        selection.clear();
    }
}

TEST_F(BrowserWindowTest, LineTwoNamingAnotherFolderIsRepairedAndSavedAtOnce)
{
    // Moved by hand from Okafor's folder to Jenkins'.
    const QString moved = root + QStringLiteral("/Yamaha/R1/Jenkins/07moved.STP");
    writeTextLines(moved, testFile(QStringLiteral("Honda\\CBR600RR\\Okafor\\07moved.STP"), 20));
    openJenkins();
    chooseInList(QStringLiteral("07moved.STP"));
    window->MfilelbClick();
    const QStringList repaired = testFile(QStringLiteral("Yamaha\\R1\\Jenkins\\07moved.STP"), 20);
    EXPECT_EQ(readTextLines(moved).lines, repaired);
    EXPECT_EQ(text.lines(), repaired);
    EXPECT_FALSE(text.isModified());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Honda/CBR600RR/Okafor/07moved.STP")));
    EXPECT_TRUE(prompter.askedTexts().isEmpty());
}

// A single click on a text file that is no test data file shows it and leaves it byte for byte
// as it was (no line 2 "repair", no CR LF).
TEST_F(BrowserWindowTest, ClickingAnotherTextFileNeverRewritesIt)
{
    // A plain text file with LF endings only, which the browser must not rewrite.
    const QString notes = root + QStringLiteral("/Yamaha/R1/Jenkins/customer-notes.txt");
    QByteArray bytes;
    for (int line = 1; line <= 20; ++line)
        bytes += "Customer note " + QByteArray::number(line) + '\n';
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The write time is kept so any rewrite, even of the same bytes, shows up.
    const QDateTime written = QFileInfo(notes).lastModified();
    openJenkins();
    chooseInList(QStringLiteral("customer-notes.txt"));
    window->MfilelbClick();
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QFileInfo(notes).lastModified(), written);
    EXPECT_EQ(text.lines().size(), 20);
    EXPECT_EQ(text.lines().at(1), QStringLiteral("Customer note 2"));
    EXPECT_FALSE(text.isModified());
    EXPECT_TRUE(prompter.askedTexts().isEmpty());
}

TEST_F(BrowserWindowTest, LineTwoLeadingOutOfTheLibraryNeverWritesOutside)
{
    const QString file = root + QStringLiteral("/Yamaha/R1/Jenkins/08escape.STP");
    writeTextLines(file, testFile(QStringLiteral("..\\..\\x"), 20));
    openJenkins();
    chooseInList(QStringLiteral("08escape.STP"));
    window->MfilelbClick();
    // Nothing is written in the data directory or in the outer folder above it.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir.path()).path() + QStringLiteral("/x")));
    // The file repairs its own line 2 instead.
    EXPECT_EQ(readTextLines(file).lines.at(1), QStringLiteral("Yamaha\\R1\\Jenkins\\08escape.STP"));

    // A file lying outside the library: nothing is written, the operator is told.
    const QString outside = dir.path() + QStringLiteral("/loose/09out.STP");
    QDir().mkpath(QFileInfo(outside).path());
    const QStringList lines = testFile(QStringLiteral("..\\..\\x"), 20);
    writeTextLines(outside, lines);
    text.setLines(lines, false);
    // Checking the path of a file outside the library writes nothing and changes neither the file
    // nor the notes.
    window->Check_File_Path(outside);
    EXPECT_EQ(readTextLines(outside).lines, lines);
    EXPECT_EQ(text.lines(), lines);
    ASSERT_EQ(prompter.askedTexts().size(), 1);
    // The message names the file.
    EXPECT_TRUE(prompter.askedTexts().first().contains(QStringLiteral("09out.STP")));
}

TEST_F(BrowserWindowTest, UnsavedNotesAreOfferedForSaving)
{
    const QString file = root + QStringLiteral("/Yamaha/R1/Jenkins/02dyno.SWP");
    QStringList edited = testFile(QStringLiteral("Yamaha\\R1\\Jenkins\\02dyno.SWP"), 20);
    edited << QStringLiteral("edited");

    // Unchanged notes: no question.
    text.setLines(edited, false);
    // Unchanged notes are not asked about, and the result is false.
    EXPECT_FALSE(window->MemoModified());
    EXPECT_TRUE(inputTitles().isEmpty());

    // OK: saved under the prefilled name, Refresh, false.
    window->setFileListDirectory(root + QStringLiteral("/Yamaha/R1/Jenkins"));
    // The notes are marked changed, so the question is asked.
    text.setLines(edited, true);
    EXPECT_FALSE(window->MemoModified());
    EXPECT_EQ(inputTitles(), QStringList{"The file in the Memo box has changed."});
    EXPECT_EQ(prompter.inputLabels().back(),
              QStringLiteral("\"ok\" to save changes, \"Cancel\" will undo changes."));
    EXPECT_EQ(inputInitials().back(), QDir::toNativeSeparators(file));
    // With no answer queued, the notes are saved under the prefill, a refresh is requested, and
    // the result is false.
    EXPECT_EQ(readTextLines(file).lines, edited);
    EXPECT_FALSE(text.isModified());
    EXPECT_EQ(refreshes, 1);

    // Cancel: true, nothing written, the notes no longer count as changed.
    QStringList again = edited;
    again << QStringLiteral("again");
    text.setLines(again, true);
    // A cancelled answer returns true, writes nothing and clears the changed mark, without a
    // refresh.
    prompter.queueInput(std::nullopt);
    EXPECT_TRUE(window->MemoModified());
    EXPECT_EQ(readTextLines(file).lines, edited);
    EXPECT_FALSE(text.isModified());
    EXPECT_EQ(refreshes, 1);
}

TEST_F(BrowserWindowTest, UnsavedNotesAreNeverSavedOutsideTheLibrary)
{
    QStringList lines = testFile(QStringLiteral("..\\..\\x"), 20);
    text.setLines(lines, true);
    // The first answer is outside the library, the second inside it.
    const QString outside = QDir::toNativeSeparators(dir.path() + QStringLiteral("/x"));
    const QString inside = QDir::toNativeSeparators(root + QStringLiteral("/Yamaha/kept.STP"));
    prompter.queueInput(outside);
    prompter.queueInput(inside);
    EXPECT_FALSE(window->MemoModified());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/x")));
    ASSERT_EQ(prompter.askedTexts().size(), 1);
    // The refused name is shown in the message.
    EXPECT_TRUE(prompter.askedTexts().first().contains(outside));
    // Asked again with the refused name, then saved where the operator chose inside the library.
    EXPECT_EQ(inputInitials().size(), 2);
    // The second question opens on the refused name.
    EXPECT_EQ(inputInitials().at(1), outside);
    EXPECT_EQ(readTextLines(root + QStringLiteral("/Yamaha/kept.STP")).lines, lines);
}

TEST_F(BrowserWindowTest, SelectingARowShowsItsRunInItsColour)
{
    addRuns(2);
    // SelfilegSelectCell takes selection row numbers from 1, so 2 shows 02run.STP.
    window->SelfilegSelectCell(2);
    EXPECT_EQ(text.lines(), testFile(QStringLiteral("Yamaha\\R1\\Jenkins\\02run.STP"), 20));
    EXPECT_EQ(viewer.currentFile(), root + QStringLiteral("/Yamaha/R1/Jenkins/02run.STP"));
    EXPECT_EQ(runViewer->windowTitle(), QStringLiteral("02run.STP"));
    // The notes box takes the row's colour; clAqua appears as cyan.
    EXPECT_TRUE(runViewer->notesBox()->styleSheet().contains(QColor(Qt::cyan).name()));
    EXPECT_EQ(proposals, 1);

    // Edits in the notes are asked about before another run replaces them.
    text.setLines({QStringLiteral("typed")}, true);
    // Edits are asked about first; even a cancelled question lets the other run replace them.
    prompter.queueInput(std::nullopt);
    window->SelfilegSelectCell(1);
    EXPECT_EQ(inputTitles().size(), 1);
    EXPECT_EQ(text.lines(), testFile(QStringLiteral("Yamaha\\R1\\Jenkins\\01run.STP"), 20));
}

TEST_F(BrowserWindowTest, ClearAllEmptiesTheComparison)
{
    addRuns(3);
    // Points in series the selected runs use; these keys are emptied by Clear All.
    for (int key : {1, 21, 41, 3, 100})
        model.AddPoint(key, 1.0, 2.0);
    model.AddPoint(101, 1.0, 2.0); // the preview is not a selected run
    viewer.setRunStrip({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // A shown file whose name the run viewer takes as its caption, so clearing it can be checked.
    text.showFile({QStringLiteral("shown")}, QStringLiteral("01run.STP"));
    ASSERT_EQ(runViewer->windowTitle(), QStringLiteral("01run.STP"));
    viewer.setFileCountAtPlot(3);

    window->ClearAll1Click();
    for (int key : {1, 21, 41, 3, 100})
        EXPECT_TRUE(model.series(key)->points.empty()) << key;
    // Series 101 keeps its points and plotting stays on.
    EXPECT_FALSE(model.series(101)->points.empty());
    EXPECT_TRUE(model.isPlotting());
    EXPECT_TRUE(text.lines().isEmpty());
    EXPECT_TRUE(runViewer->windowTitle().isEmpty());
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(window->Selfileg()->rowCount(), 0);
    // The run strip drops back to one column.
    EXPECT_EQ(runViewer->runStrip()->columnCount(), 1);
    EXPECT_EQ(viewer.fileCountAtPlot(), 0);
}

// "&Colors..." of the graph colours the browser's grid and the run viewer's run strip as well.
TEST_F(BrowserWindowTest, GridAndRunStripTakeTheGraphBackground)
{
    settings.setBackgroundColor(QStringLiteral("clNavy"));
    window->show();
    runViewer->show();
    // Colour of a pixel three in from the bottom-right corner, away from any cell of the empty
    // grid.
    const auto corner = [](QWidget* widget) {
        const QImage picture = widget->grab().toImage();
        return picture.pixelColor(picture.width() - 3, picture.height() - 3);
    };
    // clNavy appears as (0, 0, 128) in both viewports and in the window's palette.
    EXPECT_EQ(corner(window->Selfileg()->viewport()), QColor(0, 0, 128));
    EXPECT_EQ(corner(runViewer->runStrip()->viewport()), QColor(0, 0, 128));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 0, 128));
}

TEST_F(BrowserWindowTest, FitToWidthSharesTheWidth)
{
    // Stored widths for the colour column, the date column and the file list, as the checks below
    // read them back.
    layout.setBrowserWidths({19, 80, 100});
    window->resize(660, 200);
    window->fitToWidth(800);
    // The name column gets what is left: 660 - 19 - 100 - 80 - 14 = 447.
    EXPECT_EQ(window->Selfileg()->columnWidth(1), 660 - 19 - 100 - 80 - 14);
    // The four lists share the 660 pixels at 165 each; the last is 160 wide.
    const int xs[] = {0, 165, 330, 495};
    const int widths[] = {165, 165, 165, 160};
    const QComboBox* lists[] = {window->Makecb(), window->Modelcb(), window->Namecb(), window->Versioncb()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lists[i]->x(), xs[i]) << i;
        EXPECT_EQ(lists[i]->width(), widths[i]) << i;
        // Visible entries follow the height given: 800 / 16 - 16 = 34.
        EXPECT_EQ(lists[i]->maxVisibleItems(), 800 / 16 - 16) << i;
    }
    EXPECT_EQ(window->Mfilelb()->width(), 100);
    EXPECT_EQ(window->Selfileg()->columnWidth(0), 19);
    EXPECT_EQ(window->Selfileg()->columnWidth(2), 80);

    // A column the operator drags wider is kept for the layout save.
    window->Selfileg()->horizontalHeader()->resizeSection(2, 120);
    // A dragged date column is stored in the layout at once, and the name column shrinks to 660 -
    // 19 - 100 - 120 - 14 = 407.
    EXPECT_EQ(layout.browserWidths().date, 120);
    EXPECT_EQ(layout.browserWidths().color, 19);
    EXPECT_EQ(window->Selfileg()->columnWidth(1), 660 - 19 - 100 - 120 - 14);
}

} // namespace
} // namespace tolvane
