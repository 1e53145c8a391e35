/*
 * Turns the Black Box's serial lines into counts, the counts into live readings through the
 * calibration constants, and reference readings into new constants. A packet call parses one line,
 * takes the first line's time count and PC time as the origin, then refreshes the live column 4.
 * pcSync, spanSpeed, zero and spanLoad each change one constant and rewrite only its column-2
 * cell; setConstants rewrites the whole column. addWriteIni turns the constants into configuration
 * writes, and the analog-output helpers pack and unpack a 12-bit position in two bytes.
 */
#include "core/setup/daq_calibration.h"

#include <algorithm>

#include "core/common/configuration.h"
#include "core/common/ini_file.h"
#include "core/common/number_text.h"

namespace tolvane {

DaqConstants DaqConstants::read(const Configuration& configuration)
{
    DaqConstants c;
    c.acqComPort = configuration.read(ConfigSettings::AcqComPort);
    c.timeCF = configuration.read(DaqCalibrationSettings::TimeCF);
    c.etcf = configuration.read(DaqCalibrationSettings::ETCF);
    c.rollerDia = configuration.read(ConfigSettings::RollerDia);
    c.loadOff = configuration.read(ConfigSettings::LoadOff);
    c.loadSpan = configuration.read(ConfigSettings::LoadSpan);
    c.dynoInertia = configuration.read(ConfigSettings::DynoInertia);
    c.calWeight = configuration.read(ConfigSettings::CalWeight);
    c.metricAcf = configuration.read(ConfigSettings::MetricAcf);
    c.autoDecelerationForce = configuration.read(ConfigSettings::AutoDecelerationForce);
    return c;
}

PacketCollector::Rule DaqCalibration::packetRule()
{
    // Longer than a line, so a line that lost its end is dropped rather than kept growing.
    return {QByteArray(1, '$'), QByteArray(1, '\n'), 0, 2 * LineLength};
}

std::optional<DaqCounts> DaqCalibration::parsePacket(QByteArrayView packet)
{
    if (packet.size() != LineLength || !packet.endsWith("\r\n"))
        return std::nullopt;
    std::array<quint16, 3> values{};
    for (int field = 0; field < 3; ++field) {
        // Field k is bytes 7k to 7k+6 with its "$" included, so the three fields fill bytes 0 to
        // 20 and the CR LF checked above fills 21 and 22.
        const QByteArrayView digits = packet.sliced(field * FieldLength, FieldLength);
        const auto value = parseIniInteger(QString::fromLatin1(digits));
        if (!value)
            return std::nullopt;
        // The unit's counters are 16 bits wide.
        values[static_cast<std::size_t>(field)] = static_cast<quint16>(*value);
    }
    return DaqCounts{values[0], values[1], values[2]};
}

QByteArray DaqCalibration::analogOutputBytes(int position)
{
    // Out-of-range positions are clamped, not refused: -5 sends 0, 5000 sends 4095.
    const int p = std::clamp(position, 0, MaxAnalogOutput);
    QByteArray bytes(2, '\0');
    // The low six bits go in the first byte, the high six in the second with bit 7 set: 100 gives
    // 24h and 81h, 4095 gives 3Fh and BFh.
    bytes[0] = static_cast<char>(p & 0x3F);
    bytes[1] = static_cast<char>((p >> 6) | 0x80);
    return bytes;
}

std::optional<int> DaqCalibration::analogOutputPosition(char first, char second)
{
    const auto low = static_cast<unsigned char>(first);
    const auto high = static_cast<unsigned char>(second);
    // The first byte must have bits 6 and 7 clear and the second must start with bits 10; 24h, 81h
    // reads back as 36 + 64 = 100.
    if (low > 0x3F || (high & 0xC0) != 0x80)
        return std::nullopt;
    return low | ((high & 0x3F) << 6);
}

DaqCalibration::DaqCalibration(QChar decimalSeparator) : m_decimalSeparator(decimalSeparator)
{
    m_grid[1] = {QString(), QStringLiteral("Com Port "), QString(), QStringLiteral(" Status"), QString()};
    m_grid[2][1] = QStringLiteral("Time ");
    m_grid[2][3] = QStringLiteral(" Seconds ");
    m_grid[3][1] = QStringLiteral("Roller Speed");
    m_grid[3][3] = QStringLiteral(" Hertz ");
    m_grid[4][1] = QStringLiteral("Roller Dia.");
    m_grid[4][3] = QStringLiteral(" mph ");
    m_grid[5][1] = QStringLiteral("Load Offset");
    m_grid[5][3] = QStringLiteral(" Raw Tq");
    m_grid[6][1] = QStringLiteral("Load Span");
    m_grid[6][3] = QStringLiteral(" ft/Lbs ");
    // Only labels are set above; this fills the status cell, and the constants column waits for
    // setConstants.
    setPortOpen(false);
}

QString DaqCalibration::text(double value, QStringView pattern) const
{
    return formatNumber(value, pattern, m_decimalSeparator);
}

void DaqCalibration::setConstants(const DaqConstants& constants)
{
    m_constants = constants;
    WriteWholeGrid();
}

void DaqCalibration::WriteWholeGrid()
{
    m_grid[1][2] = QString::number(m_constants.acqComPort);
    m_grid[2][2] = text(m_constants.etcf, u"0.00000000");
    m_grid[3][2] = text(m_constants.timeCF, u"0");
    m_grid[4][2] = text(m_constants.rollerDia, u"0.0000");
    m_grid[5][2] = text(m_constants.loadOff, u"0");
    m_grid[6][2] = text(m_constants.loadSpan, u"0.00000000");
}

void DaqCalibration::setPortOpen(bool open)
{
    m_portOpen = open;
    m_grid[1][4] = open ? QStringLiteral(" On ") : QStringLiteral(" Off ");
}

bool DaqCalibration::packet(QByteArrayView packet, DateTimeValue now)
{
    // The status shows On for any packet, including one parsePacket refuses.
    setPortOpen(true);
    const std::optional<DaqCounts> counts = parsePacket(packet);
    if (!counts)
        return false;
    m_counts = *counts;
    // A zero m_time0 means no origin yet, so the first accepted line sets the origin used by the
    // time row, the elapsed text and pcSync.
    if (m_time0 == 0) {
        m_time0 = m_counts.time;
        m_pcTime0 = now;
    }
    showLive();
    // now is in days, so one second is 1/86400 day and shows as "1.16".
    m_elapsedText = text((now - m_pcTime0) * PcTimeScale, u"0.00");
    return true;
}

void DaqCalibration::showLive()
{
    m_grid[2][4] = text((int(m_counts.time) - int(m_time0)) * m_constants.etcf, u"0.00");
    if (m_counts.speed != 0) {
        // Skipped at a speed count of 0 to avoid dividing by it: TimeCF 25000 over a count of 500
        // gives 50.00 Hz, and with RollerDia 0.5 the mph cell shows 25.00.
        const double hertz = m_constants.timeCF / m_counts.speed;
        m_grid[3][4] = text(hertz, u"0.00");
        m_grid[4][4] = text(hertz * m_constants.rollerDia, u"0.00");
    }
    m_grid[5][4] = QString::number(m_counts.load);
    m_grid[6][4] = text((m_counts.load - m_constants.loadOff) * m_constants.loadSpan, u"0.000");
}

std::optional<QString> DaqCalibration::pcSync(DateTimeValue now)
{
    const int counted = int(m_counts.time) - int(m_time0);
    // Zero counts would divide by zero, so the message is returned and ETCF is kept.
    if (counted == 0)
        return QStringLiteral(
            "The unit's time count has not moved since its first line: the time constant "
            "cannot be calculated. Let the unit run a while, then click \"PC Sync.\" again.");
    // ETCF becomes PC units per count: 60 s are 69.44 units, and over 6000 counts that gives
    // 0.01157.
    m_constants.etcf = (now - m_pcTime0) * PcTimeScale / counted;
    m_grid[2][2] = text(m_constants.etcf, u"0.00000000");
    return std::nullopt;
}

void DaqCalibration::spanSpeed(int hertz)
{
    if (m_counts.speed == 0)
        return;
    // TimeCF is chosen so that TimeCF / speed gives back the reference: 50 Hz at a count of 500
    // stores 25000.
    m_constants.timeCF = double(hertz) * m_counts.speed;
    m_grid[3][2] = text(m_constants.timeCF, u"0");
}

void DaqCalibration::setRollerDia(double rollerDia)
{
    m_constants.rollerDia = rollerDia;
    m_grid[4][2] = text(m_constants.rollerDia, u"0.0000");
}

void DaqCalibration::zero()
{
    // The current load count becomes the offset, so the live load row reads 0.000 at this load.
    m_constants.loadOff = m_counts.load;
    m_grid[5][2] = text(m_constants.loadOff, u"0");
}

std::optional<QString> DaqCalibration::spanLoad(double reference)
{
    const double counted = m_counts.load - m_constants.loadOff;
    if (counted == 0.0)
        return QStringLiteral("The load count equals the load offset: the load span cannot be calculated. "
                              "Hang the calibration weight on the arm, then click \"Span to:\" again.");
    // 100 at a count of 1200 with offset 200 gives 0.1, and row 6 then shows 100.000.
    m_constants.loadSpan = reference / counted;
    m_grid[6][2] = text(m_constants.loadSpan, u"0.00000000");
    return std::nullopt;
}

quint16 DaqCalibration::addWriteIni(ConfigChanges& changes, double calWeight,
                                    const DaqProgramValues& program) const
{
    const DaqConstants& c = m_constants;
    // The com port is always written; the constants below are written only when above 0, so a zero
    // or negative value leaves the stored one alone.
    changes.set(ConfigKeys::AcqComPort, c.acqComPort);
    const auto positive = [&changes](const ConfigKey<double>& key, double value) {
        if (value > 0)
            changes.set(key, value);
    };
    positive(ConfigKeys::TimeCF, c.timeCF);
    positive(ConfigKeys::ETCF, c.etcf);
    positive(ConfigKeys::RollerDia, c.rollerDia);
    positive(ConfigKeys::LoadOFF, c.loadOff);
    positive(ConfigKeys::LoadSpan, c.loadSpan);
    positive(ConfigKeys::DynoInertia, c.dynoInertia);
    positive(ConfigKeys::CalWeight, calWeight);
    changes.set(ConfigKeys::TachRatValMax, program.tachRatValMax);
    changes.set(ConfigKeys::AutoDecelerationForce, c.autoDecelerationForce);
    // 100 is written and returned as 125; 200 stays 200.
    const quint16 tolerance = std::max(program.recordTolerance, MinRecordTolerance);
    changes.set(ConfigKeys::RecordTolerance, tolerance);
    changes.set(ConfigKeys::IsaOutput, program.isaOutput);
    changes.set(ConfigKeys::MetricAcf, c.metricAcf);
    return tolerance;
}

} // namespace tolvane
