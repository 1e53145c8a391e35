/*
 * Builds the whole program in one constructor and wires its windows together. The public
 * constructors all hand over to a private one, which picks the supplied prompter and clock or
 * falls back on the Qt prompter and system clock. It then loads paths, locale and configuration
 * and creates the windows in a fixed order. The main window is shown and started up before the
 * save dialog, hints and the other later windows exist, so those are attached afterwards.
 * connectWindows joins windows once both ends exist; the Black Box is chosen, the weather station
 * started and the live windows built, and only then can connectInstrumentWindows reach them.
 */
#include "app/application_context.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>

#include "app/black_box_choice.h"
#include "app/demo_instruments.h"
#include "app/live_testing.h"
#include "core/library/file_name_proposal.h"
#include "ui/acquisition/step_test_menus.h"
#include "ui/acquisition/step_test_window.h"
#include "ui/analysis/data_graph_window.h"
#include "ui/analysis/graph_window.h"
#include "ui/analysis/run_viewer_window.h"
#include "ui/setup/about_window.h"
#include "ui/setup/atmospheric_window.h"
#include "ui/setup/daq_calibration_window.h"
#include "ui/setup/hints_window.h"
#include "ui/setup/port_finder_window.h"
#include "ui/setup/splash_window.h"
#include "ui/setup/test_setup_window.h"
#include "ui/setup/weather_station_window.h"
#include "ui/shell/browser_window.h"
#include "ui/shell/bug_list_window.h"
#include "ui/shell/company_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/make_dir_dialog.h"
#include "ui/shell/new_test_help_dialog.h"
#include "ui/shell/power_unit_dialog.h"
#include "ui/shell/root_dir_dialog.h"
#include "ui/shell/save_dialog.h"

