/*
 * Builds the main window of the graph screen: a grey MDI area holding the browser, graph and
 * viewer windows, and a menu bar whose items act on the shared models and the attached windows.
 * The windows arrive after construction through attach and attachLateWindows. Most handlers
 * dereference m_windows without a check, so attach must come before startUp and before any
 * unguarded menu item is used. startUp restores the saved layout, or the default layout on a first
 * start, and then loads the file history. A resize of the main window re-applies the default
 * layout, a resize of one child re-tiles its siblings, and m_layoutBusy stops the window's own
 * placements from starting either. Closing saves the settings and the layout through Save1Click.
 */
#include "ui/shell/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include "core/analysis/graph_settings.h"
#include "core/analysis/graph_switches.h"
#include "core/analysis/run_viewer_rules.h"
#include "core/analysis/series_model.h"
#include "core/analysis/viewer_state.h"
#include "core/common/configuration.h"
#include "core/common/data_paths.h"
#include "core/common/library_path.h"
#include "core/common/prompter.h"
#include "core/library/layout_settings.h"
#include "core/library/selection.h"
#include "core/setup/company_info.h"
#include "core/setup/unit_settings.h"
#include "platform/chart/toolkit_colors.h"
#include "ui/analysis/graph_window.h"
#include "ui/analysis/run_viewer_window.h"
#include "ui/setup/about_window.h"
#include "ui/setup/hints_window.h"
#include "ui/setup/splash_window.h"
#include "ui/shell/browser_window.h"
#include "ui/shell/company_dialog.h"
#include "ui/shell/power_unit_dialog.h"
#include "ui/shell/root_dir_dialog.h"

