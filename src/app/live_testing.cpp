/*
 * Builds and wires the live testing half of the program. The constructor makes the step and sweep
 * sessions on the Black Box's USB link first, because the rider, the save flow and the live
 * windows take them by reference. The Demo Dyno's rider and window are made only when the device
 * choice has a demo. After construction, control moves through signals. New Test opens the setup,
 * and the setup's commands pick the step or the sweep window. Save requests from the live windows
 * go through LiveSaveFlow, whose outcome returns to the test or to the graph screen.
 */
#include "app/live_testing.h"

#include <QEvent>
#include <QFileInfo>

#include "app/live_save_flow.h"
#include "core/acquisition/acquisition_session.h"
#include "core/acquisition/live_calibration.h"
#include "core/acquisition/step_controller.h"
#include "core/analysis/viewer_state.h"
#include "core/setup/run_conditions.h"
#include "core/setup/test_setup.h"
#include "core/setup/test_type.h"
#include "platform/serial/qt_serial_port.h"
#include "sim/demo_calibration.h"
#include "sim/demo_dyno.h"
#include "sim/demo_rider.h"
#include "ui/acquisition/demo_dyno_window.h"
#include "ui/acquisition/step_test_window.h"
#include "ui/acquisition/sweep_test_window.h"
#include "ui/setup/form_helpers.h"
#include "ui/setup/gas_analyzer_window.h"
#include "ui/setup/hints_window.h"
#include "ui/setup/load_cell_window.h"
#include "ui/setup/splash_window.h"
#include "ui/setup/tach_ratio_window.h"
#include "ui/setup/test_setup_window.h"
#include "ui/setup/atmospheric_window.h"
#include "ui/shell/browser_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/new_test_help_dialog.h"
#include "ui/shell/save_dialog.h"
#include "ui/analysis/graph_window.h"
#include "ui/analysis/run_viewer_window.h"

