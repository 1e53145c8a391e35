#pragma once
// TPrintColor: the Print Graph dialog. It chooses the printer (or a PDF file), the pages to print
// ("Graph && Notes", "Graph only" or the notes alone), whether the notes' test-setup section is
// printed, colour or black and white, and whether the data points are marked. "Print" and
// "Print to PDF file..." close it with the chosen page mode, "Go Back" with mode 4 (nothing).
// Without an installed printer only the PDF file is offered.
#include <QDialog>

#include "core/library/print_layout.h"

class QCheckBox;
class QComboBox;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace tolvane {

class Prompter;

class TPrintColor : public QDialog {
    Q_OBJECT
public:
    static constexpr char Caption[] = "Print Graph";

    TPrintColor(Prompter& prompter, QWidget* parent = nullptr);

    // Before every showing: the installed printers with the current one chosen (printer is
    // the current printer; "Setup Printer" sets it up), and "Print Pages" back on "Graph && Notes".
    void FormShow(QPrinter& printer, const QStringList& printerNames);

    QComboBox* ChsePrnter() const { return m_printers; }
    QRadioButton* pagesItem(PrintPageMode mode) const;
    QCheckBox* SetEnable() const { return m_setEnable; }
    QRadioButton* colorsItem() const { return m_colors; }
    QRadioButton* blackWhiteItem() const { return m_blackWhite; }
    QRadioButton* showPointsItem() const { return m_showPoints; }
    QRadioButton* hidePointsItem() const { return m_hidePoints; }
    QPushButton* SetUpBT() const { return m_setUp; }
    QPushButton* OKBtn() const { return m_ok; }
    QPushButton* PdfBtn() const { return m_pdf; }
    QPushButton* CancelBT() const { return m_cancel; }

    // The answer once closed.
    PrintPageMode pageMode() const { return m_pageMode; }
    bool toPdfFile() const { return m_toPdf; }
    bool printMono() const;
    bool printPoints() const;
    bool printTestSetup() const;

    void ChsePrnterChange();
    void SetUpBTClick();
    void PrtclrClick();
    void OKBtnClick();
    void PdfBtnClick();
    void CancelBTClick();

private:
    PrintPageMode chosenPages() const;

    Prompter& m_prompter;
    QPrinter* m_printer = nullptr;
    QComboBox* m_printers = nullptr;
    QRadioButton* m_graphNotes = nullptr;
    QRadioButton* m_graphOnly = nullptr;
    QRadioButton* m_notesOnly = nullptr;
    QCheckBox* m_setEnable = nullptr;
    QRadioButton* m_colors = nullptr;
    QRadioButton* m_blackWhite = nullptr;
    QRadioButton* m_showPoints = nullptr;
    QRadioButton* m_hidePoints = nullptr;
    QPushButton* m_setUp = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_cancel = nullptr;
    PrintPageMode m_pageMode = PrintPageMode::GoBack;
    bool m_toPdf = false;
};

} // namespace tolvane
