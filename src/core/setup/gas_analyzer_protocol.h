#pragma once
// The exhaust-gas analyzer's serial protocol (19200 baud, 8 data bits, no parity, 1 stop bit).
//
// Commands: 02h, a count N, N payload bytes and a check byte that makes the sum of every byte of
// the frame 0 modulo 256. Replies: 06h, a reply code, a count of data bytes, the data and a check
// byte by the same rule. The data reply (code 01h, 16 data bytes) carries four status bytes and
// CO2, CO, HC, O2 and NOx, big-endian; the code 05h reply (12 data bytes) four values the
// analyzer's own panel shows, which the program never asks for but displays when they come.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tolvane::gas {

inline constexpr quint8 CommandStart = 0x02;
inline constexpr quint8 ReplyStart = 0x06;
inline constexpr quint8 DataReplyCode = 0x01;
inline constexpr quint8 DataReplyCount = 0x10;
inline constexpr quint8 PanelReplyCode = 0x05;
inline constexpr quint8 PanelReplyCount = 0x0C;
// 06h, code, count, the data and the check byte.
inline constexpr int ReplyOverhead = 4;
inline constexpr int DataReplySize = DataReplyCount + ReplyOverhead;

// The check byte that makes the frame's sum 0 modulo 256.
quint8 checkByte(QByteArrayView bytes);
// True when every byte of the frame, its check byte included, sums to 0 modulo 256.
bool sumsToZero(QByteArrayView frame);

// 02h, the payload's length, the payload, the check byte.
QByteArray commandFrame(QByteArrayView payload);
QByteArray readDataCommand(); // 02 03 01 01 00 F9
QByteArray identifyCommand(); // 02 03 01 02 00 F8
QByteArray pumpOnCommand();   // 02 02 07 01 F4
QByteArray pumpOffCommand();  // 02 02 07 00 F5
QByteArray zeroCommand();     // 02 02 02 06 F4

// One data reply.
struct Reading {
    int status1 = 0;
    int status2 = 0;
    int status4 = 0;
    float co2 = 0.0f; // %
    float co = 0.0f;  // %
    double hc = 0.0;  // ppm
    float o2 = 0.0f;  // %
    float nox = 0.0f; // ppm

    bool operator==(const Reading&) const = default;
};

// The code 05h reply's four values.
struct PanelValues {
    double label3 = 0.0;
    int label4 = 0;
    int label7 = 0;
    int label8 = 0;

    bool operator==(const PanelValues&) const = default;
};

// 06h, the code and the count, the data and the check byte: the reply frame for the simulator
// and the tests.
QByteArray replyFrame(quint8 code, QByteArrayView data);
// The 16 data bytes of a data reply (CO2 and CO in hundredths and thousandths of a percent, O2
// in hundredths), rounded and clamped to the fields.
QByteArray dataReplyData(const Reading& reading);

// The values of a whole frame (starting with 06h) of the matching code and count; nullopt for
// any other frame. The check byte is not looked at here.
std::optional<Reading> decodeDataReply(QByteArrayView frame);
std::optional<PanelValues> decodePanelReply(QByteArrayView frame);

// The status panel's caption after status 1: exactly 2 clears it; otherwise each set condition
// overwrites it in turn (zero requested, zero in progress, startup, standby, both of the last two
// a system fault); with none of them it stays `shown`.
QString status1Caption(int status, const QString& shown);
// Stat2 and Stat4: the texts of the set bits, one after the other; empty for 0.
QString status2Text(int status);
QString status4Text(int status);
// The out-flow and in-flow warnings of status 4 switch the pump on.
bool status4WantsPump(int status);

} // namespace tolvane::gas
