#pragma once
// SerialDaqSim: a serial Black Box on a pseudo-terminal. Every 50 ms it sends a line of its time,
// roller-speed and load counts, "$tttttt$ssssss$llllll" and CR LF (hexadecimal, 38400 baud on a
// real unit; a pseudo-terminal takes any rate). The time count runs at about the unit's rate;
// speed and load are whatever they are set to. It counts the "@" it is sent (the calibration
// window's start); an analog-output byte pair sets the output, whose last position is kept.
//
// Told to, it plays a gas analyzer instead, as far as the port finder asks: it sends nothing and
// answers the identify command with 06h. Faults make it send garbage lines, lines with a field
// that is not hexadecimal, truncated lines or plain random bytes instead of its lines.
#include <QByteArray>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

#include "core/setup/daq_calibration.h"
#include "sim/pseudo_terminal.h"
#include "sim/served_instrument.h"

namespace tolvane::sim {

class SerialDaqSim : public QObject {
    Q_OBJECT
public:
    enum class Fault { None, Garbage, NonHex, Truncated, RandomBytes };
    static constexpr int LineIntervalMs = 50;
    // Time counts per line: the unit's counter at the default time constant.
    static constexpr int TimeCountsPerLine = 3;

    // linkPath: see PseudoTerminal. seed: the faults' random bytes.
    explicit SerialDaqSim(QString linkPath = {}, quint32 seed = 1, QObject* parent = nullptr);

    // Opens the terminal and starts sending (plugged in); false with errorText() when it cannot.
    bool start();
    // Hangs up (unplugged).
    void stop();
    bool isRunning() const { return m_terminal.isOpen(); }
    QString devicePath() const { return m_terminal.devicePath(); }
    QString errorText() const { return m_terminal.errorText(); }

    void setCounts(const DaqCounts& counts) { m_counts = counts; }
    const DaqCounts& counts() const { return m_counts; }
    void setFault(Fault fault) { m_fault = fault; }
    // A gas analyzer for the port finder: no lines, 06h to the identify command.
    void setGasAnalyzer(bool gasAnalyzer);
    // Lines are sent by the timer; tests may stop it and send them one by one.
    void setStreaming(bool streaming);

    int analogOutput() const { return m_analogOutput; }
    int startCommands() const { return m_startCommands; }

    // Sends the next line now (or what the fault puts in its place) and moves the time on.
    void sendLine();

    // The unit's line for these counts.
    static QByteArray line(const DaqCounts& counts);
    static const QStringList& faultNames(); // "garbage", "nonhex", "truncated", "random"
    static std::optional<Fault> faultNamed(const QString& name);

signals:
    void analogOutputChanged(int position);

private:
    void received(const QByteArray& bytes);
    QByteArray faulty(const QByteArray& good);

    PseudoTerminal m_terminal;
    QTimer m_timer;
    QRandomGenerator m_random;
    DaqCounts m_counts{0, 1000, 512};
    Fault m_fault = Fault::None;
    bool m_gasAnalyzer = false;
    bool m_streaming = true;
    int m_analogOutput = 0;
    int m_startCommands = 0;
    int m_lineNumber = 0;
    std::optional<char> m_analogLow;
    QByteArray m_commandTail; // the end of the last read, so an identify command split in two is seen
};

// tolvane-tool's "instrument daq": the simulator started on `linkPath` (a path, or empty for the
// terminal's own) with the fault named (empty for none).
QStringList serialDaqFaultNames();
ServedInstrument serveSerialDaq(const QString& fault, const QString& linkPath);

} // namespace tolvane::sim
