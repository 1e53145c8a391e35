#pragma once
// Which device a serial port number stands for. The configuration files keep port numbers, as
// installations on Windows always have: there port n is "COMn". Elsewhere key "COMn" of section
// "Serial Ports" of the main configuration names the device, else port n is /dev/ttyS(n-1).
// The Demo Dyno's simulated instruments are mapped for the session only: nothing is written.
#include <QMap>
#include <QString>

namespace tolvane {

class IniFile;

class SerialDeviceMap {
public:
    // usbIni may be null: then only the defaults and the session's mappings count.
    explicit SerialDeviceMap(const IniFile* usbIni = nullptr) : m_usbIni(usbIni) {}

    // Empty for a number below 1.
    QString deviceFor(int port) const;

    void mapForSession(int port, const QString& device);
    bool isMappedForSession(int port) const { return m_session.contains(port); }

    // The number's name on Windows and the key of the section elsewhere: "COM3".
    static QString portKey(int port);
    // The device a number stands for when nothing names it.
    static QString defaultDevice(int port);

private:
    const IniFile* m_usbIni;
    QMap<int, QString> m_session;
};

} // namespace tolvane
