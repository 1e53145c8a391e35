#pragma once
// LibusbBackend: the USB calls of the Black Box adapter made through libusb-1.0. It holds a
// reference on every device of its last listing, so a device id stays valid (and means the same
// device) until the next listing shows it gone.
#include <vector>

#include "platform/usb/usb_backend.h"

struct libusb_context;
struct libusb_device;

namespace tolvane {

class LibusbBackend final : public UsbBackend {
public:
    LibusbBackend();
    ~LibusbBackend() override;
    LibusbBackend(const LibusbBackend&) = delete;
    LibusbBackend& operator=(const LibusbBackend&) = delete;

    bool isAvailable() const override { return m_context != nullptr; }
    std::vector<UsbDevice> devices() override;
    UsbStatus interfaces(quintptr device, std::vector<UsbInterface>& found) override;
    UsbStatus open(quintptr device, DeviceHandle& handle) override;
    void close(DeviceHandle handle) override;
    UsbStatus stringDescriptor(DeviceHandle handle, quint8 index, int maxLength, QByteArray& text) override;
    UsbStatus claimInterface(DeviceHandle handle, int number) override;
    void releaseInterface(DeviceHandle handle, int number) override;
    UsbStatus bulkTransfer(DeviceHandle handle, quint8 endpoint, quint8* data, int length, int& transferred,
                           unsigned timeoutMs) override;
    void clearHalt(DeviceHandle handle, quint8 endpoint) override;

private:
    libusb_device* listed(quintptr device) const;
    void releaseListed();

    libusb_context* m_context = nullptr;
    std::vector<libusb_device*> m_listed; // one reference held on each
};

} // namespace tolvane
