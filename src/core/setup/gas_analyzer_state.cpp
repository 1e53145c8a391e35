/*
 * Feeds each received batch through the frame assembler and turns a good reply into an Update. A
 * data reply replaces the kept reading and status texts. It may also ask for the pump, a chart
 * point and, once the record countdown ends, the gas fields. A panel reply passes its values on
 * and empties the status 2 and 4 texts. Grid cells go out with every batch, whether or not it held
 * a frame.
 */
#include "core/setup/gas_analyzer_state.h"

#include "core/common/number_text.h"

namespace tolvane {

void GasAnalyzerState::reset()
{
    // The kept reading and status texts survive this, so the labels keep their last values.
    m_frames.reset();
    m_countdown.clear();
    m_capturing = false;
}

void GasAnalyzerState::startRecordDelay(int delay, const QString& linePrefix)
{
    m_countdown.start(delay, linePrefix);
}

GasAnalyzerState::Update GasAnalyzerState::receive(QByteArrayView batch)
{
    GasFrameAssembler::Batch frames = m_frames.feed(batch);
    Update update;
    update.cells = std::move(frames.cells);
    if (!frames.frame)
        return update;
    update.replied = true;
    const std::optional<gas::Reading> reading = gas::decodeDataReply(*frames.frame);
    if (!reading) {
        update.panel = gas::decodePanelReply(*frames.frame);
        // Only a panel reply reaches here. The caption stays as it is, and stat2 and stat4 become
        // empty.
        takeStatus(0, 0, 0);
        return update;
    }
    m_reading = *reading;
    takeStatus(reading->status1, reading->status2, reading->status4);
    update.reading = true;
    update.pumpOn = gas::status4WantsPump(reading->status4);
    // Taken before the countdown can stop capturing, so the reading whose fields are appended
    // still gets its chart point.
    update.chartPoint = m_capturing;
    if (m_countdown.countReading()) {
        m_capturing = false;
        update.recordFields = GasRecordCountdown::fields(m_reading, m_countdown.prefix(), m_separator);
    }
    return update;
}

void GasAnalyzerState::takeStatus(int status1, int status2, int status4)
{
    m_statusCaption = gas::status1Caption(status1, m_statusCaption);
    m_stat2 = gas::status2Text(status2);
    m_stat4 = gas::status4Text(status4);
}

GasAnalyzerState::Texts GasAnalyzerState::texts() const
{
    return {formatNumber(m_reading.co, u"0.0", m_separator), formatNumber(m_reading.hc, u"0", m_separator),
            formatNumber(m_reading.o2, u"0.0", m_separator), formatNumber(m_reading.co2, u"0.0", m_separator),
            formatNumber(m_reading.nox, u"0", m_separator)};
}

} // namespace tolvane
