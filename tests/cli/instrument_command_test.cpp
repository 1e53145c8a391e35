// tolvane-tool instrument: each simulated instrument served on a pseudo-terminal at the link asked
// for, speaking its own protocol, until the tool is told to stop; and the arguments it refuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "core/setup/gas_analyzer_protocol.h"
#include "support/tool_runner.h"

namespace tolvane {
namespace {

// Up to `count` bytes from the device, waiting at most two seconds for each read.
QByteArray readFrom(int fd, int count)
{
    // Bytes collect until `count` have arrived, a poll times out or fails, or a read returns end
    // of file or an error, so a silent or closed device gives a short answer instead of a hung
    // test. Each read takes up to 64 bytes at once, so the result can also run past `count`.
    QByteArray got;
    while (got.size() < count) {
        // poll waits up to 2000 ms; it returns 0 on a timeout and a negative value on an error,
        // and both end the loop.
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

// One instrument's round trip: the tool is started with `options` between the instrument name and
// --link, `request` is written if present, and then `answerSize` bytes are read and handed to
// `check`.
struct Exchange {
    const char* instrument;
    QStringList options;
    QByteArray request; // sent first; empty for an instrument that talks by itself
    std::function<void(const QByteArray& answer)> check;
    // The number of bytes readFrom waits for before the answer is checked.
    int answerSize;
};

TEST(InstrumentCommand, ServesEachInstrumentOnItsLinkUntilInterrupted)
{
    // The davis case forces a nak fault and expects a three-byte reply. The daq case sends nothing
    // and reads two record lengths, 2 × 23 = 46 bytes.
    const Exchange exchanges[] = {
        {"davis", {QStringLiteral("--fault"), QStringLiteral("nak")}, QByteArray("WRDD\x80\r", 6),
         [](const QByteArray& answer) { EXPECT_EQ(answer, QByteArray("\x15\x00\x00", 3)); }, 3},
        {"ega", {}, gas::readDataCommand(),
         [](const QByteArray& answer) {
             ASSERT_EQ(answer.size(), gas::DataReplySize);
             EXPECT_EQ(answer.left(3), QByteArray::fromHex("060110"));
             EXPECT_TRUE(gas::sumsToZero(answer));
             EXPECT_TRUE(gas::decodeDataReply(answer));
         },
         gas::DataReplySize},
        {"daq", {}, {},
         [](const QByteArray& answer) {
             // The daq instrument sends on its own, so the answer is not assumed to start at a
             // record. The 23 bytes from the first '$' are taken, and a shorter result prints the
             // raw answer.
             const QByteArray line = answer.mid(answer.indexOf('$'), 23);
             ASSERT_EQ(line.size(), 23) << answer.toStdString();
             EXPECT_TRUE(line.endsWith("\r\n"));
             // Two 7-byte fields start at offsets 7 and 14 of the record; the trailing "\r\n"
             // takes offsets 21 and 22.
             EXPECT_EQ(line.mid(7, 7), QByteArray("$0003E8"));
             EXPECT_EQ(line.mid(14, 7), QByteArray("$000200"));
         },
         2 * 23},
    };
    for (const Exchange& e : exchanges) {
        SCOPED_TRACE(e.instrument);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("tty"));
        QProcess tool;
        // TOLVANE_TOOL names the tool's executable. The pseudo-terminal link is placed in a fresh
        // temporary directory, so each run gets its own path.
        tool.start(QStringLiteral(TOLVANE_TOOL),
                   QStringList{QStringLiteral("instrument"), QLatin1String(e.instrument)} + e.options +
                       QStringList{QStringLiteral("--link"), link});
        // The tool's first output is awaited for up to ten seconds; on a timeout, its stderr is
        // shown.
        ASSERT_TRUE(tool.waitForReadyRead(10000)) << tool.readAllStandardError().toStdString();
        // The tool prints the link path as its first stdout line, which shows the link exists
        // before the test opens it.
        EXPECT_EQ(QString::fromUtf8(tool.readLine()).trimmed(), link);

        // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling
        // terminal.
        const int fd = ::open(QFile::encodeName(link).constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        // Raw mode turns off echo and the line discipline, so bytes such as '\r' and 0x80 reach
        // the instrument unchanged.
        termios raw{};
        ::tcgetattr(fd, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(fd, TCSANOW, &raw);
        // An empty request marks an instrument that talks by itself, so nothing is written.
        if (!e.request.isEmpty()) {
            ASSERT_EQ(::write(fd, e.request.constData(), size_t(e.request.size())), e.request.size());
        }
        e.check(readFrom(fd, e.answerSize));
        ::close(fd);

        ::kill(pid_t(tool.processId()), SIGTERM);
        // The tool must handle SIGTERM and leave normally with code 0 within ten seconds.
        ASSERT_TRUE(tool.waitForFinished(10000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 0);
    }
}

TEST(InstrumentCommand, RefusesUnknownInstrumentsAndFaults)
{
    // A missing instrument, an unknown one, and the unknown fault "smoke" for each of the three
    // instruments.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("instrument")}, QStringList{QStringLiteral("instrument"), QStringLiteral("toaster")},
          QStringList{QStringLiteral("instrument"), QStringLiteral("davis"), QStringLiteral("--fault"),
                      QStringLiteral("smoke")},
          QStringList{QStringLiteral("instrument"), QStringLiteral("ega"), QStringLiteral("--fault"),
                      QStringLiteral("smoke")},
          QStringList{QStringLiteral("instrument"), QStringLiteral("daq"), QStringLiteral("--fault"),
                      QStringLiteral("smoke")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const test::ToolRun run = test::runTool(arguments);
        // Each refused argument list must exit with code 2 and print the usage line naming all
        // three instruments.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: tolvane-tool instrument davis|ega|daq")))
            << run.err.toStdString();
    }
}

} // namespace
} // namespace tolvane
