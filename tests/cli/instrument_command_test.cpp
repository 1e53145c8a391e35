// tolvane-tool instrument ega: a simulated gas analyzer served on a pseudo-terminal until the
// tool is told to stop; the device answers the analyzer's commands.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "core/setup/gas_analyzer_protocol.h"
#include "support/tool_runner.h"

namespace tolvane {
namespace {

// Up to `count` bytes from the device within two seconds.
QByteArray readFrom(int fd, int count)
{
    QByteArray got;
    while (got.size() < count) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 2000) <= 0)
            break;
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

TEST(InstrumentCommand, ServesTheGasAnalyzerUntilTerminated)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyEga"));
    QProcess tool;
    tool.start(QStringLiteral(TOLVANE_TOOL),
               {QStringLiteral("instrument"), QStringLiteral("ega"), QStringLiteral("--link"), link});
    ASSERT_TRUE(tool.waitForReadyRead(5000)) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(tool.readLine()).trimmed(), link);

    const int fd = ::open(QFile::encodeName(link).constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    const QByteArray command = gas::readDataCommand();
    ASSERT_EQ(::write(fd, command.constData(), size_t(command.size())), command.size());
    const QByteArray reply = readFrom(fd, gas::DataReplySize);
    ASSERT_EQ(reply.size(), gas::DataReplySize);
    EXPECT_EQ(reply.left(3), QByteArray::fromHex("060110"));
    EXPECT_TRUE(gas::sumsToZero(reply));
    EXPECT_TRUE(gas::decodeDataReply(reply));
    ::close(fd);

    tool.terminate();
    ASSERT_TRUE(tool.waitForFinished(5000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
}

TEST(InstrumentCommand, RefusesUnknownInstrumentsAndFaults)
{
    EXPECT_EQ(test::runTool({QStringLiteral("instrument"), QStringLiteral("ega"), QStringLiteral("--fault"),
                             QStringLiteral("smoke")})
                  .exitCode,
              2);
    EXPECT_EQ(test::runTool({QStringLiteral("instrument"), QStringLiteral("toaster")}).exitCode, 2);
}

} // namespace
} // namespace tolvane
