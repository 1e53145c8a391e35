// The bug list window over a data directory: its controls and texts, the sample issues coloured by
// priority, choosing an issue, "Update status" on a chosen issue and on a new title, and a file
// that cannot be written or read told to the operator with nothing lost.
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include "core/common/clock.h"
#include "core/common/scripted_prompter.h"
#include "ui/shell/bug_list_window.h"

namespace tolvane {
namespace {

// Pure RGB colours that the tests compare exactly against row backgrounds and header text, so any
// other shade of red, blue or green fails the comparison.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Lime(0, 255, 0);

// Each test gets a fresh temporary directory, a prompter that records messages instead of showing
// them, and a manual clock that moves only when a test advances it, so every stamp the window
// writes can be predicted.
class BugListWindowTest : public ::testing::Test {
protected:
    // The data file lives inside the temporary directory and does not exist until a window is
    // built; some tests put a folder at this path to make reading or writing fail.
    QString path() const { return dir.filePath(QStringLiteral("Bug_list.rft")); }
    // Every call builds a new window over the same path, prompter, clock and locale, so a second
    // window reads back from disk whatever the first one wrote.
    std::unique_ptr<TBugList> makeWindow()
    {
        return std::make_unique<TBugList>(path(), prompter, clock, locale);
    }
    // Collects the column 0 text of every row in table order; it dereferences item(row, 0), so it
    // relies on every row having an item.
    static QStringList rowTitles(const TBugList& window)
    {
        QStringList titles;
        for (int row = 0; row < window.BugListSG()->rowCount(); ++row)
            titles << window.BugListSG()->item(row, 0)->text();
        return titles;
    }
    // The priority colour is read from the background brush of a row's only cell.
    static QColor rowColor(const TBugList& window, int row)
    {
        return window.BugListSG()->item(row, 0)->background().color();
    }
    // Each line of the comment view with the colour it is drawn in (black for an empty line).
    static std::vector<std::pair<QString, QColor>> commentView(const TBugList& window)
    {
        std::vector<std::pair<QString, QColor>> lines;
        for (QTextBlock block = window.Bug_Dialog()->document()->begin(); block.isValid();
             block = block.next()) {
            // A block whose first iterator is already at its end has no fragment, so there is no
            // character format to read; black is used for it. Only the first fragment's colour is
            // taken, so each line is treated as drawn in a single colour.
            const QColor color = block.begin().atEnd()
                                     ? QColor(Qt::black)
                                     : block.begin().fragment().charFormat().foreground().color();
            lines.emplace_back(block.text(), color);
        }
        return lines;
    }
    // The operator picks a row of the issue list.
    static void choose(TBugList& window, int row) { window.BugListSG()->setCurrentCell(row, 0); }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ManualClock clock{QDateTime(QDate(2026, 3, 4), QTime(10, 15, 0))};
    // The standard locale fixes the stamp format the tests compare: month/day/year with a 12-hour
    // clock and AM/PM.
    TextLocale locale = TextLocale::standard();
};

// Checks the fixed texts and layout first, then the sample document that the window writes when no
// file exists at the path.
TEST_F(BugListWindowTest, ShowsTheSampleIssuesByPriorityAndTheChosenIssuesComments)
{
    const auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("BugList"));
    QStringList labels;
    for (const QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Bug Title: ")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Commenter:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Date: ")));
    EXPECT_TRUE(labels.contains(QStringLiteral("  Add new comments in the box bellow:")));
    EXPECT_EQ(window->PriorityR()->title(), QStringLiteral("Priority"));
    EXPECT_EQ(window->priorityButton(BugPriority::Critical)->text(), QStringLiteral("Critical"));
    EXPECT_EQ(window->priorityButton(BugPriority::Dreaming)->text(), QStringLiteral("Dreaming"));
    EXPECT_EQ(window->priorityButton(BugPriority::Finished)->text(), QStringLiteral("Finished"));
    EXPECT_EQ(window->Save()->text(), QStringLiteral("Update status"));
    EXPECT_EQ(window->Undo()->text(), QStringLiteral("Undo"));
    EXPECT_FALSE(window->Undo()->isEnabled());
    EXPECT_TRUE(window->Dateb()->isReadOnly());
    EXPECT_TRUE(window->Bug_Dialog()->isReadOnly());
    // The title edit is found as the child of a widget named "Bug_Title", so this also pins that
    // object name, not only the accessor.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Bug_Title"))->findChild<QLineEdit*>(),
              window->BugTitleE());
    EXPECT_EQ(window->BugListSG()->columnCount(), 1);
    EXPECT_EQ(window->BugListSG()->columnWidth(0), 256);
    EXPECT_TRUE(window->BugListSG()->horizontalHeader()->isHidden());

    // The sample document was written at creation; its issues coloured by their priority.
    EXPECT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(rowTitles(*window), (QStringList{"How to use the bug list", "Priorities", "Sample issue"}));
    // Row colours follow the priority numbers in the comment headers, as the other tests show:
    // Critical is 1 and red, Dreaming is 2 and blue, Finished is 3 and lime.
    EXPECT_EQ(rowColor(*window, 0), Lime);
    EXPECT_EQ(rowColor(*window, 1), Blue);
    EXPECT_EQ(rowColor(*window, 2), Red);
    // No issue has been chosen yet, so the comment view starts empty.
    EXPECT_TRUE(window->Bug_Dialog()->toPlainText().isEmpty());

    // Text typed before an issue is chosen is expected to be cleared once the choice changes.
    window->NewComment()->setPlainText(QStringLiteral("half typed"));
    choose(*window, 1);
    // Choosing the "Priorities" row loads its newest header: Dreaming checked, the title drawn in
    // blue, and that header's commenter and stamp in the fields.
    EXPECT_TRUE(window->priorityButton(BugPriority::Dreaming)->isChecked());
    EXPECT_EQ(window->BugTitleE()->text(), QStringLiteral("Priorities"));
    EXPECT_EQ(window->BugTitleE()->palette().color(QPalette::Text), Blue);
    EXPECT_EQ(window->Commentor()->text(), QStringLiteral("Tolvane"));
    EXPECT_EQ(window->Dateb()->text(), QStringLiteral("3/4/2026 10:15:00 AM"));
    EXPECT_TRUE(window->NewComment()->toPlainText().isEmpty());
    const auto view = commentView(*window);
    // Five blocks: the header, the comment's body lines and a trailing empty block; only the first
    // two and the last are pinned here.
    ASSERT_EQ(view.size(), 5u);
    // A header is commenter, priority number and stamp joined by tabs and drawn in the priority
    // colour, while body lines stay black.
    EXPECT_EQ(view[0], std::make_pair(QStringLiteral("Tolvane\tPriority=2\t3/4/2026 10:15:00 AM"), Blue));
    EXPECT_EQ(view[1], std::make_pair(QStringLiteral("Critical (red): to be fixed before the next test day."),
                                      QColor(Qt::black)));
    EXPECT_EQ(view[4].first, QString());
}

