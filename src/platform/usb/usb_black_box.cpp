/*
 * Adapts a UsbBackend to the BlackBoxUsb calls. getNumDevices lists the devices that match the
 * vendor and product ids into m_devices, and the indexes taken by getProductString and open point
 * into that list, so a new listing can shift them. open finds a bulk IN and OUT pair, claims its
 * interface and stores the connection in m_opened under a handle that close, read, write and
 * checkRxQueue look up. Incoming data always passes through receive, which makes one short bulk IN
 * transfer and pushes what arrived onto the unit's packet queue. Backend statuses become
 * F32xStatus codes, with NoDevice always turned into DeviceNotFound.
 */
#include "platform/usb/usb_black_box.h"

#include <algorithm>
#include <climits>

namespace tolvane {

UsbBlackBox::UsbBlackBox(std::unique_ptr<UsbBackend> backend, quint16 vendorId, quint16 productId)
    : m_backend(std::move(backend)), m_vendorId(vendorId), m_productId(productId)
{
}

// Every connection still in the map is released and closed, whatever its user count.
UsbBlackBox::~UsbBlackBox()
{
    for (auto& [id, unit] : m_opened) {
        m_backend->releaseInterface(unit.usb, unit.interfaceNumber);
        m_backend->close(unit.usb);
    }
}

// The list is rebuilt on each call, so a device that has gone drops out and the next match takes
// its index. A device id seen before keeps its cached product text, while a replugged device has a
// new id and is read again.
int UsbBlackBox::getNumDevices(quint32& count)
{
    std::vector<Listed> found;
    for (const UsbDevice& device : m_backend->devices()) {
        if (device.vendorId != m_vendorId || device.productId != m_productId)
            continue;
        Listed listed{device.id, device.productStringIndex, QByteArray(), false};
        // A device still plugged in keeps the product text already read from it.
        const auto before = std::find_if(m_devices.begin(), m_devices.end(),
                                         [&](const Listed& old) { return old.device == device.id; });
        if (before != m_devices.end()) {
            listed.product = before->product;
            listed.productRead = before->productRead;
        }
        found.push_back(listed);
    }
    m_devices = std::move(found);
    count = static_cast<quint32>(m_devices.size());
    return F32xStatus::Success;
}

int UsbBlackBox::getProductString(quint32 index, QByteArray& product)
{
    if (index >= m_devices.size())
        return F32xStatus::DeviceNotFound;
    Listed& listed = m_devices[index];
    // The descriptor is read once per listed device, and the cached text is returned afterwards
    // even if the device has gone. A device with iProduct 0 caches an empty text and succeeds. A
    // failed read leaves productRead false, so the next call tries again.
    if (!listed.productRead) {
        QByteArray text;
        if (listed.productStringIndex != 0) {
            // The string descriptor needs an open device: ours if the link has it open, else a
            // short look that leaves the device as it was.
            Opened* unit = openedDevice(listed.device);
            UsbBackend::DeviceHandle usb = unit != nullptr ? unit->usb : 0;
            if (unit == nullptr && m_backend->open(listed.device, usb) != UsbStatus::Success)
                return F32xStatus::DeviceNotFound;
            const UsbStatus status =
                m_backend->stringDescriptor(usb, listed.productStringIndex, MaxProductLength, text);
            // Only a handle opened just for this look is closed; a connection held by the links
            // stays open.
            if (unit == nullptr)
                m_backend->close(usb);
            if (status != UsbStatus::Success)
                return F32xStatus::DeviceNotFound;
        }
        // left() bounds the cached text even if the backend hands back more than was asked.
        listed.product = text.left(MaxProductLength);
        listed.productRead = true;
    }
    product = listed.product;
    return F32xStatus::Success;
}

// Interfaces are scanned in the backend's order, taking the first bulk IN and the first bulk OUT
// endpoint of each. The first interface that has both wins. Without one, interfaceNumber stays -1,
// which open reports as DeviceNotFound.
UsbBlackBox::Pipes UsbBlackBox::findPipes(quintptr device)
{
    Pipes pipes;
    std::vector<UsbInterface> interfaces;
    if (m_backend->interfaces(device, interfaces) != UsbStatus::Success)
        return pipes;
    for (const UsbInterface& interface : interfaces) {
        quint8 in = 0;
        quint8 out = 0;
        int packetSize = 64;
        for (const UsbEndpoint& endpoint : interface.endpoints) {
            if (!endpoint.isBulk())
                continue;
            if (endpoint.isIn()) {
                if (in == 0) {
                    in = endpoint.address;
                    // The low 11 bits of wMaxPacketSize hold the packet size, and the mask drops
                    // the bits above them. For example, 512 stays 512, and 2048 masks to 0, which
                    // the clamp below raises to 64.
                    packetSize = endpoint.maxPacketSize & 0x7FF;
                }
            } else if (out == 0) {
                out = endpoint.address;
            }
        }
        if (in != 0 && out != 0) {
            pipes.interfaceNumber = interface.number;
            pipes.in = in;
            pipes.out = out;
            // A descriptor claiming 0 (or more than a high-speed packet) still gets a sane buffer.
            pipes.packetSize = std::clamp(packetSize, 64, 1024);
            return pipes;
        }
    }
    return pipes;
}

// A device that is already open gets its user count raised and the same handle back. Otherwise the
// device is opened and claimed. A failed claim closes the device again before returning. Handles
// start at 1 and only count up, so the number of a closed handle is not handed out again.
int UsbBlackBox::open(quint32 index, Handle& handle)
{
    if (index >= m_devices.size())
        return F32xStatus::DeviceNotFound;
    const quintptr device = m_devices[index].device;
    // Both live windows may open the unit; they share the one connection until both closed it.
    for (auto& [id, unit] : m_opened)
        if (unit.device == device) {
            ++unit.users;
            handle = id;
            return F32xStatus::Success;
        }
    const Pipes pipes = findPipes(device);
    if (pipes.interfaceNumber < 0)
        return F32xStatus::DeviceNotFound;
    UsbBackend::DeviceHandle usb = 0;
    if (m_backend->open(device, usb) != UsbStatus::Success)
        return F32xStatus::DeviceNotFound;
    if (m_backend->claimInterface(usb, pipes.interfaceNumber) != UsbStatus::Success) {
        m_backend->close(usb);
        return F32xStatus::DeviceNotFound;
    }
    Opened unit;
    unit.device = device;
    unit.usb = usb;
    unit.interfaceNumber = pipes.interfaceNumber;
    unit.inEndpoint = pipes.in;
    unit.outEndpoint = pipes.out;
    unit.packetSize = pipes.packetSize;
    handle = m_nextHandle++;
    m_opened.emplace(handle, std::move(unit));
    return F32xStatus::Success;
}

int UsbBlackBox::close(Handle handle)
{
    const auto found = m_opened.find(handle);
    if (found == m_opened.end())
        return F32xStatus::InvalidHandle;
    Opened& unit = found->second;
    // Other links still hold this handle, so only the last close releases the connection.
    if (--unit.users > 0)
        return F32xStatus::Success;
    // Releasing an unplugged device fails; the handle is closed all the same.
    m_backend->releaseInterface(unit.usb, unit.interfaceNumber);
    m_backend->close(unit.usb);
    m_opened.erase(found);
    return F32xStatus::Success;
}

UsbBlackBox::Opened* UsbBlackBox::opened(Handle handle)
{
    const auto found = m_opened.find(handle);
    return found == m_opened.end() ? nullptr : &found->second;
}

UsbBlackBox::Opened* UsbBlackBox::openedDevice(quintptr device)
{
    for (auto& [id, unit] : m_opened)
        if (unit.device == device)
            return &unit;
    return nullptr;
}

// The buffer is one packet long because each frame comes as one bulk packet. Bytes that moved are
// queued even on a timeout or an error, so part of a frame is not dropped. A timeout counts as
// success, because an idle unit returns nothing within the 4 ms poll.
int UsbBlackBox::receive(Opened& unit)
{
    QByteArray packet(unit.packetSize, '\0');
    int transferred = 0;
    const UsbStatus status =
        m_backend->bulkTransfer(unit.usb, unit.inEndpoint, reinterpret_cast<quint8*>(packet.data()),
                                unit.packetSize, transferred, TransferTimeoutMs);
    if (transferred > 0) {
        // min() keeps the packet within the buffer even if the backend reports more bytes than it
        // was given.
        packet.truncate(std::min(transferred, unit.packetSize));
        unit.packets.push(packet);
    }
    switch (status) {
    case UsbStatus::Success:
    case UsbStatus::Timeout:
        return F32xStatus::Success;
    case UsbStatus::NoDevice:
        return F32xStatus::DeviceNotFound;
    case UsbStatus::Stall:
        // A stalled pipe is cleared for the next try; this one failed.
        m_backend->clearHalt(unit.usb, unit.inEndpoint);
        return F32xStatus::ReadError;
    case UsbStatus::Failed:
        break;
    }
    return F32xStatus::ReadError;
}

// Each call polls the bus once. The overrun check comes first, so an overrun is reported even when
// bytes are waiting. The status returned is that of the poll, while bytesInQueue is filled in
// either way.
int UsbBlackBox::checkRxQueue(Handle handle, quint32& bytesInQueue, quint32& queueStatus)
{
    bytesInQueue = 0;
    queueStatus = QueueEmpty;
    Opened* unit = opened(handle);
    if (unit == nullptr)
        return F32xStatus::InvalidHandle;
    const int received = receive(*unit);
    bytesInQueue = unit->packets.bytesWaiting();
    queueStatus = unit->packets.takeOverrun() ? QueueOverrun : bytesInQueue > 0 ? QueueReady : QueueEmpty;
    return received;
}

int UsbBlackBox::read(Handle handle, quint8* buffer, quint32 bytesToRead, quint32& bytesRead)
{
    bytesRead = 0;
    Opened* unit = opened(handle);
    if (unit == nullptr)
        return F32xStatus::InvalidHandle;
    if (buffer == nullptr || bytesToRead == 0)
        return F32xStatus::InvalidParameter;
    // The bus is polled only when the queue is empty, so packets already queued go out before new
    // data is fetched. A poll that brings nothing ends in RxQueueNotReady.
    if (unit->packets.isEmpty()) {
        const int received = receive(*unit);
        if (received != F32xStatus::Success)
            return received;
    }
    if (unit->packets.isEmpty())
        return F32xStatus::RxQueueNotReady;
    bytesRead = unit->packets.take(buffer, bytesToRead);
    return F32xStatus::Success;
}

int UsbBlackBox::write(Handle handle, const quint8* buffer, quint32 bytesToWrite, quint32& bytesWritten)
{
    bytesWritten = 0;
    Opened* unit = opened(handle);
    if (unit == nullptr)
        return F32xStatus::InvalidHandle;
    // The INT_MAX limit is there because the backend takes the transfer length as an int.
    if (buffer == nullptr || bytesToWrite == 0 || bytesToWrite > static_cast<quint32>(INT_MAX))
        return F32xStatus::InvalidParameter;
    // The transfer only reads the bytes; the buffer is the caller's and stays unchanged.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(bytesToWrite));
    int transferred = 0;
    const UsbStatus status =
        m_backend->bulkTransfer(unit->usb, unit->outEndpoint, reinterpret_cast<quint8*>(bytes.data()),
                                static_cast<int>(bytesToWrite), transferred, TransferTimeoutMs);
    // max() stops a negative count from turning into a huge unsigned value.
    bytesWritten = static_cast<quint32>(std::max(transferred, 0));
    if (status == UsbStatus::NoDevice)
        return F32xStatus::DeviceNotFound;
    if (status == UsbStatus::Stall)
        m_backend->clearHalt(unit->usb, unit->outEndpoint);
    // Anything short of every byte sent with Success is a WriteError, and bytesWritten still says
    // how many went. A stalled pipe is cleared first and also ends as a WriteError.
    return status == UsbStatus::Success && bytesWritten == bytesToWrite ? F32xStatus::Success
                                                                        : F32xStatus::WriteError;
}

} // namespace tolvane
