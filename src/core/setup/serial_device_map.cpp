/*
 * Turns a configured port number into a device name. A session mapping comes first. Off Windows, a
 * name in the IniFile's "Serial Ports" section comes next. Otherwise the platform default is used.
 */
#include "core/setup/serial_device_map.h"

#include "core/common/ini_file.h"

namespace tolvane {

QString SerialDeviceMap::portKey(int port)
{
    return QStringLiteral("COM%1").arg(port);
}

QString SerialDeviceMap::defaultDevice(int port)
{
#ifdef Q_OS_WIN
    return portKey(port);
#else
    // Port numbers start at 1 and ttyS devices at 0, so port 3 gives /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

QString SerialDeviceMap::deviceFor(int port) const
{
    if (port < 1)
        return {};
    if (const auto mapped = m_session.constFind(port); mapped != m_session.constEnd())
        return *mapped;
#ifndef Q_OS_WIN
    if (m_usbIni) {
        const QString named = m_usbIni->readString(u"Serial Ports", portKey(port), {}).trimmed();
        if (!named.isEmpty())
            return named;
    }
#endif
    return defaultDevice(port);
}

void SerialDeviceMap::mapForSession(int port, const QString& device)
{
    if (port >= 1)
        m_session.insert(port, device);
}

} // namespace tolvane
