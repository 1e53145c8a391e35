/*
 * Builds and runs the live step-test window: the constructor lays out the panels, the control
 * column, a splitter holding a hidden sample grid and the power graph, the status bar, the gauges,
 * a heading line and the record memo, then wires menus and controls and registers the window as
 * the session's display. A non-spontaneous show (FormShow) starts the 40 ms timer, loads units,
 * calibration and station values, restarts the controller and may bring up the gas window. Each
 * tick calls the session's tick, and when a frame was read, afterFrame refreshes status, targets,
 * tach ratio, graphs and diagnostics. Text that decoder hooks set during a tick is held in
 * m_statusOverride, which is cleared before the next tick. The gas window is laid over the grid,
 * follows window moves, resizes and splitter drags, and is closed before any question.
 */
#include "ui/acquisition/step_test_window.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "core/acquisition/acquisition_session.h"
#include "core/acquisition/step_controller.h"
#include "core/analysis/graph_settings.h"
#include "core/analysis/viewer_state.h"
#include "core/common/clock.h"
#include "core/common/configuration.h"
#include "core/common/number_text.h"
#include "core/common/prompter.h"
#include "core/common/text_file.h"
#include "core/setup/test_setup.h"
#include "core/setup/unit_settings.h"
#include "core/setup/weather_record.h"
#include "platform/chart/toolkit_colors.h"
#include "ui/acquisition/load_gauge.h"
#include "ui/acquisition/scrolling_tachometer.h"
#include "ui/acquisition/step_diagnostics_panel.h"
#include "ui/acquisition/step_gauges.h"
#include "ui/acquisition/step_graphs.h"
#include "ui/acquisition/step_inertia_measurement.h"
#include "ui/acquisition/step_memo_binding.h"
#include "ui/acquisition/step_panels.h"
#include "ui/acquisition/step_test_menus.h"

