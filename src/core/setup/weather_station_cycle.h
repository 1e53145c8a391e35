#pragma once
// WeatherStationCycle: the Davis weather station's request-reply cycle, without the port. Each request
// reads one word of the station's memory ("WRD", 44h, the address, carriage return); each reply
// is 3 bytes, 06h (acknowledge) and two data bytes. The cycle goes humidity, temperature,
// pressure, one request per acknowledged reply, and keeps the readings and the SAE factor in the
// WeatherRecord. A reply that does not start with 06h puts the cycle out of step: the 500 ms
// resynchronisation (Timer1) re-sends the humidity request until the station answers again.
//
// Bytes in, bytes out: every call returns what must be written to the port, and the window shows
// caption(), the four labels and which of them is blue. Time comes from the caller's clock.
//
// Beyond the bare cycle: a request unanswered for 2 s goes through the resynchronisation too, so
// one lost reply does not stop the cycle for good; a resynchronisation forgets a reply begun, so
// one stray byte cannot keep every later reply out of step; and a reading the station cannot
// measure (from a garbled reply) never reaches the record.
#include <QByteArray>
#include <QString>

#include "core/common/date_time.h"
#include "core/common/text_locale.h"
#include "core/setup/packet_collector.h"

namespace tolvane {

class WeatherRecord;

class WeatherStationCycle {
public:
    // The memory-read requests, 6 bytes each.
    static const QByteArray TemperatureRequest; // "WRD" 44 30 0D: tenths of °F, low byte first
    static const QByteArray PressureRequest;    // "WRD" 44 00 0D: thousandths of inHg
    static const QByteArray HumidityRequest;    // "WRD" 44 80 0D: percent in the first byte
    static constexpr char Acknowledge = 0x06;
    static constexpr int ReplySize = 3;
    static constexpr int ResyncIntervalMs = 500;
    static constexpr qint64 ReplyTimeoutMs = 2000;

    // What the next acknowledged reply is taken for.
    enum State { Temperature = 0, Pressure = 1, Humidity = 2 };
    enum class Label { None, Temperature, Pressure, Humidity };

    static QString noStationCaption(int port); // "No Davis on Com 4!"
    static QString outOfStepCaption();         // "Contact, Sync'n"

    // What the station can measure; a reading outside is not a reading. The SAE factor needs the
    // narrower computing ranges of step 4 of each reply.
    static bool measurable(State reading, double value);

    WeatherStationCycle(WeatherRecord& record, TextLocale locale);

    // A station port set up (FormCreate, a port found by a search): the record starts afresh, the
    // labels are cleared and the humidity request goes out when the port is open. The caption
    // says there is no station until its first reply.
    QByteArray start(int port, bool portOpen, DateTimeValue now);
    // No station any more: the record back to its initial values, nothing awaited.
    void stop();

    // Bytes read from the port (ApdDataPacket1's input): the requests the replies call for.
    QByteArray feed(QByteArrayView bytes, DateTimeValue now);
    // One 3-byte reply (ApdDataPacket1StringPacket).
    QByteArray reply(QByteArrayView packet, DateTimeValue now);
    // Timer1Timer and FormDblClick: the humidity request again. portOpen false: nothing is sent,
    // and the cycle stays out of step until a reply comes.
    QByteArray resync(bool portOpen, DateTimeValue now);
    // The watch on the request in flight: one unanswered for ReplyTimeoutMs puts the cycle out
    // of step and is re-sent at once.
    QByteArray checkReply(bool portOpen, DateTimeValue now);
    // The port's device went away: the values are stale at once and the cycle is out of step,
    // so the resynchronisation retries until the device is back.
    void portLost();

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    int StationState() const { return m_state; }
    const QByteArray& StationCmd() const { return m_command; }
    // Timer1: runs while the cycle is out of step.
    bool outOfStep() const { return m_outOfStep; }
    // Acknowledged replies since start().
    int acknowledged() const { return m_acknowledged; }

    const QString& caption() const { return m_caption; }
    const QString& TmpL() const { return m_temperatureText; }
    const QString& PsiL() const { return m_pressureText; }
    const QString& HumL() const { return m_humidityText; }
    const QString& CorL() const { return m_correctionText; }
    Label blueLabel() const { return m_blue; }

private:
    QByteArray send(const QByteArray& request, State next, bool portOpen, DateTimeValue now);
    void goOutOfStep();
    void updateFactor();

    WeatherRecord& m_record;
    TextLocale m_locale;
    PacketCollector m_collector{{{}, {}, ReplySize}};
    int m_port = 0;
    int m_state = Humidity;
    QByteArray m_command;
    bool m_outOfStep = false;
    bool m_awaiting = false;
    DateTimeValue m_sentAt = 0.0;
    int m_acknowledged = 0;
    QString m_caption;
    QString m_temperatureText;
    QString m_pressureText;
    QString m_humidityText;
    QString m_correctionText;
    Label m_blue = Label::None;
};

} // namespace tolvane
