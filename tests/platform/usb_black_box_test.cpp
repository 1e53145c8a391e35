// The real unit's USB adapter: against a fake bus (descriptors, product texts, short packets,
// timeouts, stalls, a unit pulled out and plugged back) and, without a unit, against libusb
// itself, where an id pair no device carries stands for an empty bus.
#include <gtest/gtest.h>

#include <memory>

#include "platform/fake_usb_backend.h"
#include "platform/usb/libusb_backend.h"
#include "platform/usb/usb_black_box.h"
#include "platform/usb/usb_packet_queue.h"

namespace tolvane {
namespace {

using test::FakeTransfer;
using test::FakeUsbBackend;
using test::FakeUsbDevice;

// The adapter over a fake bus that the test keeps its hands on.
struct Bench {
    Bench() : usb(std::unique_ptr<UsbBackend>(fake = new FakeUsbBackend)) {}

    // Counts, then opens device `index`; the handle, or 0 when the open failed.
    BlackBoxUsb::Handle open(quint32 index = 0)
    {
        quint32 count = 0;
        EXPECT_EQ(usb.getNumDevices(count), F32xStatus::Success);
        BlackBoxUsb::Handle handle = 0;
        return usb.open(index, handle) == F32xStatus::Success ? handle : 0;
    }
    QByteArray read(BlackBoxUsb::Handle handle, quint32 size, int expectedStatus = F32xStatus::Success)
    {
        QByteArray bytes(static_cast<qsizetype>(size), '\0');
        quint32 got = 99;
        EXPECT_EQ(usb.read(handle, reinterpret_cast<quint8*>(bytes.data()), size, got), expectedStatus);
        return bytes.left(got);
    }
    int write(BlackBoxUsb::Handle handle, quint32& written)
    {
        const quint8 command[9] = {0x55, 0x88, 16, 3, 0x02, 0x28, 0x10, 0x11, 0x12};
        return usb.write(handle, command, sizeof command, written);
    }

