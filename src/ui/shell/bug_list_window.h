#pragma once
// TBugList: the bug list window, the workshop's small issue log ("BugList"). The issue titles on
// the left, coloured by the priority of their newest comment; on the right the chosen issue's
// comments newest first, each header in its priority's colour, and the fields of a new comment.
// "Update status" adds the comment as the issue's newest (a title not in the list starts a new
// issue at the top), saves the document and reads it back. The document and its rules live in
// BugListDocument; the window only shows it.
#include <QWidget>

#include <optional>

#include "core/common/text_file.h"
#include "core/library/bug_list_document.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;

namespace tolvane {

class Clock;
class Prompter;
struct TextLocale;

class TBugList : public QWidget {
    Q_OBJECT
public:
    static constexpr char Caption[] = "BugList";

    // Reads the document at path, or writes the sample document there when there is none.
    TBugList(const QString& path, Prompter& prompter, const Clock& clock, const TextLocale& locale,
             QWidget* parent = nullptr);

    const BugListDocument& document() const { return m_document; }
    QTableWidget* BugListSG() const { return m_issues; }
    QTextEdit* Bug_Dialog() const { return m_comments; }
    QPlainTextEdit* NewComment() const { return m_newComment; }
    QLineEdit* BugTitleE() const { return m_title; }
    QLineEdit* Commentor() const { return m_commenter; }
    QLineEdit* Dateb() const { return m_date; }
    QGroupBox* PriorityR() const { return m_priorityGroup; }
    QRadioButton* priorityButton(BugPriority priority) const;
    QPushButton* Save() const { return m_save; }
    QPushButton* Undo() const { return m_undo; }

    // The document's issues into the list.
    void Load();
    // The operator chose the issue in row.
    void BugListSGSelectCell(int row);
    // "Update status".
    void SaveClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<BugPriority> chosenPriority() const;
    void showPriority(const QString& digit);

    BugListDocument m_document;
    Prompter& m_prompter;
    const Clock& m_clock;
    const TextLocale& m_locale;
    // A file that could not be read or written when the window was made: told at the first show.
    std::optional<FileError> m_openError;
    int m_chosenIssue = -1;

    QTableWidget* m_issues = nullptr;
    QTextEdit* m_comments = nullptr;
    QPlainTextEdit* m_newComment = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_commenter = nullptr;
    QLineEdit* m_date = nullptr;
    QGroupBox* m_priorityGroup = nullptr;
    QButtonGroup* m_priorities = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_undo = nullptr;
};

} // namespace tolvane
