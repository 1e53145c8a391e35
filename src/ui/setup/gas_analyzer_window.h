#pragma once
// TEGA, the gas-analyzer window: polls the exhaust-gas analyzer twice a second, shows CO, CO2,
// HC, O2 and NOx in large digits with the analyzer's status, draws a strip chart while the step
// test records and, `EgaDelay` good readings after each record line of the step test, appends the
// gas values to that line. It has no border or caption, stays on top, and is shown over the step
// window's sample grid by the step window's EGA toggle; it runs only alongside the step window
// (the sweep window's showing closes it at the next tick).
//
// The port's bytes go to the GasAnalyzerState machine in core; the window shows what comes back.
// A port that cannot be opened or that goes away (an unplugged adapter) shows "Check COM Port"
// and the reason; every tick tries it again, so plugging the analyzer back resumes the polling.
//
// What the window asks of other windows goes out as signals, wired by the application:
//   saveRequested()      "Save Test": the step window's save.
//   testSetupRequested() "Test Setup": show the test setup.
//   closeRequested()     "Close EGA": the step window's EGA toggle.
//   graphsRequested()    "Go to Graphs": the step window's "Goto Graphs".
//   noxShown(text)       the NOx reading with "ppm", for the step window's gas panel user_dis2.
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "core/common/text_locale.h"
#include "core/setup/gas_analyzer_state.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;

namespace tolvane {

class Configuration;
class Prompter;
class QcpStripChart;
class SerialPort;
class StepSession;
class UnitSettings;

// Everything the window works on; all of it must outlive the window.
struct GasWindowModels {
    SerialPort& port; // ApdComPort1
    StepSession& session;
    UnitSettings& units;
    Configuration& configuration; // "ZezeDur_USB.Ini": a port typed in is written at once
    Prompter& prompter;
    TextLocale locale;
    // The sweep window is showing: this window closes itself.
    std::function<bool()> sweepShowing;
};

class TEGA : public QWidget {
    Q_OBJECT
public:
    static constexpr int TimerIntervalMs = 500;
    static constexpr int ChartPoints = 200;
    static constexpr int GridColumns = 22;
    static constexpr int GridRowCount = 50;
    static inline const QString PortTitle = QStringLiteral("Current com port #");
    static inline const QString PortPrompt = QStringLiteral("You may type in new Port # here.");

    explicit TEGA(const GasWindowModels& models, QWidget* parent = nullptr);
    ~TEGA() override;

    // Handlers, public so the tests (and the application) drive them directly.
    void FormShow();
    void FormHide();
    void Timer1Timer();
    QTimer& Timer1() { return m_timer; }
    // The bytes waiting on the port were reported.
    void ApdComPort1TriggerAvail(qint64 count);
    // A record line was written: its gas values follow EgaDelay readings later.
    void Get_CO(const QString& line);
    void ZeroEGA1Click();
    void PumpOn1Click();
    void PumpOff1Click();
    void ViewGrid1Click();

    const GasAnalyzerState& analyzer() const { return m_analyzer; }
    QLabel* StatusL() const { return m_statusL; }
    QLabel* Stat2() const { return m_stat2; }
    QLabel* Stat4() const { return m_stat4; }
    QTableWidget* Sdata() const { return m_sdata; }
    const QcpStripChart& xyGraph1() const { return *m_chart; }
    QMenu* PopupMenu1() const { return m_popup; }
    // Polling: a port number is set and the operator did not answer "None".
    bool isPolling() const { return m_polling; }

signals:
    void saveRequested();
    void testSetupRequested();
    void closeRequested();
    void graphsRequested();
    void noxShown(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTopPanel();
    QWidget* buildStatusPanel();
    QWidget* buildLeftPanel();
    void buildMenu();
    // FormShow's question for a port when none is configured; false when the answer ends it.
    bool askForPort();
    void openPort();
    void send(const QByteArray& command);
    void showUpdate(const GasAnalyzerState::Update& update);
    void showPortTrouble(const QString& reason);
    void writeGridHeader();

    GasWindowModels m_models;
    GasAnalyzerState m_analyzer;
    QTimer m_timer;
    bool m_polling = false;
    bool m_portTrouble = false;

    QLabel* m_hc = nullptr;
    QLabel* m_co = nullptr;
    QLabel* m_co2 = nullptr;
    QLabel* m_o2 = nullptr;
    QLabel* m_nox = nullptr;
    QLabel* m_statusL = nullptr;
    QLabel* m_stat2 = nullptr;
    QLabel* m_stat4 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_label7 = nullptr;
    QLabel* m_label8 = nullptr;
    std::unique_ptr<QcpStripChart> m_chart;
    QTableWidget* m_sdata = nullptr;
    QMenu* m_popup = nullptr;
};

} // namespace tolvane
