// tolvane-tool instrument: a simulated instrument served on a pseudo-terminal until interrupted.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "support/tool_runner.h"

namespace tolvane {
namespace {

QByteArray readSome(int fd, int count, int timeoutMs)
{
    QByteArray got;
    while (got.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            break;
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

TEST(InstrumentCommand, ServesTheDavisStationOnItsLinkUntilInterrupted)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyDavis"));
    QProcess tool;
    tool.start(QStringLiteral(TOLVANE_TOOL),
               {QStringLiteral("instrument"), QStringLiteral("davis"), QStringLiteral("--fault"),
                QStringLiteral("nak"), QStringLiteral("--link"), link});
    ASSERT_TRUE(tool.waitForReadyRead(10000)) << tool.readAllStandardError().constData();
    EXPECT_EQ(QString::fromUtf8(tool.readLine()).trimmed(), link);

    const int fd = ::open(link.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    const QByteArray humidity("WRDD\x80\r", 6);
    ASSERT_EQ(::write(fd, humidity.constData(), 6), 6);
    EXPECT_EQ(readSome(fd, 3, 3000), QByteArray("\x15\x00\x00", 3));
    ::close(fd);

    ::kill(pid_t(tool.processId()), SIGTERM);
    ASSERT_TRUE(tool.waitForFinished(5000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
}

TEST(InstrumentCommand, RefusesUnknownInstrumentsAndFaults)
{
    const QString tool = QStringLiteral(TOLVANE_TOOL);
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("instrument")},
          QStringList{QStringLiteral("instrument"), QStringLiteral("barometer")},
          QStringList{QStringLiteral("instrument"), QStringLiteral("davis"), QStringLiteral("--fault"),
                      QStringLiteral("smoke")}}) {
        const test::ToolRun run = test::runProgram(tool, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: tolvane-tool instrument davis")))
            << run.err.toStdString();
    }
}

} // namespace
} // namespace tolvane