namespace tolvane {

namespace {

// Menu captions are shown as they stand: an ampersand in a path is no accelerator.
QString literalCaption(const QString& text)
{
    // For example, "R&D/run1" becomes "R&&D/run1", which the menu shows as "R&D/run1".
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TForm1::TForm1(Models models, QWidget* parent)
    : QMainWindow(parent), m_models(models), m_area(new QMdiArea(this))
{
    setWindowTitle(QString::fromLatin1(Caption));
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(192, 192, 192));
    colors.setColor(QPalette::WindowText, QColor(0, 255, 0));
    setPalette(colors);
    m_area->setBackground(QColor(192, 192, 192));
    setCentralWidget(m_area);
    buildMenu();
    // The connections keep the switch ticks and the History captions in step with the models. The
    // two direct calls after them set both before the first change signal arrives.
    connect(&m_models.graph, &GraphSettings::changed, this, &TForm1::syncGraphChecks);
    connect(&m_models.selection, &Selection::historyChanged, this, &TForm1::showHistory);
    syncGraphChecks();
    showHistory();
}

TForm1::~TForm1()
{
    // The graph screen's windows belong to whoever made them, not to the client area.
    for (QMdiSubWindow* frame : {m_browserFrame, m_graphFrame, m_viewerFrame}) {
        // Frames that do not exist yet (before attach) or hold no widget are skipped. The others
        // give up their widget, and the widget loses its parent, so deleting the MDI area with
        // this window does not delete them.
        if (frame == nullptr || frame->widget() == nullptr)
            continue;
        QWidget* window = frame->widget();
        frame->setWidget(nullptr);
        window->setParent(nullptr);
    }
}

QAction* TForm1::addItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                         const QKeySequence& shortcut)
{
    // The action is returned so callers can keep it, hide it or make it checkable.
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    // Only a non-empty handler is connected; the handler is moved into the lambda, which owns it.
    if (handler)
        connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    else
        // Its window is not part of the program yet: the item stays in place, disabled.
        item->setEnabled(false);
    return item;
}

void TForm1::buildMenu()
{
    QMenu* files = menuBar()->addMenu(QStringLiteral("Files"));
    addItem(
        files, "NewTest1", QStringLiteral("New Test"), [this] { emit newTestRequested(); },
        QKeySequence(Qt::Key_F5));
    files->addSeparator();
    addItem(files, "Savedtestlocation1", QStringLiteral("Saved test location"),
            [this] { Savedtestlocation1Click(); });
    files->addSeparator();
    addItem(files, "PrintSelectedFiles1", QStringLiteral("Print..."), {});
    files->addSeparator();
    addItem(
        files, "ExitAll1", QStringLiteral("Exit"), [this] { ExitAll1Click(); },
        QKeySequence(QStringLiteral("Alt+F4")));

    QMenu* graph = menuBar()->addMenu(QStringLiteral("Graph"));
    addItem(
        graph, "Refresh1", QStringLiteral("Refresh"), [this] { Refresh1Click(); },
        QKeySequence(QStringLiteral("Alt+R")));
    graph->addSeparator();
    // Plain handlers, no member-function pointers, which GCC's sanitizers misread when captured.
    const auto addSwitch = [this](QMenu* menu, const char* name, const QString& caption,
                                  std::function<void()> handler) {
        QAction* item = addItem(menu, name, caption, [this, handler = std::move(handler)] {
            handler();
            // The tick follows the settings even when a switch changed nothing.
            syncGraphChecks();
        });
        // A checkable action flips its own tick before triggered is sent. The handler's
        // syncGraphChecks then sets the tick to whatever the graph settings say.
        item->setCheckable(true);
        return item;
    };
    m_switches.rpm1 = addSwitch(graph, "RPM1", QStringLiteral("RPM"), [this] { RPM1Click(); });
    m_switches.mph1 = addSwitch(graph, "MPH1", QStringLiteral("MPH"), [this] { MPH1Click(); });
    graph->addSeparator();
    m_switches.hp1 = addSwitch(graph, "HP1", QStringLiteral("HP"), [this] { HP1Click(); });
    m_switches.torque1 = addSwitch(graph, "Torque1", QStringLiteral("Torque"), [this] { Torque1Click(); });
    m_switches.co1 = addSwitch(graph, "CO1", QStringLiteral("CO%"), [this] { CO1Click(); });
    graph->addSeparator();
    m_switches.corrected1 =
        addSwitch(graph, "Corrected1", QStringLiteral("Corrected"), [this] { Corrected1Click(); });
    m_switches.uncorrected1 =
        addSwitch(graph, "Uncorrected1", QStringLiteral("Uncorrected"), [this] { Uncorrected1Click(); });
    graph->addSeparator();
    m_switches.gridLines1 =
        addSwitch(graph, "GridLines1", QStringLiteral("Grid Lines"), [this] { GridLines1Click(); });

    m_historyMenu = menuBar()->addMenu(QStringLiteral("History"));
    // One item per history slot, named last_file1 upwards and with an empty caption until
    // showHistory fills it. Item numbers start at 1, and lastFileClick takes that number.
    for (int item = 1; item <= Selection::HistorySize; ++item) {
        const QByteArray name = "last_file" + QByteArray::number(item);
        m_historyItems.append(
            addItem(m_historyMenu, name.constData(), QString(), [this, item] { lastFileClick(item); }));
    }
    m_historyMenu->addSeparator();

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    addItem(tools, "FindComPort1", QStringLiteral("Find Com Ports..."), {});
    addItem(tools, "Cal1", QStringLiteral("Calibrate DAQ Unit..."), {});
    // This item and the two viewer items below do nothing until their windows have been attached,
    // instead of dereferencing a null pointer.
    addItem(tools, "PowerUnit1", QStringLiteral("Power Units"), [this] {
        if (m_lateWindows)
            m_lateWindows->powerUnits.show();
    });
    tools->addSeparator();
    addItem(tools, "ChangeInertia1", QStringLiteral("Change Inertia..."), [this] {
        if (m_windows)
            m_windows->viewer.ChangeInertia1Click();
    });
    addItem(tools, "ChangeTachRatio1", QStringLiteral("Change Tach. Ratio..."), [this] {
        if (m_windows)
            m_windows->viewer.ChangeRatio1Click();
    });
    tools->addSeparator();
    addItem(
        tools, "RefreshDirectorys1", QStringLiteral("Refresh Directorys"),
        [this] { RefreshDirectorys1Click(); }, QKeySequence(QStringLiteral("Alt+F5")));

    QMenu* window = menuBar()->addMenu(QStringLiteral("Window"));
    addItem(window, "Default1", QStringLiteral("Default"), [this] { Default1Click(); });
    addItem(window, "AsSaved1", QStringLiteral("As Saved"), [this] { AsSaved1Click(); });
    // Save Layout is hidden from the menu; closeEvent still runs Save1Click.
    addItem(window, "Save1", QStringLiteral("Save Layout"), [this] { Save1Click(); })->setVisible(false);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    addItem(help, "Show_Browser", QStringLiteral("Help..."), [this] {
        if (m_windows)
            m_windows->about.show();
    })->setVisible(false);
    const QKeySequence hintsKey(QStringLiteral("Alt+F1"));
    m_hintBrowser1 = addItem(
        help, "HintBrowser1", QStringLiteral("Hints..."), [this] { HintBrowser1Click(); }, hintsKey);
    m_hintBrowser1->setVisible(false);
    // The item is hidden, but its key still brings up the hints (a hidden item takes no key).
    connect(new QShortcut(hintsKey, this), &QShortcut::activated, this, &TForm1::HintBrowser1Click);
    addItem(help, "BugList1", QStringLiteral("Bug List..."), [this] { emit bugListRequested(); });
    addItem(help, "EnableHintWindows1", QStringLiteral("Show New Test Hints"), [this] { EnableHelp(); });
    help->addSeparator();
    addItem(help, "TolvaneWEB1", QStringLiteral("Tolvane WEB"), [this] { TolvaneWEB1Click(); });
    addItem(help, "About1", QStringLiteral("&About..."), [this] { About1Click(); });
}

void TForm1::syncGraphChecks()
{
    m_switches.showChecks(m_models.graph);
}

void TForm1::showHistory()
{
    const QStringList& history = m_models.selection.history();
    // history.value gives an empty string past the end of the list, so slots without an entry get
    // an empty caption.
    for (int i = 0; i < m_historyItems.size(); ++i)
        m_historyItems[i]->setText(literalCaption(history.value(i)));
}

void TForm1::attach(const Windows& windows)
{
    // The window keeps its own copy of the Windows structure. rootDirectory, setRootDirectory and
    // most menu handlers read it through m_windows.
    m_windows = std::make_unique<const Windows>(windows);
    const auto frame = [this](QWidget& window) {
        // Each window goes into a sub-window whose events this window filters. Its resizes
        // therefore reach eventFilter and tileAfter.
        QMdiSubWindow* sub = m_area->addSubWindow(&window, Qt::SubWindow);
        sub->installEventFilter(this);
        sub->show();
        return sub;
    };
    m_browserFrame = frame(windows.browser);
    m_graphFrame = frame(windows.graph);
    m_viewerFrame = frame(windows.viewer);

    connect(&windows.graph, &TGraph::refreshRequested, this, &TForm1::Refresh1Click);
    connect(&windows.viewer, &TViewFiles::refreshRequested, this, &TForm1::Refresh1Click);
    connect(&windows.browser, &TDirForm::refreshRequested, this, &TForm1::Refresh1Click);
    connect(&windows.browser, &TDirForm::plotAllRequested, &windows.viewer, &TViewFiles::PlotAll);
    connect(&windows.browser, &TDirForm::rootDirectoryDialogRequested, this,
            &TForm1::Savedtestlocation1Click);
    connect(&windows.viewer, &TViewFiles::showGraphRequested, this,
            [this] { m_area->setActiveSubWindow(m_graphFrame); });
    // A root chosen in the dialog reaches every window through setRootDirectory; the browser then
    // runs CBMK.
    connect(&windows.rootDialog, &TCngDir::rootDirectoryChanged, this, [this](const QString& root) {
        setRootDirectory(root);
        m_windows->browser.CBMK();
    });
    connect(&windows.company, &TCmpNamef::rootDirectoryRequested, this,
            [this] { m_models.prompter.runModal(m_windows->rootDialog); });
    // The splash window's buttons either close the main window or show it maximised.
    connect(&windows.splash, &Tsplashf::closeAllRequested, this, &QWidget::close);
    connect(&windows.splash, &Tsplashf::viewGraphsRequested, this, &QWidget::showMaximized);
}

void TForm1::attachLateWindows(const LateWindows& windows)
{
    m_lateWindows = std::make_unique<const LateWindows>(windows);
}

QString TForm1::rootDirectory() const
{
    return m_windows->browser.rootDirectory();
}

void TForm1::setRootDirectory(const QString& root)
{
    // The browser, the viewer and the dialog get the same root before rootDirectoryChanged is
    // sent, so listeners find all three already updated.
    m_windows->browser.setRootDirectory(root);
    m_windows->viewer.setRootDirectory(root);
    m_windows->rootDialog.setRootDirectory(root);
    emit rootDirectoryChanged(root);
}

// ---- start-up and layout ----

void TForm1::startUp()
{
    // The order matters. The layout and settings come first, then the splash window is prepared
    // and the browser fitted. If the browser cannot list the root directory, the operator is asked
    // for another root before CBMK and the history run.
    AsSaved1Click();
    // The splash window is kept as the exit screen: its buttons shown, the company editable.
    m_windows->splash.OKBClick();
    fitBrowser();
    if (!m_windows->browser.setFileListDirectory(rootDirectory()))
        m_models.prompter.runModal(m_windows->rootDialog);
    m_windows->browser.CBMK();
    LoadLastFiles();
}

void TForm1::AsSaved1Click()
{
    const Configuration& config = m_models.config;
    // A first start has no layout of its own: the graph screen fills the screen in the default
    // layout before anything is asked, and is fitted again to the real size once the window
    // system has sized it (every resize re-applies the default layout).
    const bool firstStart = !config.sectionExists(ConfigSection::WindowPosition);
    if (firstStart) {
        maximise();
        Default1Click();
    }
    m_windows->splash.showLoading();
    // The company name and address come from the configuration; the company dialog appears modally
    // only when they are incomplete.
    m_models.company.set(config.read(ConfigSettings::CompanyName), config.read(ConfigSettings::CompanyAddr));
    if (!m_models.company.isComplete())
        m_models.prompter.runModal(m_windows->company);

    m_models.units.load(config);
    setRootDirectory(config.rootDirectory(m_models.paths));
    const BrowserWidths widths = GraphScreenLayout::repaired({config.read(ConfigSettings::ColorWidth),
                                                              config.read(ConfigSettings::DateWidth),
                                                              config.read(ConfigSettings::FilesWidth)});
    m_models.layout.setBrowserWidths(widths);
    m_models.layout.setNotesFontSize(storedNotesFont(config.read(ConfigSettings::NotesFont)));
    // A colour name the toolkit does not know leaves the graph on its default black.
    const QString background = config.read(ConfigSettings::Colors);
    // The background is checked against the toolkit's colour names, and the stored fallback is
    // used instead.
    m_models.graph.setBackgroundColor(
        colorFromName(background) ? background : QString::fromLatin1(ConfigSettings::Colors.fallback));
    m_windows->graph.applyBackground();

    if (firstStart) {
        // On a first start the layout becomes ready before the second Default1Click, so from here
        // on every resize of the main window re-applies the default layout. There are no saved
        // rectangles to restore.
        m_layoutReady = true;
        Default1Click();
        return;
    }
    // The saved main rectangle is fitted into the whole virtual desktop. Each child's saved
    // rectangle is made relative to the main window's top-left corner and then fitted into the
    // client area.
    const QRect main =
        GraphScreenLayout::fittedInto(GraphScreenLayout::mainRect(config.windowRect(LayoutWindow::Main)),
                                      screen()->availableVirtualGeometry());
    // While busy, the resizes caused by moving the frame and placing the children neither re-tile
    // nor re-apply the default layout.
    m_layoutBusy = true;
    setFrameRect(main);
    const QRect client(QPoint(0, 0), m_area->size());
    const auto child = [&](LayoutWindow window) {
        const QRect saved = GraphScreenLayout::childRect(config.windowRect(window), main.topLeft());
        return GraphScreenLayout::fittedInto(saved, client);
    };
    placeChildren({child(LayoutWindow::Directory), child(LayoutWindow::Graph), child(LayoutWindow::Notes)});
    m_layoutBusy = false;
    fitBrowser();

    m_layoutReady = true;
    // A restored window shorter than 200 pixels, for example a saved height of 150, falls back to
    // the default layout.
    if (frameGeometry().height() < 200)
        Default1Click();
}

void TForm1::setFrameRect(const QRect& frame)
{
    // The saved rectangle is the outer one; the window's own size leaves out the frame.
    const QSize decoration = frameGeometry().size() - size();
    move(frame.topLeft());
    resize(frame.size() - decoration);
}

void TForm1::Default1Click()
{
    QSize outer = frameGeometry().size();
    // needsMaximise is asked twice: once for the current outer size and once after maximising. If
    // the second answer is still yes, the screen's free area stands in for the size.
    if (GraphScreenLayout::needsMaximise(outer.width(), outer.height())) {
        maximise();
        // A window manager may size the maximised window later (the layout follows that resize);
        // until then the layout uses the size it will get.
        outer = frameGeometry().size();
        if (GraphScreenLayout::needsMaximise(outer.width(), outer.height()))
            outer = screen()->availableGeometry().size();
    }
    // The flag keeps the children's own resize events from re-tiling while the defaults are
    // placed.
    m_layoutBusy = true;
    placeChildren(GraphScreenLayout::defaults(outer.width(), outer.height()));
    m_layoutBusy = false;
    fitBrowser();
}

void TForm1::maximise()
{
    // A window that is already maximised is left alone, so repeated default layouts do not
    // reposition it.
    if (!isMaximized()) {
        // Without a window manager nothing would size a maximised window: it takes the screen's
        // free area itself, and a window manager then fits its frame in.
        setGeometry(screen()->availableGeometry());
        showMaximized();
    }
}

GraphScreenRects TForm1::childRects() const
{
    // Needs attach: the three frames are null before it.
    return {m_browserFrame->geometry(), m_graphFrame->geometry(), m_viewerFrame->geometry()};
}

void TForm1::placeChildren(const GraphScreenRects& rects)
{
    m_browserFrame->setGeometry(rects.browser);
    m_graphFrame->setGeometry(rects.graph);
    m_viewerFrame->setGeometry(rects.viewer);
}

void TForm1::fitBrowser()
{
    m_windows->browser.fitToWidth(frameGeometry().height());
}

void TForm1::tileAfter(QMdiSubWindow* resized)
{
    // Placing the siblings raises their own resize events, which come back through eventFilter.
    // The flag makes those return at once, so a single operator resize tiles once.
    if (m_layoutBusy)
        return;
    m_layoutBusy = true;
    const QSize outer = frameGeometry().size();
    // The resized frame chooses the rule. A browser or graph resize also needs the outer size; any
    // other frame counts as the viewer.
    if (resized == m_browserFrame)
        placeChildren(GraphScreenLayout::afterBrowserResize(childRects(), outer));
    else if (resized == m_graphFrame)
        placeChildren(GraphScreenLayout::afterGraphResize(childRects(), outer));
    else
        placeChildren(GraphScreenLayout::afterViewerResize(childRects()));
    m_layoutBusy = false;
    fitBrowser();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // Only the three sub-windows carry this filter, so the watched object is one of them.
        auto* frame = static_cast<QMdiSubWindow*>(watched);
        // Only a visible window that really changed size moves its siblings; the first sizing
        // when a window appears is not the operator's.
        if (frame->isVisible() && static_cast<QResizeEvent*>(event)->oldSize().isValid())
            tileAfter(frame);
    }
    // The base result is always returned, so a resize is re-tiled but still reaches its window.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The default layout follows only after the start-up layout is done, outside the window's own
    // placements, while the window is visible, and not on its first sizing.
    if (m_layoutReady && !m_layoutBusy && isVisible() && event->oldSize().isValid())
        Default1Click();
}

