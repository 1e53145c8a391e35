/*
 * Hosts a chart whose curves come from a shared SeriesModel, with a context menu that edits the
 * shared GraphSettings. Each menu switch changes a setting, emits refreshRequested so the owner
 * can redraw, and for some switches also rewrites the axes through writeAxis. The check marks are
 * not kept by the actions themselves: syncChecks copies them from GraphSettings on every changed
 * signal. Mouse moves put a value readout in the window title and ask for a refresh when the
 * plotted file count no longer matches the selection. The model holds a pointer to the chart only
 * while this window lives.
 */
#include "ui/analysis/graph_window.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/analysis/axis_titles.h"
#include "core/analysis/csv_export.h"
#include "core/analysis/graph_settings.h"
#include "core/analysis/graph_switches.h"
#include "core/analysis/line_display_mode.h"
#include "core/analysis/series_model.h"
#include "core/analysis/viewer_state.h"
#include "core/common/prompter.h"
#include "core/library/selection.h"
#include "platform/chart/qcp_chart.h"
#include "platform/chart/toolkit_colors.h"
#include "platform/jpeg/jpeg_writer.h"

namespace tolvane {

// The model, settings, selection, viewer state, units and prompter are held by reference and must
// outlive the window; only the chart is owned here.
TGraph::TGraph(SeriesModel& model, GraphSettings& settings, const Selection& selection,
               const ViewerState& viewer, const UnitSettings& units, Prompter& prompter,
               const TextLocale& locale, QWidget* parent)
    : QWidget(parent), m_model(model), m_settings(settings), m_selection(selection), m_viewer(viewer),
      m_units(units), m_prompter(prompter), m_locale(locale), m_chart(std::make_unique<QcpChart>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart->widget());
    m_chart->widget()->setCursor(Qt::CrossCursor);
    m_chart->widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_chart->widget(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_chart->widget()->mapToGlobal(at)); });
    // Mouse moves go through showMouseReadout, which also decides whether the plot is stale.
    connect(m_chart.get(), &QcpChart::mouseMoved, this, &TGraph::showMouseReadout);

    // The graph starts on engine speed with the start look: black, silver axes, aqua text, no
    // crossing of the axes at zero.
    m_settings.setXAxisColumn(GraphSettings::EngineSpeedAxis);
    m_model.SetPlotting(false);
    // The model is pointed at this window's chart before the look, background and axis below are
    // written through it.
    m_model.setChart(m_chart.get());
    ChartAppearance look = m_model.appearance();
    look.axesCrossAtZero = false;
    look.gridLines = m_settings.gridLines();
    m_model.setAppearance(look);
    applyBackground();
    WriteAxis();
    m_model.SetPlotting(true);

    // buildMenu must come before syncChecks, which uses m_averageTestPhase1 and
    // m_lineDisplayGroup, both created there.
    buildMenu();
    connect(&m_settings, &GraphSettings::changed, this, &TGraph::syncChecks);
    syncChecks();
}

TGraph::~TGraph()
{
    // The chart is owned by this window through m_chart, so the model must not keep its pointer
    // once the window is gone.
    m_model.setChart(nullptr);
}

// The object name lets items be looked up by name; the handler is moved into the slot, so each
// item keeps its own copy.
QAction* TGraph::addItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                         bool checkable)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(checkable);
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return item;
}

