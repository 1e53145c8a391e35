/*
 * Plays a gas analyzer on a pseudo-terminal. receive reassembles framed commands from the byte
 * stream, and handle answers the data, panel, pump and zero commands. Each data reply carries a
 * reading that advanceReading moves towards the exhaust exhaustOf computes from the engine
 * source's state. Faults change only data replies. send keeps output in line order: while the tail
 * of a split reply waits, later bytes queue behind it and go out with it. serveGasAnalyzer wires a
 * simulator to a minute-long throttle cycle for the tool.
 */
#include "sim/gas_analyzer_sim.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvane::sim {

namespace {

// The engine breathes through the hose: each reply moves the reading this part of the way to the
// engine's present gas.
constexpr double Lag = 0.35;
constexpr int MaxCommandPayload = 16;

double smoothStep(double edge0, double edge1, double x)
{
    // The curve is 0 below edge0, 1 above edge1, and eased in between; x = 0.8 on 0.6–1.0 gives t
    // = 0.5 and 0.5.
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// The gas of the engine at this throttle and speed.
gas::Reading exhaustOf(const GasAnalyzerSim::Engine& engine)
{
    gas::Reading r;
    r.status1 = 2;
    // With the engine off or under 300 rpm, the hose reads ambient air.
    if (!engine.running || engine.engineRpm < 300.0) {
        r.co2 = 0.1f;
        r.o2 = 20.9f;
        r.hc = 20.0;
        return r;
    }
    const double throttle = std::clamp(engine.throttle, 0.0, 1.0);
    // Lean cruise, enrichment towards full throttle.
    const double lambda = 1.02 - 0.16 * smoothStep(0.6, 1.0, throttle);
    const double rich = std::max(0.0, 1.0 - lambda);
    const double lean = std::max(0.0, lambda - 1.0);
    const double co = std::max(0.05, rich * 28.0 + 0.3 - lean * 5.0);
    r.co = static_cast<float>(co);
    r.co2 = static_cast<float>(14.6 - co * 0.55 - lean * 20.0);
    r.o2 = static_cast<float>(lean > 0.0 ? 0.3 + lean * 21.0 : 0.3 - rich);
    r.hc = 120.0 + (1.0 - throttle) * 80.0 + rich * 1500.0 + std::min(engine.engineRpm, 12000.0) * 0.005;
    // NOx peaks where lambda is 1.03 and falls off as a Gaussian of width 0.06 around it.
    const double nearStoich = (lambda - 1.03) / 0.06;
    r.nox = static_cast<float>(150.0 + 2200.0 * throttle * std::exp(-nearStoich * nearStoich));
    return r;
}

} // namespace

const QStringList& GasAnalyzerSim::faultNames()
{
    static const QStringList names{QStringLiteral("none"),     QStringLiteral("status"),
                                   QStringLiteral("garbage"),  QStringLiteral("split"),
                                   QStringLiteral("badcheck"), QStringLiteral("truncated"),
                                   QStringLiteral("random")};
    return names;
}

std::optional<GasAnalyzerSim::Fault> GasAnalyzerSim::faultNamed(const QString& name)
{
    const qsizetype index = faultNames().indexOf(name.isEmpty() ? QStringLiteral("none") : name);
    if (index < 0)
        return std::nullopt;
    return static_cast<Fault>(index);
}

// Only spoiled frames carry these values (bad check, truncated). No exhaustOf reading comes near
// them, so one that gets through stands out in the results.
gas::Reading GasAnalyzerSim::poison()
{
    gas::Reading r;
    r.status1 = 2;
    r.co = 32.767f;
    r.hc = 999999.0;
    r.co2 = 99.0f;
    r.o2 = 99.0f;
    r.nox = 9999.0f;
    return r;
}

GasAnalyzerSim::GasAnalyzerSim(QString linkPath, QObject* parent)
    : QObject(parent), m_terminal(std::move(linkPath))
{
    connect(&m_terminal, &PseudoTerminal::received, this, &GasAnalyzerSim::receive);
}

// Both buffers are cleared so that a restart begins with no half-read command and no queued tail.
bool GasAnalyzerSim::start()
{
    m_pending.clear();
    m_delayed.clear();
    return m_terminal.open();
}

void GasAnalyzerSim::stop()
{
    m_terminal.close();
}

void GasAnalyzerSim::receive(const QByteArray& bytes)
{
    m_pending += bytes;
    // Commands: 02h, a count, the payload, a check byte; anything else is skipped up to the next 02h.
    for (;;) {
        const qsizetype start = m_pending.indexOf(char(gas::CommandStart));
        if (start < 0) {
            m_pending.clear();
            return;
        }
        m_pending.remove(0, start);
        // A frame is 02h, a count of 1 to 16, the payload and a check byte, so count + 3 bytes
        // long; a count of 3 makes 6 bytes. On a bad count or check only the 02h is dropped, so a
        // real frame that starts inside the rejected bytes is still found.
        if (m_pending.size() < 2)
            return;
        const int count = static_cast<quint8>(m_pending[1]);
        if (count == 0 || count > MaxCommandPayload) {
            m_pending.remove(0, 1);
            continue;
        }
        if (m_pending.size() < count + 3)
            return;
        const QByteArray command = m_pending.left(count + 3);
        if (!gas::sumsToZero(command)) {
            m_pending.remove(0, 1);
            continue;
        }
        m_pending.remove(0, command.size());
        emit commandReceived(command);
        handle(command);
    }
}

void GasAnalyzerSim::handle(const QByteArray& command)
{
    // The payload leaves out the start byte, the count and the check byte.
    const QByteArray payload = command.mid(2, command.size() - 3);
    if (payload == QByteArray("\x01\x01\x00", 3)) {
        ++m_dataRequests;
        sendDataReply();
    } else if (payload == QByteArray("\x01\x02\x00", 3)) {
        // Bench pressure 101.3 and the analyzer's three identity words.
        send(gas::replyFrame(gas::PanelReplyCode, QByteArray::fromHex("03F5 0000 0102 0005 0A01 0000")));
    } else if (payload.size() == 2 && payload[0] == '\x07') {
        // Any nonzero second byte turns the pump on.
        m_pumpOn = payload[1] != '\x00';
        send(gas::replyFrame(0x07, {}));
    } else if (payload == QByteArray("\x02\x06", 2)) {
        ++m_zeroCount;
        // Zeroing flags the next ZeroReplies data replies with status1 0x10.
        m_zeroRepliesLeft = ZeroReplies;
        send(gas::replyFrame(0x02, {}));
    }
}

void GasAnalyzerSim::advanceReading()
{
    const gas::Reading target = exhaustOf(m_engine ? m_engine() : Engine{});
    // The first reading starts at the target, so the series does not climb up from zero.
    if (!m_primed) {
        m_reading = target;
        m_primed = true;
    }
    std::normal_distribution<double> noise(0.0, 0.01);
    const auto follow = [&](auto& value, double goal) {
        // From 100 towards 200, the next value is 135, then scaled by noise with a 1 % standard
        // deviation and floored at 0.
        const double next = value + (goal - value) * Lag;
        value = static_cast<std::remove_reference_t<decltype(value)>>(
            std::max(0.0, next * (1.0 + noise(m_random))));
    };
    follow(m_reading.co, target.co);
    follow(m_reading.co2, target.co2);
    follow(m_reading.o2, target.o2);
    follow(m_reading.hc, target.hc);
    follow(m_reading.nox, target.nox);
    m_reading.status1 = m_zeroRepliesLeft > 0 ? 0x10 : 2;
    m_reading.status2 = 0;
    m_reading.status4 = m_pumpOn ? 0 : 0x08;
    if (m_zeroRepliesLeft > 0)
        --m_zeroRepliesLeft;
}

void GasAnalyzerSim::sendDataReply()
{
    advanceReading();
    gas::Reading reading = m_reading;
    // Every second data request, counted from the first, is spoiled.
    const bool spoil = m_dataRequests % 2 == 0;
    switch (m_fault) {
    case Fault::None:
        break;
    case Fault::StatusBits:
        reading.status1 = 0x40;
        reading.status2 = 0x03;
        reading.status4 |= 0x08;
        break;
    case Fault::Garbage:
        // The junk goes out before an intact reply, since this case falls through to the normal
        // send.
        send(QByteArray::fromHex("0606FF") + randomBytes(static_cast<int>(m_random() % 6)));
        break;
    case Fault::SplitFrames: {
        const QByteArray reply = gas::replyFrame(gas::DataReplyCode, gas::dataReplyData(reading));
        // The cut point steps through 1 to size − 1 on successive replies. For a 10-byte reply it
        // goes 1, 2, … 9 and then back to 1.
        m_splitCut = m_splitCut % (reply.size() - 1) + 1;
        send(reply.left(m_splitCut));
        // The rest follows later, and whatever is sent meanwhile waits behind it, as on a line.
        m_delayed = reply.mid(m_splitCut);
        QTimer::singleShot(SplitDelayMs, this, [this] {
            m_terminal.write(m_delayed);
            m_delayed.clear();
        });
        return;
    }
    case Fault::BadCheck:
        if (spoil) {
            QByteArray reply = gas::replyFrame(gas::DataReplyCode, gas::dataReplyData(poison()));
            // Bumping the last byte (the check byte) makes the frame fail its sum.
            reply.back() = static_cast<char>(reply.back() + 1);
            send(reply);
            return;
        }
        break;
    case Fault::Truncated:
        if (spoil) {
            send(gas::replyFrame(gas::DataReplyCode, gas::dataReplyData(poison()))
                     .left(3 + static_cast<int>(m_random() % 16)));
            return;
        }
        break;
    case Fault::RandomBytes:
        // Zero to 40 random bytes are sent in place of any reply.
        send(randomBytes(static_cast<int>(m_random() % 41)));
        return;
    }
    send(gas::replyFrame(gas::DataReplyCode, gas::dataReplyData(reading)));
}

QByteArray GasAnalyzerSim::randomBytes(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(m_random() & 0xFF));
    return bytes;
}

