/*
 * Puts the unit's USB library behind BlackBoxUsb on Windows. load() is the only way to make one,
 * since the constructor is private, and it succeeds only when the library loads and all seven
 * calls resolve. Each method calls the library through its stored pointer and returns the
 * library's status unchanged, converting the opaque Handle to the library's pointer and back.
 * Count outputs are zeroed before each call.
 */
#include "platform/usb/f32x_dll_black_box.h"

#ifdef Q_OS_WIN

#include <QByteArray>

#include <cstring>

namespace tolvane {

namespace {

// The library fills at most this many bytes of product text, its terminating zero included.
constexpr int ProductBufferSize = 256;

template <typename Call> bool resolve(QLibrary& library, const char* name, Call& call)
{
    // The symbol's address is cast to the call's exact pointer type; null means the library lacks
    // that name.
    call = reinterpret_cast<Call>(library.resolve(name));
    return call != nullptr;
}

void* handleOf(BlackBoxUsb::Handle handle)
{
    return reinterpret_cast<void*>(handle);
}

} // namespace

std::unique_ptr<F32xDllBlackBox> F32xDllBlackBox::load()
{
    std::unique_ptr<F32xDllBlackBox> dll(new F32xDllBlackBox);
    dll->m_library.setFileName(QString::fromLatin1(LibraryName));
    if (!dll->m_library.load())
        return nullptr;
    QLibrary& l = dll->m_library;
    // One missing call rejects the whole library, so a returned object never holds a null call.
    if (!resolve(l, "F32x_GetNumDevices", dll->m_getNumDevices) ||
        !resolve(l, "F32x_GetProductString", dll->m_getProductString) ||
        !resolve(l, "F32x_Open", dll->m_open) || !resolve(l, "F32x_Close", dll->m_close) ||
        !resolve(l, "F32x_CheckRXQueue", dll->m_checkRxQueue) || !resolve(l, "F32x_Read", dll->m_read) ||
        !resolve(l, "F32x_Write", dll->m_write))
        return nullptr;
    return dll;
}

int F32xDllBlackBox::getNumDevices(quint32& count)
{
    // The count is zeroed first, so a failing call leaves a count of 0.
    count = 0;
    return m_getNumDevices(&count);
}

int F32xDllBlackBox::getProductString(quint32 index, QByteArray& product)
{
    char text[ProductBufferSize] = {};
    const int status = m_getProductString(index, text, 0);
    if (status == F32xStatus::Success)
        product = QByteArray(text, static_cast<qsizetype>(strnlen(text, sizeof text - 1)));
    return status;
}

int F32xDllBlackBox::open(quint32 index, Handle& handle)
{
    void* opened = nullptr;
    const int status = m_open(index, &opened);
    // handle changes only on success.
    if (status == F32xStatus::Success)
        handle = reinterpret_cast<Handle>(opened);
    return status;
}

int F32xDllBlackBox::close(Handle handle)
{
    return m_close(handleOf(handle));
}

int F32xDllBlackBox::checkRxQueue(Handle handle, quint32& bytesInQueue, quint32& queueStatus)
{
    bytesInQueue = 0;
    queueStatus = 0;
    return m_checkRxQueue(handleOf(handle), &bytesInQueue, &queueStatus);
}

int F32xDllBlackBox::read(Handle handle, quint8* buffer, quint32 bytesToRead, quint32& bytesRead)
{
    bytesRead = 0;
    const int status = m_read(handleOf(handle), buffer, bytesToRead, &bytesRead);
    // A library that reports more than was asked for is not believed past the buffer.
    bytesRead = qMin(bytesRead, bytesToRead);
    return status;
}

int F32xDllBlackBox::write(Handle handle, const quint8* buffer, quint32 bytesToWrite, quint32& bytesWritten)
{
    bytesWritten = 0;
    // The library takes a writable buffer; the caller's command stays untouched.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(bytesToWrite));
    return m_write(handleOf(handle), bytes.data(), bytesToWrite, &bytesWritten);
}

} // namespace tolvane

#endif