void TGraph::buildMenu()
{
    m_menu = new QMenu(this);
    addItem(m_menu, "Refresh1", QStringLiteral("Refresh"), [this] { emit refreshRequested(); });
    addItem(m_menu, "GraphAll1", QStringLiteral("Graph All"), [this] { GraphAll1Click(); });
    m_menu->addSeparator();
    // The RPM item passes false and the MPH item passes true, so only a switch made from the MPH
    // item rewrites the axis after the refresh.
    const auto toggleX = [this](bool writeAxis) {
        toggleXQuantity(m_settings, m_model, m_units);
        refreshThen(writeAxis);
    };
    // RPM and MPH are separate checkable items, not an exclusive group; syncChecks sets both from
    // the settings after each change.
    m_switches.rpm1 = addItem(
        m_menu, "RPM1", QStringLiteral("RPM"), [toggleX] { toggleX(false); }, true);
    m_switches.mph1 = addItem(
        m_menu, "MPH1", QStringLiteral("MPH"), [toggleX] { toggleX(true); }, true);
    m_menu->addSeparator();
    // The switches are plain handlers, no member-function pointers: GCC's sanitizers misread
    // those when they are captured (a false report that stops every sanitizer run).
    const auto curveSwitch = [this](const char* name, const QString& caption, std::function<void()> toggle) {
        return addItem(
            m_menu, name, caption,
            [this, toggle = std::move(toggle)] {
                toggle();
                refreshThen(true);
            },
            true);
    };
    m_switches.hp1 = curveSwitch("HP1", QStringLiteral("HP"),
                                 [this] { m_settings.setShowPower(!m_settings.showPower()); });
    m_switches.torque1 = curveSwitch("Torque1", QStringLiteral("Torque"),
                                     [this] { m_settings.setShowTorque(!m_settings.showTorque()); });
    m_switches.co1 = curveSwitch("CO1", QStringLiteral("CO% / Acc"),
                                 [this] { m_settings.setShowCo(!m_settings.showCo()); });
    m_menu->addSeparator();
    m_switches.corrected1 = addItem(
        m_menu, "Corrected1", QStringLiteral("Corrected"),
        [this] {
            // Corrected rewrites the axis after the refresh, while Uncorrected (below) only
            // refreshes.
            chooseCorrected(m_settings, m_model, true);
            refreshThen(true);
        },
        true);
    m_switches.uncorrected1 = addItem(
        m_menu, "Uncorrected1", QStringLiteral("Uncorrected"),
        [this] {
            chooseCorrected(m_settings, m_model, false);
            refreshThen(false);
        },
        true);
    m_menu->addSeparator();
    m_switches.gridLines1 = addItem(
        m_menu, "GridLines1", QStringLiteral("Grid &Lines"),
        [this] {
            toggleGridLines(m_settings, m_model);
            refreshThen(false);
        },
        true);
    addItem(m_menu, "Colors1", QStringLiteral("&Colors..."), [this] { chooseColors(); });
    m_averageTestPhase1 = addItem(
        m_menu, "AverageTestPhase1", QStringLiteral("Average test phases"),
        [this] {
            m_settings.setAverageTestPhases(!m_settings.averageTestPhases());
            refreshThen(false);
        },
        true);
    QMenu* modes = m_menu->addMenu(QStringLiteral("Line display mode"));
    modes->setObjectName(QStringLiteral("Linedisplaymode1"));
    m_lineDisplayGroup = new QActionGroup(this);
    m_lineDisplayGroup->setExclusive(true);
    // Each mode item stores its mode in its data so syncChecks can match it against the setting;
    // the exclusive group keeps one item checked at a time.
    for (const LineDisplayItem& item : lineDisplayItems()) {
        QAction* choice = addItem(
            modes, item.name, item.caption,
            [this, mode = item.mode] {
                m_settings.setLineDisplayMode(mode);
                refreshThen(false);
            },
            true);
        choice->setData(QVariant::fromValue(item.mode));
        m_lineDisplayGroup->addAction(choice);
    }
    m_menu->addSeparator();
    addItem(m_menu, "Saveasjpg1", QStringLiteral("Save as jpg..."), [this] { saveAsJpg(); });
    addItem(m_menu, "ExportCSV1", QStringLiteral("Export CSV..."), [this] {
        exportSelectionCsv(m_selection, m_settings, m_units, m_prompter, m_locale.decimalSeparator);
    });
    // Printing is not part of the program yet: its item stays in place, disabled.
    addItem(m_menu, "PrintGraph1", QStringLiteral("Print Graph..."), [this] {
        PrintGraph1Click();
    })->setEnabled(false);
    m_menu->addSeparator();
    addItem(m_menu, "GotoTest1", QStringLiteral("Goto Test"), [this] { emit gotoTestRequested(); });
}

