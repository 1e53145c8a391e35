/*
 * Builds the bug list window and keeps it in step with its BugListDocument. The constructor lays
 * out the issue table, the read-only comment view, the title panel and the field grid, opens the
 * document with the clock's current time as text, and fills the table through Load. Choosing a row
 * copies that issue into the fields and the coloured comment view. SaveClick builds a BugComment
 * from the fields and hands it to the document; on success it clears every field and reloads the
 * table, which also resets the chosen issue. Priorities are digit strings in the document and
 * button ids in the radio group.
 */
#include "ui/shell/bug_list_window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

#include "core/common/clock.h"
#include "core/common/date_time.h"
#include "core/common/prompter.h"

namespace tolvane {

namespace {

// Width of the single title column. The table's fixed width is this plus both frame edges and a
// vertical scroll bar, so the table keeps that width when the window is resized.
constexpr int TitleColumnWidth = 256;

// The same conversion serves table rows, comment headers and the title text, so one priority shows
// one colour everywhere.
QColor colorOf(BugPriority priority)
{
    const RgbColor rgb = bugPriorityColor(priority);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Maps the document's digit to a priority: "1" is Critical, "2" is Dreaming and "3" is Finished.
// Any other string, the empty one included, gives no priority, and callers then fall back to
// default colours or black text.
std::optional<BugPriority> priorityOf(const QString& digit)
{
    if (digit == QLatin1String("1"))
        return BugPriority::Critical;
    if (digit == QLatin1String("2"))
        return BugPriority::Dreaming;
    if (digit == QLatin1String("3"))
        return BugPriority::Finished;
    return std::nullopt;
}

// A raised, styled frame with an object name; the caller gives it a layout.
QFrame* panel(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

// Sets the object name and returns the same widget, so a widget is created, named and stored in
// one statement.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TBugList::TBugList(const QString& path, Prompter& prompter, const Clock& clock, const TextLocale& locale,
                   QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(path), m_prompter(prompter), m_clock(clock), m_locale(locale)
{
    setWindowTitle(QLatin1String(Caption));

    // Zero rows at first; Load sets the row count from the document.
    m_issues = named(new QTableWidget(0, 1, this), "BugListSG");
    m_issues->horizontalHeader()->hide();
    m_issues->verticalHeader()->hide();
    m_issues->setColumnWidth(0, TitleColumnWidth);
    m_issues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_issues->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_issues->setSelectionMode(QAbstractItemView::SingleSelection);
    m_issues->setWordWrap(false);
    m_issues->setFixedWidth(TitleColumnWidth + m_issues->frameWidth() * 2 +
                            m_issues->verticalScrollBar()->sizeHint().width());
    // Only the new current row is passed on. Choosing the row that is already current sends no
    // signal, so the fields are not refilled.
    connect(m_issues, &QTableWidget::currentCellChanged, this, [this](int row) { BugListSGSelectCell(row); });

    m_comments = named(new QTextEdit(this), "Bug_Dialog");
    m_comments->setReadOnly(true);
    m_newComment = named(new QPlainTextEdit(this), "NewComment");

    QFrame* titlePanel = panel(this, "Bug_Title");
    auto* titleRow = new QHBoxLayout(titlePanel);
    titleRow->addWidget(new QLabel(QStringLiteral("Bug Title: "), titlePanel));
    // The chosen issue's title; typing a title not in the list starts a new issue.
    m_title = named(new QLineEdit(titlePanel), "BugTitleE");
    titleRow->addWidget(m_title, 1);

    QFrame* fields = panel(this, "Panel1");
    auto* grid = new QGridLayout(fields);
    grid->addWidget(new QLabel(QStringLiteral("Commenter:"), fields), 0, 0);
    m_commenter = named(new QLineEdit(fields), "Commentor");
    grid->addWidget(m_commenter, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Date: "), fields), 1, 0);
    m_date = named(new QLineEdit(fields), "Dateb");
    m_date->setReadOnly(true);
    grid->addWidget(m_date, 1, 1);

    m_priorityGroup = named(new QGroupBox(QStringLiteral("Priority"), fields), "PriorityR");
    auto* priorityColumn = new QVBoxLayout(m_priorityGroup);
    m_priorities = new QButtonGroup(this);
    const std::pair<BugPriority, const char*> names[] = {{BugPriority::Critical, "Critical"},
                                                         {BugPriority::Dreaming, "Dreaming"},
                                                         {BugPriority::Finished, "Finished"}};
    for (const auto& [priority, caption] : names) {
        auto* button = new QRadioButton(QLatin1String(caption), m_priorityGroup);
        // A button's id is its BugPriority as an int. checkedId therefore maps back to a priority
        // in chosenPriority, and priorityButton finds a button by its priority.
        m_priorities->addButton(button, static_cast<int>(priority));
        priorityColumn->addWidget(button);
    }
    grid->addWidget(m_priorityGroup, 0, 2, 3, 1);

    auto* buttons = new QHBoxLayout;
    m_save = named(new QPushButton(QStringLiteral("Update status"), fields), "Save");
    m_undo = named(new QPushButton(QStringLiteral("Undo"), fields), "Undo");
    m_undo->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &TBugList::SaveClick);
    buttons->addWidget(m_save);
    buttons->addWidget(m_undo);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_comments, 3);
    right->addWidget(new QLabel(QStringLiteral("  Add new comments in the box bellow:"), this));
    right->addWidget(m_newComment, 2);
    right->addWidget(titlePanel);
    right->addWidget(fields);

    auto* columns = new QHBoxLayout(this);
    columns->addWidget(m_issues);
    columns->addLayout(right, 1);
    resize(760, 560);

    // The open runs before the first Load so the table starts from the document. Any error is kept
    // rather than shown, because no window is on screen yet.
    m_openError = m_document.open(formatDateTimeText(m_clock.now(), m_locale));
    Load();
}

QRadioButton* TBugList::priorityButton(BugPriority priority) const
{
    return qobject_cast<QRadioButton*>(m_priorities->button(static_cast<int>(priority)));
}

void TBugList::Load()
{
    // The blocker stops the clearing, the refill and setCurrentCell(-1, -1) from calling
    // BugListSGSelectCell, so the fields keep their text while the list is rebuilt.
    const QSignalBlocker quiet(m_issues);
    m_chosenIssue = -1;
    m_issues->setRowCount(0);
    const std::vector<BugIssue>& issues = m_document.issues();
    m_issues->setRowCount(static_cast<int>(issues.size()));
    for (int row = 0; row < static_cast<int>(issues.size()); ++row) {
        auto* item = new QTableWidgetItem(issues[row].title);
        // A row with an unknown priority digit keeps the table's default colours. Finished rows
        // get black text on their colour and the other priorities get white text.
        if (const std::optional<BugPriority> priority = priorityOf(issues[row].priority)) {
            item->setBackground(colorOf(*priority));
            item->setForeground(*priority == BugPriority::Finished ? Qt::black : Qt::white);
        }
        m_issues->setItem(row, 0, item);
    }
    m_issues->setCurrentCell(-1, -1);
}

void TBugList::BugListSGSelectCell(int row)
{
    // Rows outside the document's issues are ignored, including -1 when the current cell is
    // cleared.
    if (row < 0 || row >= static_cast<int>(m_document.issues().size()))
        return;
    const BugIssue& issue = m_document.issues()[row];
    // An issue with no priority cannot be chosen: the fields keep what they showed, and
    // m_chosenIssue keeps its old value.
    if (issue.priority.isEmpty())
        return;
    m_chosenIssue = row;
    showPriority(issue.priority);
    m_title->setText(issue.title);
    m_commenter->setText(issue.commenter);
    m_date->setText(issue.date);

    m_comments->clear();
    // The view is rebuilt line by line. A block goes before every line except the first, so the
    // view never starts with an empty line. Lines that headerPriority recognises take their
    // priority's colour; all other lines are black.
    QTextCursor cursor(m_comments->document());
    const QStringList lines = m_document.commentLines(row);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        QTextCharFormat format;
        const std::optional<BugPriority> priority = BugListDocument::headerPriority(lines[i]);
        format.setForeground(priority ? colorOf(*priority) : QColor(Qt::black));
        // Bold, so a lime green header still reads on the white view.
        if (priority)
            format.setFontWeight(QFont::Bold);
        cursor.insertText(lines[i], format);
    }
    // Unsaved text in the new-comment box is dropped whenever another issue is chosen.
    m_newComment->clear();
}

void TBugList::showPriority(const QString& digit)
{
    const std::optional<BugPriority> priority = priorityOf(digit);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::Text, priority ? colorOf(*priority) : QColor(Qt::black));
    m_title->setPalette(palette);
    if (priority) {
        priorityButton(*priority)->setChecked(true);
        return;
    }
    // A digit the list does not know (a file edited by hand): no priority is ticked.
    m_priorities->setExclusive(false);
    for (QAbstractButton* button : m_priorities->buttons())
        button->setChecked(false);
    m_priorities->setExclusive(true);
}

std::optional<BugPriority> TBugList::chosenPriority() const
{
    const int id = m_priorities->checkedId();
    // checkedId is -1 when no button is checked, which gives no priority.
    return id < 0 ? std::nullopt : std::optional<BugPriority>(static_cast<BugPriority>(id));
}

void TBugList::SaveClick()
{
    // The date starts empty, and the new comment is split into lines at each newline.
    BugComment comment{m_title->text(), m_commenter->text(), chosenPriority(), QString(),
                       m_newComment->toPlainText().split(QLatin1Char('\n'))};
    // An incomplete comment is dropped without a message. Because the stamp comes after this
    // check, a rejected comment leaves the date field unchanged.
    if (!comment.isComplete())
        return;
    comment.date = formatDateTimeText(m_clock.now(), m_locale);
    // The date field shows the stamp even if the document then refuses the comment.
    m_date->setText(comment.date);
    if (const std::optional<FileError> error = m_document.addComment(comment, m_chosenIssue)) {
        // Nothing was added: the comment stays in its box for another try.
        m_prompter.inform(QLatin1String(Caption), error->message, PromptIcon::Warning);
        return;
    }
    // Only after a successful add are the fields cleared; Load then re-reads the table and clears
    // the chosen issue.
    m_commenter->clear();
    m_date->clear();
    m_title->clear();
    m_comments->clear();
    m_newComment->clear();
    Load();
}

void TBugList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // std::exchange empties m_openError, so the warning appears at the first show only.
    if (const std::optional<FileError> error = std::exchange(m_openError, std::nullopt))
        m_prompter.inform(QLatin1String(Caption), error->message, PromptIcon::Warning);
}

} // namespace tolvane
