#pragma once
// A SerialPort without a device: each port number is missing, in use or present; what the
// program writes is recorded with the port and baud rate it went to, and arrive() plays bytes
// from the device on the open port.
#include <QList>
#include <QMap>

#include "core/setup/serial_port.h"

namespace tolvane::test {

class FakeSerialPort final : public SerialPort {
public:
    enum class Device { Missing, InUse, Present };
    struct Written {
        int port;
        int baud;
        QByteArray bytes;
    };

    QMap<int, Device> devices; // numbers not listed are missing
    QList<Written> written;
    QList<int> opened; // every port number opened, in order

    void setPortNumber(int number) override { m_number = number; }
    int portNumber() const override { return m_number; }
    void setSettings(const SerialSettings& settings) override { m_settings = settings; }
    SerialSettings settings() const override { return m_settings; }
    SerialOpenResult open() override
    {
        if (m_open)
            return SerialOpenResult::Opened;
        switch (devices.value(m_number, Device::Missing)) {
        case Device::Missing:
            return SerialOpenResult::DoesNotExist;
        case Device::InUse:
            return SerialOpenResult::InUse;
        case Device::Present:
            break;
        }
        m_open = true;
        opened.append(m_number);
        return SerialOpenResult::Opened;
    }
    void close() override
    {
        m_open = false;
        m_input.clear();
    }
    bool isOpen() const override { return m_open; }
    QString deviceName() const override
    {
        return m_number > 0 ? QStringLiteral("/dev/fake%1").arg(m_number) : QString();
    }
    QString errorText() const override { return {}; }
    bool write(const QByteArray& bytes) override
    {
        if (!m_open)
            return false;
        written.append({m_number, m_settings.baudRate, bytes});
        return true;
    }
    qint64 bytesAvailable() const override { return m_input.size(); }
    QByteArray read(qint64 maxBytes) override
    {
        const QByteArray bytes = m_input.left(maxBytes);
        m_input.remove(0, bytes.size());
        return bytes;
    }
    qint64 outputBufferFree() const override { return 4096; }
    qint64 outputBufferSize() const override { return 4096; }

    // Bytes from the device on the open port.
    void arrive(const QByteArray& bytes)
    {
        if (!m_open)
            return;
        m_input += bytes;
        emit dataAvailable(m_input.size());
    }

private:
    int m_number = 0;
    SerialSettings m_settings;
    bool m_open = false;
    QByteArray m_input;
};

} // namespace tolvane::test
