#pragma once
// GasFrameAssembler: the gas analyzer's reply frames out of the bytes of the serial port, batch
// by batch. Pure byte handling, no I/O: the one place where bytes from the analyzer are taken
// apart, and the one to fuzz.
//
// Two things come out of each batch:
// - Where each byte goes in the raw-data grid: a write index that restarts at column 2 of the
//   next of five rows when a byte and the one before it are 06h 01h or 06h 05h, or when the index
//   passes 40. The bytes before a restart stay in their row; the grid is a view for the service
//   man, nothing is decoded from it.
// - The last complete data reply (06 01 10 ...) or panel reply (06 05 0C ...) of the batch whose
//   check byte makes the frame sum 0 modulo 256. Frames are found by their header and length in
//   the stream itself, across batches, so a reply split over two reads (even between its 06h and
//   its code), garbage before or inside the stream, and header bytes inside another reply's data
//   do not lose or invent a frame. A frame with a wrong check byte is dropped.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <optional>
#include <utility>

namespace tolvane {

class GasFrameAssembler {
public:
    static constexpr int FrameCapacity = 40;
    static constexpr int GridRows = 5;
    // Only the newest cells of a batch are reported: older ones would be written over in the
    // grid anyway, and a flood of bytes must not flood the grid.
    static constexpr int MaxCells = FrameCapacity * GridRows;

    struct Cell {
        int row = 1;    // 1 ... GridRows
        int column = 1; // 1 ... FrameCapacity
        quint8 value = 0;

        bool operator==(const Cell&) const = default;
    };
    struct Batch {
        QList<Cell> cells;
        // The whole frame, 06h to check byte.
        std::optional<QByteArray> frame;
        // Frames with a data or panel header whose check byte was wrong.
        int dropped = 0;
    };

    Batch feed(QByteArrayView bytes);
    // As the window is shown: index, row and everything pending forgotten.
    void reset();

    int index() const { return m_index; }
    int row() const { return m_row; }

private:
    // The frame that ends with the newest byte, when one does.
    std::optional<QByteArray> frameEndingHere(int& dropped) const;

    int m_index = 0;
    int m_row = 1;
    std::optional<quint8> m_previous;
    // The newest bytes of the stream, as many as the longest reply.
    QByteArray m_recent;
};

} // namespace tolvane
