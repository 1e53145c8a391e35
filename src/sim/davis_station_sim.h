#pragma once
// DavisStationSim: a Davis weather station on a pseudo-terminal. It answers the three
// memory-read requests the program sends ("WRD", 44h, the address, carriage return) with 06h and
// the word at that address, after the time a reply takes at 2400 baud: temperature in tenths of
// °F, pressure in thousandths of inHg, humidity in percent, drifting slowly with the clock around
// 75.8 °F, 29.884 inHg and 45 %.
//
// Faults, for the program's tests and for trying the program out: "silent" never answers, "nak"
// answers 15h 00 00, "garbage" puts a stray byte before every fourth reply, "split" sends each
// reply in two pieces, "random" sends whole, truncated or random replies.
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>

#include <optional>

#include "core/common/clock.h"
#include "sim/pseudo_terminal.h"
#include "sim/served_instrument.h"

namespace tolvane::sim {

class DavisStationSim : public QObject {
    Q_OBJECT
public:
    enum class Fault { None, Silent, Nak, Garbage, Split, Random };
    // "none", "silent", "nak", "garbage", "split", "random"
    static QStringList faultNames();
    static std::optional<Fault> faultFromName(const QString& name);

    struct Readings {
        double temperatureF;
        double pressureInHg;
        int humidity;
    };
    // What the station measures at a time: the same on every run, so tests know what to expect.
    static Readings readingsAt(DateTimeValue now);
    // The station's answer to one 6-byte request; empty for anything it does not understand.
    static QByteArray replyTo(QByteArrayView request, const Readings& readings);

    // linkPath: the stable path of the "port" (a restart on it is the station plugged back in).
    explicit DavisStationSim(const Clock& clock, QString linkPath = {}, QObject* parent = nullptr);
    // On the system clock.
    explicit DavisStationSim(QString linkPath = {}, QObject* parent = nullptr);

    bool open() { return m_terminal.open(); }
    // Unplugged: the program's port sees the device vanish.
    void close() { m_terminal.close(); }
    bool isOpen() const { return m_terminal.isOpen(); }
    QString devicePath() const { return m_terminal.devicePath(); }
    QString errorText() const { return m_terminal.errorText(); }

    void setFault(Fault fault) { m_fault = fault; }
    Fault fault() const { return m_fault; }
    // How long after a request its reply starts; the default is what 2400 baud takes.
    void setReplyDelayMs(int ms) { m_replyDelayMs = ms; }
    int requestsReceived() const { return m_requests; }

private:
    void onReceived(const QByteArray& bytes);
    void answer(const QByteArray& request);
    void sendLater(const QByteArray& bytes, int delayMs);

    SystemClock m_systemClock;
    const Clock& m_clock;
    PseudoTerminal m_terminal;
    Fault m_fault = Fault::None;
    int m_replyDelayMs = 40;
    QByteArray m_pending;
    QRandomGenerator m_random{4004};
    int m_requests = 0;
};

QStringList davisFaultNames();
// `tolvane-tool instrument davis`: the station on the system clock, on linkPath when given.
ServedInstrument serveDavisStation(const QString& fault, const QString& linkPath);

} // namespace tolvane::sim
