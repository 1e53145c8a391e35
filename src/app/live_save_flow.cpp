/*
 * Carries a live window's save request through to a written run file. request remembers which
 * window asked and sends the operator either to the atmospheric window or straight to the save
 * dialog. write is called with the path the dialog chose: it builds the header, writes the step or
 * sweep session's lines and then resets what the saved run leaves behind.
 */
#include "app/live_save_flow.h"

#include <QFileInfo>

#include "core/acquisition/acquisition_session.h"
#include "core/acquisition/test_file_fields.h"
#include "core/acquisition/test_file_saver.h"
#include "core/common/clock.h"
#include "core/analysis/viewer_state.h"
#include "core/setup/atmospheric_conditions.h"
#include "core/setup/run_conditions.h"
#include "core/setup/test_setup.h"

namespace tolvane {

LiveSaveFlow::LiveSaveFlow(const Parts& parts, QObject* parent) : QObject(parent), m_parts(parts) {}

void LiveSaveFlow::request(LiveWindow window)
{
    // Kept because write, reached later through the dialog, takes both the session and the
    // follow-up from it.
    m_window = window;
    if (m_parts.atmosphere.chooseConditionsForSave(m_parts.station, m_parts.step.clock().now()) ==
        AtmosphericConditions::SaveRoute::ConditionsWindow)
        emit atmosphericWindowRequested();
    else
        emit saveDialogRequested();
}

bool LiveSaveFlow::write(const QString& fullPath, After after)
{
    const QFileInfo target(fullPath);
    // A path of /data/Runs/r1.txt gives the folder /data/Runs and the name r1.txt, both given
    // beside the library root.
    const SaveTarget place{m_root, target.path(), target.fileName()};
    const bool sweep = m_window == LiveWindow::Sweep;
    const AcquisitionSession& session =
        sweep ? static_cast<const AcquisitionSession&>(m_parts.sweep) : m_parts.step;
    TestFileHeader header = testFileHeader(m_parts.conditions, m_parts.units, session.decoder().tachRatio());
    setCompanyLines(header, m_parts.configuration);
    const double atmosphericFactor = m_parts.atmosphere.CorrFactor();

    TestFileSaver saver(m_parts.prompter);
    const SaveResult result = saver.save(place, [&](const QString& relativePath) {
        return sweep ? m_parts.sweep.fileLines(header, relativePath, atmosphericFactor)
                     : m_parts.step.fileLines(header, relativePath);
    });
    // Nothing is cleared on failure, so the step memo and the viewer's current file stay as they
    // were.
    if (result.outcome != SaveOutcome::Written) {
        // The run stays where it was recorded; the operator picks another name or place.
        emit saveDialogRequested();
        return false;
    }

    m_parts.viewer.setCurrentFile(result.fullPath);
    if (sweep) {
        // The next load of the run filters its spikes; the sweep window clears and resets itself
        // on `written`.
        m_parts.viewer.setSpikeFilterArmed(true);
    } else {
        m_parts.setup.setNotes(m_parts.conditions.notes());
        m_parts.step.memo().clear();
    }
    // written goes out before the follow-up signals, so its listeners update for the saved run
    // before a window comes back.
    emit written(result.fullPath);
    if (after == After::Test)
        emit returnToTestRequested(m_window);
    else
        emit graphScreenRequested(result.fullPath);
    return true;
}

} // namespace tolvane
