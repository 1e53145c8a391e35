#include "app/demo_instruments.h"

#include "core/common/config_keys.h"
#include "core/common/configuration.h"
#include "core/setup/serial_device_map.h"
#include "sim/davis_station_sim.h"

namespace tolvane {

DemoInstruments::DemoInstruments(const Configuration& configuration, SerialDeviceMap& devices,
                                 const Clock& clock)
{
    if (configuration.read(ConfigSettings::DavisComPort) == 0) {
        auto davis = std::make_unique<sim::DavisStationSim>(clock);
        if (davis->open()) {
            devices.mapForSession(DavisPort, davis->devicePath());
            m_davis = std::move(davis);
        } else {
            m_error = QStringLiteral("The simulated weather station did not start: ") + davis->errorText();
        }
    }
}

DemoInstruments::~DemoInstruments() = default;

} // namespace tolvane
