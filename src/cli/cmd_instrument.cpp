// tolvane-tool instrument: starts one simulated serial instrument on a pseudo-terminal, prints the
// device path the program (or a terminal program) opens, and serves until interrupted (SIGINT or
// SIGTERM end it cleanly, exit 0). --link PATH puts a symbolic link there, so a restarted
// instrument is found on the same path; --fault NAME makes it misbehave as the instrument says.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "cli/command.h"
#include "cli/command_line.h"
#include "sim/serial_daq_sim.h"

namespace tolvane::cli {

namespace {

struct Instrument {
    const char* name;
    std::function<QStringList()> faults;
    // Starts it: the simulator, with `device` set; null with `error`.
    std::function<std::unique_ptr<QObject>(const QString& fault, const QString& link, QString& device,
                                           QString& error)>
        start;
};

const QList<Instrument>& instruments()
{
    static const QList<Instrument> list{
        {"daq", &sim::SerialDaqSim::faultNames, &sim::startSerialDaqForTool},
    };
    return list;
}

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

QString usage()
{
    QStringList names;
    QStringList faults;
    for (const Instrument& i : instruments()) {
        names << QLatin1String(i.name);
        faults << i.faults();
    }
    faults.removeDuplicates();
    return names.join(u'|') + QStringLiteral(" [--fault %1] [--link PATH]").arg(faults.join(u'|'));
}

int runInstrument(const Command& self, const QStringList& arguments, CommandIo& io)
{
    const CommandLine cl(arguments, {QStringLiteral("fault"), QStringLiteral("link")}, {});
    if (!cl.ok())
        return usageError(self, io, cl.error());
    if (cl.positional().size() != 1)
        return usageError(self, io, QStringLiteral("name one instrument"));
    const Instrument* chosen = nullptr;
    for (const Instrument& i : instruments())
        if (cl.positional().front() == QLatin1String(i.name))
            chosen = &i;
    if (chosen == nullptr)
        return usageError(self, io, QStringLiteral("unknown instrument \"%1\"").arg(cl.positional().front()));
    const QString fault = cl.value(QStringLiteral("fault")).value_or(QString());
    if (!fault.isEmpty() && !chosen->faults().contains(fault))
        return usageError(self, io, QStringLiteral("%1 knows no fault \"%2\"").arg(self.name, fault));

    QString device;
    QString error;
    const std::unique_ptr<QObject> simulator =
        chosen->start(fault, cl.value(QStringLiteral("link")).value_or(QString()), device, error);
    if (!simulator) {
        io.err << "tolvane-tool instrument: " << error << '\n';
        return ExitBadInput;
    }
    io.out << device << '\n';
    io.out.flush();

    // A signal only writes a byte; the event loop ends on reading it.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        io.err << "tolvane-tool instrument: no signal pipe\n";
        return ExitBadInput;
    }
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, qApp, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    QCoreApplication::exec();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    return ExitOk;
}

} // namespace

Command instrumentCommand()
{
    Command c;
    c.name = QStringLiteral("instrument");
    c.usage = usage();
    c.run = [c](const QStringList& arguments, CommandIo& io) { return runInstrument(c, arguments, io); };
    return c;
}

} // namespace tolvane::cli