void TForm1::Save1Click()
{
    // The browser's MemoModified runs before anything is gathered. Then every setting and
    // rectangle goes into one change set, applied once. A failure is only reported and not
    // retried.
    m_windows->browser.MemoModified();
    ConfigChanges changes = m_models.config.changes();
    changes.set(ConfigKeys::CompanyName, m_models.company.name());
    changes.set(ConfigKeys::CompanyAddr, m_models.company.address());
    m_models.units.save(changes);
    changes.set(ConfigKeys::RootDirectory, rootDirectory());
    const BrowserWidths& widths = m_models.layout.browserWidths();
    changes.set(ConfigKeys::ColorWidth, widths.color);
    changes.set(ConfigKeys::DateWidth, widths.date);
    changes.set(ConfigKeys::FilesWidth, widths.files);
    changes.set(ConfigKeys::FileMask, QStringLiteral("N/A"));
    changes.set(ConfigKeys::NotesFont, m_models.layout.notesFontSize());
    changes.set(ConfigKeys::Colors, m_models.graph.backgroundColor());
    m_models.selection.writeHistory(changes, m_models.viewer.fileIndex());
    // Child rectangles are saved relative to the main frame's top-left corner, the form
    // AsSaved1Click reads back. The main rectangle is saved from the outer frame geometry.
    const QPoint mainTopLeft = frameGeometry().topLeft();
    const GraphScreenRects rects = childRects();
    changes.setWindowRect(LayoutWindow::Main, GraphScreenLayout::savedMainRect(frameGeometry()));
    changes.setWindowRect(LayoutWindow::Graph, GraphScreenLayout::savedChildRect(rects.graph, mainTopLeft));
    changes.setWindowRect(LayoutWindow::Directory,
                          GraphScreenLayout::savedChildRect(rects.browser, mainTopLeft));
    changes.setWindowRect(LayoutWindow::Notes, GraphScreenLayout::savedChildRect(rects.viewer, mainTopLeft));
    if (const auto error = m_models.config.apply(changes))
        m_models.prompter.inform(QStringLiteral("Save Layout"), error->message, PromptIcon::Warning);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The close is accepted even if saving failed. Clearing m_layoutReady keeps resizes during
    // teardown from re-applying the default layout.
    Save1Click();
    m_layoutReady = false;
    event->accept();
    emit closed();
}