namespace tolvane {

// The usual start: Qt's dialogs and the system clock; demo picks the Demo Dyno even when a unit is
// attached.
ApplicationContext::ApplicationContext(const QStringList& arguments, bool demo)
    : ApplicationContext(arguments, nullptr, nullptr, demo)
{
}

// demo is forced true here, so a scripted run never talks to a real unit; the null clock means the
// system clock.
ApplicationContext::ApplicationContext(const QStringList& arguments, Prompter& prompter)
    : ApplicationContext(arguments, &prompter, nullptr, true)
{
}

// As above, but with the given clock, so a manual clock can step whole tests.
ApplicationContext::ApplicationContext(const QStringList& arguments, Prompter& prompter, const Clock& clock)
    : ApplicationContext(arguments, &prompter, &clock, true)
{
}

// Members are initialised in their declaration order, not this list's order; that order puts each
// model after the ones it gets references to, such as m_config after m_paths and m_plotter after
// the chart, selection and settings. A null prompter or clock binds the reference to the member
// fallback.
ApplicationContext::ApplicationContext(const QStringList& arguments, Prompter* prompter, const Clock* clock,
                                       bool demo)
    : m_paths(DataPaths::fromArguments(arguments)), m_locale(TextLocale::system()),
      m_config(m_paths.usbIni(), m_locale), m_prompter(prompter ? *prompter : m_qtPrompter),
      m_clock(clock ? *clock : m_systemClock),
      m_testSetup(m_units, m_prompter, m_locale), m_atmosphere(m_runConditions, m_prompter, m_locale),
      m_plotter(m_chart, m_selection, m_graphSettings, m_viewer, m_prompter, m_locale.decimalSeparator)
{
    // A first start has no library yet: the default one is made, as an installation would, so the
    // operator is not sent to choose a folder that does not exist. A chosen root is never made.
    if (m_config.rootDirectory(m_paths) == m_paths.defaultLibraryRoot())
        QDir().mkpath(m_paths.defaultLibraryRoot());

    // The main window comes first: the dialogs below are parented to it and attach() hands it the
    // rest.
    m_form1 =
        std::make_unique<TForm1>(TForm1::Models{m_config, m_company, m_layout, m_paths, m_units,
                                                m_graphSettings, m_selection, m_viewer, m_chart, m_prompter});
    TForm1& form = *m_form1;
    // The Qt prompter becomes a child of the main window, as the dialogs made below are.
    m_qtPrompter.setParent(&form);
    // Dialogs belong to the main window (centred on it, never behind it); plain windows stay
    // top-level windows of their own.
    m_splash = std::make_unique<Tsplashf>(m_company, QCoreApplication::applicationFilePath(), &form);
    m_companyDialog = std::make_unique<TCmpNamef>(m_company, m_config, m_prompter, &form);
    m_about = std::make_unique<TAboutBr>();
    m_portFinder = std::make_unique<TAutoCom>(m_serialDevices, m_serialConfig, m_units);
    m_rootDialog = std::make_unique<TCngDir>(m_config, m_prompter, m_paths.defaultLibraryRoot(), &form);
    m_graph = std::make_unique<TGraph>(m_chart, m_graphSettings, m_selection, m_viewer, m_units, m_prompter,
                                       m_locale);
    m_viewFiles = std::make_unique<TViewFiles>(
        RecalcContext{m_notes, m_viewer, m_chart, m_graphSettings, m_prompter, m_units, m_locale},
        m_selection, m_plotter, m_paths, m_layout);
    // Made before the browser (out of the program's order): its "New..." entries ask for folders.
    m_makeDir = std::make_unique<TMkDirF>(m_prompter, &form);
    m_browser =
        std::make_unique<TDirForm>(TDirForm::Models{m_selection, m_viewer, m_notes, m_chart, m_graphSettings,
                                                    m_layout, m_config, m_prompter, m_locale},
                                   *m_viewFiles, *m_makeDir);
    // Only the windows made so far are handed over, because startUp runs with them; anything made
    // later goes through attachLateWindows.
    form.attach({*m_splash, *m_companyDialog, *m_about, *m_rootDialog, *m_graph, *m_viewFiles, *m_browser});
    form.show();
    // The browser's first show sets off the rest of the start-up, with the windows made so far.
    form.startUp();

    // Made after startUp and after m_makeDir, which it is given by reference.
    m_saveDialog = std::make_unique<TTstTypeF>(m_runConditions, m_testSetup, m_viewer, m_prompter, *m_makeDir,
                                               m_paths.dataDir());
    m_hints = std::make_unique<THintBrzr>(&form);
    m_atmosphericWindow = std::make_unique<TAtomComdF>(m_atmosphere);
    m_newTestHelp = std::make_unique<TNtstDia>(m_config, m_prompter, &form);
    m_dataGraph = std::make_unique<TGraph2>(m_selection, m_prompter, m_locale);
    m_daqCalibration = std::make_unique<TDynCalF>(
        TDynCalF::Models{m_config, m_serialDevices, m_testSetup, m_prompter, m_clock, m_locale});
    m_powerUnits = std::make_unique<TPwrUnit>(m_config, m_units, m_prompter, &form);
    // Windows made after start-up reach the main window here.
    form.attachLateWindows({*m_hints, *m_powerUnits});
    // Every window connectWindows joins (save dialog, atmospheric window, browser, run viewer,
    // both graphs) exists by now.
    connectWindows();
    // The choice is moved into LiveTesting below, so its isDemo() is read first to decide on
    // simulated instruments.
    BlackBoxChoice device = chooseBlackBox(demo, m_clock);
    startWeatherStation(device.isDemo());
    m_live = std::make_unique<LiveTesting>(
        LiveTesting::Models{m_paths, m_config, m_locale, m_prompter, m_clock, m_units, m_testSetup, m_runConditions,
                            m_atmosphere, m_weather, m_viewer, m_notes, m_chart, m_graphSettings,
                            m_serialDevices},
        LiveTesting::GraphScreen{form, *m_browser, *m_graph, *m_viewFiles, *m_saveDialog, *m_atmosphericWindow,
                                 *m_newTestHelp, *m_hints, *m_splash},
        std::move(device));
    // m_demoInstruments is null with the real unit, and demoDyno() is checked as well; only with
    // both does the simulated gas analyzer follow the engine.
    if (m_demoInstruments && m_live->demoDyno())
        m_demoInstruments->followEngine(*m_live->demoDyno());
    // Must follow the creation of m_live, since it connects to the live setup and step windows.
    connectInstrumentWindows();
    m_bugList = std::make_unique<TBugList>(m_paths.bugList(), m_prompter, m_clock, m_locale);
    // The bug list is the connection's context object, so the connection ends with it; show, raise
    // and activate bring it forward even when it is already open.
    QObject::connect(&form, &TForm1::bugListRequested, m_bugList.get(), [bugList = m_bugList.get()] {
        bugList->show();
        bugList->raise();
        bugList->activateWindow();
    });
}

// Simulated instruments are made only for the Demo Dyno; the weather station window is made in
// either case.
void ApplicationContext::startWeatherStation(bool demoDyno)
{
    if (demoDyno)
        m_demoInstruments = std::make_unique<DemoInstruments>(m_config, m_serialDevices, m_units, m_clock);
    m_weatherStation = std::make_unique<Tatom_serial>(
        Tatom_serial::Models{m_config, m_weather, m_serialDevices, m_clock, m_locale});
    // In a demo, the station uses the simulated port for this session; davisPort() is 0 when the
    // configuration names a port or the simulator failed. Simulator start-up errors go to the
    // station's log, trimmed of the newline each message ends with.
    if (m_demoInstruments) {
        m_weatherStation->setSessionPort(m_demoInstruments->davisPort());
        if (!m_demoInstruments->errorText().isEmpty())
            m_weatherStation->log(m_demoInstruments->errorText().trimmed());
    }
    // FormCreate runs only after the session port has been set.
    m_weatherStation->FormCreate();
    // Closing the main window closes the station's serial port.
    QObject::connect(m_form1.get(), &TForm1::closed, m_weatherStation.get(), &Tatom_serial::closePort);
}

ApplicationContext::~ApplicationContext() = default;

void ApplicationContext::connectWindows()
{
    TTstTypeF& save = *m_saveDialog;
    TAtomComdF& atmosphere = *m_atmosphericWindow;
    // The save dialog takes the browser's root now and follows later changes through
    // rootDirectoryChanged.
    save.setRootDirectory(m_browser->rootDirectory());
    save.setFolderMenu(m_browser->PopupMenu1());
    QObject::connect(m_form1.get(), &TForm1::rootDirectoryChanged, &save, &TTstTypeF::setRootDirectory);
    QObject::connect(m_browser.get(), &TDirForm::fileNameProposalRequested, &save, &TTstTypeF::FilLitBChange);
    QObject::connect(&save, &TTstTypeF::goBackRequested, &save, &QWidget::hide);
    // Notes are copied from the graph screen, which comes up beside the dialog.
    QObject::connect(&save, &TTstTypeF::notesFromGraphRequested, m_form1.get(), &QWidget::showMaximized);
    // Minimising the save dialog hides the main window with it.
    QObject::connect(&save, &TTstTypeF::minimised, m_form1.get(), &QWidget::hide);
    QObject::connect(&save, &TTstTypeF::atmosphericWindowRequested, &atmosphere, &QWidget::show);
    QObject::connect(&atmosphere, &TAtomComdF::saveDialogRequested, &save, &QWidget::show);
    QObject::connect(&atmosphere, &TAtomComdF::saveFolderRereadRequested, &save, &TTstTypeF::rereadFolder);
    QObject::connect(&atmosphere, &TAtomComdF::goBackRequested, &atmosphere, &QWidget::hide);
    // Both faces of the data graph read the selection themselves.
    QObject::connect(m_viewFiles.get(), &TViewFiles::compareNotesRequested, m_dataGraph.get(),
                     &TGraph2::VNotesClick);
    QObject::connect(m_graph.get(), &TGraph::graphAllRequested, m_dataGraph.get(), &TGraph2::Graph1Click);
    // On a change of test type, a file name is proposed from the setup, the run conditions and the
    // viewer's current file; &save as context ends the connection with the dialog.
    QObject::connect(&m_testSetup, &TestSetup::testTypeChanged, &save,
                     [this] { proposeSetupFileName(m_testSetup, m_runConditions, m_viewer.currentFile()); });
}

void ApplicationContext::connectInstrumentWindows()
{
    TForm1& form = *m_form1;
    TDynCalF& daq = *m_daqCalibration;
    QObject::connect(&form, &TForm1::findComPortsRequested, m_portFinder.get(), &QWidget::show);
    QObject::connect(&form, &TForm1::daqCalibrationRequested, &daq, &QWidget::show);
    // A replaced configuration is handled by the main window's AsSaved1Click.
    QObject::connect(&daq, &TDynCalF::configurationReplaced, &form, &TForm1::AsSaved1Click);
    // New Test and the setup close the calibration window, and so its port.
    QObject::connect(&form, &TForm1::newTestRequested, &daq, &QWidget::close);
    QObject::connect(&m_live->setupWindow(), &TSetupF::shown, &daq, &QWidget::close);
    // Edit Dyno ini opens the calibration window and shows its ini memo when hidden; daq is
    // captured by reference and is also the context object, so the lambda never outlives it.
    QObject::connect(m_live->stepWindow().menus().EditDynoIni1, &QAction::triggered, &daq, [&daq] {
        daq.show();
        daq.raise();
        if (!daq.iniMemo()->isVisible())
            daq.MemShowClick();
    });
}

} // namespace tolvane