namespace tolvane {

LiveTesting::LiveTesting(const Models& models, const GraphScreen& screen, BlackBoxChoice device)
    : m_models(models), m_screen(screen), m_device(std::move(device))
{
    const Models& m = m_models;
    BlackBoxUsb& usb = *m_device.usb;
    m_step = std::make_unique<StepSession>(usb, m.clock, m.setup, m.units, m.prompter, m.locale);
    m_sweep = std::make_unique<SweepSession>(usb, m.clock, m.setup, m.units, m.prompter, m.locale);
    if (m_device.demo) {
        m_demoRider = std::make_unique<sim::DemoRider>(*m_device.demo, *m_step, *m_sweep);
        // A load-cell calibration that cannot be stored is only warned about, and the demo setup
        // goes on.
        if (const std::optional<QString> error = sim::storeDemoLoadCell(m.configuration, *m_device.demo))
            m.prompter.inform(QStringLiteral("Demo Dyno"),
                              QStringLiteral("The Demo Dyno's load-cell calibration was not stored: ") + *error,
                              PromptIcon::Warning);
    }
    m_saveFlow = std::make_unique<LiveSaveFlow>(LiveSaveFlow::Parts{*m_step, *m_sweep, m.setup, m.conditions,
                                                                    m.atmosphere, m.weather, m.units,
                                                                    m.configuration, m.viewer, m.prompter});

    const QString root = m_screen.browser.rootDirectory();
    m_setupWindow = std::make_unique<TSetupF>(m.setup, m.units, m.conditions, m.viewer, m.viewerText, m.prompter,
                                              m.paths.testPrm());
    m_stepWindow = std::make_unique<TDisply>(StepWindowModels{*m_step, m.units, m.weather, m.configuration,
                                                              m.viewer, m.chart, m.graphSettings, m.prompter,
                                                              m.locale, m.paths, root, isDemo()});
    m_sweepWindow = std::make_unique<TAccF>(*m_sweep, m.setup, m.units, m.configuration, m.clock, m.prompter, root,
                                            isDemo());
    m_tachWindow = std::make_unique<TTachF>(*m_step, m.prompter);
    m_loadCellWindow = std::make_unique<TCalLdF>(*m_step, m.configuration, m.paths.calibrationLog(), m.prompter);
    m_gasPort = std::make_unique<QtSerialPort>(m.serialDevices);
    m_gasWindow = std::make_unique<TEGA>(GasWindowModels{*m_gasPort, *m_step, m.units, m.configuration, m.prompter,
                                                         m.locale, [this] { return m_sweepWindow->isVisible(); }});
    if (m_demoRider)
        m_demoWindow = std::make_unique<DemoDynoWindow>(*m_device.demo, *m_demoRider, *m_step, *m_sweep, m.locale);
    // Called only once every window exists, since it reaches the save flow and the setup, step and
    // sweep windows.
    setRootDirectory(root);

    connectSetup();
    connectStepWindows();
    connectSweepWindow();
    connectSaving();
    connectGasWindow();
    connect(&m_screen.main, &TForm1::rootDirectoryChanged, this, &LiveTesting::setRootDirectory);
    connect(&m_screen.main, &TForm1::newTestRequested, this, &LiveTesting::Test2Click);
    connect(&m_screen.browser, &TDirForm::newTestRequested, this, &LiveTesting::Test2Click);
    connect(&m_screen.viewer, &TViewFiles::gotoTestRequested, this, &LiveTesting::Test2Click);
    connect(&m_screen.graph, &TGraph::gotoTestRequested, this, &LiveTesting::Test2Click);
}

LiveTesting::~LiveTesting() = default;

void LiveTesting::setRootDirectory(const QString& root)
{
    m_saveFlow->setRootDirectory(root);
    m_setupWindow->setRootDirectory(root);
    m_stepWindow->setRootDirectory(root);
    m_sweepWindow->setLibraryRoot(root);
}

void LiveTesting::Test2Click()
{
    // With no current file the run conditions keep their folder and name. Otherwise the save
    // dialog starts from the current run: /data/Runs/r1.txt gives /data/Runs and r1.txt.
    const QString current = m_models.viewer.currentFile();
    if (!current.isEmpty()) {
        const QFileInfo file(current);
        m_models.conditions.setFolder(file.path());
        m_models.conditions.setFileName(file.fileName());
    }
    // The folder labels are written and the save dialog's list refreshed before ReadVals loads the
    // setup values, and all three happen before the window is shown.
    m_setupWindow->WrtNewDirs();
    m_screen.saveDialog.FilLitBChange();
    m_setupWindow->ReadVals();
    m_setupWindow->show();
    m_setupWindow->raise();
    m_setupWindow->activateWindow();
    m_screen.newTestHelp.showIfWanted();
}

void LiveTesting::applySetupToTestWindows()
{
    if (runsInSweepWindow(m_models.setup.testType())) {
        m_stepWindow->hide();
        // A refused sweep setup is reported, but the sweep window still comes up maximised.
        if (const QString refused = m_sweep->applySetup(); !refused.isEmpty())
            m_models.prompter.inform(QStringLiteral("Test Setup"), refused, PromptIcon::Warning);
        showMaximisedOnScreen(*m_sweepWindow);
        return;
    }
    m_sweepWindow->hide();
    m_stepWindow->startFromSetup();
    showMaximisedOnScreen(*m_stepWindow);
}

void LiveTesting::showDemoDynoWindow()
{
    if (!m_demoWindow)
        return;
    m_demoWindow->show();
    m_demoWindow->raise();
}

void LiveTesting::showGraphScreen()
{
    // The Demo Dyno's controls stay on top of everything: over the graph screen they would hide
    // the run viewer's figures. The rider keeps riding; the live windows' menus bring them back.
    if (m_demoWindow)
        m_demoWindow->hide();
    m_screen.main.showMaximized();
}

void LiveTesting::connectSetup()
{
    TSetupF& setup = *m_setupWindow;
    connect(&setup, &TSetupF::applyToTestWindows, this, &LiveTesting::applySetupToTestWindows);
    // Closing the setup with "Test" or "Go Back" holds the brake output: a target picked below the
    // engine's speed takes effect only once the engine is down to it.
    const auto hold = [this] { m_step->controller().output().setHold(true); };
    // Qt calls a signal's slots in the order they were connected, so the hold is set before the
    // gas display reopens from the loop below.
    connect(&setup, &TSetupF::testStarted, this, [this, hold] {
        hold();
        // The unit is connected only when the step window is visible, its link is closed and USB
        // is enabled in the setup.
        if (m_stepWindow->isVisible() && !m_step->link().isOpen() &&
            m_models.setup.isChecked(TestSetup::Check::USBenable))
            m_step->connectUnit();
    });
    connect(&setup, &TSetupF::wentBack, this, hold);
    for (auto leave : {&TSetupF::testStarted, &TSetupF::wentBack})
        connect(&setup, leave, this, [this] { reopenGasDisplay(true); });
    connect(&setup, &TSetupF::mainWindowHideRequested, &m_screen.main, &QWidget::hide);
}

void LiveTesting::connectStepWindows()
{
    TDisply& step = *m_stepWindow;
    TForm1& main = m_screen.main;
    connect(&step, &TDisply::saveRequested, this, [this] { m_saveFlow->request(LiveWindow::Step); });
    connect(&step, &TDisply::graphsRequested, this, &LiveTesting::showGraphScreen);
    connect(&step, &TDisply::exitAllRequested, &main, &TForm1::ExitAll1Click);
    connect(&step, &TDisply::testSetupRequested, m_setupWindow.get(), &QWidget::show);
    connect(&step, &TDisply::tachRatioWindowRequested, m_tachWindow.get(), &QWidget::show);
    // Function keys pressed in the step window are passed to the tach-ratio window's key handler.
    connect(&step, &TDisply::functionKeyPressed, m_tachWindow.get(), &TTachF::FormKeyDown);
    connect(&step, &TDisply::loadCellWindowRequested, m_loadCellWindow.get(), &QWidget::show);
    connect(&step, &TDisply::hintsToggled, &m_screen.hints, &QWidget::setVisible);
    connect(&m_screen.hints, &THintBrzr::shownChanged, &step, &TDisply::setHintsShowing);
    connect(&step, &TDisply::aboutRequested, &main, &TForm1::About1Click);
    connect(&step, &TDisply::demoDynoWindowRequested, this, &LiveTesting::showDemoDynoWindow);

    connect(m_tachWindow.get(), &TTachF::applySetupRequested, m_setupWindow.get(), &TSetupF::SaveasDefault1Click);
    connect(m_tachWindow.get(), &TTachF::saveRequested, this, [this] { m_saveFlow->request(LiveWindow::Step); });
    connect(m_loadCellWindow.get(), &TCalLdF::calibrationSaved, &step, &TDisply::reloadCalibration);
    // Closing the load-cell window brings the step window back.
    connect(m_loadCellWindow.get(), &TCalLdF::closed, &step, &QWidget::show);
}

void LiveTesting::connectSweepWindow()
{
    TAccF& sweep = *m_sweepWindow;
    connect(&sweep, &TAccF::saveRequested, this, [this] { m_saveFlow->request(LiveWindow::Sweep); });
    // The sweep window's atmospheric request takes the same route as its save, so the save flow
    // decides whether the atmospheric window is needed.
    connect(&sweep, &TAccF::atmosphericWindowRequested, this, [this] { m_saveFlow->request(LiveWindow::Sweep); });
    connect(&sweep, &TAccF::graphsRequested, this, &LiveTesting::showGraphScreen);
    connect(&sweep, &TAccF::testSetupRequested, m_setupWindow.get(), &QWidget::show);
    connect(&sweep, &TAccF::demoDynoWindowRequested, this, &LiveTesting::showDemoDynoWindow);
}

void LiveTesting::connectSaving()
{
    LiveSaveFlow& flow = *m_saveFlow;
    TTstTypeF& dialog = m_screen.saveDialog;
    connect(&flow, &LiveSaveFlow::atmosphericWindowRequested, &m_screen.atmosphereWindow, &QWidget::show);
    connect(&flow, &LiveSaveFlow::saveDialogRequested, &dialog, &QWidget::show);
    // Both dialog buttons write through the save flow; only the follow-up after a good write
    // differs.
    connect(&dialog, &TTstTypeF::saveThenTestRequested, this,
            [this](const QString& path) { m_saveFlow->write(path, LiveSaveFlow::After::Test); });
    connect(&dialog, &TTstTypeF::saveThenGraphRequested, this,
            [this](const QString& path) { m_saveFlow->write(path, LiveSaveFlow::After::Graph); });
    connect(&flow, &LiveSaveFlow::written, this, [this](const QString& path) {
        // The save flow still holds the window of the last request, so only a sweep save tells the
        // sweep window that its run was saved. The browser's folder boxes follow every save.
        if (m_saveFlow->window() == LiveWindow::Sweep)
            m_sweepWindow->savedRun();
        m_screen.browser.WriteDirBoxs(path);
    });
    connect(&flow, &LiveSaveFlow::returnToTestRequested, this, [this](LiveWindow window) {
        if (window == LiveWindow::Sweep) {
            showMaximisedOnScreen(*m_sweepWindow);
            return;
        }
        // The next step test starts from its first target, and the setup comes up for whatever
        // the operator changes before it.
        showMaximisedOnScreen(*m_stepWindow);
        // The step window is shown before it restarts, and the setup is raised last so it stands
        // over it.
        m_stepWindow->RestartClick();
        m_setupWindow->show();
        m_setupWindow->raise();
    });
    connect(&flow, &LiveSaveFlow::graphScreenRequested, this, [this](const QString& path) {
        // Both live windows are hidden before the graph screen opens on the saved run.
        m_stepWindow->hide();
        m_sweepWindow->hide();
        showGraphScreen();
        m_screen.main.showSavedRun(path);
    });
}

void LiveTesting::connectGasWindow()
{
    TEGA& gas = *m_gasWindow;
    TDisply& step = *m_stepWindow;
    step.setGasWindow(&gas);
    connect(&gas, &TEGA::noxShown, &step, &TDisply::showGasText);
    connect(&gas, &TEGA::saveRequested, this, [this] { m_saveFlow->request(LiveWindow::Step); });
    connect(&gas, &TEGA::testSetupRequested, m_setupWindow.get(), &QWidget::show);
    connect(&gas, &TEGA::closeRequested, &step, &TDisply::ToggleDisplay1Click);
    connect(&gas, &TEGA::graphsRequested, &step, &TDisply::GotoGraphsClick);
    // Going back from the save dialog or the atmospheric window passes false, so the gas display
    // returns over the step window whatever test type the setup holds.
    connect(&m_screen.saveDialog, &TTstTypeF::goBackRequested, this, [this] { reopenGasDisplay(false); });
    connect(&m_screen.atmosphereWindow, &TAtomComdF::goBackRequested, this, [this] { reopenGasDisplay(false); });
    // The filter watches the main window's shows, so each return to the graph screen closes the
    // gas display.
    m_screen.main.installEventFilter(this);
}

void LiveTesting::reopenGasDisplay(bool stepTestOnly)
{
    const TestSetup& setup = m_models.setup;
    // For example, with EGA checked, the step window showing, no sweep window and the test type
    // set to sweep, the setup's Test or Go Back returns here. Going back from the save dialog, in
    // the same state, reopens the display.
    if (!setup.isChecked(TestSetup::Check::EgaEnabled) || !m_stepWindow->isVisible() ||
        m_sweepWindow->isVisible() || (stepTestOnly && setup.testType() != TestType::StepTest))
        return;
    m_stepWindow->showGasDisplay();
}

bool LiveTesting::eventFilter(QObject* watched, QEvent* event)
{
    // Only a Show of the main window while the gas window is visible acts, and the event is always
    // passed on rather than consumed.
    if (watched == &m_screen.main && event->type() == QEvent::Show && m_gasWindow->isVisible())
        m_stepWindow->closeGasDisplay();
    return QObject::eventFilter(watched, event);
}

} // namespace tolvane
