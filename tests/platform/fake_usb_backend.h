#pragma once
// FakeUsbBackend: a USB bus for the Black Box adapter's tests. Devices are plugged in and pulled
// out by the test; each has descriptors, a product text and the answers its calls give. The IN
// pipe hands out the packets queued for it (a packet may be short, or come with a timeout); with
// none queued a read times out with nothing, as the unit between frames. The OUT pipe records
// every write. A device pulled out answers NoDevice (or the status chosen) on its open handles.
#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "platform/usb/usb_backend.h"

namespace tolvane::test {

struct FakeUsbDevice {
    quint16 vendorId = 0x10C4;
    quint16 productId = 0xEA61;
    quint8 productStringIndex = 2;
    QByteArray product = "qv512e Black Box";
    // USBXpress: interface 0 with a bulk pipe each way.
    std::vector<UsbInterface> interfaces{{0, {{0x81, 0x02, 64}, {0x01, 0x02, 64}}}};
    UsbStatus openStatus = UsbStatus::Success;
    UsbStatus stringStatus = UsbStatus::Success;
    UsbStatus claimStatus = UsbStatus::Success;
    UsbStatus writeStatus = UsbStatus::Success;
    int writeLimit = -1; // bytes a write moves at most; -1 all
};

struct FakeTransfer {
    UsbStatus status = UsbStatus::Success;
    QByteArray bytes;
};

class FakeUsbBackend final : public UsbBackend {
public:
    // Plugs a device in; the id it gets on the bus.
    quintptr plug(const FakeUsbDevice& device)
    {
        const quintptr id = m_nextId++;
        m_attached[id] = device;
        return id;
    }
    // Pulls a device out: its open handles fail from now on with `status`.
    void unplug(quintptr id, UsbStatus status = UsbStatus::NoDevice)
    {
        m_attached.erase(id);
        for (auto& [handle, open] : m_handles)
            if (open.device == id)
                open.goneStatus = status;
    }
    // The next IN transfers of a device, in turn.
    void queueIn(quintptr id, FakeTransfer transfer) { m_in[id].push_back(std::move(transfer)); }
    void queueIn(quintptr id, const QByteArray& packet) { queueIn(id, {UsbStatus::Success, packet}); }

    std::size_t openHandles() const { return m_handles.size(); }
    int claimed() const { return m_claimed; }
    const std::vector<QByteArray>& written() const { return m_written; }
    quint8 lastOutEndpoint() const { return m_lastOut; }
    unsigned longestTimeoutMs() const { return m_longestTimeout; }
    int haltsCleared() const { return m_haltsCleared; }
    bool available = true;

    bool isAvailable() const override { return available; }
    std::vector<UsbDevice> devices() override
    {
        std::vector<UsbDevice> found;
        if (available)
            for (const auto& [id, d] : m_attached)
                found.push_back({id, d.vendorId, d.productId, d.productStringIndex});
        return found;
    }
    UsbStatus interfaces(quintptr device, std::vector<UsbInterface>& found) override
    {
        const auto d = m_attached.find(device);
        if (d == m_attached.end())
            return UsbStatus::NoDevice;
        found = d->second.interfaces;
        return UsbStatus::Success;
    }
    UsbStatus open(quintptr device, DeviceHandle& handle) override
    {
        const auto d = m_attached.find(device);
        if (d == m_attached.end())
            return UsbStatus::NoDevice;
        if (d->second.openStatus != UsbStatus::Success)
            return d->second.openStatus;
        handle = m_nextHandle++;
        m_handles[handle] = {device, UsbStatus::Success};
        return UsbStatus::Success;
    }
    void close(DeviceHandle handle) override { EXPECT_EQ(m_handles.erase(handle), 1u) << "closed twice"; }
    UsbStatus stringDescriptor(DeviceHandle handle, quint8 index, int maxLength, QByteArray& text) override
    {
        const FakeUsbDevice* d = live(handle);
        if (d == nullptr)
            return gone(handle);
        if (index != d->productStringIndex || d->stringStatus != UsbStatus::Success)
            return d->stringStatus != UsbStatus::Success ? d->stringStatus : UsbStatus::Failed;
        text = d->product.left(maxLength);
        return UsbStatus::Success;
    }
    UsbStatus claimInterface(DeviceHandle handle, int) override
    {
        const FakeUsbDevice* d = live(handle);
        if (d == nullptr)
            return gone(handle);
        if (d->claimStatus == UsbStatus::Success)
            ++m_claimed;
        return d->claimStatus;
    }
    void releaseInterface(DeviceHandle handle, int) override
    {
        if (live(handle) != nullptr)
            --m_claimed;
    }
    UsbStatus bulkTransfer(DeviceHandle handle, quint8 endpoint, quint8* data, int length, int& transferred,
                           unsigned timeoutMs) override
    {
        transferred = 0;
        m_longestTimeout = std::max(m_longestTimeout, timeoutMs);
        FakeUsbDevice* d = live(handle);
        if (d == nullptr)
            return gone(handle);
        const quintptr id = m_handles.at(handle).device;
        if ((endpoint & UsbEndpoint::DirectionIn) == 0) {
            const int moved = d->writeLimit < 0 ? length : std::min(length, d->writeLimit);
            m_written.emplace_back(reinterpret_cast<const char*>(data), moved);
            m_lastOut = endpoint;
            transferred = moved;
            return d->writeStatus;
        }
        std::deque<FakeTransfer>& in = m_in[id];
        if (in.empty())
            return UsbStatus::Timeout;
        const FakeTransfer next = in.front();
        in.pop_front();
        transferred = std::min<int>(length, static_cast<int>(next.bytes.size()));
        std::copy_n(next.bytes.constData(), transferred, reinterpret_cast<char*>(data));
        return next.status;
    }
    void clearHalt(DeviceHandle, quint8) override { ++m_haltsCleared; }

private:
    struct Open {
        quintptr device = 0;
        UsbStatus goneStatus = UsbStatus::Success; // Success while attached
    };
    FakeUsbDevice* live(DeviceHandle handle)
    {
        const auto open = m_handles.find(handle);
        if (open == m_handles.end() || open->second.goneStatus != UsbStatus::Success)
            return nullptr;
        return &m_attached.at(open->second.device);
    }
    UsbStatus gone(DeviceHandle handle) const
    {
        const auto open = m_handles.find(handle);
        return open == m_handles.end() ? UsbStatus::Failed : open->second.goneStatus;
    }

    std::map<quintptr, FakeUsbDevice> m_attached;
    std::map<quintptr, std::deque<FakeTransfer>> m_in;
    std::map<DeviceHandle, Open> m_handles;
    std::vector<QByteArray> m_written;
    quint8 m_lastOut = 0;
    quintptr m_nextId = 0x1000;
    DeviceHandle m_nextHandle = 0x50;
    int m_claimed = 0;
    unsigned m_longestTimeout = 0;
    int m_haltsCleared = 0;
};

} // namespace tolvane::test
