/*
 * Runs every byte through two paths. The first is the grid position, kept in m_index, m_row and
 * m_previous. The second is the window m_recent of the newest 20 bytes, which frameEndingHere
 * checks after each byte. Both persist between feed calls, so a frame or a row continues across
 * batches until reset clears them.
 */
#include "core/setup/gas_frame_assembler.h"

#include "core/setup/gas_analyzer_protocol.h"

namespace tolvane {

namespace {

bool startsPair(std::optional<quint8> previous, quint8 byte)
{
    return previous == gas::ReplyStart && (byte == gas::DataReplyCode || byte == gas::PanelReplyCode);
}

} // namespace

void GasFrameAssembler::reset()
{
    m_index = 0;
    m_row = 1;
    m_previous.reset();
    m_recent.clear();
}

GasFrameAssembler::Batch GasFrameAssembler::feed(QByteArrayView bytes)
{
    Batch batch;
    // Bytes before the newest MaxCells (200) still move the index and still count toward frames;
    // they only get no cell.
    const qsizetype firstCell = bytes.size() > MaxCells ? bytes.size() - MaxCells : 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<quint8>(bytes[i]);
        ++m_index;
        if (startsPair(m_previous, byte) || m_index > FrameCapacity) {
            // The 06h already sits in the old row, so its code byte lands in column 2. A byte that
            // pushes the index to 41 also starts the next row at column 2, and row 5 wraps to 1.
            m_index = 2;
            m_row = m_row % GridRows + 1;
        }
        if (i >= firstCell)
            batch.cells.append({m_row, m_index, byte});
        m_previous = byte;

        m_recent.append(static_cast<char>(byte));
        if (m_recent.size() > gas::DataReplySize)
            m_recent.remove(0, m_recent.size() - gas::DataReplySize);
        // Checked after every byte. A later good frame replaces an earlier one, so the batch
        // carries its last good frame.
        if (std::optional<QByteArray> frame = frameEndingHere(batch.dropped))
            batch.frame = std::move(frame);
    }
    return batch;
}

std::optional<QByteArray> GasFrameAssembler::frameEndingHere(int& dropped) const
{
    for (const auto& [code, count] : {std::pair{gas::DataReplyCode, gas::DataReplyCount},
                                      std::pair{gas::PanelReplyCode, gas::PanelReplyCount}}) {
        const int size = count + gas::ReplyOverhead;
        if (m_recent.size() < size)
            continue;
        const QByteArrayView frame = QByteArrayView(m_recent).last(size);
        if (static_cast<quint8>(frame[0]) != gas::ReplyStart || static_cast<quint8>(frame[1]) != code ||
            static_cast<quint8>(frame[2]) != count)
            continue;
        // A good data frame returns before the panel candidate is examined. Each tail is looked at
        // only once, as its newest byte arrives, so a bad frame is counted once.
        if (gas::sumsToZero(frame))
            return frame.toByteArray();
        ++dropped;
    }
    return std::nullopt;
}

} // namespace tolvane
