#include "ui/analysis/data_graph_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/analysis/axis_titles.h"
#include "core/analysis/compared_runs.h"
#include "core/analysis/data_graph_data.h"
#include "core/common/prompter.h"
#include "core/library/selection.h"
#include "platform/chart/qcp_multi_axis_chart.h"
#include "platform/chart/toolkit_colors.h"

namespace tolvane {

namespace {

const QString XTitle = QStringLiteral("Engine RPM");
// The margins the view leaves around a cell's text.
constexpr int CellPadding = 8;

} // namespace

TGraph2::TGraph2(const Selection& selection, Prompter& prompter, const TextLocale& locale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_selection(selection), m_prompter(prompter),
      m_locale(locale), m_chart(std::make_unique<QcpMultiAxisChart>())
{
    setObjectName(QStringLiteral("Graph2"));
    setWindowTitle(QStringLiteral("Graph2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_faces = new QStackedWidget(this);
    layout->addWidget(m_faces);

    m_notes = new QTableWidget(this);
    m_notes->setObjectName(QStringLiteral("Notes"));
    m_notes->horizontalHeader()->hide();
    m_notes->verticalHeader()->hide();
    m_notes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_notes->setWordWrap(false);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setSelectionMode(QAbstractItemView::NoSelection);
    m_notes->setFocusPolicy(Qt::NoFocus);
    // Grey lines between the cells, which would vanish black on black.
    m_notes->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #808080; }"));
    // Small type, about seven pixels a character, as the cut of the run names counts them.
    QFont small = m_notes->font();
    small.setPixelSize(11);
    m_notes->setFont(small);
    m_notes->verticalHeader()->setDefaultSectionSize(m_notes->fontMetrics().height() + 6);
    QPalette black = m_notes->palette();
    black.setColor(QPalette::Base, Qt::black);
    black.setColor(QPalette::Window, Qt::black);
    m_notes->setPalette(black);
    m_faces->addWidget(m_notes);
    m_notes->installEventFilter(this);

    m_chart->widget()->setObjectName(QStringLiteral("PESGraph1"));
    m_faces->addWidget(m_chart->widget());
    m_chart->setMouseMoved([this](const std::optional<QcpMultiAxisChart::Position>& at) {
        m_chart->showCrossHair(at, at ? readout(at->axis, at->x, at->y) : QString());
    });

    m_comparison = NotesComparison::build({});
    fillNotes();
    m_chart->setAxes(XTitle, {});
}

TGraph2::~TGraph2() = default;

bool TGraph2::showsNotes() const
{
    return m_faces->currentWidget() == m_notes;
}

void TGraph2::VNotesClick()
{
    loadRuns();
    bringForward(m_notes);
}

void TGraph2::Graph1Click()
{
    loadRuns();
    bringForward(m_chart->widget());
}

void TGraph2::bringForward(QWidget* face)
{
    m_faces->setCurrentWidget(face);
    // Covering the screen also where no window manager maximises windows.
    if (!isVisible() && screen() != nullptr)
        setGeometry(screen()->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
}

QString TGraph2::readout(int axis, double x, double y) const
{
    const QString quantity = axis >= 0 && axis < m_axisLabels.size() ? m_axisLabels[axis] : QString();
    return mouseReadout(x, y, AxisTitles{XTitle, quantity.trimmed()}, m_locale).trimmed();
}

void TGraph2::loadRuns()
{
    // A comparison needs a second run, one with a colour.
    if (m_selection.runCount() < 2 || m_selection.row(2).colorName.isEmpty())
        return;
    const ComparedRunsResult read = readComparedRuns(m_selection.rows());
    if (read.error) {
        // The window stays on top of everything, the report too would be hidden under it.
        hide();
        m_prompter.inform(QStringLiteral("Error"), read.error->message, PromptIcon::Error);
    }
    m_comparison = NotesComparison::build(read.runs);
    fillNotes();

    const std::vector<DataGraphAxis> axes = DataGraphData::build(read.runs, m_locale).axes();
    m_axisLabels.clear();
    for (const DataGraphAxis& axis : axes) {
        if (!axis.subsets.empty())
            m_axisLabels.append(axis.label);
    }
    m_chart->setAxes(XTitle, axes);
}

void TGraph2::fillNotes()
{
    m_notes->clear();
    m_notes->setRowCount(m_comparison.rowCount());
    m_notes->setColumnCount(m_comparison.columnCount());
    const QColor fixedFace = palette().color(QPalette::Button);
    for (int row = 0; row < m_comparison.rowCount(); ++row) {
        for (int column = 0; column < m_comparison.columnCount(); ++column) {
            const QString text = m_comparison.cell(row, column);
            auto* item = new QTableWidgetItem(text);
            // The grid cuts long texts; the whole one shows on hovering.
            item->setToolTip(text);
            const NotesCellStyle style = m_comparison.cellStyle(row, column);
            item->setForeground(colorFromName(style.textColour).value_or(Qt::white));
            item->setBackground(colorFromName(style.backgroundColour).value_or(fixedFace));
            m_notes->setItem(row, column, item);
        }
    }
    layoutNotes();
}

void TGraph2::layoutNotes()
{
    const int columns = m_notes->columnCount();
    const int width = NotesComparison::runColumnWidth(m_notes->width(), columns);
    m_notes->horizontalHeader()->setDefaultSectionSize(width);
    m_notes->setColumnWidth(0, NotesComparison::LabelColumnWidth);
    for (int column = 1; column < columns; ++column) {
        m_notes->setColumnWidth(column, width);
        // A font wider than seven pixels a character would still cut the name at its end,
        // where the file name is: what does not fit goes from the left too.
        if (QTableWidgetItem* name = m_notes->item(0, column))
            name->setText(m_notes->fontMetrics().elidedText(m_comparison.headerText(column, width),
                                                            Qt::ElideLeft, width - CellPadding));
    }
}

bool TGraph2::eventFilter(QObject* watched, QEvent* event)
{
    // The grid is laid out at its own new size, after the window's layout has given it one.
    if (watched == m_notes && event->type() == QEvent::Resize)
        layoutNotes();
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvane
