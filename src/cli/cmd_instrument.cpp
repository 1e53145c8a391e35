// tolvane-tool instrument: one simulated serial instrument on a pseudo-terminal, for trying the
// program's instrument windows without the device. Prints the device path the program is to open
// (map a port number to it in "Serial Ports" of ZezeDur_USB.Ini) and serves until interrupted;
// SIGINT or SIGTERM end it cleanly with exit code 0.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

#include "cli/command.h"
#include "cli/command_line.h"
#include "sim/gas_analyzer_sim.h"

namespace tolvane::cli {

namespace {

struct Instrument {
    QString name;
    QStringList faults;
    // The simulator serving on `link` (or a terminal of its own) with the fault named, and the
    // device it serves on; null with the reason.
    std::function<std::unique_ptr<QObject>(const QString& fault, const QString& link, QString& device,
                                           QString& error)>
        start;
};

QList<Instrument> instruments()
{
    return {
        {QStringLiteral("ega"), sim::GasAnalyzerSim::faultNames(),
         [](const QString& fault, const QString& link, QString& device,
            QString& error) -> std::unique_ptr<QObject> {
             std::unique_ptr<sim::GasAnalyzerSim> analyzer = sim::startGasAnalyzerForTool(fault, link, error);
             if (analyzer)
                 device = analyzer->devicePath();
             return analyzer;
         }},
    };
}

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

int runInstrument(const Command& self, const QStringList& arguments, CommandIo& io)
{
    const CommandLine cl(arguments, {QStringLiteral("fault"), QStringLiteral("link")}, {});
    if (!cl.ok())
        return usageError(self, io, cl.error());
    if (cl.positional().size() != 1)
        return usageError(self, io, QStringLiteral("name one instrument"));
    const QList<Instrument> all = instruments();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Instrument& i) { return i.name == cl.positional().front(); });
    if (found == all.end())
        return usageError(self, io, QStringLiteral("no instrument \"%1\"").arg(cl.positional().front()));
    const QString fault = cl.value(QStringLiteral("fault")).value_or(QString());
    if (!fault.isEmpty() && !found->faults.contains(fault))
        return usageError(
            self, io, QStringLiteral("%1 knows the faults %2").arg(found->name, found->faults.join(u'|')));

    if (::pipe(signalPipe) != 0) {
        io.err << "tolvane-tool instrument: no pipe for the signals\n";
        return ExitBadInput;
    }
    QString device;
    QString error;
    const std::unique_ptr<QObject> instrument =
        found->start(fault, cl.value(QStringLiteral("link")).value_or(QString()), device, error);
    if (!instrument) {
        io.err << "tolvane-tool instrument: " << error << '\n';
        return ExitBadInput;
    }
    io.out << device << '\n';
    io.out.flush();
    QSocketNotifier stop(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, qApp, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    QCoreApplication::exec();
    return ExitOk;
}

} // namespace

Command instrumentCommand()
{
    Command c;
    c.name = QStringLiteral("instrument");
    c.usage = QStringLiteral("ega [--fault F] [--link PATH]");
    c.run = [c](const QStringList& arguments, CommandIo& io) { return runInstrument(c, arguments, io); };
    return c;
}

} // namespace tolvane::cli
