// tolvane-tool's commands that turn their arguments into numbers (brake, sae, script) and
// decode, which also reads frames from standard input. Each must answer any argument with an
// exit code of 0, 1 or 2, never a crash.
//
// Input: the command and its arguments separated by NUL bytes; after a 0x1E byte, the text of
// standard input. Commands that name files are left out (run-table and config are fuzzed through
// their parsers), and so is decode's --config, so no input can make the target read or write a
// file of its choosing.
#include <QString>
#include <QTextStream>

#include "cli/command.h"
#include "cli/command_line.h"
#include "fuzz_support.h"

using namespace tolvane;
using namespace tolvane::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::inputBytes(data, size);
    const qsizetype split = bytes.indexOf('\x1e');
    QStringList arguments = fuzz::nulSeparatedTexts(split < 0 ? bytes : bytes.left(split));
    QString input = split < 0 ? QString() : QString::fromLatin1(bytes.mid(split + 1));
    const QString name = arguments.takeFirst();
    for (const QString& argument : std::as_const(arguments))
        if (argument.startsWith(QLatin1String("--config")))
            return 0;

    for (const Command& command : {brakeCommand(), saeCommand(), scriptCommand(), decodeCommand()}) {
        if (command.name != name)
            continue;
        QString output, errors;
        QTextStream in(&input), out(&output), err(&errors);
        CommandIo io{in, out, err};
        const int code = command.run(arguments, io);
        fuzz::require(code == ExitOk || code == ExitBadInput || code == ExitUsage);
    }
    return 0;
}
