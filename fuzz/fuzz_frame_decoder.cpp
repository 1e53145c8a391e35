// Black Box frames through the live decoder: the unit glitches (short reads, junk counts, a
// standing or racing roller) and the calibration comes from a hand-edited configuration. Every
// frame must decode to a sample or be dropped, and a written grid row must be one the grid holds
// (up to the row count: that row holds the newest sample).
//
// Input: a flags byte (bit 0 sweep window, bits 1-2 the tach ratio from a short list, bit 3 a
// calibration of eight doubles follows), the smoothing depth, then frames, each as a 16-bit
// big-endian milliseconds step, a byte count (0 to the frame size: the unit's read may come up
// short) and the bytes.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/acquisition/black_box_frame.h"
#include "core/acquisition/frame_decoder.h"
#include "core/acquisition/sample_grid.h"
#include "fuzz_support.h"

using namespace tolvane;

namespace {

// Takes bytes from the front, so seeds written by hand read as the comment above says.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_pos >= m_size; }
    std::uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }
    double finiteDouble()
    {
        std::uint8_t raw[sizeof(double)] = {};
        for (std::uint8_t& b : raw)
            b = byte();
        double value = 0.0;
        std::memcpy(&value, raw, sizeof value);
        // The configuration's number parser refuses infinities and NaN.
        return std::isfinite(value) ? value : 0.0;
    }
    std::size_t take(std::size_t count, const std::uint8_t*& bytes)
    {
        count = std::min(count, m_size - m_pos);
        bytes = m_data + m_pos;
        m_pos += count;
        return count;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const std::uint8_t flags = in.byte();
    const LiveWindow window = (flags & 1) ? LiveWindow::Sweep : LiveWindow::Step;
    static constexpr float TachRatios[] = {2.5f, 0.0f, 26.4f, 0.3f};

    SampleGrid grid(window);
    FrameDecoder decoder(window, grid, TextLocale::standard());
    decoder.setTachRatio(TachRatios[(flags >> 1) & 3]);
    decoder.smoothing().setDepth(in.byte());
    if (flags & 8) {
        LiveCalibration calibration;
        calibration.timeCF = in.finiteDouble();
        calibration.etcf = in.finiteDouble();
        calibration.rollerFactor = in.finiteDouble();
        calibration.loadOffset = in.finiteDouble();
        calibration.loadSpan = in.finiteDouble();
        calibration.torqueOffset = in.finiteDouble();
        calibration.torqueGain = in.finiteDouble();
        calibration.dragGain = in.finiteDouble();
        decoder.setCalibration(calibration);
    }

    DateTimeValue time = toDateTimeValue(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    const int frameSize = BlackBoxFrame::sizeFor(window);
    while (!in.atEnd()) {
        const int ms = (in.byte() << 8) | in.byte();
        time += ms / MsPerDay;
        const std::uint8_t* bytes = nullptr;
        const std::size_t count = in.take(std::min<std::size_t>(in.byte(), frameSize), bytes);
        const DecodeResult result = decoder.decode(BlackBoxFrame(window, bytes, count), time);
        if (result.outcome == FrameOutcome::OutOfRange) {
            fuzz::require(result.gridRow == -1);
        } else {
            fuzz::require(result.gridRow >= 0 && result.gridRow <= grid.rowCount());
            grid.row(result.gridRow);
        }
        decoder.displayed();
    }
    return 0;
}
