#pragma once
// Tatom_serial: the weather station's window, created at start-up and never shown by a command.
// It opens the station's port ApdComPort1 (2400 baud, 8 data bits, no parity, 1 stop bit), keeps
// the WeatherStationCycle cycle going and shows it: the caption, the four value labels (the one just
// read in blue), the port search with its highest port MaxPortNum, and a memo that logs what
// happened to the port. The readings go to the WeatherRecord, which the step window and the
// save commands read.
//
// Timer1 (500 ms) runs while the cycle is out of step and re-sends the humidity request, opening
// the port again first when its device had gone away. A second 500 ms timer watches the request
// in flight (2 s without a reply puts the cycle out of step) and the port search's wait.
//
// The search (FindPortClick, and "Davis Com Port" 99 at start) tries ports 1 up to MaxPortNum and
// keeps the first that answers the humidity request within 2 s, storing its number in the
// configuration; a port mapped for the session only (a simulator) is used but not stored.
#include <QTimer>
#include <QWidget>

#include <optional>

#include "core/common/date_time.h"
#include "core/setup/weather_station_cycle.h"
#include "platform/serial/qt_serial_port.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tolvane {

class Clock;
class Configuration;
class SerialDeviceMap;
class WeatherRecord;
struct TextLocale;

class Tatom_serial : public QWidget {
    Q_OBJECT
public:
    struct Models {
        Configuration& configuration;
        WeatherRecord& record;
        const SerialDeviceMap& devices;
        const Clock& clock;
        const TextLocale& locale;
    };
    // "Davis Com Port" value that starts a search instead of opening a port.
    static constexpr int SearchPort = 99;
    static constexpr int MaxLogLines = 500;

    explicit Tatom_serial(const Models& models, QWidget* parent = nullptr);
    ~Tatom_serial() override;

    // Used when the configuration names no station: a simulated one, for this session only.
    void setSessionPort(int port) { m_sessionPort = port; }

    // Reads "Davis Com Port" and starts the cycle (or the search, or nothing for 0).
    void FormCreate();
    void Timer1Timer();
    void FormDblClick() { Timer1Timer(); }
    void FindPortClick();
    // The watch on the request in flight and on the search's wait.
    void WatchTimer();
    // The program ends: the port closes and the timers stop.
    void closePort();

    SerialPort& ApdComPort1() { return m_port; }
    const WeatherStationCycle& station() const { return m_station; }
    bool searching() const { return m_searching; }
    QLabel* TmpL() const { return m_tmp; }
    QLabel* PsiL() const { return m_psi; }
    QLabel* HumL() const { return m_hum; }
    QLabel* CorL() const { return m_cor; }
    QPushButton* FindPort() const { return m_findPort; }
    QSpinBox* MaxPortNum() const { return m_maxPortNum; }
    QPlainTextEdit* Memo1() const { return m_memo; }
    QTimer& Timer1() { return m_timer1; }
    // A line in the station's log (the memo).
    void log(const QString& line);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    DateTimeValue now() const;
    void startOn(int port);
    // Opens ApdComPort1 on its port number; logs a failure once until the port opens again.
    bool openPort();
    void write(const QByteArray& bytes);
    void ApdDataPacket1Data();
    void portLost(const QString& reason);
    void tryNextPort();
    void searchFound();
    void showStation();
    QString portName(int port) const;

    Models m_models;
    QtSerialPort m_port;
    WeatherStationCycle m_station;
    QTimer m_timer1;
    QTimer m_watch;
    QLabel* m_tmp;
    QLabel* m_psi;
    QLabel* m_hum;
    QLabel* m_cor;
    QPushButton* m_findPort;
    QSpinBox* m_maxPortNum;
    QPlainTextEdit* m_memo;
    int m_sessionPort = 0;
    bool m_openFailureLogged = false;
    bool m_searching = false;
    int m_searchPort = 0;
    int m_searchLast = 0;
    DateTimeValue m_searchDeadline = 0.0;
    std::optional<WeatherStationCycle::Label> m_blueShown;
};

} // namespace tolvane
