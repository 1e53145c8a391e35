/*
 * Starts a simulated weather station and gas analyzer for a demo session, each only when the
 * configuration's port for it reads 0. The start template opens a simulator, maps the fixed port
 * to the simulator's device path for this session and returns it; on failure it keeps a line of
 * error text and returns null. followEngine later ties the gas analyzer to the Demo Dyno.
 */
#include "app/demo_instruments.h"

#include "core/common/config_keys.h"
#include "core/common/configuration.h"
#include "core/setup/serial_device_map.h"
#include "core/setup/unit_settings.h"
#include "sim/davis_station_sim.h"
#include "sim/demo_dyno.h"
#include "sim/gas_analyzer_sim.h"

namespace tolvane {

template <class Simulator>
std::unique_ptr<Simulator> DemoInstruments::start(std::unique_ptr<Simulator> simulator, bool (Simulator::*open)(),
                                                  int port, const QString& instrument)
{
    // Each simulator's opening function is passed as a member pointer: open for the station, start
    // for the analyzer.
    if (((*simulator).*open)()) {
        m_devices.mapForSession(port, simulator->devicePath());
        return simulator;
    }
    // Messages accumulate one per line, so both failures can be reported.
    m_error += QStringLiteral("The simulated %1 did not start: %2\n").arg(instrument, simulator->errorText());
    return nullptr;
}

DemoInstruments::DemoInstruments(const Configuration& configuration, SerialDeviceMap& devices, UnitSettings& units,
                                 const Clock& clock)
    : m_devices(devices)
{
    if (configuration.read(ConfigSettings::DavisComPort) == 0)
        m_davis = start(std::make_unique<sim::DavisStationSim>(clock), &sim::DavisStationSim::open, DavisPort,
                        QStringLiteral("weather station"));
    if (configuration.read(ConfigSettings::EgaComPort) == 0) {
        m_gas = start(std::make_unique<sim::GasAnalyzerSim>(), &sim::GasAnalyzerSim::start, EgaPort,
                      QStringLiteral("gas analyzer"));
        if (m_gas)
            units.setSessionEgaComPort(EgaPort);
    }
}

void DemoInstruments::followEngine(const sim::DemoDyno& dyno)
{
    if (!m_gas)
        return;
    // The lambda holds dyno by reference, so the Demo Dyno must outlive the gas simulator's use of
    // it.
    m_gas->setEngineSource([&dyno] {
        return sim::GasAnalyzerSim::Engine{dyno.throttle(), dyno.engineRpm(), dyno.isEngineRunning()};
    });
}

DemoInstruments::~DemoInstruments() = default;

} // namespace tolvane