    FakeUsbBackend* fake = nullptr; // owned by usb
    UsbBlackBox usb;
};

TEST(UsbBlackBox, CountsTheUnitsIdsAndReadsTheirProductTexts)
{
    Bench b;
    FakeUsbDevice other;
    other.vendorId = 0x046D; // a mouse: not counted
    b.fake->plug(other);
    b.fake->plug({});
    FakeUsbDevice renamed;
    renamed.product = "CP2102 USB to UART";
    b.fake->plug(renamed);
    FakeUsbDevice unnamed;
    unnamed.productStringIndex = 0;
    b.fake->plug(unnamed);
    FakeUsbDevice unreadable;
    unreadable.stringStatus = UsbStatus::Failed;
    b.fake->plug(unreadable);
    FakeUsbDevice locked; // no udev rule yet: the operator may not open it
    locked.openStatus = UsbStatus::Failed;
    b.fake->plug(locked);
    FakeUsbDevice chatty;
    chatty.product = QByteArray("qv512") + QByteArray(300, 'x');
    b.fake->plug(chatty);

    quint32 count = 0;
    ASSERT_EQ(b.usb.getNumDevices(count), F32xStatus::Success);
    ASSERT_EQ(count, 6u);
    const struct {
        int status;
        QByteArray product;
    } expected[] = {
        {F32xStatus::Success, "qv512e Black Box"},
        {F32xStatus::Success, "CP2102 USB to UART"},
        {F32xStatus::Success, ""},
        {F32xStatus::DeviceNotFound, "untouched"},
        {F32xStatus::DeviceNotFound, "untouched"},
        {F32xStatus::Success, chatty.product.left(UsbBlackBox::MaxProductLength)},
    };
    for (quint32 index = 0; index < count; ++index) {
        SCOPED_TRACE(index);
        QByteArray product("untouched");
        EXPECT_EQ(b.usb.getProductString(index, product), expected[index].status);
        EXPECT_EQ(product, expected[index].product);
    }
    QByteArray product;
    EXPECT_EQ(b.usb.getProductString(count, product), F32xStatus::DeviceNotFound);
    // A look at the product text leaves no device open.
    EXPECT_EQ(b.fake->openHandles(), 0u);
}

TEST(UsbBlackBox, OpensTheFirstInterfaceWithBulkPipesBothWaysOrNothing)
{
    const UsbEndpoint bulkIn{0x82, 0x02, 64};
    const UsbEndpoint bulkOut{0x02, 0x02, 64};
    const UsbEndpoint interruptIn{0x83, 0x03, 8};
    const struct {
        const char* name;
        std::vector<UsbInterface> interfaces;
        UsbStatus openStatus;
        UsbStatus claimStatus;
        int status;
        quint8 writtenTo; // the OUT endpoint the command reaches
    } cases[] = {
        {"usbxpress", {{0, {bulkIn, bulkOut}}}, UsbStatus::Success, UsbStatus::Success, 0, 0x02},
        {"second interface",
         {{0, {interruptIn}}, {1, {interruptIn, bulkIn, bulkOut}}},
         UsbStatus::Success,
         UsbStatus::Success,
         0,
         0x02},
        {"in only", {{0, {bulkIn, interruptIn}}}, UsbStatus::Success, UsbStatus::Success, 255, 0},
        {"no interfaces", {}, UsbStatus::Success, UsbStatus::Success, 255, 0},
        {"access denied", {{0, {bulkIn, bulkOut}}}, UsbStatus::Failed, UsbStatus::Success, 255, 0},
        {"claimed by another program",
         {{0, {bulkIn, bulkOut}}},
         UsbStatus::Success,
         UsbStatus::Failed,
         255,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        FakeUsbDevice unit;
        unit.interfaces = c.interfaces;
        unit.openStatus = c.openStatus;
        unit.claimStatus = c.claimStatus;
        b.fake->plug(unit);
        quint32 count = 0;
        b.usb.getNumDevices(count);
        BlackBoxUsb::Handle handle = 0;
        EXPECT_EQ(b.usb.open(0, handle), c.status);
        if (c.status != F32xStatus::Success) {
            EXPECT_EQ(b.fake->openHandles(), 0u); // nothing left half open
            continue;
        }
        EXPECT_EQ(b.fake->claimed(), 1);
        quint32 written = 0;
        EXPECT_EQ(b.write(handle, written), F32xStatus::Success);
        EXPECT_EQ(written, 9u);
        EXPECT_EQ(b.fake->lastOutEndpoint(), c.writtenTo);
        EXPECT_EQ(b.usb.close(handle), F32xStatus::Success);
        EXPECT_EQ(b.fake->openHandles(), 0u);
        EXPECT_EQ(b.fake->claimed(), 0);
    }
}

// Both live windows open the unit: one connection, held until the last of them closes it.
TEST(UsbBlackBox, TwoOpensShareTheUnitUntilBothClosed)
{
    Bench b;
    b.fake->plug({});
    const BlackBoxUsb::Handle first = b.open();
    const BlackBoxUsb::Handle second = b.open();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(second, first);
    EXPECT_EQ(b.fake->openHandles(), 1u);
    EXPECT_EQ(b.usb.close(first), F32xStatus::Success);
    EXPECT_EQ(b.fake->openHandles(), 1u);
    EXPECT_EQ(b.usb.close(second), F32xStatus::Success);
    EXPECT_EQ(b.fake->openHandles(), 0u);
    EXPECT_EQ(b.usb.close(first), F32xStatus::InvalidHandle);
}

TEST(UsbBlackBox, OneFrameARead)
{
    Bench b;
    const quintptr unit = b.fake->plug({});
    const BlackBoxUsb::Handle handle = b.open();
    ASSERT_NE(handle, 0u);
    const QByteArray frame = QByteArray::fromHex("00012c0003e800000f00abcd");

    // Nothing sent yet: the queue is empty and a read has nothing, quickly.
    quint32 waiting = 99;
    quint32 queueStatus = 99;
    EXPECT_EQ(b.usb.checkRxQueue(handle, waiting, queueStatus), F32xStatus::Success);
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(queueStatus, UsbBlackBox::QueueEmpty);
    EXPECT_EQ(b.read(handle, 12, F32xStatus::RxQueueNotReady), QByteArray());

    b.fake->queueIn(unit, frame);
    EXPECT_EQ(b.usb.checkRxQueue(handle, waiting, queueStatus), F32xStatus::Success);
    EXPECT_EQ(waiting, 12u);
    EXPECT_EQ(queueStatus, UsbBlackBox::QueueReady);
    EXPECT_EQ(b.read(handle, 12), frame);

    // Read straight away without a queue check; a short packet gives a short read; the sweep's
    // 9-byte read takes the head of a frame and drops its tail; a packet that came with a timeout
    // still counts.
    b.fake->queueIn(unit, frame);
    EXPECT_EQ(b.read(handle, 12), frame);
    b.fake->queueIn(unit, frame.left(5));
    EXPECT_EQ(b.read(handle, 12), frame.left(5));
    b.fake->queueIn(unit, frame);
    b.fake->queueIn(unit, frame);
    EXPECT_EQ(b.read(handle, 9), frame.left(9));
    EXPECT_EQ(b.read(handle, 9), frame.left(9));
    b.fake->queueIn(unit, FakeTransfer{UsbStatus::Timeout, frame.left(7)});
    EXPECT_EQ(b.read(handle, 12), frame.left(7));

    // Failures: a stalled pipe is cleared for the next read; any other error is a read error.
    b.fake->queueIn(unit, FakeTransfer{UsbStatus::Stall, {}});
    EXPECT_EQ(b.read(handle, 12, F32xStatus::ReadError), QByteArray());
    EXPECT_EQ(b.fake->haltsCleared(), 1);
    b.fake->queueIn(unit, FakeTransfer{UsbStatus::Failed, {}});
    EXPECT_EQ(b.usb.checkRxQueue(handle, waiting, queueStatus), F32xStatus::ReadError);
    b.fake->queueIn(unit, frame);
    EXPECT_EQ(b.read(handle, 12), frame);

    quint8 buffer[12] = {};
    quint32 got = 7;
    EXPECT_EQ(b.usb.read(handle, nullptr, 12, got), F32xStatus::InvalidParameter);
    EXPECT_EQ(b.usb.read(handle, buffer, 0, got), F32xStatus::InvalidParameter);
    EXPECT_EQ(got, 0u);
    // No call waits longer than a sliver of the 40 ms tick.
    EXPECT_LE(b.fake->longestTimeoutMs(), UsbBlackBox::TransferTimeoutMs);
}

TEST(UsbBlackBox, WritesTheWholeCommandOrSaysItFailed)
{
    const struct {
        const char* name;
        UsbStatus status;
        int limit;
        int expected;
        quint32 written;
        int halts;
    } cases[] = {
        {"whole", UsbStatus::Success, -1, F32xStatus::Success, 9, 0},
        {"short", UsbStatus::Success, 4, F32xStatus::WriteError, 4, 0},
        {"timed out", UsbStatus::Timeout, 0, F32xStatus::WriteError, 0, 0},
        {"stalled", UsbStatus::Stall, 0, F32xStatus::WriteError, 0, 1},
        {"i/o error", UsbStatus::Failed, 0, F32xStatus::WriteError, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        FakeUsbDevice unit;
        unit.writeStatus = c.status;
        unit.writeLimit = c.limit;
        b.fake->plug(unit);
        const BlackBoxUsb::Handle handle = b.open();
        quint32 written = 99;
        EXPECT_EQ(b.write(handle, written), c.expected);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(b.fake->haltsCleared(), c.halts);
        ASSERT_EQ(b.fake->written().size(), 1u);
        EXPECT_EQ(b.fake->written()[0], QByteArray::fromHex("558810030228101112").left(c.written));
    }
}

// Pulled out mid-test: every call on the handle says the device is not found (an I/O error
// before the system notices is a plain read or write error), closing still lets go of it, and
// the unit plugged back is a new device that opens and reads afresh.
TEST(UsbBlackBox, AUnitPulledOutAnswersNotFoundAndOpensAgainWhenPluggedBack)
{
    for (const UsbStatus unplugged : {UsbStatus::NoDevice, UsbStatus::Failed}) {
        const bool noDevice = unplugged == UsbStatus::NoDevice;
        SCOPED_TRACE(noDevice ? "no device" : "i/o error");
        Bench b;
        const quintptr unit = b.fake->plug({});
        const BlackBoxUsb::Handle handle = b.open();
        ASSERT_NE(handle, 0u);
        b.fake->unplug(unit, unplugged);

        quint32 waiting = 99;
        quint32 queueStatus = 99;
        EXPECT_EQ(b.usb.checkRxQueue(handle, waiting, queueStatus),
                  noDevice ? F32xStatus::DeviceNotFound : F32xStatus::ReadError);
        EXPECT_EQ(waiting, 0u);
        b.read(handle, 12, noDevice ? F32xStatus::DeviceNotFound : F32xStatus::ReadError);
        quint32 written = 99;
        EXPECT_EQ(b.write(handle, written), noDevice ? F32xStatus::DeviceNotFound : F32xStatus::WriteError);
        EXPECT_EQ(written, 0u);
        EXPECT_EQ(b.usb.close(handle), F32xStatus::Success);
        EXPECT_EQ(b.fake->openHandles(), 0u);

        quint32 count = 99;
        EXPECT_EQ(b.usb.getNumDevices(count), F32xStatus::Success);
        EXPECT_EQ(count, 0u);
        BlackBoxUsb::Handle none = 0;
        EXPECT_EQ(b.usb.open(0, none), F32xStatus::DeviceNotFound);

        FakeUsbDevice back;
        back.product = "qv512f after repair";
        const quintptr again = b.fake->plug(back);
        EXPECT_EQ(b.usb.getNumDevices(count), F32xStatus::Success);
        EXPECT_EQ(count, 1u);
        QByteArray product;
        EXPECT_EQ(b.usb.getProductString(0, product), F32xStatus::Success);
        EXPECT_EQ(product, back.product); // read from the new device, not remembered
        const BlackBoxUsb::Handle reopened = b.open();
        ASSERT_NE(reopened, 0u);
        b.fake->queueIn(again, QByteArray(12, '\x01'));
        EXPECT_EQ(b.read(reopened, 12), QByteArray(12, '\x01'));
    }
}

TEST(UsbBlackBox, WithoutAUsbLibraryFindsNothingAndRefusesBadIndexesAndHandles)
{
    Bench b;
    b.fake->plug({});
    b.fake->available = false;
    EXPECT_FALSE(b.usb.isAvailable());
    quint32 count = 99;
    EXPECT_EQ(b.usb.getNumDevices(count), F32xStatus::Success);
    EXPECT_EQ(count, 0u);

    QByteArray product("untouched");
    EXPECT_EQ(b.usb.getProductString(0, product), F32xStatus::DeviceNotFound);
    BlackBoxUsb::Handle handle = 0;
    for (const quint32 index : {0u, 1u, 0xFFFFFFFFu})
        EXPECT_EQ(b.usb.open(index, handle), F32xStatus::DeviceNotFound) << index;

    quint8 buffer[12] = {};
    quint32 done = 7;
    quint32 queueStatus = 7;
    for (const BlackBoxUsb::Handle bad :
         {BlackBoxUsb::Handle(0), BlackBoxUsb::Handle(1), ~BlackBoxUsb::Handle(0)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(b.usb.close(bad), F32xStatus::InvalidHandle);
        EXPECT_EQ(b.usb.checkRxQueue(bad, done, queueStatus), F32xStatus::InvalidHandle);
        EXPECT_EQ(done, 0u);
        done = 7;
        EXPECT_EQ(b.usb.read(bad, buffer, sizeof buffer, done), F32xStatus::InvalidHandle);
        EXPECT_EQ(done, 0u);
        done = 7;
        EXPECT_EQ(b.usb.write(bad, buffer, 9, done), F32xStatus::InvalidHandle);
        EXPECT_EQ(done, 0u);
    }
}

// libusb itself, as the program starts it: whatever this machine's bus holds, the calls answer,
// an id pair no device carries finds nothing, and the count names only devices whose product
// text can then be asked for.
TEST(UsbBlackBox, ThroughLibusb)
{
    UsbBlackBox nothing(std::make_unique<LibusbBackend>(), 0xFFFF, 0xFFFE);
    quint32 count = 99;
    EXPECT_EQ(nothing.getNumDevices(count), F32xStatus::Success);
    EXPECT_EQ(count, 0u);

    UsbBlackBox usb(std::make_unique<LibusbBackend>());
    ASSERT_EQ(usb.getNumDevices(count), F32xStatus::Success);
    QByteArray product;
    EXPECT_EQ(usb.getProductString(count, product), F32xStatus::DeviceNotFound);
    if (!usb.isAvailable()) {
        EXPECT_EQ(count, 0u);
    }
}
// The received packets as the reads see them: one frame a read, short packets kept short, the
// tail of a long packet not taken for the next frame, and only the newest kept when nobody reads.
TEST(UsbPacketQueue, OneFrameAReadAndOnlyTheNewestWhenNobodyReads)
{
    UsbPacketQueue queue(3);
    quint8 frame[12] = {};
    EXPECT_EQ(queue.take(frame, sizeof frame), 0u);
    queue.push(QByteArray());
    EXPECT_TRUE(queue.isEmpty());

    queue.push(QByteArray::fromHex("0102030405"));                   // short
    queue.push(QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabacadae")); // 14 bytes
    queue.push(QByteArray::fromHex("b1b2b3b4b5b6b7b8b9babbbc"));     // a whole frame
    EXPECT_EQ(queue.bytesWaiting(), 5u + 14u + 12u);
    EXPECT_FALSE(queue.takeOverrun());
    EXPECT_EQ(queue.take(frame, sizeof frame), 5u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(frame), 5), QByteArray::fromHex("0102030405"));
    EXPECT_EQ(queue.take(frame, sizeof frame), 12u);
    EXPECT_EQ(frame[11], 0xac);
    EXPECT_EQ(queue.take(frame, 9), 9u); // the sweep window's shorter read
    EXPECT_EQ(frame[0], 0xb1);
    EXPECT_TRUE(queue.isEmpty());

    for (int k = 1; k <= 5; ++k)
        queue.push(QByteArray(12, char(k)));
    EXPECT_TRUE(queue.takeOverrun());
    EXPECT_FALSE(queue.takeOverrun());
    EXPECT_EQ(queue.bytesWaiting(), 36u);
    EXPECT_EQ(queue.take(frame, sizeof frame), 12u);
    EXPECT_EQ(frame[0], 3);
}

} // namespace
} // namespace tolvane