// ---- History and Refresh ----

QString TForm1::historyPath(int item) const
{
    // item starts at 1. A slot past the end of the history, or an entry that does not resolve
    // inside the root directory, gives an empty path.
    const QString caption = m_models.selection.history().value(item - 1);
    return resolveInsideRoot(rootDirectory(), caption).value_or(QString());
}

void TForm1::LoadLastFiles()
{
    const Configuration& config = m_models.config;
    m_windows->splash.showLoading();
    QStringList history;
    // The history is read into the selection before any item is clicked, because lastFileClick
    // reads it back from there.
    for (int n = 1; n <= Selection::HistorySize; ++n)
        history.append(config.history(n));
    m_models.selection.setHistory(history);

    // The stored index is capped at the history size. For example, an index of 3 clicks items 3, 2
    // and 1 in that order, so the newest file is added last; an index of 0 or less clicks none.
    const int newest = std::min(config.read(ConfigSettings::FileIndex), Selection::HistorySize);
    for (int item = newest; item >= 1; --item)
        lastFileClick(item);
    const QString recent = historyPath(1);
    // The lists follow the newest file's folder; one that is not there (the sample entry of a
    // first start, a folder removed since) would only show folders that do not exist.
    if (!recent.isEmpty() && QFileInfo(recent).dir().exists())
        m_windows->browser.WriteDirBoxs(recent);
    // The runs are plotted only when at least two are selected. The viewer's current file is set
    // even when the newest path is empty.
    if (m_models.selection.runCount() >= 2)
        m_windows->viewer.PlotAll();
    m_models.viewer.setCurrentFile(recent);
}

