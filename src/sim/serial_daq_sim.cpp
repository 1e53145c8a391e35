/*
 * Simulates the serial data-acquisition unit. A timer calls sendLine every LineIntervalMs;
 * sendLine formats the current counts as a line, passes it through faulty() for the chosen fault
 * and advances the time count. Bytes from the program arrive in received(), which either watches
 * for the gas identify command or decodes start and analog-output commands. setStreaming keeps one
 * rule: the timer runs only while streaming is on, gas-analyzer mode is off and the terminal is
 * open, so start() and setGasAnalyzer re-apply it.
 */
#include "sim/serial_daq_sim.h"

#include "core/setup/gas_analyzer_protocol.h"

namespace tolvane::sim {

namespace {

struct FaultName {
    const char* name;
    SerialDaqSim::Fault fault;
};
// This table's order fixes the order faultNames() returns; Fault::None has no entry and is chosen
// by an empty fault string.
constexpr FaultName FaultNames[] = {{"garbage", SerialDaqSim::Fault::Garbage},
                                    {"nonhex", SerialDaqSim::Fault::NonHex},
                                    {"truncated", SerialDaqSim::Fault::Truncated},
                                    {"random", SerialDaqSim::Fault::RandomBytes}};

} // namespace

SerialDaqSim::SerialDaqSim(QString linkPath, quint32 seed, QObject* parent)
    : QObject(parent), m_terminal(std::move(linkPath)), m_random(seed)
{
    m_timer.setInterval(LineIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SerialDaqSim::sendLine);
    connect(&m_terminal, &PseudoTerminal::received, this, &SerialDaqSim::received);
}

const QStringList& SerialDaqSim::faultNames()
{
    // Built once on first use and shared by every later call.
    static const QStringList names = [] {
        QStringList list;
        for (const FaultName& f : FaultNames)
            list << QLatin1String(f.name);
        return list;
    }();
    return names;
}

std::optional<SerialDaqSim::Fault> SerialDaqSim::faultNamed(const QString& name)
{
    for (const FaultName& f : FaultNames)
        if (name == QLatin1String(f.name))
            return f.fault;
    return std::nullopt;
}

bool SerialDaqSim::start()
{
    if (!m_terminal.open())
        return false;
    // A half-received analog pair or identify command from before a restart must not combine with
    // the new connection's first bytes.
    m_analogLow.reset();
    m_commandTail.clear();
    setStreaming(m_streaming);
    return true;
}

void SerialDaqSim::stop()
{
    m_timer.stop();
    m_terminal.close();
}

void SerialDaqSim::setGasAnalyzer(bool gasAnalyzer)
{
    m_gasAnalyzer = gasAnalyzer;
    setStreaming(m_streaming);
}

void SerialDaqSim::setStreaming(bool streaming)
{
    m_streaming = streaming;
    if (m_streaming && !m_gasAnalyzer && m_terminal.isOpen())
        m_timer.start();
    else
        m_timer.stop();
}

QByteArray SerialDaqSim::line(const DaqCounts& counts)
{
    QByteArray text;
    // Each field is '$' and six uppercase hexadecimal digits, zero-padded: time 0, speed 1000,
    // load 512 give "$000000$0003E8$000200", then CR LF.
    for (quint16 count : {counts.time, counts.speed, counts.load})
        text += '$' + QByteArray::number(count, 16).toUpper().rightJustified(6, '0');
    return text + "\r\n";
}

QByteArray SerialDaqSim::faulty(const QByteArray& good)
{
    switch (m_fault) {
    case Fault::None:
        break;
    case Fault::Garbage:
        // Every other line is a line of printable nonsense of the right shape.
        if (m_lineNumber % 2 == 0) {
            // The junk is LineLength - 2 characters followed by CR LF; bounded's upper bound is
            // exclusive, so each character is printable ASCII from 20h to 7Eh.
            QByteArray junk(DaqCalibration::LineLength - 2, ' ');
            for (char& c : junk)
                c = static_cast<char>(m_random.bounded(0x20, 0x7F));
            junk[0] = '$';
            return junk + "\r\n";
        }
        break;
    case Fault::NonHex: {
        QByteArray bad = good;
        // The index starts at 1, so the leading '$' survives and one character after it becomes
        // 'G'.
        bad[static_cast<qsizetype>(m_random.bounded(1, DaqCalibration::LineLength - 2))] = 'G';
        return bad;
    }
    case Fault::Truncated:
        // The exclusive bound keeps between 1 and LineLength - 2 bytes, always including the
        // leading '$'.
        return good.left(m_random.bounded(1, DaqCalibration::LineLength - 1));
    case Fault::RandomBytes: {
        // Between 1 and 47 bytes, each of any value from 0 to 255.
        QByteArray bytes(m_random.bounded(1, 48), '\0');
        for (char& c : bytes)
            c = static_cast<char>(m_random.bounded(256));
        return bytes;
    }
    }
    return good;
}

void SerialDaqSim::sendLine()
{
    // Tests may call sendLine directly with the timer stopped, so gas-analyzer mode is checked
    // here as well.
    if (m_gasAnalyzer)
        return;
    m_terminal.write(faulty(line(m_counts)));
    // The time count moves on even when a fault replaced the line, and the 16-bit cast wraps it:
    // 65534 plus 3 gives 1.
    ++m_lineNumber;
    m_counts.time = static_cast<quint16>(m_counts.time + TimeCountsPerLine);
}

void SerialDaqSim::received(const QByteArray& bytes)
{
    if (m_gasAnalyzer) {
        // The previous read's last identify.size() - 1 bytes are put in front, so a command cut
        // across two reads is still found; keeping one byte fewer than the command means a command
        // already answered can never be matched again.
        const QByteArray seen = m_commandTail + bytes;
        const QByteArray identify = gas::identifyCommand();
        if (seen.contains(identify))
            m_terminal.write(QByteArray(1, char(gas::ReplyStart)));
        m_commandTail = seen.right(identify.size() - 1);
        return;
    }
    for (const char byte : bytes) {
        // A start command also drops any pending first byte of an analog pair.
        if (byte == DaqCalibration::StartCommand) {
            ++m_startCommands;
            m_analogLow.reset();
        } else if (m_analogLow) {
            // The stored byte and this one form the pair; the pending byte is cleared whatever the
            // result, and a pair that analogOutputPosition rejects changes nothing.
            const auto position = DaqCalibration::analogOutputPosition(*m_analogLow, byte);
            m_analogLow.reset();
            if (position) {
                m_analogOutput = *position;
                emit analogOutputChanged(m_analogOutput);
            }
        } else if ((static_cast<unsigned char>(byte) & 0xC0) == 0) {
            // Only a byte whose top two bits are clear can begin an analog pair; other bytes with
            // nothing pending are ignored.
            m_analogLow = byte;
        }
    }
}

QStringList serialDaqFaultNames()
{
    return SerialDaqSim::faultNames();
}

ServedInstrument serveSerialDaq(const QString& fault, const QString& linkPath)
{
    ServedInstrument served;
    auto daq = std::make_unique<SerialDaqSim>(linkPath);
    // An empty fault string keeps Fault::None.
    if (!fault.isEmpty()) {
        const auto chosen = SerialDaqSim::faultNamed(fault);
        if (!chosen) {
            served.error =
                QStringLiteral("unknown fault \"%1\" (%2)").arg(fault, SerialDaqSim::faultNames().join(u", "));
            return served;
        }
        daq->setFault(*chosen);
    }
    if (!daq->start()) {
        served.error = daq->errorText();
        return served;
    }
    served.devicePath = daq->devicePath();
    // The device moves into served only after start succeeds; on any error device stays null and
    // error says why.
    served.device = std::move(daq);
    return served;
}

} // namespace tolvane::sim
