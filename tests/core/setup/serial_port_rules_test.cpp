// The serial layer's rules that need no device: cutting packets from a byte stream, and the
// device a stored port number stands for.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/common/ini_file.h"
#include "core/setup/packet_collector.h"
#include "core/setup/serial_device_map.h"

using namespace tolvane;

namespace {

// One table row: a rule, the chunks handed to feed() as separate reads in order, and every packet
// expected from all those reads together.
struct CollectorCase {
    const char* name;
    PacketCollector::Rule rule;
    QList<QByteArray> feeds;
    QList<QByteArray> packets;
};

} // namespace

TEST(PacketCollector, CutsPacketsAcrossReadsAndDropsWhatIsOutsideOne)
{
    // threeBytes has no start or end string, so packets are cut by count alone; in shortLine the 8
    // caps a packet's length, so "$123456789\n" (11 bytes) is dropped while "$12\n" (4 bytes) is
    // kept.
    const PacketCollector::Rule threeBytes{{}, {}, 3};
    const PacketCollector::Rule dollarLine{"$", "\n"};
    const PacketCollector::Rule shortLine{"$", "\n", 0, 8};
    // With a two-byte start, the "A" ending the first read must be held until "B" arrives; in
    // "AAB!" the first "A" is noise before the start and is dropped.
    const PacketCollector::Rule twoByteStart{"AB", "!"};
    const CollectorCase cases[] = {
        {"fixed count, whole replies", threeBytes, {QByteArray("\x06\xF6\x02\x06\xBC\x74", 6)},
         {QByteArray("\x06\xF6\x02", 3), QByteArray("\x06\xBC\x74", 3)}},
        {"fixed count, split reply", threeBytes, {QByteArray("\x06", 1), QByteArray("\x2D\x00\x06", 3)},
         {QByteArray("\x06\x2D\x00", 3)}},
        {"start and end kept, noise before the start dropped", dollarLine,
         {"xx\r\n$000064$0003E8$000200\r\n$0001"},
         {"$000064$0003E8$000200\r\n"}},
        {"a line split over three reads", dollarLine, {"$0000", "64$0003E8$00", "0200\r\n"},
         {"$000064$0003E8$000200\r\n"}},
        {"a packet longer than allowed is dropped, the next one kept", shortLine,
         {"$123456789\n$12\n"}, {"$12\n"}},
        {"a start string split over two reads", twoByteStart, {"zzA", "Bdata!AAB!"},
         {"ABdata!", "AB!"}},
    };
    // A fresh collector per row keeps a packet begun in one case from finishing in the next.
    for (const CollectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        PacketCollector collector(c.rule);
        QList<QByteArray> packets;
        // Packets from every read are concatenated, so a packet split over reads is expected once,
        // from the read that completes it.
        for (const QByteArray& bytes : c.feeds)
            packets += collector.feed(bytes);
        EXPECT_EQ(packets, c.packets);
    }
}

TEST(PacketCollector, ResetForgetsAPacketBegun)
{
    PacketCollector collector({"$", "\n"});
    // "$0001" opens a packet but has no end yet, so nothing comes out.
    EXPECT_TRUE(collector.feed("$0001").isEmpty());
    collector.reset();
    // After reset() the held "$0001" is gone, so "23\n" has no start before it and is discarded as
    // noise.
    EXPECT_TRUE(collector.feed("23\n").isEmpty());
    // The collector still works after a reset: a whole packet fed next comes straight out.
    EXPECT_EQ(collector.feed("$9\n"), QList<QByteArray>{"$9\n"});
}

TEST(SerialDeviceMap, NumbersNameDevicesByTheConfigurationTheDefaultOrTheSession)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("ZezeDur_USB.Ini")), QLatin1Char('.'));
    // writeString gives a false value on success, as the assertion requires.
    ASSERT_FALSE(ini.writeString(QStringLiteral("Serial Ports"), QStringLiteral("COM3"),
                                 QStringLiteral("/dev/ttyUSB0")));
    SerialDeviceMap map(&ini);
    // A session mapping is set only in memory for port 4 and wins over both the configuration and
    // the default.
    map.mapForSession(4, QStringLiteral("/tmp/davis"));

    // Zero and negative port numbers name no device.
    EXPECT_EQ(map.deviceFor(0), QString());
    EXPECT_EQ(map.deviceFor(-1), QString());
    EXPECT_EQ(map.deviceFor(4), QStringLiteral("/tmp/davis"));
#ifdef Q_OS_WIN
    // On Windows the stored "/dev/ttyUSB0" for COM3 is not used; the number maps to its own COM
    // name.
    EXPECT_EQ(map.deviceFor(1), QStringLiteral("COM1"));
    EXPECT_EQ(map.deviceFor(3), QStringLiteral("COM3"));
#else
    // Elsewhere port 1 maps to ttyS0, one below the port number, while port 3 takes the device
    // stored under "COM3".
    EXPECT_EQ(map.deviceFor(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(map.deviceFor(3), QStringLiteral("/dev/ttyUSB0"));
#endif
    // With no ini file there is no configuration and no session entry, so port 4 falls back to the
    // same default the static helper gives.
    EXPECT_EQ(SerialDeviceMap(nullptr).deviceFor(4), SerialDeviceMap::defaultDevice(4));
}
