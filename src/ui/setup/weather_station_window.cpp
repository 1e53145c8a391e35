/*
 * Shows the weather station's readings and keeps its serial link going. A WeatherStationCycle
 * decides which bytes to send from the port state and the clock; the window writes those bytes,
 * feeds received bytes back to it, and refreshes the labels through showStation after each event.
 * m_watch checks for replies, or during a port search ends each port's wait at its deadline.
 * m_timer1 resyncs, and it runs only while the cycle is out of step and no search is on. A search
 * opens Com 1 up to the spin box's value in turn until a station acknowledges, then stores that
 * port unless the port is mapped for the session.
 */
#include "ui/setup/weather_station_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/common/clock.h"
#include "core/common/config_keys.h"
#include "core/common/configuration.h"
#include "core/setup/serial_device_map.h"

namespace tolvane {

namespace {

// The minimum width and right alignment keep the grid from reflowing as readings change length.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(80);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

Tatom_serial::Tatom_serial(const Models& models, QWidget* parent)
    : QWidget(parent), m_models(models), m_port(models.devices), m_station(models.record, models.locale)
{
    setObjectName(QStringLiteral("atom_serial"));
    auto* grid = new QGridLayout(this);
    const char* captions[] = {"Temp.", "Pressure", "Humidity", "SAE Corr."};
    m_tmp = valueLabel(this, "TmpL");
    m_psi = valueLabel(this, "PsiL");
    m_hum = valueLabel(this, "HumL");
    m_cor = valueLabel(this, "CorL");
    QLabel* values[] = {m_tmp, m_psi, m_hum, m_cor};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(QLatin1String(captions[row]), this), row, 0);
        grid->addWidget(values[row], row, 1);
    }
    m_findPort = new QPushButton(QStringLiteral("Find Davis Com Port"), this);
    m_findPort->setObjectName(QStringLiteral("FindPort"));
    m_maxPortNum = new QSpinBox(this);
    m_maxPortNum->setObjectName(QStringLiteral("MaxPortNum"));
    // SearchPort is the configured value that asks for a search, so the highest port searched
    // stays below it. With the default of 6, a search tries Com 1 to Com 6.
    m_maxPortNum->setRange(1, SearchPort - 1);
    m_maxPortNum->setValue(6);
    grid->addWidget(m_findPort, 4, 0);
    grid->addWidget(m_maxPortNum, 4, 1);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    // The log of a station that comes and goes all day stays bounded.
    m_memo->setMaximumBlockCount(MaxLogLines);
    grid->addWidget(m_memo, 5, 0, 1, 2);

    // 2400 baud, no parity, 8 data bits, 1 stop bit.
    m_port.setSettings({2400, SerialParity::None, 8, 1});
    m_timer1.setInterval(WeatherStationCycle::ResyncIntervalMs);
    // m_watch shares the resync interval and also ticks searches, which compare the clock with
    // m_searchDeadline.
    m_watch.setInterval(WeatherStationCycle::ResyncIntervalMs);
    connect(&m_timer1, &QTimer::timeout, this, &Tatom_serial::Timer1Timer);
    connect(&m_watch, &QTimer::timeout, this, &Tatom_serial::WatchTimer);
    connect(&m_port, &SerialPort::dataAvailable, this, &Tatom_serial::ApdDataPacket1Data);
    connect(&m_port, &SerialPort::lost, this, &Tatom_serial::portLost);
    connect(m_findPort, &QPushButton::clicked, this, &Tatom_serial::FindPortClick);
    showStation();
}

Tatom_serial::~Tatom_serial() = default;

DateTimeValue Tatom_serial::now() const
{
    return m_models.clock.now();
}

QString Tatom_serial::portName(int port) const
{
    return QStringLiteral("Com %1 (%2)").arg(port).arg(m_models.devices.deviceFor(port));
}

void Tatom_serial::log(const QString& line)
{
    m_memo->appendPlainText(line);
}

void Tatom_serial::FormCreate()
{
    // A configured port of 0 falls back to the session port. For example, 0 with session port 3
    // starts on Com 3. SearchPort starts a search, and any other value of 0 or below leaves the
    // station off.
    int port = m_models.configuration.read(ConfigSettings::DavisComPort);
    if (port == 0 && m_sessionPort > 0) {
        port = m_sessionPort;
        log(QStringLiteral("Simulated weather station on %1 for this session.").arg(portName(port)));
    }
    if (port == SearchPort) {
        FindPortClick();
        return;
    }
    if (port <= 0) {
        log(QStringLiteral("No weather station: \"Davis Com Port\" is 0."));
        return;
    }
    startOn(port);
}

void Tatom_serial::startOn(int port)
{
    // The port is closed before its number changes so the new number takes effect. The failure
    // flag is cleared so the first failure on the new port is logged. The cycle is started even
    // when opening failed, and m_watch runs either way.
    m_port.close();
    m_port.setPortNumber(port);
    m_openFailureLogged = false;
    const bool open = openPort();
    if (open)
        log(QStringLiteral("%1 open.").arg(portName(port)));
    write(m_station.start(port, open, now()));
    m_watch.start();
    showStation();
}