TEST_F(BugListWindowTest, AFinishedCommentTurnsTheRowLimeAndShowsAboveTheOlderOne)
{
    const auto window = makeWindow();
    choose(*window, 2);
    EXPECT_TRUE(window->priorityButton(BugPriority::Critical)->isChecked());
    window->Commentor()->setText(QStringLiteral("Jim"));
    window->NewComment()->setPlainText(QStringLiteral("Fixed with a new fuse.\nTested twice."));
    window->priorityButton(BugPriority::Finished)->setChecked(true);
    // One hour in milliseconds (3600 * 1000), so the new header is stamped 11:15:00 instead of the
    // sample's 10:15:00.
    clock.advanceMs(3600 * 1000);
    window->Save()->click();

    // A complete update asks the operator nothing.
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(rowTitles(*window), (QStringList{"How to use the bug list", "Priorities", "Sample issue"}));
    EXPECT_EQ(rowColor(*window, 2), Lime);
    // After a save every entry field is cleared; the object name is streamed so a failure names
    // the field that kept its text.
    for (const QLineEdit* field : {window->Commentor(), window->Dateb(), window->BugTitleE()})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_TRUE(window->NewComment()->toPlainText().isEmpty());
    EXPECT_TRUE(window->Bug_Dialog()->toPlainText().isEmpty());

    // Read back from the file: the new comment above the older one, each header in its colour.
    const auto reread = makeWindow();
    choose(*reread, 2);
    EXPECT_EQ(reread->Commentor()->text(), QStringLiteral("Jim"));
    EXPECT_EQ(reread->Dateb()->text(), QStringLiteral("3/4/2026 11:15:00 AM"));
    const auto view = commentView(*reread);
    // Newest comment first: its header, its two body lines, then the older sample header in red
    // and its line.
    ASSERT_EQ(view.size(), 5u);
    EXPECT_EQ(view[0], std::make_pair(QStringLiteral("Jim\tPriority=3\t3/4/2026 11:15:00 AM"), Lime));
    EXPECT_EQ(view[1].first, QStringLiteral("Fixed with a new fuse."));
    EXPECT_EQ(view[2].first, QStringLiteral("Tested twice."));
    EXPECT_EQ(view[3], std::make_pair(QStringLiteral("Tolvane\tPriority=1\t3/4/2026 10:15:00 AM"), Red));
}

