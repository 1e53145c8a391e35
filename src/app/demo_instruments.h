#pragma once
// DemoInstruments: the serial instruments the Demo Dyno brings along when the configuration names
// none, so a demo shows live conditions, a live correction factor and gas readings like a real
// bench. Each
// simulator runs in the program on a pseudo-terminal, reached through the real serial code; its
// port number is mapped to it for this session only, and nothing is written to the configuration.
#include <QString>

#include <memory>

namespace tolvane {

class Clock;
class Configuration;
class SerialDeviceMap;
class UnitSettings;
namespace sim {
class DavisStationSim;
class DemoDyno;
class GasAnalyzerSim;
} // namespace sim

class DemoInstruments {
public:
    // Port numbers no installation uses, outside the searches' range.
    static constexpr int DavisPort = 41;
    static constexpr int EgaPort = 42;

    // Starts the simulators whose instruments the configuration leaves without a port. The gas
    // analyzer's port reaches the gas window through the units as a port of this session only.
    DemoInstruments(const Configuration& configuration, SerialDeviceMap& devices, UnitSettings& units,
                    const Clock& clock);
    ~DemoInstruments();
    DemoInstruments(const DemoInstruments&) = delete;
    DemoInstruments& operator=(const DemoInstruments&) = delete;

    // The port the weather station's window uses for the session; 0 for none.
    int davisPort() const { return m_davis ? DavisPort : 0; }
    sim::DavisStationSim* weatherStation() const { return m_davis.get(); }
    sim::GasAnalyzerSim* gasAnalyzer() const { return m_gas.get(); }
    // The analyzer's exhaust follows the Demo Dyno's engine: richer at full throttle.
    void followEngine(const sim::DemoDyno& dyno);
    // Why a simulator could not start; empty when all that were wanted run.
    const QString& errorText() const { return m_error; }

private:
    // Opens the simulator and maps `port` to it; null, with the reason kept, when it cannot start.
    template <class Simulator>
    std::unique_ptr<Simulator> start(std::unique_ptr<Simulator> simulator, bool (Simulator::*open)(), int port,
                                     const QString& instrument);

    SerialDeviceMap& m_devices;
    std::unique_ptr<sim::DavisStationSim> m_davis;
    std::unique_ptr<sim::GasAnalyzerSim> m_gas;
    QString m_error;
};

} // namespace tolvane
