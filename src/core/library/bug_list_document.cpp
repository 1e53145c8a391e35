/*
 * Keeps the bug list as lines mirrored from one file. Each load turns the file's bytes into lines
 * and rebuilds the issue index from the line layout. A change edits a copy of the lines, writes it
 * atomically and loads again, so the lines and issues match the disk after every successful write.
 * Each issue records the line of its newest header; commentLines and addComment find an issue's
 * comment blocks from that line.
 */
#include "core/library/bug_list_document.h"

#include <QFileInfo>

namespace tolvane {

namespace {

const QString PriorityMark = QStringLiteral("Priority=");
// From the start of "Priority=" to the date: the mark, the digit and a tab.
constexpr qsizetype DateOffset = 11;

// Builds "commenter<tab>Priority=D<tab>date". The priority is dereferenced unchecked, so callers
// must pass isComplete first, as addComment does.
QString header(const BugComment& comment)
{
    return comment.commenter + QLatin1Char('\t') + PriorityMark +
           QString::number(static_cast<int>(*comment.priority)) + QLatin1Char('\t') + comment.date;
}

// An empty line inside a comment would read as the end of its issue: it is kept as a blank.
QStringList commentBody(QStringList lines)
{
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.isEmpty())
            line = QStringLiteral(" ");
    return lines;
}

} // namespace

// Finished, and any value outside the three enumerators, falls through to lime green.
RgbColor bugPriorityColor(BugPriority priority)
{
    switch (priority) {
    case BugPriority::Critical:
        return {255, 0, 0};
    case BugPriority::Dreaming:
        return {0, 0, 255};
    case BugPriority::Finished:
        break;
    }
    return {0, 255, 0};
}

BugListDocument::BugListDocument(QString path) : m_path(std::move(path)) {}

// The sample lines stay in memory even when writing them fails; that write's error is returned.
std::optional<FileError> BugListDocument::open(const QString& sampleDate)
{
    if (QFileInfo::exists(m_path))
        return load();
    m_unreadable.reset();
    m_lines = sampleDocument(sampleDate);
    findIssues();
    return writeFileAtomically(m_path, richText(m_lines));
}

// A read error is kept in m_unreadable, which blocks addComment until a later load succeeds; the
// lines and issues are then empty.
std::optional<FileError> BugListDocument::load()
{
    const FileReadResult file = readFileBytes(m_path);
    m_unreadable = file.error;
    m_lines = file.ok() ? readRichTextLines(file.bytes) : QStringList();
    findIssues();
    return file.error;
}

void BugListDocument::findIssues()
{
    m_issues.clear();
    for (int i = 1; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        const qsizetype mark = line.indexOf(PriorityMark);
        if (mark < 0 || (i > 1 && !m_lines.at(i - 2).isEmpty()))
            continue;
        BugIssue issue;
        issue.title = m_lines.at(i - 1);
        issue.priority = line.mid(mark + PriorityMark.size(), 1);
        issue.commenter = line.left(mark);
        while (issue.commenter.endsWith(QLatin1Char('\t')))
            issue.commenter.chop(1);
        issue.date = line.mid(mark + DateOffset);
        issue.headerLine = i;
        m_issues.push_back(issue);
    }
}

QStringList BugListDocument::commentLines(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_issues.size()))
        return {};
    const int first = m_issues[index].headerLine;
    const int end = index + 1 < static_cast<int>(m_issues.size()) ? m_issues[index + 1].headerLine - 1
                                                                  : static_cast<int>(m_lines.size());
    return m_lines.mid(first, end - first);
}

std::optional<BugPriority> BugListDocument::headerPriority(const QString& line)
{
    const qsizetype mark = line.indexOf(PriorityMark);
    if (mark < 0)
        return std::nullopt;
    const qsizetype at = mark + PriorityMark.size();
    // Any line with the mark and a digit 1 to 3 after it counts, comment text included, so
    // richText colours such lines too.
    const QChar digit = at < line.size() ? line.at(at) : QChar();
    if (digit < QLatin1Char('1') || digit > QLatin1Char('3'))
        return std::nullopt;
    return static_cast<BugPriority>(digit.unicode() - '0');
}

std::optional<FileError> BugListDocument::addComment(const BugComment& comment, int chosenIssue)
{
    if (m_unreadable)
        return m_unreadable;
    // An incomplete comment writes nothing and reports no error.
    if (!comment.isComplete())
        return std::nullopt;
    // The title is looked for among the issues' titles only: a comment line that reads the same
    // must not take the new comment into the middle of another issue.
    int titleLine = -1;
    if (chosenIssue >= 0 && chosenIssue < static_cast<int>(m_issues.size()) &&
        m_issues[chosenIssue].title == comment.title)
        titleLine = m_issues[chosenIssue].headerLine - 1;
    for (auto issue = m_issues.begin(); titleLine < 0 && issue != m_issues.end(); ++issue)
        if (issue->title == comment.title)
            titleLine = issue->headerLine - 1;
    QStringList lines = m_lines;
    if (titleLine < 0) {
        // A new issue goes first, an empty line between it and the one that was first.
        if (lines.isEmpty() || !lines.first().isEmpty())
            lines.prepend(QString());
        lines.prepend(comment.title);
        lines.prepend(QString());
        titleLine = 1;
    }
    QStringList block{header(comment)};
    block += commentBody(comment.lines);
    for (qsizetype i = 0; i < block.size(); ++i)
        lines.insert(titleLine + 1 + i, block.at(i));
    // Only the copy was edited, so a failed write leaves the document unchanged; after a success,
    // load rebuilds lines and issues from the file.
    if (std::optional<FileError> error = writeFileAtomically(m_path, richText(lines)))
        return error;
    return load();
}

QByteArray BugListDocument::richText(const QStringList& lines)
{
    std::vector<RichTextParagraph> paragraphs;
    paragraphs.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        const std::optional<BugPriority> priority = headerPriority(line);
        // The priority digit is the colour index, so the table must list Critical, Dreaming and
        // Finished in the enum's order 1 to 3. Every other line gets 0, the text colour.
        paragraphs.push_back({line, priority ? static_cast<int>(*priority) : 0});
    }
    return writeRichText(paragraphs,
                         {bugPriorityColor(BugPriority::Critical), bugPriorityColor(BugPriority::Dreaming),
                          bugPriorityColor(BugPriority::Finished)});
}

QStringList BugListDocument::sampleDocument(const QString& date)
{
    const auto head = [&date](int priority) {
        return QStringLiteral("Tolvane\tPriority=%1\t%2").arg(priority).arg(date);
    };
    return {
        QString(),
        QStringLiteral("How to use the bug list"),
        head(3),
        QStringLiteral("Choose an issue on the left to read its comments, the newest first."),
        QStringLiteral("To add a comment, type it in the box, fill in the commenter and a priority,"),
        QStringLiteral("then press Update status. A title that is not in the list starts a new issue."),
        QString(),
        QStringLiteral("Priorities"),
        head(2),
        QStringLiteral("Critical (red): to be fixed before the next test day."),
        QStringLiteral("Dreaming (blue): an idea for one day."),
        QStringLiteral("Finished (lime green): done; the newest comment says how."),
        QString(),
        QStringLiteral("Sample issue"),
        head(1),
        QStringLiteral("Say what was done, what the program showed and what was expected."),
    };
}

} // namespace tolvane
