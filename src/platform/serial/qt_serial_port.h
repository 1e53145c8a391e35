#pragma once
// QtSerialPort: SerialPort on QSerialPort. The port number is turned into a device when the port
// opens, through the program's SerialDeviceMap. Received bytes are reported on the thread that
// owns the port, as the instrument windows expect; a device that vanishes while open (a pulled
// adapter, a stopped simulator) closes the port and is reported once through lost().
#include <QSerialPort>

#include "core/setup/serial_port.h"

namespace tolvane {

class SerialDeviceMap;

class QtSerialPort final : public SerialPort {
    Q_OBJECT
public:
    // Bytes that may wait to be sent: the size of the output buffer the protocols ask about.
    static constexpr qint64 OutputBufferSize = 4096;

    explicit QtSerialPort(const SerialDeviceMap& devices, QObject* parent = nullptr);
    ~QtSerialPort() override;

    void setPortNumber(int number) override { m_portNumber = number; }
    int portNumber() const override { return m_portNumber; }
    void setSettings(const SerialSettings& settings) override;
    SerialSettings settings() const override { return m_settings; }

    SerialOpenResult open() override;
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    QString deviceName() const override;
    QString errorText() const override { return m_errorText; }

    bool write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override { return m_port.isOpen() ? m_port.bytesAvailable() : 0; }
    QByteArray read(qint64 maxBytes) override;
    qint64 outputBufferFree() const override;
    qint64 outputBufferSize() const override { return OutputBufferSize; }

private:
    void applySettings();
    void onError(QSerialPort::SerialPortError error);

    const SerialDeviceMap& m_devices;
    QSerialPort m_port;
    int m_portNumber = 0;
    SerialSettings m_settings;
    QString m_errorText;
};

} // namespace tolvane