namespace tolvane {

namespace {

// The three panel texts shown when the link opens, before the first frame brings values.
const QString Zero = QStringLiteral("0.0");
const QString ReadyText = QStringLiteral("Ready");
// The link-open status; its spaces make it a different status from ReadyText, so showStatus does
// not skip it as unchanged.
const QString ConnectedText = QStringLiteral(" Ready ");

QColor colour(const QString& name)
{
    // Unknown colour names fall back to black, which textOn then pairs with white text.
    return colorFromName(name).value_or(QColor(Qt::black));
}

// Dark bars get white text, light ones black, so every state stays readable.
QColor textOn(const QColor& background)
{
    // QColor lightness runs 0 to 255: black (0) gets white text, white (255) black text, and the
    // split falls at 110.
    return background.lightness() > 110 ? QColor(Qt::black) : QColor(Qt::white);
}

QCheckBox* switchBox(QWidget* parent, const char* name, const QString& caption)
{
    // Starts ticked; showSwitches later sets every box from the controller's own flags.
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    return box;
}

} // namespace

TDisply::TDisply(const StepWindowModels& models, QWidget* parent)
    : QMainWindow(parent), m_models(models), m_session(models.session)
{
    setObjectName(QStringLiteral("TDisply"));
    setWindowTitle(models.demoDyno ? QStringLiteral("Step Test - Demo Dyno") : QStringLiteral("Step Test"));
    // The menus must exist before connectMenus and before the context-menu lambda below can run.
    m_menus = std::make_unique<StepTestMenus>(*this, models.demoDyno);
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar { background: #C0C0C0; color: black; }"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("DisplyClient"));
    central->setAutoFillBackground(true);
    QPalette black = central->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    central->setPalette(black);
    central->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(central, &QWidget::customContextMenuRequested, this,
            [this, central](const QPoint& at) { m_menus->popup->exec(central->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    m_panels = new StepPanels(central);
    layout->addWidget(m_panels);

    m_graphs = new StepGraphs(central);
    // 10 rows by 11 columns, hidden until the EGA toggle shows it as the place the gas window is
    // laid over.
    m_grid = new QTableWidget(10, 11, central);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->hide();
    m_graphSplitter = new QSplitter(Qt::Horizontal, central);
    m_graphSplitter->setObjectName(QStringLiteral("Splitter1"));
    m_graphSplitter->addWidget(m_grid);
    m_graphSplitter->addWidget(m_graphs->xyGraph2());
    // A moved splitter resizes the grid and the power graph: the gas window follows either.
    connect(m_graphSplitter, &QSplitter::splitterMoved, this, &TDisply::placeGasWindow);
    // Both widgets are watched for resizes in eventFilter, so the gas window keeps covering the
    // grid.
    m_graphs->xyGraph2()->installEventFilter(this);
    m_grid->installEventFilter(this);
    // Space the window gains goes mostly to the grid, under the gas readings when they show.
    m_graphSplitter->setStretchFactor(0, 3);
    m_graphSplitter->setStretchFactor(1, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildControls());
    middle->addWidget(m_graphs->xyGraph1(), 3);
    middle->addWidget(m_graphSplitter, 2);
    layout->addLayout(middle, 1);

    // The bar starts with the no-data text; the showStatus call at the end of the constructor
    // gives it its grey colour.
    m_status = liveLabel(central, "Statusp", NoDataText, 20, "clBlack", true);
    m_status->setAutoFillBackground(true);
    m_status->setFixedHeight(34);
    m_status->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(m_status);
    m_gauges = new StepGauges(models.locale, central);
    layout->addWidget(m_gauges->Tachp());
    layout->addWidget(m_gauges->LoadGauge());

    // The heading line and the memo share font and tab stops, so the headings stand over their
    // columns.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(14);
    m_heder = new QPlainTextEdit(central);
    m_heder->setObjectName(QStringLiteral("Heder"));
    m_heder->setReadOnly(true);
    m_heder->setFocusPolicy(Qt::NoFocus);
    m_heder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_heder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_heder->setFixedHeight(24);
    m_memo = new QPlainTextEdit(central);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setFixedHeight(120);
    // Both use one font and 110 px tab stops, so the tab-separated headings written by takeUnits
    // line up with the memo's columns.
    for (QPlainTextEdit* text : {m_heder, m_memo}) {
        text->setFont(mono);
        text->setTabStopDistance(110);
        layout->addWidget(text);
    }
    m_heder->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: black; color: #00FFFF; border: none; }"));
    m_memo->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: black; color: #00FF00; border: 1px solid gray; }"));
    m_memoBinding = new StepMemoBinding(
        *m_memo, m_session.memo(), models.prompter, [this] { return m_models.libraryRoot; }, this);
    m_diagnostics = new StepDiagnosticsPanel(central);
    m_diagnostics->hide();
    layout->addWidget(m_diagnostics);
    setCentralWidget(central);

    // The timer is only configured here; FormShow and showConnection start it.
    m_timer.setInterval(TimerIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TDisply::Timer1Timer);
    connectMenus();
    connectControls();
    m_inertia = std::make_unique<StepInertiaMeasurement>(m_session, models.prompter, models.locale,
                                                         models.paths.testDataDump());
    // Registered only after every widget and m_inertia exist, because the display hooks the
    // session calls reach m_panels, m_gauges and the status fields.
    m_session.setDisplay(this);
    showStatus({NoDataText, QStringLiteral("clGray")});
}

TDisply::~TDisply()
{
    // Unregistered so the session stops calling display hooks on a window being destroyed.
    m_session.setDisplay(nullptr);
}

QWidget* TDisply::buildControls()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(230);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tachRatio = liveLabel(column, "TakRatioL", QString(), 15, "clWhite", true);
    layout->addWidget(m_tachRatio);
    layout->addWidget(liveLabel(column, "DirCaption", QStringLiteral("Directory."), 13, "clSilver"));
    m_testName = liveLabel(column, "TestNameL", QString(), 15, "clWhite", true);
    layout->addWidget(m_testName);
    m_autoRec = switchBox(column, "AutoRec", QStringLiteral("Auto Record"));
    m_autoDecel = switchBox(column, "AutoDcelcb", QStringLiteral("Auto Deceleration"));
    m_autoInc = switchBox(column, "AutoInc", QStringLiteral("Auto Increment"));
    m_autoWarm = switchBox(column, "Auto_Warm", QStringLiteral("Auto Warm up"));
    // The same white 14 px style for all four switches, added in this order under the test name.
    for (QCheckBox* box : {m_autoRec, m_autoDecel, m_autoInc, m_autoWarm}) {
        box->setStyleSheet(QStringLiteral("QCheckBox { color: white; font-size: 14px; }"));
        layout->addWidget(box);
    }
    m_manualRecord = new QPushButton(QStringLiteral("Manual Record"), column);
    m_manualRecord->setObjectName(QStringLiteral("ManRecB"));
    layout->addWidget(m_manualRecord);
    m_scriptLB = new QListWidget(column);
    m_scriptLB->setObjectName(QStringLiteral("ScriptLB"));
    m_scriptLB->setStyleSheet(
        QStringLiteral("QListWidget { background: black; color: #00FFFF; font-size: 16px; "
                       "border: 1px solid gray; } QListWidget::item:selected { "
                       "background: #000080; color: white; }"));
    layout->addWidget(m_scriptLB, 1);
    return column;
}

void TDisply::connectMenus()
{
    const StepTestMenus& m = *m_menus;
    // Both save items go straight to the save flow, with no question asked here.
    for (QAction* save : {m.SaveData1, m.SaveTest2})
        connect(save, &QAction::triggered, this, &TDisply::saveRequested);
    for (QAction* graphs : {m.GotoGraphs1, m.GotoGraphs2})
        connect(graphs, &QAction::triggered, this, &TDisply::GotoGraphsClick);
    connect(m.ExitAll1, &QAction::triggered, this, &TDisply::ExitAllClick);
    connect(m.Restart1, &QAction::triggered, this, &TDisply::RestartClick);
    connect(m.Stop1, &QAction::triggered, this, &TDisply::StopClick);
    for (QAction* setup : {m.TestSetup1, m.TestSetup2})
        connect(setup, &QAction::triggered, this, [this] {
            // "Enable EGA" follows whether the gas display is up.
            if (m_gasWindow)
                m_session.setup().setChecked(TestSetup::Check::EgaEnabled, isGasDisplayShowing());
            emit testSetupRequested();
        });
    for (QAction* gas : {m.ToggleDisplay1, m.ToggleEGAWindow2})
        connect(gas, &QAction::triggered, this, &TDisply::ToggleDisplay1Click);
    for (QAction* tach : {m.SetTachRatio1, m.SetTachRatio2})
        connect(tach, &QAction::triggered, this, &TDisply::tachRatioWindowRequested);
    for (QAction* load : {m.CalibrateLoadCell1, m.CalibrateLoadCell2})
        connect(load, &QAction::triggered, this, &TDisply::loadCellWindowRequested);
    for (QAction* inertia : {m.CalInertia1, m.CalInertia2})
        connect(inertia, &QAction::triggered, this, &TDisply::CalInertiaClick);
    // The hidden item's key still works, as the operator who knows it expects.
    auto* inertiaKey = new QShortcut(m.CalInertia1->shortcut(), this);
    connect(inertiaKey, &QShortcut::activated, this, &TDisply::CalInertiaClick);
    for (QAction* demo : {m.DemoDyno1, m.DemoDyno2})
        connect(demo, &QAction::triggered, this, &TDisply::demoDynoWindowRequested);
    connect(m.Hints1, &QAction::triggered, this, [this](bool checked) { emit hintsToggled(checked); });
    connect(m.About1, &QAction::triggered, this, &TDisply::aboutRequested);
    connect(m.ToggleUSB2, &QAction::triggered, this, &TDisply::ToggleUSBClick);
    connect(m.LoadBackup2, &QAction::triggered, this, &TDisply::LoadBackupClick);
    connect(m.SaveEventBmp2, &QAction::triggered, this, &TDisply::SaveEventBmpClick);
    // Qt's function-key codes are consecutive: n = 2 gives Key_F1 + 1 = F2, and n = 12 gives F12.
    // F1 is left to the Hints item.
    for (int n = 2; n <= 12; ++n) {
        auto* key = new QShortcut(QKeySequence(Qt::Key_F1 + (n - 1)), this);
        connect(key, &QShortcut::activated, this, [this, n] { emit functionKeyPressed(n); });
    }
}

void TDisply::connectControls()
{
    StepController& c = m_session.controller();
    connect(&c, &StepController::restarted, this, &TDisply::onRestarted);
    connect(&m_session.link(), &BlackBoxLink::changed, this, &TDisply::showConnection);
    connect(&m_models.weather, &WeatherRecord::changed, this, &TDisply::takeStation);
    connect(m_scriptLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ScriptLBClick(m_scriptLB->row(item)); });
    // clicked, not toggled: only the operator's switching goes to the controller.
    const auto bind = [this](QCheckBox* box, void (StepController::*set)(bool)) {
        connect(box, &QCheckBox::clicked, this, [this, set](bool checked) {
            (m_session.controller().*set)(checked);
            showSwitches();
        });
    };
    bind(m_autoRec, &StepController::setAutoRecord);
    bind(m_autoDecel, &StepController::setAutoDeceleration);
    bind(m_autoInc, &StepController::setAutoIncrement);
    bind(m_autoWarm, &StepController::setAutoWarmUp);
    // Press and release are both forwarded, so the controller sees how long the button is held;
    // the switches are refreshed after each.
    connect(m_manualRecord, &QPushButton::pressed, this, [this] {
        m_session.controller().manualRecordPressed();
        showSwitches();
    });
    connect(m_manualRecord, &QPushButton::released, this, [this] {
        m_session.controller().manualRecordReleased();
        showSwitches();
    });
    connect(m_diagnostics, &StepDiagnosticsPanel::outputCodeMoved, this,
            [this](int code) { m_session.controller().output().setCode(code); });
    connect(m_diagnostics, &StepDiagnosticsPanel::smoothingDepthMoved, this,
            [this](int depth) { m_session.decoder().smoothing().setDepth(depth); });
    connect(m_diagnostics, &StepDiagnosticsPanel::rollerConstantEdited, this, [this](const QString& text) {
        // A rejected text leaves the old constant in place: the operator is told which text failed
        // and which value stays, and the panel is put back to that value.
        if (m_session.decoder().setRollerSpeedConstantText(text))
            return;
        m_models.prompter.inform(QStringLiteral("Roller speed constant"),
                                 QStringLiteral("\"%1\" is not a number above 0; the constant stays %2.")
                                     .arg(text, m_session.decoder().rollerSpeedConstantText()),
                                 PromptIcon::Error);
        m_diagnostics->showRollerConstant(m_session.decoder().rollerSpeedConstantText());
    });
    connect(m_diagnostics, &StepDiagnosticsPanel::connectClicked, this, [this] { m_session.connectUnit(); });
    // The panel's disconnect does exactly what the Stop item does.
    connect(m_diagnostics, &StepDiagnosticsPanel::disconnectClicked, this, &TDisply::StopClick);
}

void TDisply::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show and hide events come from the window system, for example minimising and
    // restoring, so only shows and hides the program makes restart or release the test.
    if (!event->spontaneous())
        FormShow();
}

void TDisply::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TDisply::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The gas window is positioned in screen coordinates over the grid, so it has to be moved
    // along with this window.
    placeGasWindow();
}

bool TDisply::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always passed on; the filter only reacts to resizes and never consumes
    // anything.
    if ((watched == m_graphs->xyGraph2() || watched == m_grid) && event->type() == QEvent::Resize)
        placeGasWindow();
    return QMainWindow::eventFilter(watched, event);
}

