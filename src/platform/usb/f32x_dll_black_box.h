#pragma once
// F32xDllBlackBox (Windows): the unit's own USB library "SiF32xUSB.dll", loaded at run time when
// it is installed with the unit's driver. The program neither links it nor needs it to start;
// without it the unit is reached through libusb as elsewhere. The library's status codes are
// passed on as they come.
#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QLibrary>

#include <memory>

#include "core/acquisition/black_box_usb.h"

namespace tolvane {

class F32xDllBlackBox final : public BlackBoxUsb {
public:
    static constexpr const char* LibraryName = "SiF32xUSB.dll";

    // The library with all its calls found, or null when it is not installed or lacks one.
    static std::unique_ptr<F32xDllBlackBox> load();

    int getNumDevices(quint32& count) override;
    int getProductString(quint32 index, QByteArray& product) override;
    int open(quint32 index, Handle& handle) override;
    int close(Handle handle) override;
    int checkRxQueue(Handle handle, quint32& bytesInQueue, quint32& queueStatus) override;
    int read(Handle handle, quint8* buffer, quint32 bytesToRead, quint32& bytesRead) override;
    int write(Handle handle, const quint8* buffer, quint32 bytesToWrite, quint32& bytesWritten) override;

private:
    // The library's calls: DWORD is 32 bits and HANDLE a pointer on every Windows.
    using GetNumDevicesCall = int(__stdcall*)(quint32*);
    using GetProductStringCall = int(__stdcall*)(quint32, void*, quint32);
    using OpenCall = int(__stdcall*)(quint32, void**);
    using CloseCall = int(__stdcall*)(void*);
    using CheckRxQueueCall = int(__stdcall*)(void*, quint32*, quint32*);
    using TransferCall = int(__stdcall*)(void*, void*, quint32, quint32*);

    F32xDllBlackBox() = default;

    QLibrary m_library;
    GetNumDevicesCall m_getNumDevices = nullptr;
    GetProductStringCall m_getProductString = nullptr;
    OpenCall m_open = nullptr;
    CloseCall m_close = nullptr;
    CheckRxQueueCall m_checkRxQueue = nullptr;
    TransferCall m_read = nullptr;
    TransferCall m_write = nullptr;
};

} // namespace tolvane

#endif
