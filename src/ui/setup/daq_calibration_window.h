#pragma once
// TDynCalF, "Calibrate DAQ Unit": the serial Black Box's raw counts live in the grid CalGrd, the
// calibrations that turn reference readings into constants, the analog output by hand, "Write
// INI", the "Metric ACF" switch (written at once), and a plain-text editor of the whole
// configuration file. The rules are DaqCalibration's; this window is the port and the widgets.
//
// Showing it reads the configuration, opens the port and sends "@"; hiding or closing it closes
// the port. "Save 'n Load" replaces the file in one step (the old file stays when the write
// fails, and the edits stay in the editor), then asks the main window to re-read its settings
// (configurationReplaced) and reads the constants again.
#include <QWidget>

#include <memory>

#include "core/common/text_locale.h"
#include "core/setup/daq_calibration.h"
#include "core/setup/packet_collector.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableWidget;

namespace tolvane {

class Clock;
class Configuration;
class Prompter;
class SerialDeviceMap;
class SerialPort;
class TestSetup;

class TDynCalF : public QWidget {
    Q_OBJECT
public:
    static constexpr int ShortHeight = 356;
    static constexpr int TallHeight = 615;
    static inline const QString Caption = QStringLiteral("Calibrate DAQ Unit");

    struct Models {
        Configuration& configuration; // "ZezeDur_USB.Ini"
        const SerialDeviceMap& devices;
        const TestSetup& setup; // " ISA Analog Out"
        Prompter& prompter;
        const Clock& clock;
        const TextLocale& locale;
    };
    explicit TDynCalF(const Models& models, QWidget* parent = nullptr);
    ~TDynCalF() override;

    QTableWidget* CalGrd() const { return m_grid; }
    QLineEdit* tmel() const { return m_tmel; }
    QSpinBox* SpdSpn() const { return m_speedRef; }
    QLineEdit* NwRollrDia() const { return m_newRollerDia; }
    QLineEdit* LSpanv() const { return m_loadRef; }
    QSlider* AoutB() const { return m_aout; }
    QLabel* AoutG() const { return m_aoutValue; }
    QPlainTextEdit* iniMemo() const { return m_memo; }
    QPushButton* wini() const { return m_wini; }
    QPushButton* Reload() const { return m_reload; }
    QPushButton* SaveChg() const { return m_save; }
    QPushButton* MemShow() const { return m_memShow; }
    QPushButton* BitBtn2() const { return m_closeButton; }
    QPushButton* HzB() const { return m_hz; }
    QPushButton* offsetb() const { return m_offset; }
    QPushButton* LSpanB() const { return m_loadSpan; }
    QPushButton* BitBtn3() const { return m_newDia; }
    QPushButton* BitBtn1() const { return m_pcSync; }
    QCheckBox* MetricACF() const { return m_metricAcf; }
    // Why the port is not open, when it is not.
    QLabel* ComStatus() const { return m_status; }
    SerialPort& Com() const { return *m_port; }
    const DaqCalibration& calibration() const { return m_calibration; }

    void FormShow();
    void FormClose();
    void ReadINInow();
    void WriteWholeGrid();
    void SrtBtnClick();
    // Bytes on the port, cut into lines.
    void comDataAvailable();
    void ADataPStringPacket(const QByteArray& packet);
    void BitBtn1Click();
    void HzBClick();
    void BitBtn3Click();
    void offsetbClick();
    void LSpanBClick();
    void AoutBChange(int position);
    void winiClick();
    void MetricACFClick();
    void MemShowClick();
    void ReloadClick();
    void SaveChgClick();
    void iniMemoKeyDown();

signals:
    // The configuration file was replaced from the editor: the main window re-reads its settings.
    void configurationReplaced();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGrid();
    void portLost();
    // Why the port is not open; hidden when it is.
    void showStatus(const QString& text);
    void inform(const QString& text);
    // A number the operator typed, or nothing (and a message) when it is none.
    std::optional<double> number(QLineEdit* entry);

    Models m_models;
    DaqCalibration m_calibration;
    PacketCollector m_collector{DaqCalibration::packetRule()};
    std::unique_ptr<SerialPort> m_port;
    QTableWidget* m_grid;
    QLineEdit* m_tmel;
    QSpinBox* m_speedRef;
    QLineEdit* m_newRollerDia;
    QLineEdit* m_loadRef;
    QSlider* m_aout;
    QLabel* m_aoutValue;
    QPlainTextEdit* m_memo;
    QPushButton* m_wini;
    QPushButton* m_reload;
    QPushButton* m_save;
    QPushButton* m_memShow;
    QPushButton* m_closeButton;
    QPushButton* m_hz;
    QPushButton* m_offset;
    QPushButton* m_loadSpan;
    QPushButton* m_newDia;
    QPushButton* m_pcSync;
    QCheckBox* m_metricAcf;
    QLabel* m_status;
    QWidget* m_editor;
    bool m_placed = false;
};

} // namespace tolvane