void TDisply::takeUnits()
{
    const UnitSettings& u = m_models.units;
    // Tab-joined units in the memo's column order: engine speed, road speed, power, force, then
    // the EGA headings.
    m_heder->setPlainText(u.engineSpeedUnit() + QLatin1Char('\t') + u.roadSpeedUnit() + QLatin1Char('\t') +
                          u.powerUnitLabel() + QLatin1Char('\t') + u.forceUnit() + QLatin1Char('\t') +
                          u.egaHeadings());
    m_panels->takeUnits(u);
    m_graphs->setUnitTitles(u.engineSpeedUnit(), u.powerUnitLabel());
    // The session recomputes its display factors for the units just taken.
    m_session.takeDisplayFactors();
}

void TDisply::takeStation()
{
    const WeatherRecord& w = m_models.weather;
    // No station yet leaves the factor at 0; the displays and the record points need a factor.
    m_session.decoder().setStationValues(
        {w.StationCorr() > 0.0 ? w.StationCorr() : 1.0, w.StationTemp(), w.StationBaro(), w.StationHumid()});
    showStationFreshness();
}

void TDisply::showStationFreshness()
{
    // A silent station sends no change: its values age with every tick.
    const WeatherRecord& w = m_models.weather;
    // Stale only when a station exists and its values are not fresh at the session clock's current
    // time; with no station the panel is never marked stale.
    m_panels->setStationStale(w.hasStation() && !w.isFresh(m_session.clock().now()));
}

