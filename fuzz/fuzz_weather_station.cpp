// Bytes from the weather station's port: a station that glitches, a loose cable, another device
// on the port. No input may crash the request-reply cycle, no reply may ask for more than one
// request, and no value the station cannot measure may reach the weather record.
#include "core/setup/weather_record.h"
#include "core/setup/weather_station_cycle.h"
#include "fuzz_serial_chunks.h"
#include "fuzz_support.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WeatherRecord record;
    WeatherStationCycle cycle(record, TextLocale::standard());
    DateTimeValue now = 46000.5;
    cycle.start(4, true, now);
    for (const QByteArray& read : fuzz::serialReads(fuzz::inputBytes(data, size))) {
        now += 0.3 / 86400.0;
        const QByteArray requests = cycle.feed(read, now) + cycle.checkReply(true, now);
        fuzz::require(requests.size() % 6 == 0);
        using Cycle = WeatherStationCycle;
        fuzz::require(record.StationTemp() == 0.0 || Cycle::measurable(Cycle::Temperature, record.StationTemp()));
        fuzz::require(record.StationBaro() == 0.0 || Cycle::measurable(Cycle::Pressure, record.StationBaro()));
        fuzz::require(record.StationHumid() == 0.0 || Cycle::measurable(Cycle::Humidity, record.StationHumid()));
    }
    return 0;
}
