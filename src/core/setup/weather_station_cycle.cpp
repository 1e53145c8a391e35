/*
 * Runs the station poll as a state machine. start() or resync sends the humidity request, and the
 * collector cuts incoming bytes into 3-byte replies. Each accepted reply stores its reading,
 * formats its label and returns the next request. send() records what is awaited and when, and
 * checkReply's timeout leads into resync. Every public entry returns the bytes the caller must
 * write.
 */
#include "core/setup/weather_station_cycle.h"

#include <cmath>

#include "core/common/number_text.h"
#include "core/setup/sae_correction.h"
#include "core/setup/weather_record.h"

namespace tolvane {

const QByteArray WeatherStationCycle::TemperatureRequest = QByteArrayLiteral("WRDD\x30\r");
// Built with an explicit length because the request holds a zero byte, where construction from a
// plain C string would stop.
const QByteArray WeatherStationCycle::PressureRequest = QByteArray("WRDD\x00\r", 6);
const QByteArray WeatherStationCycle::HumidityRequest = QByteArrayLiteral("WRDD\x80\r");

QString WeatherStationCycle::noStationCaption(int port)
{
    return QStringLiteral("No Davis on Com %1!").arg(port);
}

QString WeatherStationCycle::outOfStepCaption()
{
    return QStringLiteral("Contact, Sync'n");
}

bool WeatherStationCycle::measurable(State reading, double value)
{
    // The station's own measuring ranges: outdoor temperature -40 ... 150 °F, barometer
    // 16 ... 32.5 inHg, humidity 0 ... 100 %.
    switch (reading) {
    case Temperature:
        return value >= -40.0 && value <= 150.0;
    case Pressure:
        return value >= 16.0 && value <= 32.5;
    case Humidity:
        return value >= 0.0 && value <= 100.0;
    }
    return false;
}

WeatherStationCycle::WeatherStationCycle(WeatherRecord& record, TextLocale locale)
    : m_record(record), m_locale(std::move(locale)), m_caption(noStationCaption(0))
{
}

QByteArray WeatherStationCycle::start(int port, bool portOpen, DateTimeValue now)
{
    m_port = port;
    // A reply half-received on the previous port is dropped, so it cannot join with the first
    // bytes of this one.
    m_collector.reset();
    m_outOfStep = false;
    m_acknowledged = 0;
    m_caption = noStationCaption(port);
    m_temperatureText.clear();
    m_pressureText.clear();
    m_humidityText.clear();
    m_correctionText.clear();
    m_blue = Label::None;
    // The record gets factor 1.0 and hasStation set before any reply arrives.
    m_record.resetReadings();
    return send(HumidityRequest, Humidity, portOpen, now);
}

void WeatherStationCycle::stop()
{
    m_port = 0;
    m_collector.reset();
    m_outOfStep = false;
    // Clearing m_awaiting keeps checkReply silent, and running() is false once m_port is 0.
    m_awaiting = false;
    m_caption = noStationCaption(0);
    m_record.clearStation();
}

QByteArray WeatherStationCycle::send(const QByteArray& request, State next, bool portOpen, DateTimeValue now)
{
    m_command = request;
    m_state = next;
    // A port that is not open sends nothing, but the request counts as awaited: its watch puts
    // the cycle out of step, and the resynchronisation then tries the port again.
    m_awaiting = true;
    m_sentAt = now;
    return portOpen ? request : QByteArray();
}

void WeatherStationCycle::goOutOfStep()
{
    m_outOfStep = true;
    m_caption = outOfStepCaption();
}

QByteArray WeatherStationCycle::feed(QByteArrayView bytes, DateTimeValue now)
{
    QByteArray out;
    for (const QByteArray& packet : m_collector.feed(bytes))
        out += reply(packet, now);
    return out;
}

QByteArray WeatherStationCycle::reply(QByteArrayView packet, DateTimeValue now)
{
    // Packets of any other size, and any packet while stopped, are dropped without changing state.
    if (!running() || packet.size() != ReplySize)
        return {};
    if (packet[0] != Acknowledge) {
        goOutOfStep();
        return {};
    }
    const int low = static_cast<quint8>(packet[1]);
    // For example, bytes 06 37 37 are read as humidity 55 % even if temperature was awaited, and
    // temperature is then requested next.
    const int high = static_cast<quint8>(packet[2]);
    // Equal data bytes are taken for the humidity reply, whatever was asked last: that is how the
    // cycle finds its place again after a resynchronisation.
    if (low == high)
        m_state = Humidity;
    // For example, temperature bytes 06 D2 02 give (210 + 256 x 2) x 0.1 = 72.2 °F, and pressure
    // bytes 06 F4 74 give (244 + 256 x 116) x 0.001 = 29.94 inHg.
    const State reading = static_cast<State>(m_state);
    const double value = reading == Temperature ? (low + 256 * high) * 0.1
                         : reading == Pressure  ? (low + 256 * high) * 0.001
                                                : double(low);
    if (!measurable(reading, value)) {
        // Not a reading of this station: a garbled or misplaced reply.
        goOutOfStep();
        return {};
    }
    m_outOfStep = false;
    m_caption.clear();
    ++m_acknowledged;
    m_record.noteReply(now);

    // What each reading updates and asks next; `reading` is one of the three states.
    struct Step {
        void (WeatherRecord::*store)(double);
        QString WeatherStationCycle::*text;
        QStringView pattern;
        Label label;
        const QByteArray& request;
        State next;
    };
    static const Step steps[] = {
        {&WeatherRecord::setStationTemp, &WeatherStationCycle::m_temperatureText, u"0.0", Label::Temperature,
         PressureRequest, Pressure},
        {&WeatherRecord::setStationBaro, &WeatherStationCycle::m_pressureText, u"0.000", Label::Pressure,
         HumidityRequest, Humidity},
        {&WeatherRecord::setStationHumid, &WeatherStationCycle::m_humidityText, u"0.0", Label::Humidity,
         TemperatureRequest, Temperature},
    };
    // Indexed by State, so the array order must follow the enum values 0, 1, 2.
    const Step& step = steps[reading];
    (m_record.*step.store)(value);
    this->*step.text = formatNumber(value, step.pattern, m_locale);
    m_blue = step.label;
    // A reply was just read from the port, so the next request is always returned.
    const QByteArray next = send(step.request, step.next, true, now);
    // Recomputed after every reading from the record's latest three values, which may come from
    // different rounds.
    updateFactor();
    return next;
}

void WeatherStationCycle::updateFactor()
{
    const double t = m_record.StationTemp();
    const double b = m_record.StationBaro();
    const double h = m_record.StationHumid();
    // Until all three readings have arrived, at least one of them is 0 and outside these ranges,
    // so the factor stays 1.0 and its label stays empty.
    if (t > 20.0 && t < 130.0 && b > 24.0 && b < 32.0 && h > 0.0 && h < 101.0) {
        if (const std::optional<double> factor = SaeCorr(h, b, t)) {
            m_record.setStationCorr(*factor);
            m_correctionText = formatNumber(*factor, u"0.00000", m_locale);
            return;
        }
    }
    m_correctionText.clear();
}

QByteArray WeatherStationCycle::resync(bool portOpen, DateTimeValue now)
{
    if (!running())
        return {};
    m_collector.reset();
    return send(HumidityRequest, Humidity, portOpen, now);
}

QByteArray WeatherStationCycle::checkReply(bool portOpen, DateTimeValue now)
{
    // While out of step, the 500 ms resynchronisation does the re-sending, so the watch does
    // nothing.
    if (!running() || !m_awaiting || m_outOfStep)
        return {};
    // The age is rounded to whole ms: 1999 ms keeps waiting, and 2000 ms or more goes out of step
    // and re-sends.
    if (std::llround(std::abs(now - m_sentAt) * MsPerDay) < ReplyTimeoutMs)
        return {};
    goOutOfStep();
    return resync(portOpen, now);
}

void WeatherStationCycle::portLost()
{
    if (!running())
        return;
    // m_awaiting stays set, but checkReply ignores it while out of step. The caption names the
    // port instead of the resync text.
    m_collector.reset();
    m_record.noteLost();
    m_outOfStep = true;
    m_caption = noStationCaption(m_port);
}

} // namespace tolvane
