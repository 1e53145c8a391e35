#pragma once
// UsbBlackBox: the real Black Box, a Silicon Labs USBXpress device, behind the same calls as the
// Demo Dyno. The USB calls themselves go through a UsbBackend (libusb in the program, a fake
// device in the tests). The unit sends each frame as one bulk packet; the packets received wait
// in a small queue until the link reads them, one frame a read (usb_packet_queue.h).
//
// Every transfer has a timeout of a few milliseconds, so a 40 ms tick never waits on the device.
// A failed transfer is a ReadError or WriteError; a unit that has gone (pulled out mid-test)
// answers DeviceNotFound, so the link can let go of it and find it again once it is back.
#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/acquisition/black_box_usb.h"
#include "platform/usb/usb_backend.h"
#include "platform/usb/usb_packet_queue.h"

namespace tolvane {

class UsbBlackBox final : public BlackBoxUsb {
public:
    static constexpr quint16 DefaultVendorId = 0x10C4;  // Silicon Labs
    static constexpr quint16 DefaultProductId = 0xEA61; // USBXpress
    static constexpr unsigned TransferTimeoutMs = 4;
    // The product text read from the device's string descriptor is cut to this length.
    static constexpr int MaxProductLength = 126;

    // The queue status of checkRxQueue.
    static constexpr quint32 QueueEmpty = 0x00;
    static constexpr quint32 QueueOverrun = 0x01;
    static constexpr quint32 QueueReady = 0x02;

    explicit UsbBlackBox(std::unique_ptr<UsbBackend> backend, quint16 vendorId = DefaultVendorId,
                         quint16 productId = DefaultProductId);
    ~UsbBlackBox() override;
    UsbBlackBox(const UsbBlackBox&) = delete;
    UsbBlackBox& operator=(const UsbBlackBox&) = delete;

    // False when the USB library could not start; every call then finds nothing.
    bool isAvailable() const { return m_backend->isAvailable(); }

    // BlackBoxUsb. Device indexes count the matching devices of the last getNumDevices().
    int getNumDevices(quint32& count) override;
    int getProductString(quint32 index, QByteArray& product) override;
    int open(quint32 index, Handle& handle) override;
    int close(Handle handle) override;
    int checkRxQueue(Handle handle, quint32& bytesInQueue, quint32& queueStatus) override;
    int read(Handle handle, quint8* buffer, quint32 bytesToRead, quint32& bytesRead) override;
    int write(Handle handle, const quint8* buffer, quint32 bytesToWrite, quint32& bytesWritten) override;

private:
    struct Listed {
        quintptr device = 0;
        quint8 productStringIndex = 0;
        QByteArray product; // read once per device
        bool productRead = false;
    };
    struct Opened {
        quintptr device = 0;
        UsbBackend::DeviceHandle usb = 0;
        int interfaceNumber = 0;
        quint8 inEndpoint = 0;
        quint8 outEndpoint = 0;
        int packetSize = 64;
        UsbPacketQueue packets;
        int users = 1; // links holding this handle
    };
    // A device's bulk pipes: the first interface that has one of each way.
    struct Pipes {
        int interfaceNumber = -1;
        quint8 in = 0;
        quint8 out = 0;
        int packetSize = 64;
    };

    Pipes findPipes(quintptr device);
    Opened* opened(Handle handle);
    Opened* openedDevice(quintptr device);
    // One bulk read with the short timeout into the packet queue; the status of the call.
    int receive(Opened& unit);

    std::unique_ptr<UsbBackend> m_backend;
    quint16 m_vendorId;
    quint16 m_productId;
    std::vector<Listed> m_devices;
    std::map<Handle, Opened> m_opened;
    Handle m_nextHandle = 1;
};

} // namespace tolvane
