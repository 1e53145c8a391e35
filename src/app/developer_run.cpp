/*
 * Developer-only runs on a fully started ApplicationContext, each printing to standard output and
 * returning a process exit code. Three factories set one mode each. picture grabs a window to a
 * file after triggering named menu items. measurement times the first paint of the graph window,
 * then Refresh and resident memory with many runs selected. layoutReport prints window rectangles
 * once the window manager has settled. run dispatches on the flags the factory set.
 */
#include "app/developer_run.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTableWidget>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/application_context.h"
#include "app/live_grab.h"
#include "app/serial_grab.h"
#include "core/common/library_path.h"
#include "core/library/selection.h"
#include "ui/analysis/data_graph_window.h"
#include "ui/analysis/graph_window.h"
#include "ui/analysis/run_viewer_window.h"
#include "ui/setup/atmospheric_window.h"
#include "ui/shell/browser_window.h"
#include "ui/shell/bug_list_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/save_dialog.h"

namespace tolvane {

namespace {

// Notes the first time a widget of the graph window is painted.
class FirstPaint : public QObject {
public:
    // sinceStart is held by reference and must outlive the filter.
    FirstPaint(QWidget& window, const QElapsedTimer& sinceStart) : m_window(window), m_sinceStart(sinceStart)
    {
    }
    std::optional<qint64> elapsedMs() const { return m_elapsedMs; }
    qint64 clockMs() const { return m_clockMs; }

protected:
    // Installed on the whole application so paints of any child of the graph window are seen;
    // returning false lets every event go on to its widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the first matching paint is recorded; once m_elapsedMs is set, later paints are
        // ignored.
        if (!m_elapsedMs && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && (widget == &m_window || m_window.isAncestorOf(widget))) {
                m_elapsedMs = m_sinceStart.elapsed();
                m_clockMs = QDateTime::currentMSecsSinceEpoch();
            }
        }
        return false;
    }

private:
    QWidget& m_window;
    const QElapsedTimer& m_sinceStart;
    std::optional<qint64> m_elapsedMs;
    qint64 m_clockMs = 0;
};

// Reads the VmRSS line of Linux's /proc/self/status, e.g. "VmRSS:   51200 kB" gives 51200; -1 when
// the file cannot be opened or has no such line.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Five passes let events posted while handling earlier ones (show, layout, paint) run too; it does
// not wait for any time.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

DeveloperRun DeveloperRun::picture(QString what, QString file, QStringList menuItems)
{
    DeveloperRun run;
    run.m_grabWhat = std::move(what);
    run.m_grabFile = std::move(file);
    run.m_menuItems = std::move(menuItems);
    return run;
}

// Built once: the six fixed names followed by the live and serial grab names; also used for the
// usage message.
const QStringList& DeveloperRun::pictureNames()
{
    static const QStringList names =
        QStringList{QStringLiteral("main"),    QStringLiteral("save"),      QStringLiteral("atmosphere"),
                    QStringLiteral("buglist"), QStringLiteral("datagraph"), QStringLiteral("datanotes")} +
        LiveGrab::names() + SerialGrab::names();
    return names;
}

DeveloperRun DeveloperRun::measurement()
{
    DeveloperRun run;
    run.m_measure = true;
    return run;
}

DeveloperRun DeveloperRun::layoutReport()
{
    DeveloperRun run;
    run.m_layout = true;
    return run;
}

// The layout report wins over measurement; with neither flag set, a picture is taken.
int DeveloperRun::run(ApplicationContext& context, const QElapsedTimer& sinceStart) const
{
    if (m_layout)
        return layout(context);
    return m_measure ? measure(context, sinceStart) : grab(context);
}

int DeveloperRun::layout(ApplicationContext& context) const
{
    // A window manager maximises and frames the window some time after it is shown: the report
    // waits until the geometry has stood still for a while (or five seconds have passed).
    const TForm1& form = context.mainWindow();
    QElapsedTimer total;
    total.start();
    QElapsedTimer still;
    still.start();
    QRect last = form.frameGeometry();
    // Ends after 700 ms without a geometry change, or 5000 ms in all; a move at 300 ms restarts
    // the quiet timer, so the report comes at 1000 ms at the earliest.
    while (still.elapsed() < 700 && total.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (form.frameGeometry() != last) {
            last = form.frameGeometry();
            still.restart();
        }
    }
    QTextStream out(stdout);
    const auto print = [&out](const char* name, const QRect& r) {
        out << name << ' ' << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << '\n';
    };
    print("screen", form.screen()->availableGeometry());
    print("main", form.frameGeometry());
    // The client area's own rectangle, placed at the origin.
    print("client", QRect(QPoint(0, 0), form.clientArea()->size()));
    const GraphScreenRects rects = form.childRects();
    print("browser", rects.browser);
    print("graph", rects.graph);
    print("viewer", rects.viewer);
    return 0;
}