void TGraph::GraphAll1Click()
{
    // The data graph compares runs: it needs a second run with a colour.
    if (m_selection.runCount() >= 2 && !m_selection.row(2).colorName.isEmpty())
        emit graphAllRequested();
}

void TGraph::PrintGraph1Click()
{
    // While printRequested is handled, showMouseReadout does not ask for refreshes, so a redraw
    // cannot start in the middle of printing.
    m_printing = true;
    emit printRequested();
    m_printing = false;
}

// The toggles flip the setting from its current value, so the checks are redrawn from
// GraphSettings rather than trusted from the click.
void TGraph::syncChecks()
{
    m_switches.showChecks(m_settings);
    m_averageTestPhase1->setChecked(m_settings.averageTestPhases());
    for (QAction* item : m_lineDisplayGroup->actions())
        item->setChecked(item->data().value<GraphSettings::LineDisplayMode>() ==
                         m_settings.lineDisplayMode());
}

// The refresh goes first and the axis is written after it, when writeAxis is true.
void TGraph::refreshThen(bool writeAxis)
{
    emit refreshRequested();
    if (writeAxis)
        WriteAxis();
}

void TGraph::WriteAxis()
{
    writeAxis(m_model, m_settings, m_units);
}

// A refresh is also asked for when the viewer's file count at the last plot differs from the
// selection's run count, e.g. 2 plotted and 3 selected, except while printing.
void TGraph::showMouseReadout(QPointF value)
{
    const AxisTitles titles{m_model.xAxis().title, m_model.yAxis().title};
    setWindowTitle(mouseReadout(value.x(), value.y(), titles, m_locale));
    if (!m_printing && m_viewer.fileCountAtPlot() != m_selection.runCount())
        emit refreshRequested();
}

void TGraph::applyBackground()
{
    // The margin takes the same colour as the plot area, so the chart shows one background.
    ChartAppearance look = m_model.appearance();
    look.backgroundColor = m_settings.backgroundColor();
    look.marginColor = m_settings.backgroundColor();
    m_model.setAppearance(look);
}

void TGraph::chooseColors()
{
    // A cancelled colour dialog gives no value and leaves the setting unchanged.
    const std::optional<QString> chosen = m_prompter.chooseColor(m_settings.backgroundColor());
    if (!chosen)
        return;
    // The viewer and browser windows follow the setting.
    m_settings.setBackgroundColor(*chosen);
    applyBackground();
}

void TGraph::saveAsJpg()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = QStringLiteral("Save as jpg");
    request.filter = QStringLiteral("JPEG files (*.jpg);;All files (*)");
    const std::optional<QString> chosen = m_prompter.chooseFile(request);
    if (!chosen)
        return;
    // The file dialog asked about the name the operator typed; an extension added after it
    // names another file, which is not replaced without asking.
    const QString target = jpegFileName(*chosen);
    // Only a name that jpegFileName changed is checked here. If the name is unchanged, the dialog
    // has already asked about replacing it.
    if (target != *chosen && QFileInfo::exists(target)) {
        const PromptRequest replace{QStringLiteral("Save as jpg"),
                                    QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                        .arg(QDir::toNativeSeparators(target)),
                                    PromptIcon::Warning, PromptButtons::YesNo};
        if (m_prompter.ask(replace) != PromptAnswer::Yes)
            return;
    }
    // The image is taken with grab() of the whole window, and a save failure comes back as a
    // FileError in the variant.
    const auto saved = saveJpeg(target, grab().toImage());
    if (const auto* error = std::get_if<FileError>(&saved))
        m_prompter.inform(QStringLiteral("Error"), error->message, PromptIcon::Error);
}

void TGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The axis is written again at the new size. The title then shows the size until the next
    // mouse move replaces it with a readout.
    WriteAxis();
    setWindowTitle(QStringLiteral("Height: %1    Width: %2").arg(height()).arg(width()));
}

} // namespace tolvane
