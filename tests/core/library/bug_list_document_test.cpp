// The bug list document: the sample written on a first start and never over an existing file, the
// issues found from the line layout, the lines of one issue, and comments added as the newest of
// their issue or as a new issue, written and read back; a file that cannot be read or written
// keeps its content and the document.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/library/bug_list_document.h"

namespace tolvane {
namespace {

const QString Date = QStringLiteral("3/4/2026 10:15:00 AM");

class BugListDocumentTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Bug_list.rft")); }
    QByteArray fileBytes() const { return readFileBytes(path()).bytes; }
    // The document of a plain-text file of these lines.
    BugListDocument plainDocument(const QStringList& lines)
    {
        EXPECT_FALSE(writeTextLines(path(), lines));
        BugListDocument document(path());
        EXPECT_FALSE(document.open(Date));
        return document;
    }
    static QStringList titles(const BugListDocument& document)
    {
        QStringList result;
        for (const BugIssue& issue : document.issues())
            result << issue.title;
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(BugListDocumentTest, FirstOpenWritesTheSampleAsRichTextAndLaterOpensLeaveTheFileAlone)
{
    BugListDocument document(path());
    EXPECT_FALSE(document.open(Date));
    EXPECT_EQ(document.lines(), BugListDocument::sampleDocument(Date));
    EXPECT_EQ(titles(document), (QStringList{"How to use the bug list", "Priorities", "Sample issue"}));
    EXPECT_EQ(document.issues()[0], (BugIssue{"How to use the bug list", "3", "Tolvane", Date, 2}));
    EXPECT_EQ(document.issues()[2].priority, QStringLiteral("1"));

    // Rich text with every header in its priority's colour, which reads back as the same lines.
    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    EXPECT_TRUE(bytes.contains(
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue0;}"));
    EXPECT_TRUE(bytes.contains("\\cf3 Tolvane\\tab Priority=3\\tab "));
    EXPECT_TRUE(bytes.contains("\\cf1 Tolvane\\tab Priority=1\\tab "));
    EXPECT_EQ(readRichTextLines(bytes), document.lines());

    // An existing file, plain text here, is read and never rewritten by opening.
    ASSERT_FALSE(writeTextLines(path(), {"", "Dyno room", "Sam\tPriority=2\t" + Date, "Too warm"}));
    const QByteArray plain = fileBytes();
    BugListDocument again(path());
    EXPECT_FALSE(again.open(QStringLiteral("later")));
    EXPECT_EQ(titles(again), QStringList{"Dyno room"});
    EXPECT_EQ(fileBytes(), plain);
}

TEST_F(BugListDocumentTest, IssuesAreFoundFromTheLineLayout)
{
    struct Case {
        const char* name;
        QStringList lines;
        std::vector<BugIssue> issues;
    };
    const Case cases[] = {
        {"two issues, tabs after the commenter",
         {"", "Brake fades", "Jim\t\tPriority=1\t1/2/2026 9:00", "Hot", "", "Key", "Ann\tPriority=3\tlater"},
         {{"Brake fades", "1", "Jim", "1/2/2026 9:00", 2}, {"Key", "3", "Ann", "later", 6}}},
        {"an older header is no issue",
         {"", "Brake fades", "Jim\tPriority=2\tnew", "text", "Ann\tPriority=1\told", "older"},
         {{"Brake fades", "2", "Jim", "new", 2}}},
        {"a header on line 1 takes line 0 as its title",
         {"Brake fades", "Jim\tPriority=2\td"},
         {{"Brake fades", "2", "Jim", "d", 1}}},
        {"a header cut short", {"", "Brake fades", "Priority="}, {{"Brake fades", "", "", "", 2}}},
        {"no headers", {"", "just text", "", "more"}, {}},
    };
    for (const Case& c : cases) {
        const BugListDocument document = plainDocument(c.lines);
        EXPECT_EQ(document.lines(), c.lines) << c.name;
        EXPECT_EQ(document.issues(), c.issues) << c.name;
    }
}

TEST_F(BugListDocumentTest, AnIssuesLinesRunToTheNextTitleOrTheEnd)
{
    const BugListDocument document =
        plainDocument({"", "A", "Jim\tPriority=1\td", "one", "two", "", "B", "Ann\tPriority=2\te", "three"});
    EXPECT_EQ(document.commentLines(0), (QStringList{"Jim\tPriority=1\td", "one", "two", ""}));
    EXPECT_EQ(document.commentLines(1), (QStringList{"Ann\tPriority=2\te", "three"}));
    EXPECT_TRUE(document.commentLines(2).isEmpty());
    EXPECT_TRUE(document.commentLines(-1).isEmpty());

    const std::pair<const char*, std::optional<BugPriority>> headers[] = {
        {"Jim\tPriority=1\td", BugPriority::Critical},
        {"\tPriority=3\t", BugPriority::Finished},
        {"Priority=7", std::nullopt},
        {"Priority=", std::nullopt},
        {"priority=1", std::nullopt},
        {"plain", std::nullopt}};
    for (const auto& [line, priority] : headers)
        EXPECT_EQ(BugListDocument::headerPriority(QString::fromLatin1(line)), priority) << line;
}

TEST_F(BugListDocumentTest, ANewTitleStartsAnIssueAtTheTopAndAKnownOneGetsTheNewestComment)
{
    BugListDocument document(path());
    ASSERT_FALSE(document.open(Date));
    const QStringList sample = document.lines();

    // Blank lines inside the comment stay blank without ending the issue; those at its end go.
    ASSERT_FALSE(document.addComment(
        {"Brake fades", "Jim", BugPriority::Critical, "d1", {"Hot", "", "then cold", "", ""}}));
    EXPECT_EQ(document.lines().mid(0, 7),
              (QStringList{"", "Brake fades", "Jim\tPriority=1\td1", "Hot", " ", "then cold", ""}));
    EXPECT_EQ(document.lines().mid(7), sample.mid(1));
    EXPECT_EQ(titles(document),
              (QStringList{"Brake fades", "How to use the bug list", "Priorities", "Sample issue"}));

    // A second comment on an issue comes above the first.
    ASSERT_FALSE(document.addComment({"Priorities", "Ann", BugPriority::Finished, "d2", {"Agreed."}}));
    EXPECT_EQ(document.issues()[2].priority, QStringLiteral("3"));
    EXPECT_EQ(document.issues()[2].commenter, QStringLiteral("Ann"));
    const QStringList priorities = document.commentLines(2);
    EXPECT_EQ(priorities.mid(0, 3),
              (QStringList{"Ann\tPriority=3\td2", "Agreed.", "Tolvane\tPriority=2\t" + Date}));
    EXPECT_EQ(readRichTextLines(fileBytes()), document.lines());
    EXPECT_EQ(document.issues().size(), 4u);
}

TEST_F(BugListDocumentTest, TheCommentGoesToTheRightIssue)
{
    const QStringList lines{"", "Dup",   "A\tPriority=1\td", "first", "", "Dup", "B\tPriority=2\te", "second",
                            "", "Noise", "C\tPriority=2\tf", "Dup"};
    struct Case {
        const char* name;
        QString title;
        int chosen;
        QStringList titles;
        int issue; // where the new header lands
    };
    const Case cases[] = {
        {"the chosen issue of a shared title", "Dup", 1, {"Dup", "Dup", "Noise"}, 1},
        {"no choice: the first of that title", "Dup", -1, {"Dup", "Dup", "Noise"}, 0},
        {"chosen, but the title was changed", "Noise", 0, {"Dup", "Dup", "Noise"}, 2},
        // "first" is a comment line, not a title: a new issue instead of a comment inside another.
        {"a title that reads like a comment line", "first", 2, {"first", "Dup", "Dup", "Noise"}, 0},
    };
    for (const Case& c : cases) {
        BugListDocument document = plainDocument(lines);
        ASSERT_FALSE(document.addComment({c.title, "Z", BugPriority::Dreaming, "now", {"new"}}, c.chosen))
            << c.name;
        EXPECT_EQ(titles(document), c.titles) << c.name;
        const BugIssue& issue = document.issues()[c.issue];
        EXPECT_EQ(issue.commenter, QStringLiteral("Z")) << c.name;
        EXPECT_EQ(document.lines().value(issue.headerLine + 1), QStringLiteral("new")) << c.name;
        EXPECT_EQ(document.lines().size(), lines.size() + (c.titles.size() > 3 ? 4 : 2)) << c.name;
    }
}

TEST_F(BugListDocumentTest, ANewIssueKeepsAnUnblankedFirstLineApart)
{
    // A hand-made file that begins with its title: the new issue still ends with an empty line.
    BugListDocument document = plainDocument({"Old", "A\tPriority=1\td", "text"});
    ASSERT_FALSE(document.addComment({"New", "B", BugPriority::Critical, "e", {"x"}}));
    EXPECT_EQ(document.lines(),
              (QStringList{"", "New", "B\tPriority=1\te", "x", "", "Old", "A\tPriority=1\td", "text"}));
    EXPECT_EQ(titles(document), (QStringList{"New", "Old"}));
}

TEST_F(BugListDocumentTest, AnIncompleteCommentChangesNothing)
{
    BugListDocument document(path());
    ASSERT_FALSE(document.open(Date));
    const QByteArray before = fileBytes();
    const BugComment incomplete[] = {
        {"", "Jim", BugPriority::Critical, "d", {"text"}},
        {"Title", "Jim", BugPriority::Critical, "d", {"", "second line"}},
        {"Title", "Jim", BugPriority::Critical, "d", {}},
        {"Title", "Jim", std::nullopt, "d", {"text"}},
    };
    for (const BugComment& comment : incomplete) {
        EXPECT_FALSE(comment.isComplete());
        EXPECT_FALSE(document.addComment(comment));
        EXPECT_EQ(document.lines(), BugListDocument::sampleDocument(Date));
    }
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(BugListDocumentTest, AFileThatCannotBeWrittenOrReadKeepsEverything)
{
    // No folder to write in: the sample is kept in memory and the error told.
    BugListDocument homeless(dir.filePath(QStringLiteral("missing/Bug_list.rft")));
    ASSERT_TRUE(homeless.open(Date).has_value());
    EXPECT_EQ(homeless.lines(), BugListDocument::sampleDocument(Date));
    const std::optional<FileError> error =
        homeless.addComment({"Brake fades", "Jim", BugPriority::Critical, "d", {"Hot"}});
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->message.contains(QStringLiteral("Bug_list.rft")));
    EXPECT_EQ(homeless.lines(), BugListDocument::sampleDocument(Date));
    EXPECT_EQ(homeless.issues().size(), 3u);

    // Something in its place that cannot be read is never written over.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Bug_list.rft")));
    BugListDocument unreadable(path());
    ASSERT_TRUE(unreadable.open(Date).has_value());
    EXPECT_TRUE(unreadable.lines().isEmpty());
    EXPECT_TRUE(
        unreadable.addComment({"Brake fades", "Jim", BugPriority::Critical, "d", {"Hot"}}).has_value());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_TRUE(unreadable.issues().empty());
}

} // namespace
} // namespace tolvane
