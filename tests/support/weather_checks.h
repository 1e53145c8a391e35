#pragma once
// The weather record after any traffic on the station's line: each reading either not read yet
// (0) or one the station can measure, and a finite factor above zero.
#include <gtest/gtest.h>

#include <cmath>

#include "core/setup/weather_record.h"
#include "core/setup/weather_station_cycle.h"

namespace tolvane::test {

inline ::testing::AssertionResult onlyMeasurableValues(const WeatherRecord& r)
{
    using Cycle = WeatherStationCycle;
    const bool ok = (r.StationTemp() == 0.0 || Cycle::measurable(Cycle::Temperature, r.StationTemp())) &&
                    (r.StationBaro() == 0.0 || Cycle::measurable(Cycle::Pressure, r.StationBaro())) &&
                    Cycle::measurable(Cycle::Humidity, r.StationHumid()) && std::isfinite(r.StationCorr()) &&
                    r.StationCorr() > 0.0;
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.StationTemp() << " F, " << r.StationBaro() << " inHg, "
                                         << r.StationHumid() << " %, factor " << r.StationCorr();
}

} // namespace tolvane::test
