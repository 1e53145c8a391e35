// tolvane-tool instrument: a simulated serial DAQ unit served on a pseudo-terminal until the tool
// is told to stop, and the arguments it refuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "support/tool_runner.h"

namespace tolvane {
namespace {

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

TEST(InstrumentCommand, RefusesWhatItDoesNotKnow)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("instrument")},
                                         QStringList{QStringLiteral("instrument"), QStringLiteral("dyno")},
                                         QStringList{QStringLiteral("instrument"), QStringLiteral("daq"),
                                                     QStringLiteral("--fault"), QStringLiteral("smoke")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const test::ToolRun run = test::runProgram(QStringLiteral(TOLVANE_TOOL), arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: tolvane-tool instrument daq")));
    }
}

} // namespace
} // namespace tolvane