void TDisply::reloadCalibration()
{
    // Calibration constants for the step window are read again from the configuration each time
    // this is called.
    m_session.setCalibration(readLiveCalibration(m_models.configuration, LiveWindow::Step));
}

void TDisply::FormShow()
{
    // Started first; if the link is not polling by the first tick, Timer1Timer stops it, and
    // showConnection starts it again once the link opens.
    m_timer.start();
    takeUnits();
    // A run correction of 0 is replaced by 1.0 before the power graph uses it in onRestarted.
    if (m_models.viewer.runCorrection() == 0.0)
        m_models.viewer.setRunCorrection(1.0);
    reloadCalibration();
    takeStation();
    const TestSetup& setup = m_session.setup();
    m_gauges->setLimits(setup.value(TestSetup::Spin::Mxfpss), setup.value(TestSetup::Spin::MxLbss));
    m_testName->setText(setup.text(TestSetup::Text::NmL));
    // Puts back the Stop item's caption, which CalInertiaClick also resets when a measurement
    // ends.
    m_menus->Stop1->setText(QStringLiteral("Stop"));
    showStatus({ReadyText, StatusColour::Waiting});
    // Lines a killed test left, taken before the restart clears the memo's marker.
    const QStringList unsaved = m_memoBinding->unsavedBackup();
    RestartClick();
    m_graphs->setUpEventGraph();
    // The gas window opens only after the restart, so the restart's question cannot sit underneath
    // it.
    if (gasEnabled())
        showGasDisplay();
    if (!unsaved.isEmpty())
        m_memoBinding->offerBackup(unsaved);
}

