// Lines from the serial DAQ unit as the calibration window cuts them from its port. No input may
// crash the packet cutting or the conversion, and a packet the window takes must be one whose
// three counts parse.
#include "core/setup/daq_calibration.h"
#include "core/setup/packet_collector.h"
#include "fuzz_serial_chunks.h"
#include "fuzz_support.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DaqCalibration calibration(QLatin1Char('.'));
    PacketCollector collector(DaqCalibration::packetRule());
    DateTimeValue now = 46000.5;
    for (const QByteArray& read : fuzz::serialReads(fuzz::inputBytes(data, size))) {
        for (const QByteArray& packet : collector.feed(read)) {
            now += 0.05 / 86400.0;
            const bool taken = calibration.packet(packet, now);
            fuzz::require(taken == DaqCalibration::parsePacket(packet).has_value());
        }
    }
    return 0;
}
