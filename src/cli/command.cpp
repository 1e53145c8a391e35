/*
 * Reports a command's misuse on the error stream, with the reason line first when one is given,
 * then its usage line, and returns ExitUsage.
 */
#include "cli/command.h"

#include "cli/command_line.h"

namespace tolvane::cli {

int usageError(const Command& command, CommandIo& io, const QString& reason)
{
    if (!reason.isEmpty())
        io.err << "tolvane-tool " << command.name << ": " << reason << '\n';
    io.err << "usage: tolvane-tool " << command.name << ' ' << command.usage << '\n';
    io.err.flush();
    return ExitUsage;
}

} // namespace tolvane::cli
