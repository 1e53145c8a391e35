#pragma once
// TGraph2: the data graph window, which compares two or more selected runs side by side. One face
// is the notes comparison grid (the header and note lines of every run, the cells that differ from
// the next run's marked yellow), the other the stacked chart of power, torque and the four
// quantities after them against engine speed, one y axis each, every run in its colour. The runs
// are read again from their files each time a face is asked for; the rules are the core's
// NotesComparison and DataGraphData, the chart the platform's QcpMultiAxisChart.
#include <QWidget>

#include <memory>

#include "core/analysis/notes_comparison.h"
#include "core/common/text_locale.h"

class QStackedWidget;
class QTableWidget;

namespace tolvane {

class Prompter;
class QcpMultiAxisChart;
class Selection;

class TGraph2 : public QWidget {
    Q_OBJECT
public:
    TGraph2(const Selection& selection, Prompter& prompter, const TextLocale& locale,
            QWidget* parent = nullptr);
    ~TGraph2() override;

    QTableWidget* notesGrid() const { return m_notes; }
    QcpMultiAxisChart& chart() const { return *m_chart; }
    const NotesComparison& comparison() const { return m_comparison; }
    bool showsNotes() const;

    // "Compare Notes": the runs read again, the window shown with the notes grid in front.
    void VNotesClick();
    // "Graph All": the runs read again, the window shown with the chart in front.
    void Graph1Click();

    // The chart's text for the cross-hair at a point of stacked axis `axis`.
    QString readout(int axis, double x, double y) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the selected runs into both faces when there are two to compare; with fewer, both
    // keep what they showed. A file that cannot be read is reported and ends the reading there.
    void loadRuns();
    void fillNotes();
    void layoutNotes();
    void bringForward(QWidget* face);

    const Selection& m_selection;
    Prompter& m_prompter;
    TextLocale m_locale;
    NotesComparison m_comparison;
    QStringList m_axisLabels; // of the chart's stacked axes, top first
    QStackedWidget* m_faces = nullptr;
    QTableWidget* m_notes = nullptr;
    std::unique_ptr<QcpMultiAxisChart> m_chart;
};

} // namespace tolvane
