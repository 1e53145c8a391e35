#pragma once
// SerialGrab: the serial instrument windows brought to a state worth a picture for the
// developers' --grab, against simulated instruments on pseudo-terminals that the session maps
// to port numbers (nothing is written to the configuration for them). "portfinder": a search
// with a Black Box on port 3 and a gas analyzer on port 5, the other ports missing, to its end;
// "daqcal": the DAQ calibration with live counts; "daqcal-ini": the same with its editor open.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QTextStream;
class QWidget;

namespace tolvane {

class ApplicationContext;
namespace sim {
class SerialDaqSim;
}

class SerialGrab {
public:
    static const QStringList& names();

    SerialGrab(ApplicationContext& context, QTextStream& out);
    ~SerialGrab();

    // The window named, ready; null (with the reason on out) when it could not be prepared.
    QWidget* prepare(const QString& what);

private:
    sim::SerialDaqSim* startInstrument(int port, bool gasAnalyzer);
    QWidget* portFinder();
    QWidget* daqCalibration(bool editor);

    ApplicationContext& m_context;
    QTextStream& m_out;
    QTemporaryDir m_devices;
    std::vector<std::unique_ptr<sim::SerialDaqSim>> m_instruments;
};

} // namespace tolvane
