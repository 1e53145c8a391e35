#pragma once
// GasAnalyzerSim: a simulated exhaust-gas analyzer on a pseudo-terminal. It answers the
// program's commands with the analyzer's bytes: a data reply to "read data", a panel reply (code
// 05h) to "identify", and a short acknowledgement (06h, the command's code, count 0) to the pump
// and zero commands. After a zero it reports " Zero in progress" for a few replies.
//
// The readings follow an engine: a source called at every reply gives the throttle and engine
// speed (the Demo Dyno's in the program's demo; a slow throttle cycle in `tolvane-tool
// instrument ega`; idle when nothing is set). Part throttle burns slightly lean (little CO, NOx
// high), full throttle rich (CO up, O2 and NOx down, HC up); a stopped engine gives air. The
// values reach the analyzer with a lag, as the gas takes its time through the hose.
//
// Faults, told on request, for the program's tests and for trying the window by hand:
//   status     status bits set: startup mode, oxygen invalid and the out-flow warning
//   garbage    a few stray bytes (with 06h among them) before each reply
//   split      each reply in two writes 120 ms apart, cut at a different place each time
//   badcheck   every other reply with a wrong check byte
//   truncated  every other reply cut short, the rest never sent
//   random     random bytes instead of replies
// Replies spoiled on purpose (badcheck, truncated) carry the values of Poison, which no good
// reply carries, so a test can tell whether one of them reached a record.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <type_traits>

#include "core/setup/gas_analyzer_protocol.h"
#include "sim/pseudo_terminal.h"
#include "sim/served_instrument.h"

namespace tolvane::sim {

class GasAnalyzerSim : public QObject {
    Q_OBJECT
public:
    enum class Fault { None, StatusBits, Garbage, SplitFrames, BadCheck, Truncated, RandomBytes };
    // The names the tool's --fault takes, in the order of Fault.
    static const QStringList& faultNames();
    static std::optional<Fault> faultNamed(const QString& name);

    // What the engine does now: throttle 0 ... 1 and engine speed.
    struct Engine {
        double throttle = 0.0;
        double engineRpm = 1200.0;
        bool running = true;
    };
    using EngineSource = std::function<Engine()>;

    // CO 32.767 %, HC 999999 ppm: the values of spoiled replies.
    static gas::Reading poison();
    static constexpr int SplitDelayMs = 120;
    static constexpr int ZeroReplies = 3;

    // With a link path the device is reached through that path (restart on it = plugged back).
    explicit GasAnalyzerSim(QString linkPath = {}, QObject* parent = nullptr);

    // False with errorText() when no terminal could be had.
    bool start();
    // Hangs up: the program's open port sees the device go.
    void stop();
    bool isRunning() const { return m_terminal.isOpen(); }
    QString devicePath() const { return m_terminal.devicePath(); }
    QString errorText() const { return m_terminal.errorText(); }

    void setEngineSource(EngineSource source) { m_engine = std::move(source); }
    void setFault(Fault fault) { m_fault = fault; }
    Fault fault() const { return m_fault; }

    // The reading a good reply would carry now (without advancing the lag).
    const gas::Reading& reading() const { return m_reading; }
    bool isPumpOn() const { return m_pumpOn; }
    int zeroCount() const { return m_zeroCount; }
    int dataRequests() const { return m_dataRequests; }

signals:
    // A whole command with a good check byte arrived.
    void commandReceived(const QByteArray& command);

private:
    void receive(const QByteArray& bytes);
    void handle(const QByteArray& command);
    void sendDataReply();
    void send(const QByteArray& bytes);
    void advanceReading();
    QByteArray randomBytes(int count);

    PseudoTerminal m_terminal;
    EngineSource m_engine;
    Fault m_fault = Fault::None;
    QByteArray m_pending;
    QByteArray m_delayed; // the second part of a split reply and what was sent after it
    gas::Reading m_reading;
    bool m_primed = false;
    bool m_pumpOn = true;
    int m_zeroRepliesLeft = 0;
    int m_zeroCount = 0;
    int m_dataRequests = 0;
    int m_splitCut = 1;
    std::mt19937 m_random{7};
};

// `tolvane-tool instrument ega`: the simulator on linkPath (or a terminal of its own) with the
// fault named ("" for none), its throttle cycling slowly between idle and full.
QStringList gasAnalyzerFaultNames();
ServedInstrument serveGasAnalyzer(const QString& fault, const QString& linkPath);

} // namespace tolvane::sim
