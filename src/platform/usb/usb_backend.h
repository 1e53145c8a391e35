#pragma once
// UsbBackend: the few USB calls the Black Box adapter needs (list, open, string descriptor,
// configuration, claim, bulk transfer). LibusbBackend makes them through libusb; the tests put a
// fake device behind them, so descriptors, short packets, timeouts and an unplugged unit can be
// played without hardware.
#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace tolvane {

enum class UsbStatus {
    Success,
    Timeout,  // nothing (or only part) moved within the time given
    NoDevice, // the device has gone: unplugged, or reset by the system
    Stall,    // the endpoint halted; clearHalt() frees it
    Failed,   // any other error (I/O, access, busy, ...)
};

// A device on the bus. The id stays the same while the device stays attached; a device plugged
// in again gets a new id.
struct UsbDevice {
    quintptr id = 0;
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint8 productStringIndex = 0; // iProduct, 0 for none
};

struct UsbEndpoint {
    quint8 address = 0;    // bEndpointAddress: bit 7 set for IN
    quint8 attributes = 0; // bmAttributes: bits 0-1 the transfer type, 2 for bulk
    quint16 maxPacketSize = 0;

    static constexpr quint8 DirectionIn = 0x80;
    static constexpr quint8 TransferTypeMask = 0x03;
    static constexpr quint8 TransferTypeBulk = 0x02;
    bool isBulk() const { return (attributes & TransferTypeMask) == TransferTypeBulk; }
    bool isIn() const { return (address & DirectionIn) != 0; }
};

// The first alternate setting of one interface of the active configuration.
struct UsbInterface {
    int number = 0;
    std::vector<UsbEndpoint> endpoints;
};

class UsbBackend {
public:
    using DeviceHandle = quintptr;

    virtual ~UsbBackend() = default;

    // False when the USB library could not start; nothing is ever found then.
    virtual bool isAvailable() const = 0;
    // Every device attached now.
    virtual std::vector<UsbDevice> devices() = 0;
    // The interfaces of a device of the last devices() list; Failed when it cannot be read.
    virtual UsbStatus interfaces(quintptr device, std::vector<UsbInterface>& found) = 0;
    virtual UsbStatus open(quintptr device, DeviceHandle& handle) = 0;
    // Always lets go of the handle, even of a device that has gone.
    virtual void close(DeviceHandle handle) = 0;
    // String descriptor `index` as ASCII, at most `maxLength` bytes.
    virtual UsbStatus stringDescriptor(DeviceHandle handle, quint8 index, int maxLength,
                                       QByteArray& text) = 0;
    virtual UsbStatus claimInterface(DeviceHandle handle, int number) = 0;
    virtual void releaseInterface(DeviceHandle handle, int number) = 0;
    // One bulk transfer; `transferred` counts the bytes moved, also on a timeout.
    virtual UsbStatus bulkTransfer(DeviceHandle handle, quint8 endpoint, quint8* data, int length,
                                   int& transferred, unsigned timeoutMs) = 0;
    virtual void clearHalt(DeviceHandle handle, quint8 endpoint) = 0;
};

} // namespace tolvane
