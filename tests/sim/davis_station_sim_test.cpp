// The simulated Davis station: its answers to the three memory reads, requests that come in
// pieces or among junk, and the faults it can be told to show, read from its pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "sim/davis_station_sim.h"

namespace tolvane::sim {
namespace {

// The explicit length of 6 is needed because Pressure contains a zero byte, where the plain const
// char* constructor would stop.
const QByteArray Temperature("WRDD\x30\r", 6);
const QByteArray Pressure("WRDD\x00\r", 6);
const QByteArray Humidity("WRDD\x80\r", 6);

TEST(DavisStationSim, AnswersEachMemoryReadWithTheWordAtItsAddress)
{
    // The readings are temperature 75.8, pressure 29.884 and humidity 45. Each request must get
    // its own three-byte reply.
    const DavisStationSim::Readings r{75.8, 29.884, 45};
    EXPECT_EQ(DavisStationSim::replyTo(Temperature, r), QByteArray("\x06\xF6\x02", 3));
    EXPECT_EQ(DavisStationSim::replyTo(Pressure, r), QByteArray("\x06\xBC\x74", 3));
    EXPECT_EQ(DavisStationSim::replyTo(Humidity, r), QByteArray("\x06\x2D\x00", 3));
    // Each of these differs from a valid request in one way: another address byte, another letter,
    // another terminator, or a request cut short. None of them gets a reply.
    for (const QByteArray& other : {QByteArray("WRDD\x31\r", 6), QByteArray("WRDX\x30\r", 6),
                                    QByteArray("WRDD\x30\n", 6), QByteArray("WRDD")})
        EXPECT_TRUE(DavisStationSim::replyTo(other, r).isEmpty()) << other.toHex().constData();

    // The readings drift slowly and stay where a shop's air is.
    const auto a = DavisStationSim::readingsAt(46366.5);
    // readingsAt takes time in days, so adding 1/86400 is one second later.
    const auto b = DavisStationSim::readingsAt(46366.5 + 1.0 / 86400.0);
    EXPECT_NEAR(a.temperatureF, b.temperatureF, 0.02);
    // The loop checks 100 samples across one day, in steps of 0.01 day.
    for (double day = 46366.0; day < 46367.0; day += 0.01) {
        const auto x = DavisStationSim::readingsAt(day);
        EXPECT_GT(x.temperatureF, 70.0);
        EXPECT_LT(x.temperatureF, 80.0);
        EXPECT_NEAR(x.pressureInHg, 29.884, 0.021);
        EXPECT_NEAR(x.humidity, 45, 3);
    }
}

// The program's end of the terminal, opened as a plain file.
struct ProgramEnd {
    // An fd of -1 means the open failed; the destructor closes only a descriptor that is valid.
    int fd = -1;
    explicit ProgramEnd(const QString& path)
    {
        // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
        fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    }
    ~ProgramEnd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    void send(const QByteArray& bytes)
    {
        // An ASSERT inside a void helper returns only from send, not from the test.
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    // What arrives within 2 s, while the simulator's events run.
    QByteArray receive(int count)
    {
        QByteArray got;
        const QDeadlineTimer deadline(2000);
        while (got.size() < count && !deadline.hasExpired()) {
            // The simulator runs in this thread, so events must be processed for it to read
            // requests and write replies. The 5 ms poll keeps the loop from blocking.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0)
                continue;
            char buffer[64];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
        }
        // At the deadline this may return fewer bytes than count, or none.
        return got;
    }
};

TEST(DavisStationSim, FindsRequestsInPiecesAndAmongJunkAndShowsItsFaults)
{
    // The manual clock fixes the readings, so the expected humidity reply can be computed in
    // advance from the same time.
    ManualClock clock(46366.5);
    DavisStationSim station(clock);
    station.setReplyDelayMs(1);
    ASSERT_TRUE(station.open()) << qPrintable(station.errorText());
    ProgramEnd program(station.devicePath());
    ASSERT_GE(program.fd, 0);
    const QByteArray humidity = DavisStationSim::replyTo(Humidity, DavisStationSim::readingsAt(clock.now()));

    // The request arrives split over three writes, after junk, with an event pass between them.
    // The trailing "WR" starts a request that is never finished, so only one request counts.
    program.send("xxW");
    program.send(Humidity.mid(1, 2));
    QCoreApplication::processEvents();
    program.send(Humidity.mid(3) + QByteArray("WR"));
    EXPECT_EQ(program.receive(3), humidity);
    EXPECT_EQ(station.requestsReceived(), 1);

    struct Case {
        DavisStationSim::Fault fault;
        QByteArray reply;
    };
    // Nak answers with three bytes. Split delivers the normal reply in pieces that receive joins.
    // Garbage falls on the fourth reply: the first request above plus Nak and Split make three
    // before it.
    const Case cases[] = {
        {DavisStationSim::Fault::Nak, QByteArray("\x15\x00\x00", 3)},
        {DavisStationSim::Fault::Split, humidity},
        {DavisStationSim::Fault::Garbage, QByteArray("\x5A", 1) + humidity}, // before every fourth reply
    };
    for (const Case& c : cases) {
        station.setFault(c.fault);
        program.send(Humidity);
        EXPECT_EQ(program.receive(c.reply.size()), c.reply);
    }
    // A silent station sends nothing within 2 s but still counts the request: one before the
    // cases, three in the cases and this one make 5.
    station.setFault(DavisStationSim::Fault::Silent);
    program.send(Humidity);
    EXPECT_TRUE(program.receive(1).isEmpty());
    EXPECT_EQ(station.requestsReceived(), 5);
}

} // namespace
} // namespace tolvane::sim
