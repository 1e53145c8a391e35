#pragma once
// GasRecordCountdown: after the step test writes a record line, the gas analyzer counts
// `EgaDelay` readings (the gas reaching the analyzer lags the engine) and then appends the gas
// values of that reading to the newest record line.
//
// Only readings from good data replies count, so the values appended were measured at least
// the delay after the record, never a value kept from before it or one taken from a garbled
// frame. The delay is held to 1 ... 99 (the setup's "Sample Delay" range): 0 would never append,
// and a value from a hand-edited configuration must not wait for ever.
#include <QChar>
#include <QString>

#include "core/setup/gas_analyzer_protocol.h"

namespace tolvane {

class GasRecordCountdown {
public:
    static constexpr int MinDelay = 1;
    static constexpr int MaxDelay = 99;

    // A record line was written. prefix is that line's warm-up marker ("c" or empty): the gas
    // fields carry the same marker as the rest of the line, whatever the warm-up does meanwhile.
    void start(int delay, const QString& prefix);
    void clear();
    bool isRunning() const { return m_remaining > 0; }
    int remaining() const { return m_remaining; }
    const QString& prefix() const { return m_prefix; }

    // One good reading: true when it is the one to append.
    bool countReading();

    // The six fields appended to the record line: CO "0.0", HC "0", CO2 "0.0", O2 "0.0",
    // NOx "0" and a sixth column kept at "0.0", each the prefix, the value and a tab.
    static QString fields(const gas::Reading& reading, const QString& prefix, QChar decimalSeparator);

private:
    int m_remaining = 0;
    QString m_prefix;
};

} // namespace tolvane