void TForm1::lastFileClick(int item)
{
    // A number past the history's end hands the browser an empty entry.
    m_windows->browser.addHistoryItem(m_models.selection.history().value(item - 1));
}

void TForm1::showSavedRun(const QString& savedPath)
{
    TDirForm& browser = m_windows->browser;
    // The file list moves to the folder of the viewer's current file before the main window is
    // shown again.
    browser.setFileListDirectory(QFileInfo(m_models.viewer.currentFile()).path());
    show();
    // The newest history entry is replaced by the saved run, and item 1 is sent to the browser. A
    // refresh runs before and after the browser selects the row numbered by the run count.
    m_models.selection.replaceNewestHistory(Selection::historyEntry(rootDirectory(), savedPath));
    lastFileClick(1);
    Refresh1Click();
    browser.SelfilegSelectCell(m_models.selection.runCount());
    Refresh1Click();
}

void TForm1::Refresh1Click()
{
    // Plotting needs at least one selected run. The browser's WrtRegClick and its repaint run in
    // every case.
    if (m_models.selection.runCount() >= 1)
        m_windows->viewer.PlotAll();
    m_windows->browser.WrtRegClick();
    m_windows->browser.repaintSelection();
}

void TForm1::WrtRtDr()
{
    // Only the root directory key is written; a failure is reported under "Root Directory".
    if (const auto error = m_models.config.write(ConfigKeys::RootDirectory, rootDirectory()))
        m_models.prompter.inform(QStringLiteral("Root Directory"), error->message, PromptIcon::Warning);
}

