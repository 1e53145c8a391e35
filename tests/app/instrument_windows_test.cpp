// The serial instrument windows in the whole program: the menu items that open them, New Test and
// the setup closing the DAQ calibration (and its port), "Edit Dyno_ini" opening its editor, and
// the program reading its settings again after the editor saved the file.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "app/application_context.h"
#include "app/live_testing.h"
#include "core/common/configuration.h"
#include "core/common/scripted_prompter.h"
#include "support/ui_items.h"
#include "ui/acquisition/step_test_menus.h"
#include "ui/acquisition/step_test_window.h"
#include "ui/setup/daq_calibration_window.h"
#include "ui/setup/port_finder_window.h"
#include "ui/setup/test_setup_window.h"
#include "ui/shell/main_window.h"

namespace tolvane {
namespace {

TEST(InstrumentWindows, OpenedFromTheMenusAndClosedByNewTest)
{
    QTemporaryDir dir;
    Configuration config(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), TextLocale::standard());
    ConfigChanges seed = config.changes();
    seed.set(ConfigKeys::CompanyName, QStringLiteral("Demo Motorcycles"));
    seed.set(ConfigKeys::CompanyAddr, QStringLiteral("Sparkford"));
    ASSERT_FALSE(config.apply(seed));
    ScriptedPrompter prompter;
    ApplicationContext context({QStringLiteral("tolvane"), QStringLiteral("--data-dir"), dir.path()},
                               prompter);
    // No unit on the port the calibration opens: its number names a path that does not exist.
    context.serialDevices().mapForSession(1, dir.filePath(QStringLiteral("noDAQ")));
    for (int port = 1; port <= 8; ++port)
        context.serialDevices().mapForSession(port, dir.filePath(QStringLiteral("tty%1").arg(port)));
    TForm1& form = context.mainWindow();
    TDynCalF& daq = context.daqCalibrationWindow();
    TAutoCom& finder = context.portFinder();

    QAction& findPorts = test::item(*form.menuBar(), "FindComPort1");
    ASSERT_TRUE(findPorts.isEnabled());
    findPorts.trigger();
    EXPECT_TRUE(finder.isVisible());
    EXPECT_TRUE(finder.Timer1()->isActive());
    finder.close();

    QAction& calibrate = test::item(*form.menuBar(), "Cal1");
    ASSERT_TRUE(calibrate.isEnabled());
    calibrate.trigger();
    EXPECT_TRUE(daq.isVisible());
    EXPECT_EQ(daq.height(), TDynCalF::ShortHeight);
    test::item(*form.menuBar(), "NewTest1").trigger();
    EXPECT_FALSE(daq.isVisible());
    EXPECT_TRUE(context.liveTesting().setupWindow().isVisible());

    // From the step window: the calibration with its editor; showing the setup closes it.
    QAction* editIni = context.liveTesting().stepWindow().menus().EditDynoIni1;
    ASSERT_TRUE(editIni->isEnabled());
    editIni->trigger();
    EXPECT_TRUE(daq.isVisible());
    EXPECT_TRUE(daq.iniMemo()->isVisible());
    context.liveTesting().setupWindow().hide();
    context.liveTesting().setupWindow().show();
    EXPECT_FALSE(daq.isVisible());

    // The editor's save: the main window reads its settings again.
    daq.show();
    daq.iniMemo()->setPlainText(daq.iniMemo()->toPlainText() + QStringLiteral("\n[Units]\nRoad Speed=KPH\n"));
    daq.iniMemoKeyDown();
    daq.SaveChgClick();
    EXPECT_EQ(context.units().roadSpeedUnit(), QStringLiteral("KPH"));
    EXPECT_TRUE(prompter.asked().empty()) << prompter.askedTexts().join(QLatin1Char('\n')).toStdString();
    daq.close();
}

} // namespace
} // namespace tolvane
