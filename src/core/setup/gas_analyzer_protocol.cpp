/*
 * Builds the analyzer's command and reply frames and takes reply frames apart into readings, panel
 * values and status texts. Every frame ends in a check byte from checkByte. When a frame is built,
 * that byte covers the bytes before it. When a frame is checked, sumsToZero runs over the whole
 * frame. dataReplyData and decodeDataReply use the same byte offsets, so a Reading that is
 * encoded, wrapped in replyFrame and decoded comes back at the fields' resolution. The status
 * functions turn the three status bytes of a decoded reading into the texts the window shows.
 */
#include "core/setup/gas_analyzer_protocol.h"

#include <algorithm>
#include <cmath>

namespace tolvane::gas {

namespace {

// Positions in a reply frame, counted from 0 (the 06h).
constexpr int CodeAt = 1;
constexpr int CountAt = 2;
constexpr int DataAt = 3;

quint8 at(QByteArrayView frame, int index)
{
    return static_cast<quint8>(frame[index]);
}

qint16 signed16(QByteArrayView frame, int index)
{
    // Big-endian, with the byte at index as the high one: FFh 38h gives -200 through the qint16
    // cast.
    return static_cast<qint16>((at(frame, index) << 8) | at(frame, index + 1));
}

quint16 unsigned16(QByteArrayView frame, int index)
{
    return static_cast<quint16>((at(frame, index) << 8) | at(frame, index + 1));
}

bool isReply(QByteArrayView frame, quint8 code, quint8 count)
{
    // Only the start, code and count are compared, and bytes after the check byte are allowed. The
    // size test keeps every fixed-offset read inside the frame.
    return frame.size() >= count + ReplyOverhead && at(frame, 0) == ReplyStart && at(frame, CodeAt) == code &&
           at(frame, CountAt) == count;
}

void appendSigned16(QByteArray& bytes, double value)
{
    // lround rounds halves away from zero, and the clamp keeps the value inside qint16. So 1234.5
    // goes out as 1235 (04h D3h), and 40000 goes out as 32767.
    const auto clamped = static_cast<qint16>(std::clamp(std::lround(value), -32768L, 32767L));
    bytes.append(static_cast<char>((clamped >> 8) & 0xFF));
    bytes.append(static_cast<char>(clamped & 0xFF));
}

} // namespace

quint8 checkByte(QByteArrayView bytes)
{
    quint8 sum = 0;
    for (const char byte : bytes)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    // A sum of 0 gives 0x100, which the cast turns into 0. For 02 03 01 01 00 the sum is 7 and the
    // check byte is F9h.
    return static_cast<quint8>(0x100 - sum);
}

bool sumsToZero(QByteArrayView frame)
{
    // Over a whole frame, checkByte is 0 exactly when the frame's bytes sum to 0 modulo 256.
    return checkByte(frame) == 0;
}

QByteArray commandFrame(QByteArrayView payload)
{
    QByteArray frame;
    frame.append(static_cast<char>(CommandStart));
    frame.append(static_cast<char>(payload.size()));
    frame.append(payload.data(), payload.size());
    // Computed over the start, count and payload, so the finished frame sums to 0.
    frame.append(static_cast<char>(checkByte(frame)));
    return frame;
}

QByteArray readDataCommand()
{
    return commandFrame(QByteArrayView("\x01\x01\x00", 3));
}

QByteArray identifyCommand()
{
    return commandFrame(QByteArrayView("\x01\x02\x00", 3));
}

QByteArray pumpOnCommand()
{
    return commandFrame(QByteArrayView("\x07\x01", 2));
}

QByteArray pumpOffCommand()
{
    return commandFrame(QByteArrayView("\x07\x00", 2));
}

QByteArray zeroCommand()
{
    return commandFrame(QByteArrayView("\x02\x06", 2));
}

QByteArray replyFrame(quint8 code, QByteArrayView data)
{
    QByteArray frame;
    frame.append(static_cast<char>(ReplyStart));
    frame.append(static_cast<char>(code));
    frame.append(static_cast<char>(data.size()));
    frame.append(data.data(), data.size());
    // Covers 06h, the code, the count and the data, so the frame passes sumsToZero.
    frame.append(static_cast<char>(checkByte(frame)));
    return frame;
}

QByteArray dataReplyData(const Reading& reading)
{
    QByteArray data;
    // The third status byte always goes out as 0 and is never decoded. Only the low 8 bits of each
    // status are sent.
    for (const int status : {reading.status1, reading.status2, 0, reading.status4})
        data.append(static_cast<char>(status & 0xFF));
    appendSigned16(data, reading.co2 * 100.0);
    appendSigned16(data, reading.co * 1000.0);
    // HC goes out as whole ppm in 32 bits, big-endian, after rounding and clamping to qint32.
    const auto hc = static_cast<qint32>(std::clamp(std::llround(reading.hc), -2147483648LL, 2147483647LL));
    for (const int shift : {24, 16, 8, 0})
        data.append(static_cast<char>((hc >> shift) & 0xFF));
    appendSigned16(data, reading.o2 * 100.0);
    // NOx is sent in whole ppm, which brings the data to 16 bytes, matching DataReplyCount.
    appendSigned16(data, reading.nox);
    return data;
}

std::optional<Reading> decodeDataReply(QByteArrayView frame)
{
    if (!isReply(frame, DataReplyCode, DataReplyCount))
        return std::nullopt;
    Reading r;
    r.status1 = at(frame, DataAt);
    r.status2 = at(frame, DataAt + 1);
    r.status4 = at(frame, DataAt + 3);
    // The scaling undoes dataReplyData: a raw 1235 gives 12.35 % CO2.
    r.co2 = static_cast<float>(signed16(frame, DataAt + 4) * 0.01);
    r.co = static_cast<float>(signed16(frame, DataAt + 6) * 0.001);
    const quint32 hc = (quint32(at(frame, DataAt + 8)) << 24) | (quint32(at(frame, DataAt + 9)) << 16) |
                       (quint32(at(frame, DataAt + 10)) << 8) | quint32(at(frame, DataAt + 11));
    // The four bytes are assembled unsigned and then reinterpreted, so a set top bit gives a
    // negative HC.
    r.hc = static_cast<qint32>(hc);
    r.o2 = static_cast<float>(signed16(frame, DataAt + 12) * 0.01);
    r.nox = static_cast<float>(signed16(frame, DataAt + 14));
    return r;
}

std::optional<PanelValues> decodePanelReply(QByteArrayView frame)
{
    if (!isReply(frame, PanelReplyCode, PanelReplyCount))
        return std::nullopt;
    PanelValues v;
    // Unsigned tenths: 01h F4h is 500 and becomes 50.0. Data bytes 2-3 and 10-11 are not read.
    v.label3 = unsigned16(frame, DataAt) / 10.0;
    v.label4 = unsigned16(frame, DataAt + 4);
    v.label7 = unsigned16(frame, DataAt + 6);
    v.label8 = unsigned16(frame, DataAt + 8);
    return v;
}

QString status1Caption(int status, const QString& shown)
{
    // Only the exact value 2 clears the caption; 0x22 still shows the zero request.
    if (status == 2)
        return QString();
    QString caption = shown;
    if (status & 0x20)
        caption = QStringLiteral("-- Zero Requested! --");
    if (status & 0x10)
        caption = QStringLiteral(" Zero in progress");
    if (status & 0x40)
        caption = QStringLiteral(" Startup Mode ");
    if (status & 0x80)
        caption = QStringLiteral(" Standby Moode ");
    // The order of the checks sets priority. With 0x30, zero in progress wins. With 0xC0, the
    // caption passes through startup and standby and ends on system fault.
    if ((status & 0xC0) == 0xC0)
        caption = QStringLiteral(" System Fault ");
    return caption;
}

QString status2Text(int status)
{
    QString text;
    // Each gas has two bits, and either one flags it: 0x41 gives the oxygen and CO2 texts.
    if (status & 0x03)
        text += QStringLiteral("    Oxygen invalid ");
    if (status & 0x0C)
        text += QStringLiteral("    HC invalid ");
    if (status & 0x30)
        text += QStringLiteral("    CO invalid ");
    if (status & 0xC0)
        text += QStringLiteral("    CO2 invalid ");
    return text;
}

QString status4Text(int status)
{
    QString text;
    // Bits 0x01 and 0x02 add no text.
    if (status & 0x04)
        text += QStringLiteral(" Ambient Temp. out of range. ");
    if (status & 0x08)
        text += QStringLiteral(" Check Out Flow   ");
    if (status & 0x10)
        text += QStringLiteral(" Check IR Source   ");
    if (status & 0x20)
        text += QStringLiteral(" Check O2 Sensor  ");
    if (status & 0x40)
        text += QStringLiteral(" Check NOx Sensor  ");
    if (status & 0x80)
        text += QStringLiteral(" Check IN Flow   ");
    return text;
}

bool status4WantsPump(int status)
{
    // 0x88 combines the out-flow (0x08) and in-flow (0x80) bits that status4Text names.
    return (status & 0x88) != 0;
}

} // namespace tolvane::gas