// ---- Graph switches ----

void TForm1::RPM1Click()
{
    // The RPM and MPH switches choose the axis in the settings and the chart with the unit
    // currently set, then refresh like every other switch.
    chooseEngineSpeedAxis(m_models.graph, m_models.chart, m_models.units.engineSpeedUnit());
    Refresh1Click();
}

void TForm1::MPH1Click()
{
    chooseRoadSpeedAxis(m_models.graph, m_models.chart, m_models.units.roadSpeedUnit());
    Refresh1Click();
}

void TForm1::HP1Click()
{
    m_models.graph.setShowPower(!m_models.graph.showPower());
    Refresh1Click();
}

void TForm1::Torque1Click()
{
    m_models.graph.setShowTorque(!m_models.graph.showTorque());
    Refresh1Click();
}

void TForm1::CO1Click()
{
    m_models.graph.setShowCo(!m_models.graph.showCo());
    Refresh1Click();
}

void TForm1::Corrected1Click()
{
    chooseCorrected(m_models.graph, m_models.chart, true);
    Refresh1Click();
    // Only the corrected switch has the graph window run WriteAxis after the refresh.
    m_windows->graph.WriteAxis();
}

void TForm1::Uncorrected1Click()
{
    chooseCorrected(m_models.graph, m_models.chart, false);
    Refresh1Click();
}

