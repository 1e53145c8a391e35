#include "platform/serial/qt_serial_port.h"

#include "core/setup/serial_device_map.h"

namespace tolvane {

namespace {

QSerialPort::Parity toQt(SerialParity parity)
{
    switch (parity) {
    case SerialParity::Even:
        return QSerialPort::EvenParity;
    case SerialParity::Odd:
        return QSerialPort::OddParity;
    case SerialParity::None:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::DataBits toQtDataBits(int bits)
{
    switch (bits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    default:
        return QSerialPort::Data8;
    }
}

} // namespace

QtSerialPort::QtSerialPort(const SerialDeviceMap& devices, QObject* parent)
    : SerialPort(parent), m_devices(devices)
{
    connect(&m_port, &QSerialPort::readyRead, this, [this] { emit dataAvailable(m_port.bytesAvailable()); });
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

QtSerialPort::~QtSerialPort()
{
    // Closing here, before the members go, keeps errorOccurred from reaching a half-destroyed port.
    m_port.disconnect(this);
    m_port.close();
}

QString QtSerialPort::deviceName() const
{
    return m_devices.deviceFor(m_portNumber);
}

void QtSerialPort::setSettings(const SerialSettings& settings)
{
    m_settings = settings;
    if (m_port.isOpen())
        applySettings();
}

void QtSerialPort::applySettings()
{
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setParity(toQt(m_settings.parity));
    m_port.setDataBits(toQtDataBits(m_settings.dataBits));
    m_port.setStopBits(m_settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
}

SerialOpenResult QtSerialPort::open()
{
    if (m_port.isOpen())
        return SerialOpenResult::Opened;
    const QString device = deviceName();
    if (device.isEmpty()) {
        m_errorText = QStringLiteral("No serial port number %1.").arg(m_portNumber);
        return SerialOpenResult::DoesNotExist;
    }
    m_port.setPortName(device);
    if (m_port.open(QIODevice::ReadWrite)) {
        applySettings();
        m_errorText.clear();
        return SerialOpenResult::Opened;
    }
    m_errorText = QStringLiteral("%1: %2").arg(device, m_port.errorString());
    switch (m_port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return SerialOpenResult::DoesNotExist;
    case QSerialPort::PermissionError:
        // Busy and locked devices report this too: another program has the port.
        return SerialOpenResult::InUse;
    default:
        return SerialOpenResult::Failed;
    }
}

void QtSerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool QtSerialPort::write(const QByteArray& bytes)
{
    if (!m_port.isOpen())
        return false;
    return m_port.write(bytes) == bytes.size();
}

QByteArray QtSerialPort::read(qint64 maxBytes)
{
    if (!m_port.isOpen() || maxBytes <= 0)
        return {};
    return m_port.read(maxBytes);
}

qint64 QtSerialPort::outputBufferFree() const
{
    if (!m_port.isOpen())
        return OutputBufferSize;
    return qMax<qint64>(0, OutputBufferSize - m_port.bytesToWrite());
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    // Only a device that went away while open ends the session; a failed open is told by open().
    // A hung-up terminal reads end-of-file, which QSerialPort reports as a read error, again at
    // every notification: closing at once also ends that.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !m_port.isOpen())
        return;
    m_errorText = QStringLiteral("%1: %2").arg(m_port.portName(), m_port.errorString());
    m_port.close();
    emit lost(m_errorText);
}

} // namespace tolvane
