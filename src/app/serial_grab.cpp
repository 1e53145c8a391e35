/*
 * Sets up the port finder and DAQ calibration windows for pictures against simulated serial
 * instruments. Each simulated instrument gets a device file in the grab's own folder and is
 * mapped, for this session only, to a COM port number, so the program's port code opens it. The
 * instruments live in m_instruments until this object is destroyed. Each window is then shown and
 * the event loop pumped until the window shows data from its instrument, or a limit passes.
 */
#include "app/serial_grab.h"

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QTextStream>
#include <QTimer>

#include "app/application_context.h"
#include "core/common/configuration.h"
#include "core/setup/port_finder.h"
#include "sim/serial_daq_sim.h"
#include "ui/setup/daq_calibration_window.h"
#include "ui/setup/port_finder_window.h"

namespace tolvane {

namespace {

// The ports the simulated Black Box and gas analyzer are started on; the port finder grab checks
// only the gas one.
constexpr int BlackBoxPort = 3;
constexpr int GasAnalyzerPort = 5;

// Lets the program run until done() or maxMs have passed.
template <typename Done> bool runUntil(Done done, int maxMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > maxMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace

const QStringList& SerialGrab::names()
{
    static const QStringList serial{QStringLiteral("portfinder"), QStringLiteral("daqcal"),
                                    QStringLiteral("daqcal-ini")};
    return serial;
}

SerialGrab::SerialGrab(ApplicationContext& context, QTextStream& out) : m_context(context), m_out(out) {}

SerialGrab::~SerialGrab() = default;

sim::SerialDaqSim* SerialGrab::startInstrument(int port, bool gasAnalyzer)
{
    auto instrument =
        std::make_unique<sim::SerialDaqSim>(m_devices.filePath(QStringLiteral("ttyCOM%1").arg(port)));
    instrument->setGasAnalyzer(gasAnalyzer);
    if (!instrument->start()) {
        m_out << "no simulated instrument: " << instrument->errorText() << "\n";
        return nullptr;
    }
    // Mapped only after a good start, so a failed instrument leaves the port's earlier mapping in
    // place. The returned pointer stays owned by m_instruments.
    m_context.serialDevices().mapForSession(port, instrument->devicePath());
    m_instruments.push_back(std::move(instrument));
    return m_instruments.back().get();
}

QWidget* SerialGrab::prepare(const QString& what)
{
    if (!m_devices.isValid()) {
        m_out << "no folder for the simulated instruments\n";
        return nullptr;
    }
    if (what == QLatin1String("portfinder"))
        return portFinder();
    if (what == QLatin1String("daqcal") || what == QLatin1String("daqcal-ini"))
        return daqCalibration(what.endsWith(QLatin1String("-ini")));
    return nullptr;
}

QWidget* SerialGrab::portFinder()
{
    TAutoCom& window = m_context.portFinder();
    // Every port the finder scans first gets a device file path, with no simulated instrument
    // behind it unless one is started on that port below.
    for (int port = 1; port <= PortFinder::DefaultMaxCom; ++port)
        m_context.serialDevices().mapForSession(port,
                                                m_devices.filePath(QStringLiteral("ttyCOM%1").arg(port)));
    if (!startInstrument(BlackBoxPort, false) || !startInstrument(GasAnalyzerPort, true))
        return nullptr;
    window.show();
    // Ticks given here, each once the instruments had time to answer, rather than 6 s apart.
    window.Timer1()->blockSignals(true);
    const PortFinder& finder = window.finder();
    // At most 20 ticks of about 150 ms each, so the search gives up after roughly 3 s. It stops
    // early once the gas port is no longer Searching.
    for (int tick = 0; tick < 20 && finder.gasPort() == PortFinder::Searching; ++tick) {
        window.Timer1Timer();
        runUntil([] { return false; }, 150);
    }
    window.Timer1()->blockSignals(false);
    if (finder.gasPort() != GasAnalyzerPort) {
        m_out << "the port finder found no gas analyzer on port " << GasAnalyzerPort << "\n";
        return nullptr;
    }
    return &window;
}

QWidget* SerialGrab::daqCalibration(bool editor)
{
    const Configuration config(m_context.paths().usbIni(), TextLocale::standard());
    const int port = config.read(ConfigSettings::AcqComPort);
    sim::SerialDaqSim* daq = startInstrument(port, false);
    if (daq == nullptr)
        return nullptr;
    // A turning roller and 25 units of load on the arm, through the stored calibration.
    const double span = config.read(ConfigSettings::LoadSpan);
    // With LoadOff 2000 and LoadSpan 0.01 this gives 2000 + 25 / 0.01 = 4500 counts. A span of
    // zero or less gives the offset alone, and the clamp keeps the value within quint16.
    const double load = config.read(ConfigSettings::LoadOff) + (span > 0 ? 25.0 / span : 0.0);
    daq->setCounts({0, 1000, quint16(std::clamp(load, 0.0, 65535.0))});
    TDynCalF& window = m_context.daqCalibrationWindow();
    window.show();
    if (editor)
        window.MemShowClick();
    window.AoutB()->setValue(1200);
    // Waits up to 5 s for the window's counts to report a time past 60.
    if (!runUntil([&] { return window.calibration().counts().time > 60; }, 5000)) {
        m_out << "no line from the simulated DAQ unit\n";
        return nullptr;
    }
    return &window;
}

} // namespace tolvane