void TDisply::FormHide()
{
    // The gas window is closed before the unit is released.
    closeGasDisplay();
    m_session.disconnectUnit();
}

void TDisply::handleChoice(RecordedDataChoice choice)
{
    // Only Save leads anywhere; other choices leave the window as it is.
    if (choice == RecordedDataChoice::Save)
        emit saveRequested();
}

void TDisply::RestartClick()
{
    // The question must not stand under the gas window, which stays on top; it comes back after.
    const bool asking = !m_session.memo().isEmpty();
    // A non-empty memo means the restart may ask about the recorded data, so the gas window is
    // closed first.
    if (asking)
        closeGasDisplay();
    const RecordedDataChoice choice = m_session.controller().restart();
    if (asking && gasEnabled())
        showGasDisplay();
    // Example: memo has lines, gas window showing, operator picks Save: it is closed, shown again
    // because EGA is enabled, then closed once more before saveRequested.
    if (choice == RecordedDataChoice::Save)
        closeGasDisplay();
    handleChoice(choice);
}

void TDisply::onRestarted()
{
    m_graphs->refreshPowerGraph(m_models.graphPreview, m_models.viewer.runCorrection(),
                                m_models.graphSettings.pointTolerance());
    showTargets();
    showSwitches();
    showControllerStatus();
    // Connecting last: a newly opened link's " Ready " is what the bar shows until a frame comes.
    m_session.connectUnit();
}

void TDisply::startFromSetup()
{
    m_session.controller().startFromSetup();
    // The test name label is refreshed from the setup that the controller has just taken.
    m_testName->setText(m_session.setup().text(TestSetup::Text::NmL));
    showTargets();
    showSwitches();
    showTachRatio();
}

void TDisply::StopClick()
{
    // Only the link is released; the timer then stops on its next tick, or at once when
    // showConnection sees the link close.
    m_session.disconnectUnit();
}

