/*
 * Holds the station's readings and reply time. It emits changed() on each real change to a
 * reading, on every reply noted even if the time is equal, and on each reset. isFresh measures the
 * age of the last reply in whole milliseconds. Both reset paths go through startOver and differ
 * only in the factor and the station flag.
 */
#include "core/setup/weather_record.h"

#include <cmath>

namespace tolvane {

void WeatherRecord::assign(double& field, double value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void WeatherRecord::setStationTemp(double value)
{
    assign(m_temp, value);
}

void WeatherRecord::setStationBaro(double value)
{
    assign(m_baro, value);
}

void WeatherRecord::setStationHumid(double value)
{
    assign(m_humid, value);
}

void WeatherRecord::setStationCorr(double value)
{
    assign(m_corr, value);
}

void WeatherRecord::noteReply(DateTimeValue at)
{
    m_lastReplyAt = at;
    emit changed();
}

// The age uses abs: a reply timed 3 s ahead of now (a clock set back 3 s) counts as 3 s old and
// fresh, while one 11 s ahead counts as stale.
bool WeatherRecord::isFresh(DateTimeValue now) const
{
    // Whole milliseconds: a date-time near today carries only microseconds of precision.
    return m_lastReplyAt && std::llround(std::abs(now - *m_lastReplyAt) * MsPerDay) <= FreshForMs;
}

void WeatherRecord::noteLost()
{
    m_lastReplyAt.reset();
    emit changed();
}

void WeatherRecord::resetReadings()
{
    startOver(1.0, true);
}

void WeatherRecord::clearStation()
{
    startOver(0.0, false);
}

void WeatherRecord::startOver(double corr, bool hasStation)
{
    m_temp = 0.0;
    m_baro = 0.0;
    m_humid = 0.0;
    m_corr = corr;
    m_lastReplyAt.reset();
    m_hasStation = hasStation;
    emit changed();
}

} // namespace tolvane
