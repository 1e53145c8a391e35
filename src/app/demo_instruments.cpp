#include "app/demo_instruments.h"

#include "core/common/config_keys.h"
#include "core/common/configuration.h"
#include "core/setup/serial_device_map.h"
#include "sim/davis_station_sim.h"

namespace tolvane {

template <class Simulator>
std::unique_ptr<Simulator> DemoInstruments::start(std::unique_ptr<Simulator> simulator, int port,
                                                  const QString& instrument)
{
    if (simulator->open()) {
        m_devices.mapForSession(port, simulator->devicePath());
        return simulator;
    }
    m_error += QStringLiteral("The simulated %1 did not start: %2\n").arg(instrument, simulator->errorText());
    return nullptr;
}

DemoInstruments::DemoInstruments(const Configuration& configuration, SerialDeviceMap& devices,
                                 const Clock& clock)
    : m_devices(devices)
{
    if (configuration.read(ConfigSettings::DavisComPort) == 0)
        m_davis = start(std::make_unique<sim::DavisStationSim>(clock), DavisPort,
                        QStringLiteral("weather station"));
}

DemoInstruments::~DemoInstruments() = default;

} // namespace tolvane
