// tolvane-tool instrument: simulated instruments served on a pseudo-terminal until interrupted,
// and the arguments it refuses.
#include <gtest/gtest.h>

#include <QFile>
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

// Up to `bytes` bytes from the device within a few seconds.
QByteArray readDevice(const QString& path, int bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray got;
    for (int i = 0; i < 300 && got.size() < bytes; ++i) {
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else
            ::usleep(10000);
    }
    ::close(fd);
    return got;
}

TEST(InstrumentCommand, ServesTheDaqUnitOnItsLinkUntilTerminated)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyDAQ"));
    QProcess tool;
    tool.start(QStringLiteral(TOLVANE_TOOL),
               {QStringLiteral("instrument"), QStringLiteral("daq"), QStringLiteral("--link"), link});
    ASSERT_TRUE(tool.waitForReadyRead(10000)) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(tool.readLine()).trimmed(), link);

    const QByteArray lines = readDevice(link, 100);
    const qsizetype start = lines.indexOf('$');
    ASSERT_GE(start, 0) << lines.toStdString();
    const QByteArray line = lines.mid(start, 23);
    ASSERT_EQ(line.size(), 23);
    EXPECT_TRUE(line.endsWith("\r\n"));
    EXPECT_EQ(line.mid(7, 7), QByteArray("$0003E8"));
    EXPECT_EQ(line.mid(14, 7), QByteArray("$000200"));

    ::kill(static_cast<pid_t>(tool.processId()), SIGTERM);
    ASSERT_TRUE(tool.waitForFinished(10000));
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
                      QStringLiteral("smoke")},
          QStringList{QStringLiteral("instrument"), QStringLiteral("daq"), QStringLiteral("--fault"),
                      QStringLiteral("smoke")}}) {
        const test::ToolRun run = test::runProgram(tool, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: tolvane-tool instrument davis|daq")))
            << run.err.toStdString();
    }
}

} // namespace
} // namespace tolvane