void TDisply::leaveWith(RecordedDataChoice choice, void (TDisply::*request)())
{
    // Any choice other than Proceed keeps the operator here, and Save starts the save flow; only
    // Proceed hides the window and sends the request.
    if (choice != RecordedDataChoice::Proceed)
        return handleChoice(choice);
    hide();
    // Calls the signal through the member pointer, for example graphsRequested or
    // exitAllRequested.
    emit(this->*request)();
}

void TDisply::GotoGraphsClick()
{
    // A non-empty memo may bring a question, so the gas window is closed before it.
    if (!m_session.memo().isEmpty())
        closeGasDisplay();
    leaveWith(m_session.controller().leaveForGraphs(), &TDisply::graphsRequested);
}

void TDisply::ExitAllClick()
{
    if (!m_session.memo().isEmpty())
        closeGasDisplay();
    leaveWith(m_session.controller().confirmExit(), &TDisply::exitAllRequested);
}

void TDisply::ScriptLBClick(int line)
{
    m_session.controller().selectTarget(line);
    // Status and target list are redrawn at once instead of waiting for the next frame.
    showControllerStatus();
    showTargets();
}

void TDisply::setTachWindowShowing(bool showing)
{
    m_session.controller().setTachWindowShowing(showing);
}

void TDisply::setHintsShowing(bool showing)
{
    m_menus->Hints1->setChecked(showing);
}

// --- the gas-analyzer display ---

void TDisply::setGasWindow(QWidget* gasWindow)
{
    m_gasWindow = gasWindow;
    // Both EGA items are enabled exactly when a gas window is set; because m_gasWindow is a
    // QPointer, it reads as null once that window is destroyed.
    m_menus->ToggleDisplay1->setEnabled(gasWindow != nullptr);
    m_menus->ToggleEGAWindow2->setEnabled(gasWindow != nullptr);
}

void TDisply::showGasText(const QString& text)
{
    m_panels->user_dis2()->setText(text);
}

bool TDisply::gasEnabled() const
{
    return m_session.setup().isChecked(TestSetup::Check::EgaEnabled);
}

bool TDisply::isGasDisplayShowing() const
{
    return m_gasWindow && m_gasWindow->isVisible();
}

void TDisply::ToggleDisplay1Click()
{
    // With no gas window the toggle does nothing.
    if (!m_gasWindow)
        return;
    // Hiding removes the gas window and the grid under it together.
    if (m_gasWindow->isVisible()) {
        m_gasWindow->hide();
        m_grid->hide();
        return;
    }
    m_grid->show();
    // The grid takes its place in the splitter before the window is laid over it, wide enough
    // for the gas readings; the operator's wider split stays.
    if (QLayout* layout = centralWidget()->layout())
        layout->activate();
    const int total = m_graphSplitter->width();
    // Example: a 500 px splitter gives wanted = min(375, 420) = 375, so a 200 px grid becomes 375
    // | 125; an 800 px splitter caps it at 420; a grid already 450 px wide keeps its width.
    const int wanted = std::min(total * 3 / 4, GasDisplayWidth);
    if (m_grid->width() < wanted)
        m_graphSplitter->setSizes({wanted, total - wanted});
    m_gasWindow->show();
    placeGasWindow();
    // Raised last, so the gas window ends up above the grid it now covers.
    m_gasWindow->raise();
}

void TDisply::showGasDisplay()
{
    // Only toggles from hidden to shown, so repeated calls do not close it again.
    if (m_gasWindow && !m_gasWindow->isVisible())
        ToggleDisplay1Click();
}

void TDisply::closeGasDisplay()
{
    if (isGasDisplayShowing())
        ToggleDisplay1Click();
}

void TDisply::placeGasWindow()
{
    // Nothing to place unless both the gas window and the grid are visible.
    if (!isGasDisplayShowing() || !m_grid->isVisible())
        return;
    const QPoint topLeft = m_grid->mapToGlobal(QPoint(0, GasWindowDrop));
    // Same size as the grid with its top GasWindowDrop (19) px lower, so it reaches 19 px below
    // the grid's bottom edge.
    m_gasWindow->setGeometry(QRect(topLeft, m_grid->size()));
}