TEST_F(BugListWindowTest, ATypedTitleStartsANewIssueAndAnIncompleteOneDoesNothing)
{
    const auto window = makeWindow();
    // The file bytes are kept so the refused attempts below can be shown to write nothing.
    const QByteArray before = readFileBytes(path()).bytes;
    // Each attempt sets the title and comment, then calls the click handler directly.
    const auto tryUpdate = [&](const QString& title, const QString& comment) {
        window->BugTitleE()->setText(title);
        window->NewComment()->setPlainText(comment);
        window->SaveClick();
    };
    // Three refusals in turn: no priority chosen, an empty title, and a comment whose first line
    // is empty; the priority checked in between stays set for the later attempts.
    tryUpdate(QStringLiteral("Brake fades"), QStringLiteral("no priority chosen"));
    window->priorityButton(BugPriority::Critical)->setChecked(true);
    tryUpdate(QString(), QStringLiteral("no title"));
    tryUpdate(QStringLiteral("Brake fades"), QStringLiteral("\nthe first line empty"));
    EXPECT_EQ(readFileBytes(path()).bytes, before);
    // A refused attempt keeps the typed title and stamps no date.
    EXPECT_EQ(window->BugTitleE()->text(), QStringLiteral("Brake fades"));
    EXPECT_TRUE(window->Dateb()->text().isEmpty());

    // With priority, title and a non-empty first line, the title becomes a new red row at the top,
    // giving four rows, and no message is shown either for the refusals or for the save.
    tryUpdate(QStringLiteral("Brake fades"), QStringLiteral("Gets hot after a minute."));
    EXPECT_EQ(rowTitles(*window).first(), QStringLiteral("Brake fades"));
    EXPECT_EQ(rowColor(*window, 0), Red);
    EXPECT_EQ(window->BugListSG()->rowCount(), 4);
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(BugListWindowTest, AFileThatCannotBeWrittenIsToldAndTheCommentKept)
{
    const auto window = makeWindow();
    // Replaced by a folder after the window read it: the write must fail.
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Bug_list.rft")));
    choose(*window, 0);
    window->NewComment()->setPlainText(QStringLiteral("Lost?"));
    // The save is expected to fail on the folder, raise one warning titled like the window that
    // names the path, and keep the typed comment and chosen title.
    window->SaveClick();

    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].title, QStringLiteral("BugList"));
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompter.asked()[0].text.contains(path()));
    EXPECT_EQ(window->NewComment()->toPlainText(), QStringLiteral("Lost?"));
    EXPECT_EQ(window->BugTitleE()->text(), QStringLiteral("How to use the bug list"));
    // The in-memory document is still the sample stamped at the clock's start time, so the failed
    // write changed nothing the window holds.
    EXPECT_EQ(window->document().lines(),
              BugListDocument::sampleDocument(QStringLiteral("3/4/2026 10:15:00 AM")));
}

TEST_F(BugListWindowTest, AFileThatCannotBeReadIsToldOnceWhenTheWindowFirstShows)
{
    // The folder already occupies the path when the window is built, so the read fails during
    // construction.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Bug_list.rft")));
    const auto window = makeWindow();
    // The read failure is not shown at construction; it is held back until the window is first
    // shown, and showing it again after a hide does not repeat the message.
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(window->BugListSG()->rowCount(), 0);
    window->show();
    window->hide();
    window->show();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_TRUE(prompter.asked()[0].text.contains(path()));

    // Nothing is written over it.
    window->BugTitleE()->setText(QStringLiteral("Brake fades"));
    window->NewComment()->setPlainText(QStringLiteral("Hot"));
    window->priorityButton(BugPriority::Critical)->setChecked(true);
    window->SaveClick();
    // The update attempt brings a second message and the folder stays in place, so the unread file
    // is never written over.
    EXPECT_EQ(prompter.asked().size(), 2u);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

} // namespace
} // namespace tolvane
