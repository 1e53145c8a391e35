#pragma once
// PacketCollector cuts a serial byte stream into packets: a packet starts at a start string (or at
// any byte when there is none) and ends at an end string or after a fixed number of bytes. Start
// and end stay in the delivered packet. Bytes outside a packet are dropped, and so is a packet
// that grows past the longest one allowed, so a device that never sends the end cannot make the
// buffer grow without bound.
#include <QByteArray>
#include <QList>

namespace tolvane {

class PacketCollector {
public:
    struct Rule {
        QByteArray start;   // empty: any byte starts a packet
        QByteArray end;     // empty: the packet ends after `count` bytes
        int count = 0;      // used when `end` is empty
        int maxLength = 256; // a longer packet is dropped
    };

    explicit PacketCollector(Rule rule);

    // The packets completed by these bytes, in order.
    QList<QByteArray> feed(QByteArrayView bytes);
    // Forget a packet begun, as after reopening the port.
    void reset();

private:
    bool complete() const;

    Rule m_rule;
    QByteArray m_packet;
    bool m_collecting = false;
};

} // namespace tolvane
