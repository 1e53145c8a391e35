/*
 * Plays the station's side of a serial line. Bytes arriving on the pseudo-terminal pile up in
 * m_pending, and onReceived scans them for 6-byte requests that replyTo accepts. answer shapes
 * each reply by the chosen fault and sends it through sendLater on a single-shot Qt timer.
 * readingsAt depends only on the clock's time, and replyTo encodes one value as an acknowledge
 * byte and a little-endian word. serveDavisStation builds, configures and opens a station for the
 * tool.
 */
#include "sim/davis_station_sim.h"

#include <QTimer>

#include <cmath>
#include <numbers>

namespace tolvane::sim {

namespace {

const QByteArray RequestStart = QByteArrayLiteral("WRD");
constexpr int RequestSize = 6;

double wave(DateTimeValue now, double periodSeconds)
{
    // now is taken as days, hence the 86400. fmod folds the seconds into one period, giving a sine
    // from -1 to 1. With a period of 900 s, a point 225 s into the period gives sin(pi/2) = 1.
    return std::sin(2.0 * std::numbers::pi * std::fmod(now * 86400.0, periodSeconds) / periodSeconds);
}

QByteArray word(int value)
{
    // 06h comes first, then the value low byte first: 758 (0x02F6) is sent as 06 F6 02.
    QByteArray bytes(1, char(0x06));
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
    return bytes;
}

} // namespace

QStringList DavisStationSim::faultNames()
{
    return {QStringLiteral("none"),    QStringLiteral("silent"), QStringLiteral("nak"),
            QStringLiteral("garbage"), QStringLiteral("split"),  QStringLiteral("random")};
}

std::optional<DavisStationSim::Fault> DavisStationSim::faultFromName(const QString& name)
{
    const qsizetype at = faultNames().indexOf(name);
    if (at < 0)
        return std::nullopt;
    // The position in faultNames becomes the enum value, so the order of the names must match the
    // order of Fault.
    return static_cast<Fault>(at);
}

DavisStationSim::Readings DavisStationSim::readingsAt(DateTimeValue now)
{
    // When all three waves are at 0, this gives 75.8 °F, 29.884 inHg and 45 %.
    return {75.8 + 1.5 * wave(now, 900.0), 29.884 + 0.02 * wave(now, 1800.0),
            int(std::lround(45.0 + 3.0 * wave(now, 1200.0)))};
}

QByteArray DavisStationSim::replyTo(QByteArrayView request, const Readings& readings)
{
    if (request.size() != RequestSize || !request.startsWith(RequestStart) || request[3] != 0x44 ||
        request[5] != 0x0D)
        return {};
    // The address is read as unsigned so that 0x80 compares as 128 and not as a negative char.
    switch (static_cast<quint8>(request[4])) {
    case 0x30:
        // 75.8 °F becomes 758 tenths.
        return word(int(std::lround(readings.temperatureF * 10.0)));
    case 0x00:
        return word(int(std::lround(readings.pressureInHg * 1000.0)));
    case 0x80:
        return word(readings.humidity);
    default:
        return {};
    }
}

DavisStationSim::DavisStationSim(const Clock& clock, QString linkPath, QObject* parent)
    : QObject(parent), m_clock(clock), m_terminal(std::move(linkPath))
{
    connect(&m_terminal, &PseudoTerminal::received, this, &DavisStationSim::onReceived);
}

DavisStationSim::DavisStationSim(QString linkPath, QObject* parent)
    : DavisStationSim(m_systemClock, std::move(linkPath), parent)
{
}

void DavisStationSim::onReceived(const QByteArray& bytes)
{
    m_pending += bytes;
    for (;;) {
        const qsizetype at = m_pending.indexOf(RequestStart);
        if (at < 0) {
            // Keep only what may still become the start of a request: junk is not hoarded.
            m_pending = m_pending.right(RequestStart.size() - 1);
            return;
        }
        m_pending.remove(0, at);
        if (m_pending.size() < RequestSize)
            return;
        const QByteArray request = m_pending.left(RequestSize);
        // replyTo is used here only to check the request; answer builds the reply again at its own
        // clock reading. Dropping a single byte lets a "WRD" that starts inside the rejected six
        // bytes still be found.
        if (replyTo(request, readingsAt(m_clock.now())).isEmpty()) {
            m_pending.remove(0, 1); // not a request after all: look for the next one
            continue;
        }
        m_pending.remove(0, RequestSize);
        answer(request);
    }
}

void DavisStationSim::answer(const QByteArray& request)
{
    // Only accepted requests are counted, so Garbage spoils requests 4, 8, 12 and so on.
    ++m_requests;
    const QByteArray reply = replyTo(request, readingsAt(m_clock.now()));
    switch (m_fault) {
    case Fault::None:
        sendLater(reply, m_replyDelayMs);
        break;
    case Fault::Silent:
        break;
    case Fault::Nak:
        sendLater(QByteArray("\x15\x00\x00", 3), m_replyDelayMs);
        break;
    case Fault::Garbage:
        sendLater(m_requests % 4 == 0 ? QByteArray(1, char(0x5A)) + reply : reply, m_replyDelayMs);
        break;
    case Fault::Split:
        sendLater(reply.left(1), m_replyDelayMs);
        // The second piece goes out 30 ms after the first.
        sendLater(reply.mid(1), m_replyDelayMs + 30);
        break;
    case Fault::Random: {
        // 0 sends the whole reply, 1 sends its first one or two bytes, and 2 sends one to six
        // random bytes. The generator has a fixed seed, so the sequence is the same on every run.
        const quint32 kind = m_random.bounded(3);
        if (kind == 0) {
            sendLater(reply, m_replyDelayMs);
        } else if (kind == 1) {
            sendLater(reply.left(1 + int(m_random.bounded(2))), m_replyDelayMs);
        } else {
            QByteArray noise(1 + int(m_random.bounded(6)), Qt::Uninitialized);
            for (char& b : noise)
                b = char(m_random.bounded(256));
            sendLater(noise, m_replyDelayMs);
        }
        break;
    }
    }
}

void DavisStationSim::sendLater(const QByteArray& bytes, int delayMs)
{
    // The bytes are captured by value because the caller's array may be gone when the timer fires.
    // With this as the context object, Qt drops the write if the station is destroyed first.
    QTimer::singleShot(delayMs, this, [this, bytes] { m_terminal.write(bytes); });
}

QStringList davisFaultNames()
{
    return DavisStationSim::faultNames();
}

ServedInstrument serveDavisStation(const QString& fault, const QString& linkPath)
{
    ServedInstrument served;
    const std::optional<DavisStationSim::Fault> chosen =
        DavisStationSim::faultFromName(fault.isEmpty() ? QStringLiteral("none") : fault);
    if (!chosen) {
        served.error = QStringLiteral("unknown fault \"%1\" (%2)").arg(fault, davisFaultNames().join(u", "));
        return served;
    }
    auto station = std::make_unique<DavisStationSim>(linkPath);
    station->setFault(*chosen);
    if (!station->open()) {
        served.error = station->errorText();
        return served;
    }
    served.devicePath = station->devicePath();
    served.device = std::move(station);
    return served;
}

} // namespace tolvane::sim
