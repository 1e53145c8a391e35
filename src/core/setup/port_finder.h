#pragma once
// PortFinder: the search of the serial ports for the serial Black Box and then for the exhaust-gas
// analyzer, one port per timer tick, with a line in the log for every step.
//
// The Black Box needs no probe: it transmits on its own, so a "$" anywhere in what a port sends
// within one tick (666 ms) is enough. The gas analyzer is asked to identify itself and answers
// with a byte 06h; it gets 6 s per port. The ports found go to "ZezeDur.Ini" ("BlackBox" /
// "Acq. Com port", "Gas Analyzer" / "EGA Com port") and to the unit settings, from which the
// main window writes its own configuration when it saves.
//
// One port object serves the whole search: it is closed before its number changes. The timer
// belongs to the window; the finder says when it runs and at what interval (timerChanged).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tolvane {

class Configuration;
class SerialPort;
class UnitSettings;

class PortFinder : public QObject {
    Q_OBJECT
public:
    static constexpr int DaqIntervalMs = 666;
    static constexpr int EgaIntervalMs = 6000;
    static constexpr int DaqBaud = 38400;
    static constexpr int EgaBaud = 19200;
    static constexpr int DefaultMaxCom = 8;
    // The found-port values while the search for that device runs, and when it found none.
    static constexpr int Searching = -1;
    static constexpr int NotFound = 0;
    static constexpr char BlackBoxMark = '$';
    static inline const QString FirstLine = QStringLiteral(" ** Setting Up **");

    // serialIni is "ZezeDur.Ini". Everything passed must outlive the finder.
    PortFinder(SerialPort& port, Configuration& serialIni, UnitSettings& units, QObject* parent = nullptr);

    void setMaxCom(int maxCom) { m_maxCom = maxCom; }
    int maxCom() const { return m_maxCom; }
    void setLookGas(bool look) { m_lookGas = look; }
    bool lookGas() const { return m_lookGas; }

    const QStringList& log() const { return m_log; }
    int portUnderTest() const { return m_portUnderTest; }
    int blackBoxPort() const { return m_blackBoxPort; }
    int gasPort() const { return m_gasPort; }
    bool timerActive() const { return m_timerActive; }
    int timerInterval() const { return m_timerInterval; }

    // Start (and Retry): the log cleared, nothing found yet, the timer running at 666 ms.
    void SetupCom();
    // One tick of the timer: the next port for the Black Box while none is found, else for the
    // gas analyzer.
    void Timer1Timer();
    // Bytes wait on the port.
    void ApdComPort1TriggerAvail();

signals:
    void logChanged();
    // Start, stop or new interval of the window's timer.
    void timerChanged();
    // The search ended with nothing more to show: the window closes.
    void closeRequested();

private:
    void FindDAQ();
    void FindEGA();
    void AbortDAQ();
    void AbortEGA();
    void Finished();
    // Closes the port if open, sets number and baud rate, opens it; false (with the log line)
    // when the port is in use, missing or would not open.
    bool openPortUnderTest(int baud, const QString& lookingFor);
    void add(const QString& line);
    void addTail(const QString& deviceName, const QString& okMeans);
    void setTimer(bool active, int intervalMs);
    void blackBoxFound();
    void gasAnalyzerFound();
    // Writes the port found to "ZezeDur.Ini"; the log says whether it was.
    void store(const char* what, bool blackBox);

    SerialPort& m_port;
    Configuration& m_serialIni;
    UnitSettings& m_units;
    QStringList m_log{QStringLiteral("** Setting up **")};
    int m_maxCom = DefaultMaxCom;
    bool m_lookGas = true;
    int m_portUnderTest = 0;
    int m_blackBoxPort = Searching;
    int m_gasPort = Searching;
    bool m_timerActive = false;
    int m_timerInterval = DaqIntervalMs;
};

} // namespace tolvane
