#pragma once
// GasAnalyzerState: what the gas-analyzer window keeps and decides, without the port or widgets.
// The window hands it each batch of received bytes and shows what comes back: the raw-data grid
// cells, the latest values and status texts, the pump-on command for the flow warnings, a chart
// point while the step test records and, a set number of readings after a record line, the gas
// fields to append to that line.
//
// A batch is read only once at least MinBatchBytes wait (a data reply is 20 bytes, so a reply
// and the start of the next, or two replies, make a batch). A batch without a good frame changes
// nothing: the values, status texts, chart and countdown wait for the next good reply.
#include <QChar>
#include <QList>
#include <QString>

#include <optional>

#include "core/setup/gas_analyzer_protocol.h"
#include "core/setup/gas_frame_assembler.h"
#include "core/setup/gas_record_countdown.h"

namespace tolvane {

class GasAnalyzerState {
public:
    static constexpr qint64 MinBatchBytes = 22;
    static inline const QString NoPortCaption = QStringLiteral("Check COM Port");

    // What a batch asks the window to do.
    struct Update {
        QList<GasFrameAssembler::Cell> cells;
        // A data or panel reply came: the status texts (and with a data reply the values) are new.
        bool replied = false;
        bool reading = false; // a data reply: values and texts changed
        std::optional<gas::PanelValues> panel;
        bool pumpOn = false;                 // send the pump-on command
        bool chartPoint = false;             // append the reading to the strip chart
        std::optional<QString> recordFields; // append to the newest record line
    };
    // The value labels' texts.
    struct Texts {
        QString co;  // "0.0"
        QString hc;  // "0"
        QString o2;  // "0.0"
        QString co2; // "0.0"
        QString nox; // "0"
    };

    explicit GasAnalyzerState(QChar decimalSeparator) : m_separator(decimalSeparator) {}

    static bool batchReady(qint64 waiting) { return waiting >= MinBatchBytes; }
    Update receive(QByteArrayView batch);

    // Showing the window: countdown, capture flag and frame index cleared, grid row 1.
    void reset();
    // Get_CO: a record line was written; its gas values follow `delay` readings later.
    void startRecordDelay(int delay, const QString& linePrefix);
    // The step test records a sample: the chart follows until the gas values are appended.
    void setCapturing(bool capturing) { m_capturing = capturing; }
    bool isCapturing() const { return m_capturing; }
    const GasRecordCountdown& countdown() const { return m_countdown; }

    const gas::Reading& reading() const { return m_reading; }
    Texts texts() const;
    const QString& statusCaption() const { return m_statusCaption; }
    const QString& stat2() const { return m_stat2; }
    const QString& stat4() const { return m_stat4; }

private:
    void takeStatus(int status1, int status2, int status4);

    QChar m_separator;
    GasFrameAssembler m_frames;
    GasRecordCountdown m_countdown;
    bool m_capturing = false;
    gas::Reading m_reading;
    QString m_statusCaption = NoPortCaption;
    QString m_stat2;
    QString m_stat4;
};

} // namespace tolvane
