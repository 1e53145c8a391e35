#pragma once
// DemoInstruments: the serial instruments the Demo Dyno brings along when the configuration names
// none, so a demo shows live conditions and a live correction factor like a real bench. Each
// simulator runs in the program on a pseudo-terminal, reached through the real serial code; its
// port number is mapped to it for this session only, and nothing is written to the configuration.
#include <QString>

#include <memory>

namespace tolvane {

class Clock;
class Configuration;
class SerialDeviceMap;
namespace sim {
class DavisStationSim;
}

class DemoInstruments {
public:
    // Port numbers no installation uses, outside the searches' range.
    static constexpr int DavisPort = 41;

    // Starts the simulators whose instruments the configuration leaves without a port.
    DemoInstruments(const Configuration& configuration, SerialDeviceMap& devices, const Clock& clock);
    ~DemoInstruments();
    DemoInstruments(const DemoInstruments&) = delete;
    DemoInstruments& operator=(const DemoInstruments&) = delete;

    // The port the weather station's window uses for the session; 0 for none.
    int davisPort() const { return m_davis ? DavisPort : 0; }
    sim::DavisStationSim* weatherStation() const { return m_davis.get(); }
    // Why a simulator could not start; empty when all that were wanted run.
    const QString& errorText() const { return m_error; }

private:
    // Opens the simulator and maps `port` to it; null, with the reason kept, when it cannot start.
    template <class Simulator>
    std::unique_ptr<Simulator> start(std::unique_ptr<Simulator> simulator, int port,
                                     const QString& instrument);

    SerialDeviceMap& m_devices;
    std::unique_ptr<sim::DavisStationSim> m_davis;
    QString m_error;
};

} // namespace tolvane
