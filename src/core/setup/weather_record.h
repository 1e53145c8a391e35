#pragma once
// The weather station's latest values: temperature in °F, barometric pressure in inHg, relative
// humidity in percent and the correction factor computed from them. All start at 0 (no station);
// the factor becomes 1.0 once a station port is set up. The time of the last acknowledged reply
// tells readers how fresh the values are: values that have not been confirmed for 10 s (a silent
// or unplugged station) are stale, and nobody should take them for today's air.
#include <QObject>

#include <optional>

#include "core/common/date_time.h"

namespace tolvane {

class WeatherRecord : public QObject {
    Q_OBJECT
public:
    explicit WeatherRecord(QObject* parent = nullptr) : QObject(parent) {}

    double StationTemp() const { return m_temp; }
    double StationBaro() const { return m_baro; }
    double StationHumid() const { return m_humid; }
    double StationCorr() const { return m_corr; }
    std::optional<DateTimeValue> lastReplyAt() const { return m_lastReplyAt; }

    // How long an acknowledged reply keeps the values current.
    static constexpr qint64 FreshForMs = 10000;
    // A station port has been set up (resetReadings), whether or not it answers.
    bool hasStation() const { return m_hasStation; }
    // A station answered within the last FreshForMs. A clock set back by more than that counts
    // as stale until the next reply: the age is unknown.
    bool isFresh(DateTimeValue now) const;

    void setStationTemp(double value);
    void setStationBaro(double value);
    void setStationHumid(double value);
    void setStationCorr(double value);
    void noteReply(DateTimeValue at);
    // The station's device went away: its values are stale from now on, not after FreshForMs.
    void noteLost();
    // A newly set-up station port: no readings yet, a neutral factor.
    void resetReadings();
    // No station after all (a port search that found none): the initial values again.
    void clearStation();

signals:
    void changed();

private:
    void assign(double& field, double value);
    // No readings and no reply yet.
    void startOver(double corr, bool hasStation);

    double m_temp = 0.0;
    double m_baro = 0.0;
    double m_humid = 0.0;
    double m_corr = 0.0;
    std::optional<DateTimeValue> m_lastReplyAt;
    bool m_hasStation = false;
};

} // namespace tolvane
