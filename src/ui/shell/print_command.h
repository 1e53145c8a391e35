#pragma once
// The print command (PrintSelectedFiles1Click) of the main window's "Print...", the run viewer's
// "Print" and the graph window's "Print Graph...": the Print Graph dialog, then the pages of the
// chosen mode on the chosen printer or in a PDF file, with progress and a way to cancel. The graph
// pages print the runs in their print colours (every run black for "Black && White") and the point
// markers when asked; afterwards the runs get their screen colours back and the graph is plotted
// again, also when the printer failed or the operator cancelled.
#include <QObject>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace tolvane {

class CompanyInfo;
class GraphSettings;
class Prompter;
class Selection;
class SeriesModel;
class TPrintColor;

class PrintCommand : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Selection& selection;
        GraphSettings& graph;
        const CompanyInfo& company;
        const SeriesModel& chart; // the run chart the graph window shows
        Prompter& prompter;
        std::function<void()> plotAll; // the main window's Refresh
    };
    PrintCommand(Parts parts, QWidget* parent);
    ~PrintCommand() override;

    TPrintColor& dialog() const { return *m_dialog; }
    // The current printer: the one the dialog chose and set up.
    QPrinter& printer();

    void PrintSelectedFiles1Click();

private:
    Parts m_parts;
    QWidget* m_parent;
    TPrintColor* m_dialog;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace tolvane