void GasAnalyzerSim::send(const QByteArray& bytes)
{
    // While a split reply's tail is waiting, new bytes join it so that nothing overtakes it.
    if (m_delayed.isEmpty())
        m_terminal.write(bytes);
    else
        m_delayed += bytes;
}

QStringList gasAnalyzerFaultNames()
{
    return GasAnalyzerSim::faultNames();
}

ServedInstrument serveGasAnalyzer(const QString& fault, const QString& linkPath)
{
    ServedInstrument served;
    const std::optional<GasAnalyzerSim::Fault> kind = GasAnalyzerSim::faultNamed(fault);
    if (!kind) {
        served.error =
            QStringLiteral("unknown fault \"%1\" (%2)").arg(fault, GasAnalyzerSim::faultNames().join(u", "));
        return served;
    }
    auto sim = std::make_unique<GasAnalyzerSim>(linkPath);
    sim->setFault(*kind);
    // A minute's cycle from idle to full throttle and back, so the readings have something to show.
    sim->setEngineSource([] {
        // The phase runs from 0 to 1 each minute. The throttle is 0 at phase 0 and 1 at phase 0.5,
        // and the speed follows it from 2000 to 11000 rpm.
        const double phase = (QDateTime::currentMSecsSinceEpoch() % 60000) / 60000.0;
        const double throttle = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase);
        return GasAnalyzerSim::Engine{throttle, 2000.0 + 9000.0 * throttle, true};
    });
    if (!sim->start()) {
        served.error = sim->errorText();
        return served;
    }
    served.devicePath = sim->devicePath();
    served.device = std::move(sim);
    return served;
}

} // namespace tolvane::sim
