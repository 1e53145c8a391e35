/*
 * Accumulates bytes in m_packet. Until a start string matches, the buffer is a sliding window over
 * the last bytes. After that, it collects until complete() finds the end string or the count.
 * complete() is checked before the length limit after each byte.
 */
#include "core/setup/packet_collector.h"

#include <algorithm>

namespace tolvane {

PacketCollector::PacketCollector(Rule rule) : m_rule(std::move(rule))
{
    // A rule that could never end a packet ends each at the longest length allowed.
    m_rule.maxLength = std::max<int>({m_rule.maxLength, int(m_rule.start.size() + m_rule.end.size()), 1});
    // Without an end string, a count outside 1 ... maxLength becomes maxLength. For example, start
    // "AB", count 0 and maxLength 256 give 256-byte packets.
    if (m_rule.end.isEmpty() && (m_rule.count < 1 || m_rule.count > m_rule.maxLength))
        m_rule.count = m_rule.maxLength;
}

void PacketCollector::reset()
{
    m_packet.clear();
    m_collecting = false;
}

bool PacketCollector::complete() const
{
    if (m_rule.end.isEmpty())
        return m_packet.size() == m_rule.count;
    // The length test keeps an end string from matching inside the start: with start "$" and end
    // "$", a packet needs at least "$$".
    return m_packet.size() >= m_rule.start.size() + m_rule.end.size() && m_packet.endsWith(m_rule.end);
}

QList<QByteArray> PacketCollector::feed(QByteArrayView bytes)
{
    QList<QByteArray> packets;
    for (const char byte : bytes) {
        m_packet.append(byte);
        if (!m_collecting && !m_rule.start.isEmpty()) {
            // Keep only what may still become the start string.
            if (m_packet.size() > m_rule.start.size())
                m_packet.remove(0, m_packet.size() - m_rule.start.size());
            // With start "AB" and input "AAB", the window holds "A", then "AA", then trims "AAB"
            // to "AB" and matches.
            if (m_packet != m_rule.start)
                continue;
        }
        m_collecting = true;
        if (complete()) {
            packets.append(m_packet);
            reset();
        } else if (m_packet.size() >= m_rule.maxLength) {
            // The whole packet is dropped, and the next byte looks for a start again. Without an
            // end string the count is always reached first, since count never exceeds maxLength.
            reset();
        }
    }
    return packets;
}

} // namespace tolvane