bool Tatom_serial::openPort()
{
    const SerialOpenResult result = m_port.open();
    if (result == SerialOpenResult::Opened) {
        m_openFailureLogged = false;
        return true;
    }
    // Only the first failure in a run is logged, so repeated reopen attempts from Timer1Timer
    // don't fill the log.
    if (!m_openFailureLogged)
        log(m_port.errorText());
    m_openFailureLogged = true;
    return false;
}

void Tatom_serial::write(const QByteArray& bytes)
{
    if (!bytes.isEmpty())
        m_port.write(bytes);
}

void Tatom_serial::ApdDataPacket1Data()
{
    // Everything waiting is read at once. Any reply the cycle returns is written straight back.
    const QByteArray bytes = m_port.read(m_port.bytesAvailable());
    write(m_station.feed(bytes, now()));
    // During a search, any acknowledgement ends the search on the port now open.
    if (m_searching && m_station.acknowledged() > 0)
        searchFound();
    showStation();
}

void Tatom_serial::Timer1Timer()
{
    if (m_searching || !m_station.running())
        return;
    // A closed port is reopened before the resync so the cycle is told the current state.
    bool open = m_port.isOpen();
    if (!open && openPort()) {
        open = true;
        log(QStringLiteral("%1 open again.").arg(portName(m_port.portNumber())));
    }
    write(m_station.resync(open, now()));
    showStation();
}

void Tatom_serial::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    FormDblClick();
}

void Tatom_serial::WatchTimer()
{
    if (m_searching) {
        // The port is given up only once its reply deadline has passed; until then the tick does
        // nothing.
        if (now() >= m_searchDeadline)
            tryNextPort();
        return;
    }
    write(m_station.checkReply(m_port.isOpen(), now()));
    showStation();
}

void Tatom_serial::portLost(const QString& reason)
{
    log(QStringLiteral("Lost the weather station on %1: %2").arg(portName(m_port.portNumber()), reason));
    if (m_searching) {
        tryNextPort();
        return;
    }
    // Clearing the flag lets the next failed reopen be logged again.
    m_openFailureLogged = false;
    m_station.portLost();
    showStation();
}

void Tatom_serial::closePort()
{
    m_timer1.stop();
    m_watch.stop();
    m_searching = false;
    m_port.close();
}

void Tatom_serial::FindPortClick()
{
    m_searching = true;
    // Starting from 0 makes the first increment in tryNextPort try Com 1.
    m_searchPort = 0;
    m_searchLast = m_maxPortNum->value();
    log(QStringLiteral("Looking for the weather station on Com 1 ... Com %1.").arg(m_searchLast));
    m_watch.start();
    tryNextPort();
}

void Tatom_serial::tryNextPort()
{
    m_port.close();
    while (++m_searchPort <= m_searchLast) {
        m_port.setPortNumber(m_searchPort);
        // Ports in use or not there are passed over quietly: most numbers of a search are.
        if (m_port.open() != SerialOpenResult::Opened)
            continue;
        write(m_station.start(m_searchPort, true, now()));
        // Clock values count days, so the reply timeout in milliseconds is divided by MsPerDay
        // before it is added.
        m_searchDeadline = now() + double(WeatherStationCycle::ReplyTimeoutMs) / MsPerDay;
        showStation();
        return;
    }
    // When the range is used up, the search, m_watch and the cycle all stop.
    m_searching = false;
    m_watch.stop();
    m_station.stop();
    log(QStringLiteral("No weather station answered on Com 1 ... Com %1.").arg(m_searchLast));
    showStation();
}

void Tatom_serial::searchFound()
{
    m_searching = false;
    const int port = m_port.portNumber();
    log(QStringLiteral("Weather station found on %1.").arg(portName(port)));
    // A port mapped for the session is not written to the configuration, so that mapping never
    // becomes the stored port.
    if (m_models.devices.isMappedForSession(port))
        return;
    if (const auto error = m_models.configuration.write(ConfigKeys::DavisComPort, port))
        log(QStringLiteral("\"Davis Com Port\" was not stored: %1").arg(error->message));
}

void Tatom_serial::showStation()
{
    setWindowTitle(m_station.caption());
    m_tmp->setText(m_station.TmpL());
    m_psi->setText(m_station.PsiL());
    m_hum->setText(m_station.HumL());
    m_cor->setText(m_station.CorL());
    const WeatherStationCycle::Label blue = m_station.blueLabel();
    // Styles are reset only when the highlighted label changes, not on every packet. The
    // correction label is never coloured.
    if (blue != m_blueShown) {
        m_blueShown = blue;
        const auto colour = [blue](QLabel* label, WeatherStationCycle::Label which) {
            label->setStyleSheet(blue == which ? QStringLiteral("color: blue;")
                                               : QStringLiteral("color: black;"));
        };
        colour(m_tmp, WeatherStationCycle::Label::Temperature);
        colour(m_psi, WeatherStationCycle::Label::Pressure);
        colour(m_hum, WeatherStationCycle::Label::Humidity);
    }
    if (m_station.outOfStep() && !m_searching) {
        // The isActive check keeps each refresh from restarting the timer's interval, because
        // QTimer::start restarts a running timer.
        if (!m_timer1.isActive())
            m_timer1.start();
    } else {
        m_timer1.stop();
    }
}

} // namespace tolvane