void TDisply::Timer1Timer()
{
    // The timer stops on its first tick after the window was hidden or the unit let go.
    if (!isVisible() || !m_session.link().state().pollTimerRunning) {
        m_timer.stop();
        return;
    }
    // Cleared before the tick, so only text a hook sets during this tick overrides the
    // controller's status.
    m_statusOverride.clear();
    const TickResult result = m_session.tick();
    if (result.frameRead)
        afterFrame(result);
}

void TDisply::afterFrame(const TickResult& result)
{
    const StepController& c = m_session.controller();
    // Only accepted frames feed the inertia measurement.
    if (result.decode.outcome == FrameOutcome::Accepted)
        m_inertia->record(m_session.decoder().sample());
    // While a measurement runs, the bar keeps the measurement status that CalInertiaClick put
    // there.
    if (!m_inertia->isRunning()) {
        if (!m_statusOverride.isEmpty())
            showStatus({m_statusOverride, m_statusShown.colour});
        else
            showControllerStatus();
    }
    // The list is redrawn only when the controller's script index has moved since the last
    // showTargets.
    if (c.scriptIndex() != m_shownIndex)
        showTargets();
    m_panels->setWarmUpCaption(c.warmUpCaption());
    showStationFreshness();
    showTachRatio();
    m_graphs->followTrace(c.eventTrace());
    m_graphs->followRecordPoints(c.recordPoints());
    // Diagnostics are updated only while the panel is visible; ToggleUSBClick fills it whenever it
    // is shown.
    if (m_diagnostics->isVisible()) {
        m_diagnostics->showFrame(result.frame, m_session.decoder().rollerSpeedConstantText().toDouble(),
                                 m_session.decoder().sample().time);
        m_diagnostics->showLink(m_session.link().state());
        m_diagnostics->showOutputCode(c.output().code());
    }
}

void TDisply::showStatus(const LiveStatus& status)
{
    // An unchanged status is skipped, so the bar is not restyled on every 40 ms tick.
    if (status == m_statusShown)
        return;
    m_statusShown = status;
    m_status->setText(status.text);
    const QColor background = colour(status.colour);
    m_status->setStyleSheet(
        QStringLiteral("background: %1; color: %2;").arg(background.name(), textOn(background).name()));
}

void TDisply::showControllerStatus()
{
    showStatus(m_session.controller().status());
}

void TDisply::showConnection()
{
    const BlackBoxLinkState& state = m_session.link().state();
    if (state.windowCaption)
        setWindowTitle(*state.windowCaption);
    if (m_diagnostics->isVisible())
        m_diagnostics->showLink(state);
    const bool open = m_session.link().isOpen();
    // The rest runs only on a change between open and closed; m_wasOpen starts false, so a first
    // "closed" report changes nothing here.
    if (open == m_wasOpen)
        return;
    m_wasOpen = open;
    if (open) {
        m_panels->setTexts(Zero, Zero, Zero);
        showStatus({ConnectedText, StatusColour::Waiting});
        // The timer starts only when the window is visible and the link is polling, the same
        // conditions Timer1Timer checks before it stops.
        if (isVisible() && state.pollTimerRunning)
            m_timer.start();
    } else {
        m_timer.stop();
        m_panels->setTexts(QStringLiteral("Check"), QStringLiteral("no"), QStringLiteral("USB"));
        showStatus({NoDataText, QStringLiteral("clGray")});
    }
}

void TDisply::showTargets()
{
    const StepController& c = m_session.controller();
    // A change in count rebuilds the list; otherwise only the texts that differ are rewritten, so
    // the list's current row is not cleared.
    if (m_scriptLB->count() != c.targets().size()) {
        m_scriptLB->clear();
        m_scriptLB->addItems(c.targets());
    } else {
        for (int i = 0; i < m_scriptLB->count(); ++i)
            if (m_scriptLB->item(i)->text() != c.targets()[i])
                m_scriptLB->item(i)->setText(c.targets()[i]);
    }
    m_shownIndex = c.scriptIndex();
    // An index outside the list, such as -1, leaves the selection as it was.
    if (m_shownIndex >= 0 && m_shownIndex < m_scriptLB->count())
        m_scriptLB->setCurrentRow(m_shownIndex);
}

