/*
 * Implements UsbBackend on libusb-1.0, turning libusb results into UsbStatus and the opaque
 * DeviceHandle into a libusb_device_handle. devices() lists the bus, keeps its own reference on
 * each device it could describe, and uses the device object's address as the id. interfaces() and
 * open() accept only ids found in that kept list, so a stale or unknown id returns NoDevice. The
 * other calls work on handles from open(), which close() releases.
 */
#include "platform/usb/libusb_backend.h"

#include <libusb.h>

#include <algorithm>

namespace tolvane {

namespace {

UsbStatus statusOf(int result)
{
    // Only four libusb results get their own status; every other error becomes Failed.
    switch (result) {
    case LIBUSB_SUCCESS:
        return UsbStatus::Success;
    case LIBUSB_ERROR_TIMEOUT:
        return UsbStatus::Timeout;
    case LIBUSB_ERROR_NO_DEVICE:
        return UsbStatus::NoDevice;
    case LIBUSB_ERROR_PIPE:
        return UsbStatus::Stall;
    default:
        return UsbStatus::Failed;
    }
}

libusb_device_handle* handleOf(UsbBackend::DeviceHandle handle)
{
    return reinterpret_cast<libusb_device_handle*>(handle);
}

} // namespace

LibusbBackend::LibusbBackend()
{
    // A failed init leaves the context null, which isAvailable() reports and devices() treats as
    // an empty bus.
    if (libusb_init(&m_context) != LIBUSB_SUCCESS)
        m_context = nullptr;
}

LibusbBackend::~LibusbBackend()
{
    // The listed references are dropped before the context is exited.
    releaseListed();
    if (m_context != nullptr)
        libusb_exit(m_context);
}

void LibusbBackend::releaseListed()
{
    for (libusb_device* device : m_listed)
        libusb_unref_device(device);
    m_listed.clear();
}

std::vector<UsbDevice> LibusbBackend::devices()
{
    std::vector<libusb_device*> found;
    std::vector<UsbDevice> devices;
    if (m_context != nullptr) {
        libusb_device** list = nullptr;
        // A negative count is an error: the loop then does not run and no list is freed.
        const ssize_t count = libusb_get_device_list(m_context, &list);
        for (ssize_t i = 0; i < count; ++i) {
            libusb_device_descriptor descriptor{};
            // A device whose descriptor cannot be read is skipped, so it gets no id and no
            // reference.
            if (libusb_get_device_descriptor(list[i], &descriptor) != LIBUSB_SUCCESS)
                continue;
            found.push_back(libusb_ref_device(list[i]));
            // iProduct is the index of the product string, not the text itself.
            devices.push_back({reinterpret_cast<quintptr>(list[i]), descriptor.idVendor, descriptor.idProduct,
                               descriptor.iProduct});
        }
        if (count >= 0)
            libusb_free_device_list(list, 1);
    }
    // The new references are taken before the old ones go, so a device still attached keeps its
    // object, and so its id.
    releaseListed();
    m_listed = std::move(found);
    return devices;
}

libusb_device* LibusbBackend::listed(quintptr device) const
{
    // Only addresses are compared: an id from an earlier listing is found only if that device is
    // still listed.
    const auto found = std::find(m_listed.begin(), m_listed.end(), reinterpret_cast<libusb_device*>(device));
    return found == m_listed.end() ? nullptr : *found;
}

UsbStatus LibusbBackend::interfaces(quintptr device, std::vector<UsbInterface>& found)
{
    found.clear();
    libusb_device* usb = listed(device);
    if (usb == nullptr)
        return UsbStatus::NoDevice;
    libusb_config_descriptor* config = nullptr;
    // Falls back to the first configuration when the active one cannot be read.
    if (libusb_get_active_config_descriptor(usb, &config) != LIBUSB_SUCCESS &&
        libusb_get_config_descriptor(usb, 0, &config) != LIBUSB_SUCCESS)
        return UsbStatus::Failed;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& interface = config->interface[i];
        // Only the first alternate setting of each interface is described, and an interface with
        // none is left out.
        if (interface.num_altsetting < 1)
            continue;
        const libusb_interface_descriptor& setting = interface.altsetting[0];
        UsbInterface described;
        described.number = setting.bInterfaceNumber;
        for (int e = 0; e < setting.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
            described.endpoints.push_back(
                {endpoint.bEndpointAddress, endpoint.bmAttributes, endpoint.wMaxPacketSize});
        }
        found.push_back(std::move(described));
    }
    libusb_free_config_descriptor(config);
    return UsbStatus::Success;
}

UsbStatus LibusbBackend::open(quintptr device, DeviceHandle& handle)
{
    libusb_device* usb = listed(device);
    if (usb == nullptr)
        return UsbStatus::NoDevice;
    libusb_device_handle* opened = nullptr;
    const int result = libusb_open(usb, &opened);
    if (result != LIBUSB_SUCCESS)
        return statusOf(result);
    // The kernel's driver, if one took the interface, gives it back while we hold it.
    libusb_set_auto_detach_kernel_driver(opened, 1);
    handle = reinterpret_cast<DeviceHandle>(opened);
    return UsbStatus::Success;
}

void LibusbBackend::close(DeviceHandle handle)
{
    libusb_close(handleOf(handle));
}

UsbStatus LibusbBackend::stringDescriptor(DeviceHandle handle, quint8 index, int maxLength, QByteArray& text)
{
    // The buffer is at least one byte, so a zero or negative maxLength still passes a valid
    // buffer.
    QByteArray buffer(std::max(maxLength, 1), '\0');
    const int length = libusb_get_string_descriptor_ascii(
        handleOf(handle), index, reinterpret_cast<unsigned char*>(buffer.data()), buffer.size());
    if (length < 0)
        return statusOf(length);
    // The text is cut to the length libusb returned, so the bytes after the string are not kept.
    text = buffer.left(length);
    return UsbStatus::Success;
}

UsbStatus LibusbBackend::claimInterface(DeviceHandle handle, int number)
{
    return statusOf(libusb_claim_interface(handleOf(handle), number));
}

void LibusbBackend::releaseInterface(DeviceHandle handle, int number)
{
    libusb_release_interface(handleOf(handle), number);
}

UsbStatus LibusbBackend::bulkTransfer(DeviceHandle handle, quint8 endpoint, quint8* data, int length,
                                      int& transferred, unsigned timeoutMs)
{
    transferred = 0;
    const int result =
        libusb_bulk_transfer(handleOf(handle), endpoint, data, length, &transferred, timeoutMs);
    // transferred stays between 0 and length, so a caller can index its buffer with it; a timeout
    // may still report bytes moved.
    transferred = std::clamp(transferred, 0, std::max(length, 0));
    return statusOf(result);
}

void LibusbBackend::clearHalt(DeviceHandle handle, quint8 endpoint)
{
    libusb_clear_halt(handleOf(handle), endpoint);
}

} // namespace tolvane
