/*
 * Counts good data readings down from a clamped delay and formats the reading to append when the
 * count reaches zero.
 */
#include "core/setup/gas_record_countdown.h"

#include <algorithm>

#include "core/common/number_text.h"

namespace tolvane {

void GasRecordCountdown::start(int delay, const QString& prefix)
{
    // A delay of 0 becomes 1 and 150 becomes 99. A new start replaces a running countdown together
    // with its prefix.
    m_remaining = std::clamp(delay, MinDelay, MaxDelay);
    m_prefix = prefix;
}

void GasRecordCountdown::clear()
{
    m_remaining = 0;
    m_prefix.clear();
}

bool GasRecordCountdown::countReading()
{
    if (m_remaining <= 0)
        return false;
    // With 3 remaining, three calls return false, false, true. After that the count stays at 0 and
    // every call returns false.
    return --m_remaining == 0;
}

QString GasRecordCountdown::fields(const gas::Reading& reading, const QString& prefix, QChar decimalSeparator)
{
    const QChar tab = QLatin1Char('\t');
    const auto field = [&](double value, QStringView pattern) {
        return prefix + formatNumber(value, pattern, decimalSeparator) + tab;
    };
    // Every field ends in a tab, so the result does too. This order (CO, HC, CO2, O2, NOx) differs
    // from the order of texts().
    return field(reading.co, u"0.0") + field(reading.hc, u"0") + field(reading.co2, u"0.0") +
           field(reading.o2, u"0.0") + field(reading.nox, u"0") + field(0.0, u"0.0");
}

} // namespace tolvane
