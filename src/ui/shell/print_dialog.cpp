/*
 * Builds the Print Graph dialog and reports its answer. FormShow must come before each showing. It
 * binds the dialog to the caller's QPrinter, fills the printer list, resets "Print Pages" and
 * clears the last answer. Choosing a printer or using "Setup Printer" changes that QPrinter
 * directly. "Print" and "Print to PDF file..." store the chosen pages and output, then accept. "Go
 * Back" and any other close leave the mode at GoBack. The colour, points and test-setup choices
 * are not reset, so they carry over between showings.
 */
#include "ui/shell/print_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/common/prompter.h"

namespace tolvane {

namespace {

// A titled group of exclusive choices, the first one ticked.
QGroupBox* choiceGroup(QWidget* parent, const char* name, const QString& title,
                       std::initializer_list<QRadioButton*> items)
{
    // Each radio button is reparented to the box when it is added to the column. The button group,
    // which is exclusive by default, lets only one stay ticked. The list must not be empty,
    // because its first item is ticked without a check.
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (QRadioButton* item : items) {
        group->addButton(item);
        column->addWidget(item);
    }
    (*items.begin())->setChecked(true);
    return box;
}

} // namespace

TPrintColor::TPrintColor(Prompter& prompter, QWidget* parent) : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("PrintColor"));
    setWindowTitle(QString::fromLatin1(Caption));
    // A dialog border without the system buttons: it is left through its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* column = new QVBoxLayout(this);
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("ChsePrnter"));
    // The placeholder shows when the list is empty or no row is current.
    m_printers->setPlaceholderText(QStringLiteral("No printer installed"));
    column->addWidget(m_printers);

    m_graphNotes = new QRadioButton(QStringLiteral("Graph && Notes"));
    m_graphOnly = new QRadioButton(QStringLiteral("Graph only"));
    m_notesOnly = new QRadioButton(QStringLiteral("Notes only"));
    column->addWidget(choiceGroup(this, "PrtPgeSel", QStringLiteral("Print Pages"),
                                  {m_graphNotes, m_graphOnly, m_notesOnly}));

    m_setEnable = new QCheckBox(QStringLiteral("Print Test Setup Data"), this);
    m_setEnable->setObjectName(QStringLiteral("SetEnable"));
    m_setEnable->setChecked(true);
    column->addWidget(m_setEnable);

    m_colors = new QRadioButton(QStringLiteral("Red, Blue && Green"));
    m_blackWhite = new QRadioButton(QStringLiteral("Black && White"));
    column->addWidget(
        choiceGroup(this, "Prtclr", QStringLiteral("Print using colors: "), {m_colors, m_blackWhite}));
    m_showPoints = new QRadioButton(QStringLiteral("Show"));
    m_hidePoints = new QRadioButton(QStringLiteral("Hide"));
    column->addWidget(
        choiceGroup(this, "PrntPnts", QStringLiteral("Data Points: "), {m_showPoints, m_hidePoints}));
    // Hide overrides the group's default of its first item, Show.
    m_hidePoints->setChecked(true);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // With auto-default off, Enter presses only the default button that FormShow picks, either
        // Print or the PDF button.
        b->setAutoDefault(false);
        return b;
    };
    m_setUp = button("SetUpBT", QStringLiteral("Setup Printer"));
    m_ok = button("OKBtn", QStringLiteral("Print"));
    m_pdf = button("PdfBtn", QStringLiteral("Print to PDF file..."));
    m_cancel = button("CancelBT", QStringLiteral("Go Back"));
    column->addWidget(m_setUp);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_ok, m_pdf, m_cancel})
        buttons->addWidget(b);
    column->addLayout(buttons);

    // activated fires only on the operator's choice and not on setCurrentIndex, so FormShow makes
    // the call itself.
    connect(m_printers, &QComboBox::activated, this, [this] { ChsePrnterChange(); });
    // Only choosing colours hides the points. Choosing Black && White leaves the points choice as
    // it was.
    connect(m_colors, &QRadioButton::clicked, this, [this] { PrtclrClick(); });
    connect(m_setUp, &QPushButton::clicked, this, [this] { SetUpBTClick(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_pdf, &QPushButton::clicked, this, [this] { PdfBtnClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelBTClick(); });
}

void TPrintColor::FormShow(QPrinter& printer, const QStringList& printerNames)
{
    m_printer = &printer;
    m_printers->clear();
    m_printers->addItems(printerNames);
    // A printer the list does not hold (none chosen yet, or removed since) gives way to the first.
    const int current = int(printerNames.indexOf(printer.printerName()));
    // For example, with the list {"A","B"} and the printer named "C", row 0 is chosen, and the
    // call below renames the printer to "A". With an empty list the index stays -1.
    m_printers->setCurrentIndex(current < 0 && !printerNames.isEmpty() ? 0 : current);
    ChsePrnterChange();
    // Without a printer the pages can still go to a PDF file; that becomes the default button.
    const bool printers = !printerNames.isEmpty();
    m_printers->setEnabled(printers);
    m_ok->setEnabled(printers);
    m_ok->setDefault(printers);
    m_pdf->setDefault(!printers);
    m_graphNotes->setChecked(true);
    // Any close other than Print or PDF now reads as GoBack with no PDF.
    m_pageMode = PrintPageMode::GoBack;
    m_toPdf = false;
}

QRadioButton* TPrintColor::pagesItem(PrintPageMode mode) const
{
    switch (mode) {
    case PrintPageMode::GraphAndNotes:
        return m_graphNotes;
    case PrintPageMode::GraphOnly:
        return m_graphOnly;
    case PrintPageMode::NotesOnly:
        return m_notesOnly;
    // Go Back has no radio button, so nullptr is returned.
    case PrintPageMode::GoBack:
        break;
    }
    return nullptr;
}

bool TPrintColor::printMono() const
{
    // Unless colours are ticked, the Black && White option is in effect.
    return !m_colors->isChecked();
}

bool TPrintColor::printPoints() const
{
    return m_showPoints->isChecked();
}

bool TPrintColor::printTestSetup() const
{
    return m_setEnable->isChecked();
}

PrintPageMode TPrintColor::chosenPages() const
{
    if (m_graphOnly->isChecked())
        return PrintPageMode::GraphOnly;
    if (m_notesOnly->isChecked())
        return PrintPageMode::NotesOnly;
    // "Graph && Notes" is the fallback whenever neither other button is ticked.
    return PrintPageMode::GraphAndNotes;
}

void TPrintColor::ChsePrnterChange()
{
    // This does nothing before the first FormShow or while the list has no current row, which is
    // the case with no printers.
    if (m_printer && m_printers->currentIndex() >= 0)
        m_printer->setPrinterName(m_printers->currentText());
}

void TPrintColor::SetUpBTClick()
{
    if (!m_printer)
        return;
    // The page setup dialog edits the bound printer in place, so its settings reach the print job
    // directly.
    QPageSetupDialog setup(m_printer, this);
    m_prompter.runModal(setup);
    // When the setup changed the printer, the list follows it if that name is listed. Otherwise
    // the list keeps its row.
    const int shown = m_printers->findText(m_printer->printerName());
    if (shown >= 0)
        m_printers->setCurrentIndex(shown);
}

void TPrintColor::PrtclrClick()
{
    // Colours tell the runs apart on paper: the point markers are not needed then.
    m_hidePoints->setChecked(true);
}

void TPrintColor::OKBtnClick()
{
    // The mode is read at the click, so a later FormShow cannot change this answer until the
    // dialog is shown again.
    m_pageMode = chosenPages();
    m_toPdf = false;
    accept();
}

void TPrintColor::PdfBtnClick()
{
    m_pageMode = chosenPages();
    m_toPdf = true;
    accept();
}

void TPrintColor::CancelBTClick()
{
    // This sets the mode again explicitly, though FormShow already left it at GoBack.
    m_pageMode = PrintPageMode::GoBack;
    reject();
}

} // namespace tolvane
