#pragma once
// DaqCalibration: the serial Black Box's calibration. The unit sends a line of three fields 20-odd
// times a second - "$tttttt$ssssss$llllll" and CR LF, each field a "$" and six hexadecimal digits:
// its time, roller-speed and load counts. The calibration shows them live through the constants,
// derives new constants from reference readings, and gives "Write INI" its set of writes.
//
// The grid it fills (7 rows, 5 columns; row 0 and column 0 are the grid's fixed margin):
//   row 1  "Com Port "     port number             " Status"    " On " / " Off "
//   row 2  "Time "         ETCF "0.00000000"       " Seconds "  (time - time0) x ETCF "0.00"
//   row 3  "Roller Speed"  TimeCF "0"              " Hertz "    TimeCF / speed "0.00"
//   row 4  "Roller Dia."   RollerDia "0.0000"      " mph "      TimeCF / speed x RollerDia "0.00"
//   row 5  "Load Offset"   LoadOff "0"             " Raw Tq"    load count
//   row 6  "Load Span"     LoadSpan "0.00000000"   " ft/Lbs "   (load - LoadOff) x LoadSpan "0.000"
// Rows 3 and 4 keep their last live text while the speed count is 0.
//
// Only a whole line counts: 23 bytes, three fields that read as integers, CR LF. Anything else
// changes nothing but the status row, so a garbled line never moves a count, and so never a
// constant calibrated from one.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

#include "core/common/date_time.h"
#include "core/setup/packet_collector.h"

namespace tolvane {

class ConfigChanges;
class Configuration;

// The counts of one line, each kept to 16 bits as the unit's counters are.
struct DaqCounts {
    quint16 time = 0;
    quint16 speed = 0;
    quint16 load = 0;

    friend bool operator==(const DaqCounts&, const DaqCounts&) = default;
};

// The constants of "BlackBox" and "Test" the window reads, with the calibration window's defaults.
struct DaqConstants {
    double timeCF = 0.0;
    double etcf = 0.0;
    double rollerDia = 0.0;
    double loadOff = 0.0;
    double loadSpan = 0.0;
    double dynoInertia = 0.0;
    double calWeight = 0.0;
    bool metricAcf = false;
    int autoDecelerationForce = 0;
    int acqComPort = 0;

    static DaqConstants read(const Configuration& configuration);
};

// What "Write INI" stores beside the constants: values of the rest of the program.
struct DaqProgramValues {
    double tachRatValMax = 0.0;  // the step window's tach-ratio limit
    quint16 recordTolerance = 0; // the record tolerance in use
    bool isaOutput = false;      // the test setup's " ISA Analog Out"
};

class DaqCalibration {
public:
    static constexpr int Rows = 7;
    static constexpr int Columns = 5;
    using Grid = std::array<std::array<QString, Columns>, Rows>;

    static constexpr int LineLength = 23;
    static constexpr int FieldLength = 7;
    static constexpr char StartCommand = '@';
    static constexpr int MaxAnalogOutput = 4095;
    // Record tolerances below this are raised when "Write INI" stores them.
    static constexpr quint16 MinRecordTolerance = 125;
    // The PC clock is counted in days; this many units to the day make one 0.864 s.
    static constexpr double PcTimeScale = 100000.0;

    // How the port cuts the stream: from "$" to the line feed, both kept.
    static PacketCollector::Rule packetRule();
    // The counts of a whole line; nothing for anything else.
    static std::optional<DaqCounts> parsePacket(QByteArrayView packet);
    // The two bytes that set the analog output: position AND 3Fh, then (position SHR 6) OR 80h.
    // The position is kept within 0 ... 4095.
    static QByteArray analogOutputBytes(int position);
    // The position two analog-output bytes stand for; nothing when they are not such a pair.
    static std::optional<int> analogOutputPosition(char first, char second);

    explicit DaqCalibration(QChar decimalSeparator);

    // ReadINInow: the constants and the port, then the whole grid (WriteWholeGrid).
    void setConstants(const DaqConstants& constants);
    const DaqConstants& constants() const { return m_constants; }
    const DaqCounts& counts() const { return m_counts; }
    quint16 time0() const { return m_time0; }
    DateTimeValue pcTime0() const { return m_pcTime0; }

    // The grid's texts, and tmel's (PC units since the first count, "0.00").
    const Grid& grid() const { return m_grid; }
    const QString& elapsedText() const { return m_elapsedText; }
    void WriteWholeGrid();
    void setPortOpen(bool open);

    // One packet from the port (the status row shows the port open); false when it was ignored.
    bool packet(QByteArrayView packet, DateTimeValue now);

    // The calibrations. Each stores its constant and shows it in its row; an error text, and no
    // change, where the readings give no constant.
    std::optional<QString> pcSync(DateTimeValue now);  // "PC Sync."
    void spanSpeed(int hertz);                         // "Span to:" beside SpdSpn
    void setRollerDia(double rollerDia);               // "New:"
    void zero();                                       // "Zero"
    std::optional<QString> spanLoad(double reference); // "Span to:" beside LSpanv
    void setMetricAcf(bool metric) { m_constants.metricAcf = metric; }

    // "Write INI": the writes in their order. calWeight is LSpanv's value. Returns the record
    // tolerance written (raised to 125 when lower), which the program then uses.
    quint16 addWriteIni(ConfigChanges& changes, double calWeight, const DaqProgramValues& program) const;

private:
    QString text(double value, QStringView pattern) const;
    void showLive();

    QChar m_decimalSeparator;
    DaqConstants m_constants;
    DaqCounts m_counts;
    quint16 m_time0 = 0;
    DateTimeValue m_pcTime0 = 0.0;
    bool m_portOpen = false;
    Grid m_grid;
    QString m_elapsedText;
};

} // namespace tolvane