void TDisply::showSwitches()
{
    const StepController& c = m_session.controller();
    // setChecked does not emit clicked, so refreshing the boxes never sends the flags back to the
    // controller.
    m_autoRec->setChecked(c.autoRecord());
    m_autoDecel->setChecked(c.autoDeceleration());
    m_autoInc->setChecked(c.autoIncrement());
    m_autoWarm->setChecked(c.autoWarmUp());
    m_panels->setWarmUpCaption(c.warmUpCaption());
    showStationFreshness();
}

void TDisply::showTachRatio()
{
    const float ratio = m_session.decoder().tachRatio();
    // m_shownRatio starts at -1, so the first call always writes the label; after that, only a
    // changed ratio does.
    if (ratio == m_shownRatio)
        return;
    m_shownRatio = ratio;
    // The ratio is written with the number pattern 0.000 in the window's locale, followed by ":1".
    m_tachRatio->setText(QStringLiteral("Tach Ratio  ") + formatNumber(ratio, u"0.000", m_models.locale) +
                         QStringLiteral(":1"));
}

void TDisply::LoadBackupClick()
{
    m_memoBinding->loadBackup();
}

void TDisply::ToggleUSBClick()
{
    m_diagnostics->setVisible(!m_diagnostics->isVisible());
    // On showing, all four fields are filled; afterFrame refreshes only the frame, the link and
    // the output code, so smoothing depth and roller constant come from here.
    if (m_diagnostics->isVisible()) {
        m_diagnostics->showLink(m_session.link().state());
        m_diagnostics->showOutputCode(m_session.controller().output().code());
        m_diagnostics->showSmoothingDepth(m_session.decoder().smoothing().depth());
        m_diagnostics->showRollerConstant(m_session.decoder().rollerSpeedConstantText());
    }
}

void TDisply::SaveEventBmpClick()
{
    // Only a returned error is reported; a successful save shows nothing.
    if (const std::optional<FileError> error = m_graphs->saveEventImage(m_models.paths.eventRecorderImage()))
        m_models.prompter.inform(QStringLiteral("Save Event bmp"), error->message, PromptIcon::Error);
}

// --- the inertia measurement ---

QLabel* TDisply::Hpl() const
{
    return m_panels->Hpl();
}

bool TDisply::isMeasuringInertia() const
{
    return m_inertia->isRunning();
}

void TDisply::CalInertiaClick()
{
    using Outcome = StepInertiaMeasurement::Outcome;
    // The toggle reports what happened, and both items are ticked to match whether a measurement
    // is running now.
    const Outcome outcome = m_inertia->toggle();
    m_menus->CalInertia1->setChecked(m_inertia->isRunning());
    m_menus->CalInertia2->setChecked(m_inertia->isRunning());
    if (outcome == Outcome::NotStarted)
        return;
    if (outcome == Outcome::Started)
        return showStatus({StepInertiaMeasurement::StatusText, StepInertiaMeasurement::StatusColourName});
    // Any other outcome ended a measurement: the Stop caption and Ready status come back, the gas
    // window closes, and a Dumped outcome starts the save flow.
    m_menus->Stop1->setText(QStringLiteral("Stop"));
    showStatus({ReadyText, StatusColour::Waiting});
    closeGasDisplay();
    if (outcome == Outcome::Dumped)
        emit saveRequested();
}

// --- display hooks, called by the decoder during the tick ---

void TDisply::showStatusText(const QString& text)
{
    // Held only until the next tick clears it; afterFrame shows it in place of the controller's
    // status.
    m_statusOverride = text;
}

void TDisply::showEngineSpeed(const DynoSample& sample)
{
    // Above 20 roller rpm with a positive tach ratio the engine speed is shown; otherwise the
    // gauge is left untouched.
    if (sample.rollerRpm > 20.0 && m_session.decoder().tachRatio() > 0.0f)
        m_gauges->showEngineSpeed(sample.engineRpm);
}

void TDisply::showLoadGauge(float angularAcceleration, float forceRate)
{
    m_gauges->showLoadGauge(angularAcceleration, forceRate);
}

void TDisply::showValues(const DisplayedValues& values)
{
    // The values are formatted with the window's locale inside the panels.
    m_panels->showValues(values, m_models.locale);
}

void TDisply::setPowerPanelTeal(bool teal)
{
    m_panels->setPowerTeal(teal);
}

} // namespace tolvane