void TForm1::GridLines1Click()
{
    toggleGridLines(m_models.graph, m_models.chart);
    Refresh1Click();
}

// ---- the other menu items ----

void TForm1::Savedtestlocation1Click()
{
    m_models.prompter.runModal(m_windows->rootDialog);
}

void TForm1::RefreshDirectorys1Click()
{
    // The browser's CBMK runs before the root directory is written back to the configuration.
    m_windows->browser.CBMK();
    WrtRtDr();
}

void TForm1::ExitAll1Click()
{
    // The program does not end here: the main window hides and the splash window, prepared by
    // startUp, takes over.
    hide();
    m_windows->splash.show();
}

void TForm1::About1Click()
{
    m_windows->splash.showAbout(m_models.prompter);
}

void TForm1::TolvaneWEB1Click()
{
    m_models.prompter.openAddress(QString::fromLatin1(WebAddress));
}

void TForm1::HintBrowser1Click()
{
    // Nothing ticks the item, so this shows the hints; a ticked item would close them.
    if (!m_lateWindows)
        return;
    if (m_hintBrowser1->isChecked())
        m_lateWindows->hints.close();
    else
        m_lateWindows->hints.show();
}

void TForm1::EnableHelp()
{
    // The show-help flag goes through a change set of its own; a failure is reported under "Help".
    ConfigChanges changes = m_models.config.changes();
    changes.setShowHelp(true);
    if (const auto error = m_models.config.apply(changes))
        m_models.prompter.inform(QStringLiteral("Help"), error->message, PromptIcon::Warning);
}

} // namespace tolvane