int DeveloperRun::grab(ApplicationContext& context) const
{
    QTextStream out(stdout);
    TForm1& form = context.mainWindow();
    settle();
    // Menu items are found by object name and triggered in order; the first missing or disabled
    // one stops the run with exit code 1 before any picture.
    for (const QString& name : m_menuItems) {
        auto* item = form.menuBar()->findChild<QAction*>(name);
        if (item == nullptr || !item->isEnabled()) {
            out << "no enabled menu item named \"" << name << "\"\n";
            return 1;
        }
        item->trigger();
        settle();
    }
    QWidget* window = &form;
    // Made before the choice, so it and what it prepares live until the picture is saved.
    SerialGrab serial(context, out);
    if (m_grabWhat == QLatin1String("save"))
        window = &context.saveDialog();
    else if (m_grabWhat == QLatin1String("atmosphere"))
        window = &context.atmosphericWindow();
    else if (m_grabWhat == QLatin1String("buglist")) {
        // With the first issue chosen, so its comments show.
        TBugList& bugList = context.bugList();
        // With the first issue chosen, its comments show in the picture.
        bugList.BugListSG()->setCurrentCell(0, 0);
        window = &bugList;
    } else if (m_grabWhat == QLatin1String("datagraph") || m_grabWhat == QLatin1String("datanotes")) {
        // The data graph's faces as "Graph All" and "Compare Notes" show them.
        if (m_grabWhat == QLatin1String("datagraph"))
            context.graphWindow().GraphAll1Click();
        else
            context.runViewer().CompareNotes1Click();
        window = &context.dataGraphWindow();
        // Fewer than two selected runs leave the data graph hidden, which is how that case is
        // detected.
        if (!window->isVisible()) {
            out << "the data graph compares two runs or more: choose them first\n";
            return 1;
        }
    } else if (LiveGrab::names().contains(m_grabWhat)) {
        window = LiveGrab(context, out).prepare(m_grabWhat);
        if (window == nullptr)
            return 1;
    } else if (SerialGrab::names().contains(m_grabWhat)) {
        window = serial.prepare(m_grabWhat);
        if (window == nullptr)
            return 1;
    } else if (m_grabWhat != QLatin1String("main")) {
        out << "--grab takes " << pictureNames().join(QLatin1Char('|')) << "\n";
        return 1;
    }
    window->show();
    window->raise();
    settle();
    // A write failure gives exit code 1; on success the file's name is printed.
    if (!LiveGrab::picture(*window).save(m_grabFile)) {
        out << "cannot write " << m_grabFile << "\n";
        return 1;
    }
    out << m_grabFile << "\n";
    return 0;
}

int DeveloperRun::measure(ApplicationContext& context, const QElapsedTimer& sinceStart) const
{
    QTextStream out(stdout);
    TForm1& form = context.mainWindow();
    FirstPaint firstPaint(context.graphWindow(), sinceStart);
    // Installed on qApp rather than the window so paints of its children are caught too.
    qApp->installEventFilter(&firstPaint);
    // Waits at most 30 s from process start; with no paint by then, -1 is printed.
    while (!firstPaint.elapsedMs() && sinceStart.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    qApp->removeEventFilter(&firstPaint);
    out << "first paint of the graph screen: " << firstPaint.elapsedMs().value_or(-1) << " ms\n";
    // The wall clock of that paint, so a caller can count from before the process was started.
    out << "first paint clock: " << firstPaint.clockMs() << "\n";

    // Refresh of twenty runs, added as History items add them: first the History's runs beside
    // the ones start-up opened, then the runs of each make folder named "Bench ..." (long runs a
    // benchmark put there) on their own. Only those folders are walked: the library may be large.
    TDirForm& browser = context.browser();
    const QString root = browser.rootDirectory();
    // The first group is the History, named "library"; the Bench groups follow.
    std::vector<std::pair<QString, QStringList>> groups{
        {QStringLiteral("library"), context.selection().history()}};
    // Only top-level folders matching "Bench *" are walked, by name; their files are found at any
    // depth, turned into stored paths below the root and sorted.
    for (const QString& make : QDir(root).entryList({QStringLiteral("Bench *")}, QDir::Dirs, QDir::Name)) {
        QStringList stored;
        QDirIterator files(root + QLatin1Char('/') + make, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            stored.append(storedPathBelow(root, files.next()));
        std::sort(stored.begin(), stored.end());
        groups.emplace_back(make, stored);
    }
    const Selection& selection = context.selection();
    for (const auto& [name, stored] : groups) {
        // Every group after the first starts from an empty selection; the first keeps the runs
        // start-up opened.
        if (name != groups.front().first)
            browser.ClearAll1Click();
        // Each entry in turn until twenty runs are selected, or every entry was tried twenty times.
        for (int i = 0; selection.runCount() < Selection::MaxRuns && i < Selection::MaxRuns * stored.size();
             ++i)
            browser.addHistoryItem(stored.at(i % stored.size()));
        std::vector<qint64> refreshUs;
        for (int repetition = 0; repetition < 5; ++repetition) {
            QElapsedTimer timer;
            timer.start();
            form.Refresh1Click();
            QApplication::processEvents();
            // nsecsElapsed / 1000 keeps microseconds; the print divides by 1000.0 again for
            // milliseconds.
            refreshUs.push_back(timer.nsecsElapsed() / 1000);
        }
        // Five timings sorted, so index 2 is the median.
        std::sort(refreshUs.begin(), refreshUs.end());
        out << "Refresh of " << selection.runCount() << " runs (" << name << "): median "
            << refreshUs[2] / 1000.0 << " ms\n";
        out << "resident memory with them plotted (" << name << "): " << residentKilobytes() / 1024.0
            << " MB\n";
    }
    return 0;
}

} // namespace tolvane
