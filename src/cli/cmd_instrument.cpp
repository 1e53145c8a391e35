// tolvane-tool instrument: one simulated serial instrument on a pseudo-terminal, for trying the
// program against it or a terminal program. Prints the device path to open (the link given with
// --link, else the terminal itself) and serves until interrupted (SIGINT or SIGTERM: exit 0).
// Each instrument is one entry of the table: its name, its faults and the function in its
// simulator's own files that starts it.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

#include "cli/command.h"
#include "cli/command_line.h"
#include "sim/davis_station_sim.h"
#include "sim/gas_analyzer_sim.h"
#include "sim/serial_daq_sim.h"

namespace tolvane::cli {

namespace {

struct Instrument {
    const char* name;
    QStringList (*faults)();
    sim::ServedInstrument (*serve)(const QString& fault, const QString& linkPath);
};

const Instrument Instruments[] = {
    {"davis", sim::davisFaultNames, sim::serveDavisStation},
    {"ega", sim::gasAnalyzerFaultNames, sim::serveGasAnalyzer},
    {"daq", sim::serialDaqFaultNames, sim::serveSerialDaq},
};

// The signal handler only writes a byte; the event loop reads it and ends.
int g_stopPipe[2] = {-1, -1};

void requestStop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_stopPipe[1], &byte, 1);
}

int serveUntilStopped()
{
    if (::pipe(g_stopPipe) != 0)
        return ExitBadInput;
    QSocketNotifier stop(g_stopPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    QCoreApplication::exec();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    ::close(g_stopPipe[0]);
    ::close(g_stopPipe[1]);
    return ExitOk;
}

int runInstrument(const Command& self, const QStringList& arguments, CommandIo& io)
{
    const CommandLine cl(arguments, {QStringLiteral("fault"), QStringLiteral("link")}, {});
    if (!cl.ok())
        return usageError(self, io, cl.error());
    if (cl.positional().size() != 1)
        return usageError(self, io, QStringLiteral("one INSTRUMENT is required"));
    const QString name = cl.positional().front();
    for (const Instrument& instrument : Instruments) {
        if (name != QLatin1String(instrument.name))
            continue;
        const QString fault = cl.value(QStringLiteral("fault")).value_or(QString());
        if (!fault.isEmpty() && !instrument.faults().contains(fault))
            return usageError(
                self, io, QStringLiteral("%1 has the faults %2").arg(name, instrument.faults().join(u", ")));
        const sim::ServedInstrument served =
            instrument.serve(fault, cl.value(QStringLiteral("link")).value_or(QString()));
        if (!served.device) {
            io.err << "tolvane-tool instrument: " << served.error << '\n';
            return ExitBadInput;
        }
        io.out << served.devicePath << '\n';
        io.out.flush();
        return serveUntilStopped();
    }
    return usageError(self, io, QStringLiteral("unknown instrument \"%1\"").arg(name));
}

} // namespace

Command instrumentCommand()
{
    QStringList names;
    for (const Instrument& instrument : Instruments)
        names.append(QLatin1String(instrument.name));
    Command c;
    c.name = QStringLiteral("instrument");
    c.usage = names.join(u'|') + QStringLiteral(" [--fault FAULT] [--link PATH]");
    c.run = [c](const QStringList& arguments, CommandIo& io) { return runInstrument(c, arguments, io); };
    return c;
}

} // namespace tolvane::cli
