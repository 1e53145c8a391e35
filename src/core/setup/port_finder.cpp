/*
 * Probes serial ports one at a time on a timer, first for the black box and then for the gas
 * analyzer. Each finding is written to the configuration and the unit settings, and every step is
 * logged. One SerialPort object is reopened on each candidate number, and each tick moves to the
 * next number. ApdComPort1TriggerAvail decides from the arriving bytes whether the port under test
 * is the device sought. Once the black box search ends, found or not, the same ticks run the gas
 * search, which skips the black box's port. Changes are signalled through logChanged, timerChanged
 * and closeRequested.
 */
#include "core/setup/port_finder.h"

#include "core/common/configuration.h"
#include "core/setup/gas_analyzer_protocol.h"
#include "core/setup/serial_port.h"
#include "core/setup/unit_settings.h"

namespace tolvane {

namespace {

QString number(int value)
{
    return QString::number(value);
}

} // namespace

PortFinder::PortFinder(SerialPort& port, Configuration& serialIni, UnitSettings& units, QObject* parent)
    : QObject(parent), m_port(port), m_serialIni(serialIni), m_units(units)
{
}

void PortFinder::add(const QString& line)
{
    m_log.append(line);
    emit logChanged();
}

void PortFinder::setTimer(bool active, int intervalMs)
{
    // Signals only on a change, so FindEGA can set its interval on every tick.
    if (active == m_timerActive && intervalMs == m_timerInterval)
        return;
    m_timerActive = active;
    m_timerInterval = intervalMs;
    emit timerChanged();
}

void PortFinder::SetupCom()
{
    // Starting at port 0 makes the first FindDAQ tick probe port 1.
    m_portUnderTest = 0;
    m_log = {FirstLine};
    emit logChanged();
    m_blackBoxPort = Searching;
    m_gasPort = Searching;
    SerialSettings settings = m_port.settings();
    // Both searches use 8N1; only the baud rate changes per device.
    settings.parity = SerialParity::None;
    settings.dataBits = 8;
    settings.stopBits = 1;
    m_port.setSettings(settings);
    setTimer(true, DaqIntervalMs);
}

void PortFinder::Timer1Timer()
{
    if (m_blackBoxPort == Searching)
        FindDAQ();
    else
        FindEGA();
}

bool PortFinder::openPortUnderTest(int baud, const QString& lookingFor)
{
    // One port object probes every port: its number changes only while it is closed.
    m_port.close();
    m_port.setPortNumber(m_portUnderTest);
    SerialSettings settings = m_port.settings();
    settings.baudRate = baud;
    m_port.setSettings(settings);
    const SerialOpenResult result = m_port.open();
    // The number is what the configuration stores; the device beside it is what it means here.
    QString looking = QStringLiteral("- Looking for %1 on port# ").arg(lookingFor) + number(m_portUnderTest);
    const QString device = m_port.deviceName();
    if (!device.isEmpty())
        looking += QStringLiteral(" (%1)").arg(device);
    add(looking);
    // Only an opened port returns true. Otherwise the reason is logged, and the next tick moves on
    // to the next number.
    switch (result) {
    case SerialOpenResult::Opened:
        return true;
    case SerialOpenResult::InUse:
        add(QStringLiteral("! Com port #") + number(m_portUnderTest) + QStringLiteral(" already in use."));
        break;
    case SerialOpenResult::DoesNotExist:
        add(QStringLiteral("This computer does not have a valid com") + number(m_portUnderTest));
        break;
    case SerialOpenResult::Failed:
        add(QStringLiteral("! Com port #") + number(m_portUnderTest) + QStringLiteral(" cannot be opened: ") +
            m_port.errorText());
        break;
    }
    return false;
}

void PortFinder::FindDAQ()
{
    ++m_portUnderTest;
    // Past the last port, AbortDAQ ends the search. The timer keeps running, so the next tick
    // starts the gas search.
    if (m_portUnderTest > m_maxCom) {
        AbortDAQ();
        return;
    }
    // Nothing is written here: the black box is recognized by BlackBoxMark in what it sends on its
    // own.
    openPortUnderTest(DaqBaud, QStringLiteral("DAQ"));
}

void PortFinder::FindEGA()
{
    // Ticks from here on use the gas interval; setTimer signals only the first time.
    setTimer(m_timerActive, EgaIntervalMs);
    if (m_gasPort != Searching)
        return;
    if (!m_lookGas) {
        // Without a gas search, no black box means the timer simply stops. With a black box,
        // Finished closes the window.
        if (m_blackBoxPort == NotFound) {
            // Closing now would take away the text that tells the operator what to do next.
            m_port.close();
            setTimer(false, m_timerInterval);
            return;
        }
        Finished();
        return;
    }
    ++m_portUnderTest;
    // The black box's port is skipped.
    if (m_portUnderTest == m_blackBoxPort)
        ++m_portUnderTest;
    if (m_portUnderTest > m_maxCom) {
        AbortEGA();
        return;
    }
    // An opened candidate is asked to identify itself.
    if (openPortUnderTest(EgaBaud, QStringLiteral("EGA")))
        m_port.write(gas::identifyCommand());
}

void PortFinder::ApdComPort1TriggerAvail()
{
    if (m_blackBoxPort != Searching && m_gasPort != Searching)
        return;
    // The bytes are read before the checks below, so a stale batch is drained and not seen again.
    const QByteArray text = m_port.read(m_port.bytesAvailable());
    // Bytes from a port no longer under test (after an abort) name no port.
    if (m_portUnderTest < 1 || !m_port.isOpen())
        return;
    // During the black box search only BlackBoxMark counts. After that, any 06h byte in the batch
    // names the gas analyzer; no frame or check byte is tested.
    if (m_blackBoxPort == Searching) {
        if (text.contains(BlackBoxMark))
            blackBoxFound();
    } else if (text.contains(char(gas::ReplyStart))) {
        gasAnalyzerFound();
    }
}

void PortFinder::store(const char* what, bool blackBox)
{
    // The key depends on the device. A failed write is logged, and the search still goes on.
    const std::optional<FileError> error = blackBox
                                               ? m_serialIni.write(ConfigKeys::AcqComPort, m_portUnderTest)
                                               : m_serialIni.write(ConfigKeys::EgaComPort, m_portUnderTest);
    if (error)
        add(QStringLiteral("! ZezeDur.Ini not updated: ") + error->message);
    else
        add(QStringLiteral("* ZezeDur.Ini updated with %1 on ").arg(QLatin1String(what)) +
            number(m_portUnderTest));
}

void PortFinder::blackBoxFound()
{
    add(QStringLiteral("* Black Box Found on com port #") + number(m_portUnderTest));
    store("Acq.", true);
    m_blackBoxPort = m_portUnderTest;
    m_units.setAcqComPort(m_portUnderTest);
    m_portUnderTest = 0;
    // Called at once, from inside this handler, so the gas search (or Finished) starts without
    // waiting for a tick. With m_portUnderTest at 0, the first gas probe is port 1 unless that is
    // the black box's port.
    Timer1Timer();
}

void PortFinder::gasAnalyzerFound()
{
    add(QStringLiteral("* Gas Analyzer Found on com port #") + number(m_portUnderTest));
    store("EGA", false);
    add(QString());
    add(QStringLiteral("Finished, click OK to close this window."));
    m_units.setEgaComPort(m_portUnderTest);
    m_gasPort = m_portUnderTest;
    // The search is over: the gas analyzer's own window needs the port.
    m_port.close();
    // No closeRequested here, so the log stays up until the operator clicks OK.
    setTimer(false, m_timerInterval);
}

void PortFinder::addTail(const QString& deviceName, const QString& okMeans)
{
    add(QString());
    // The range named is 1 to m_maxCom, the numbers both searches try.
    add(QStringLiteral(" No %1 found on com ports 1-").arg(deviceName) + number(m_maxCom) + QLatin1Char('.'));
    add(QStringLiteral("  1. Check power and data cables."));
    add(QStringLiteral("  2. Click Retry to try again or"));
    add(QStringLiteral("      click OK for ") + okMeans);
}

void PortFinder::AbortDAQ()
{
    // The tail is added only once. m_portUnderTest set to 0 makes bytes still arriving on the open
    // port be ignored until FindEGA reopens it on another number.
    if (m_blackBoxPort == Searching) {
        m_blackBoxPort = NotFound;
        addTail(QStringLiteral("Black Box"), QStringLiteral("Demo Dyno."));
        add(QString());
    }
    m_portUnderTest = 0;
}

void PortFinder::AbortEGA()
{
    // The timer is stopped and the port closed, but the window stays up with the Retry or OK
    // choice.
    setTimer(false, m_timerInterval);
    m_port.close();
    m_gasPort = NotFound;
    addTail(QStringLiteral("Gas Analyzer"), QStringLiteral("no Gas Analyzer."));
}

void PortFinder::Finished()
{
    // The only path in the search that emits closeRequested.
    setTimer(false, m_timerInterval);
    m_port.close();
    add(QString());
    emit closeRequested();
}

} // namespace tolvane
