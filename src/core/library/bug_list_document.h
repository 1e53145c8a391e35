#pragma once
// The bug list: the workshop's small issue log, kept as one document of lines in "Bug_list.rft"
// in the data directory. The file is rich text, one paragraph per line with every comment header
// in its priority's colour, so a word processor shows it as the window does; a plain-text file in
// its place is read as lines too. The layout of the lines is the whole data model:
//   line 0 is blank; then each issue: its title, its comment blocks newest first, an empty line.
//   A comment block is a header "commenter<tab>Priority=D<tab>date" and the comment's lines.
// The issue list is found again from that layout at every load.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/common/rich_text.h"
#include "core/common/text_file.h"

namespace tolvane {

// The digits of "Priority=".
enum class BugPriority { Critical = 1, Dreaming = 2, Finished = 3 };

// Red, blue and lime green: the colour of a header line and of its issue's row.
RgbColor bugPriorityColor(BugPriority priority);

struct BugIssue {
    QString title;
    // The character after "Priority=" in the issue's newest header (empty at the end of the line).
    QString priority;
    // The newest header's text before "Priority=", without the tabs that end it, and after the
    // priority digit and its tab.
    QString commenter;
    QString date;
    int headerLine = 0; // the line of the newest header

    bool operator==(const BugIssue&) const = default;
};

struct BugComment {
    QString title;
    QString commenter;
    std::optional<BugPriority> priority;
    QString date;
    QStringList lines;

    // What an update needs: a title, a first comment line and a priority.
    bool isComplete() const { return !title.isEmpty() && !lines.value(0).isEmpty() && priority.has_value(); }
};

class BugListDocument {
public:
    explicit BugListDocument(QString path);

    const QString& path() const { return m_path; }
    const QStringList& lines() const { return m_lines; }
    const std::vector<BugIssue>& issues() const { return m_issues; }

    // At the window's creation: the file's document, or, when there is no file, the sample
    // document, written to it (stamped with sampleDate).
    std::optional<FileError> open(const QString& sampleDate);
    // The document as the file holds it. A file that cannot be read leaves an empty document,
    // and refuses every update until it can be read, so its content is never written over.
    std::optional<FileError> load();

    // The lines the comment view shows for the issue at index: from its newest header to the line
    // before the next issue's title, or to the end. Empty for an index out of range.
    QStringList commentLines(int index) const;
    // The priority of a comment header line; nullopt for any other line.
    static std::optional<BugPriority> headerPriority(const QString& line);

    // Adds a complete comment as the issue's newest: below the title of the chosen issue (index
    // into issues()) when the title is still its title, else of the first issue of that title,
    // else of a new issue at the top. The file is written and read back; on an error nothing
    // changes. Empty lines of the comment are kept as a blank (an empty line ends an issue) and
    // empty lines at its end are left out.
    std::optional<FileError> addComment(const BugComment& comment, int chosenIssue = -1);

    // The built-in document of a first start: a few sample issues saying how the list is used.
    static QStringList sampleDocument(const QString& date);
    // The file's bytes for the lines: rich text, each header in its priority's colour.
    static QByteArray richText(const QStringList& lines);

private:
    void findIssues();

    QString m_path;
    QStringList m_lines;
    std::vector<BugIssue> m_issues;
    std::optional<FileError> m_unreadable;
};

} // namespace tolvane
