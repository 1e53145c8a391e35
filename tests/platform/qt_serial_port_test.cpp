// The QSerialPort adapter against a simulated instrument on a pseudo-terminal: the same code path
// as a real adapter, including a device that goes away and comes back on the same path.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/setup/serial_device_map.h"
#include "platform/serial/qt_serial_port.h"
#include "sim/pseudo_terminal.h"

namespace tolvane {
namespace {

// Members are built in declaration order. The instrument's path uses dir, and port is built with
// devices, so this order must be kept.
struct Rig {
    QTemporaryDir dir;
    PseudoTerminal instrument{dir.filePath(QStringLiteral("ttyDavis"))};
    SerialDeviceMap devices;
    QtSerialPort port{devices};

    // Port number 4 is mapped to the pseudo-terminal's path, then selected, then given the
    // settings {2400}.
    Rig()
    {
        devices.mapForSession(4, instrument.devicePath());
        port.setPortNumber(4);
        port.setSettings({2400});
    }
};

TEST(QtSerialPort, TalksToAnInstrumentBothWays)
{
    Rig rig;
    // The instrument is opened first so that its path exists before the port looks it up.
    ASSERT_TRUE(rig.instrument.open()) << qPrintable(rig.instrument.errorText());
    ASSERT_EQ(rig.port.open(), SerialOpenResult::Opened) << qPrintable(rig.port.errorText());
    // Opening a port that is already open still reports Opened.
    EXPECT_EQ(rig.port.open(), SerialOpenResult::Opened);
    EXPECT_EQ(rig.port.deviceName(), rig.instrument.devicePath());

    QSignalSpy received(&rig.instrument, &PseudoTerminal::received);
    const QByteArray request("WRDD\x30\r", 6);
    ASSERT_TRUE(rig.port.write(request));
    QByteArray got;
    // The request may arrive split over several received signals. The loop appends until all six
    // bytes are in, or until a 2 s wait passes with no signal.
    while (got.size() < request.size() && received.wait(2000))
        got += received.takeFirst().at(0).toByteArray();
    EXPECT_EQ(got, request);
    // Once the write has drained, the whole output buffer is free again.
    EXPECT_EQ(rig.port.outputBufferFree(), rig.port.outputBufferSize());

    QSignalSpy available(&rig.port, &SerialPort::dataAvailable);
    rig.instrument.write(QByteArray("\x06\xF6\x02", 3));
    // The empty body only waits on dataAvailable until all three bytes are buffered.
    while (rig.port.bytesAvailable() < 3 && available.wait(2000)) {
    }
    ASSERT_FALSE(available.isEmpty());
    // The signal's argument is the byte count available when it was last emitted.
    EXPECT_EQ(available.last().at(0).toLongLong(), rig.port.bytesAvailable());
    EXPECT_EQ(rig.port.read(1), QByteArray("\x06", 1));
    // read(10) returns only the two bytes that remain.
    EXPECT_EQ(rig.port.read(10), QByteArray("\xF6\x02", 2));
    EXPECT_EQ(rig.port.bytesAvailable(), 0);

    // After close, write fails and read returns nothing.
    rig.port.close();
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_FALSE(rig.port.write(request));
    EXPECT_TRUE(rig.port.read(5).isEmpty());
}

TEST(QtSerialPort, AMissingDeviceDoesNotExist)
{
    Rig rig; // the instrument never started: its path names nothing
    EXPECT_EQ(rig.port.open(), SerialOpenResult::DoesNotExist);
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_FALSE(rig.port.errorText().isEmpty());

    // Port number 0 has no mapping, so it also reports DoesNotExist.
    rig.port.setPortNumber(0);
    EXPECT_EQ(rig.port.open(), SerialOpenResult::DoesNotExist);
}

TEST(QtSerialPort, AnInstrumentThatGoesAwayIsToldOnceAndCanBeOpenedAgainWhenBack)
{
    Rig rig;
    ASSERT_TRUE(rig.instrument.open());
    ASSERT_EQ(rig.port.open(), SerialOpenResult::Opened);

    QSignalSpy lost(&rig.port, &SerialPort::lost);
    // Closing the instrument removes the device from under the open port.
    rig.instrument.close();
    ASSERT_TRUE(lost.wait(3000));
    EXPECT_FALSE(rig.port.isOpen());
    // Exactly one lost signal is emitted, and the port reports closed.
    EXPECT_EQ(lost.size(), 1);
    EXPECT_NE(rig.port.open(), SerialOpenResult::Opened);

    // The instrument reappears on the same path, and the same port object opens it again.
    ASSERT_TRUE(rig.instrument.open());
    ASSERT_EQ(rig.port.open(), SerialOpenResult::Opened) << qPrintable(rig.port.errorText());
    QSignalSpy received(&rig.instrument, &PseudoTerminal::received);
    ASSERT_TRUE(rig.port.write("@"));
    ASSERT_TRUE(received.wait(2000));
    EXPECT_EQ(received.first().at(0).toByteArray(), QByteArray("@"));
}

} // namespace
} // namespace tolvane
