#pragma once
// TAutoCom, "Find  Dyno Com Ports": searches the serial ports for the serial Black Box and the gas
// analyzer and logs every step (the search is PortFinder's). It stays on top; showing it (and
// Retry) starts a new search, OK only hides it, so a search under way runs on unseen.
#include <QWidget>

#include <memory>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace tolvane {

class Configuration;
class PortFinder;
class SerialDeviceMap;
class SerialPort;
class UnitSettings;

class TAutoCom : public QWidget {
    Q_OBJECT
public:
    // serialIni is "ZezeDur.Ini". Everything passed must outlive the window.
    TAutoCom(const SerialDeviceMap& devices, Configuration& serialIni, UnitSettings& units,
             QWidget* parent = nullptr);
    ~TAutoCom() override;

    QPlainTextEdit* Memo1() const { return m_memo; }
    QSpinBox* MaxCom() const { return m_maxCom; }
    QCheckBox* LookGas() const { return m_lookGas; }
    QPushButton* BitBtn1() const { return m_ok; }
    QPushButton* BitBtn2() const { return m_retry; }
    QTimer* Timer1() const { return m_timer; }
    SerialPort& ApdComPort1() const { return *m_port; }
    const PortFinder& finder() const { return *m_finder; }

    void FormShow();
    void Timer1Timer();
    void ApdComPort1TriggerAvail();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLog();
    void followTimer();

    std::unique_ptr<SerialPort> m_port;
    std::unique_ptr<PortFinder> m_finder;
    QPlainTextEdit* m_memo;
    QSpinBox* m_maxCom;
    QCheckBox* m_lookGas;
    QPushButton* m_ok;
    QPushButton* m_retry;
    QTimer* m_timer;
    bool m_placed = false;
};

} // namespace tolvane
