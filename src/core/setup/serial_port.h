#pragma once
// SerialPort: the serial operations the instrument windows use, so their protocols can be written
// and tested without a device. The program implements it on QSerialPort; the instrument
// simulators answer on pseudo-terminals behind the same implementation.
//
// Ports are numbered as the configuration stores them (1, 2, ...); SerialDeviceMap names the
// device a number stands for. Received bytes wait in the port until read, and dataAvailable
// reports how many wait, on the thread that owns the port.
#include <QByteArray>
#include <QObject>
#include <QString>

namespace tolvane {

enum class SerialParity { None, Even, Odd };

struct SerialSettings {
    int baudRate = 19200;
    SerialParity parity = SerialParity::None;
    int dataBits = 8;
    int stopBits = 1;

    friend bool operator==(const SerialSettings&, const SerialSettings&) = default;
};

// How open() ended. A port in use and a port that does not exist are told apart: the port finder
// logs them differently.
enum class SerialOpenResult { Opened, InUse, DoesNotExist, Failed };

class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The number the next open() opens; an open port stays as it is until closed.
    virtual void setPortNumber(int number) = 0;
    virtual int portNumber() const = 0;
    // Applied at once to an open port, else at the next open().
    virtual void setSettings(const SerialSettings& settings) = 0;
    virtual SerialSettings settings() const = 0;

    // Opening an open port answers Opened and changes nothing.
    virtual SerialOpenResult open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The device the port number stands for ("/dev/ttyS2", "COM3"); empty for no port.
    virtual QString deviceName() const = 0;
    // What went wrong at the last failed open or when the device was lost.
    virtual QString errorText() const = 0;

    // False when the port is closed or the device refused the bytes.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    // The output buffer: bytes that may still be queued, and its whole size. Free equals size
    // once everything written has left.
    virtual qint64 outputBufferFree() const = 0;
    virtual qint64 outputBufferSize() const = 0;

signals:
    // Bytes arrived; count is how many wait unread now.
    void dataAvailable(qint64 count);
    // The open device went away (unplugged, simulator stopped); the port is closed by then.
    void lost(const QString& reason);
};

} // namespace tolvane
