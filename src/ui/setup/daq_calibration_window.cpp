/*
 * Builds the "Calibrate DAQ Unit" window and binds it to DaqCalibration, the serial port and the
 * configuration file. Each button handler calls one DaqCalibration operation and then repaints the
 * read-only grid through showGrid. Incoming bytes take this path: the port's dataAvailable signal,
 * then comDataAvailable, then the PacketCollector, which cuts them into packets, then
 * ADataPStringPacket, which stamps each packet with the clock and repaints. A non-spontaneous show
 * reads the constants, opens the port and sends the start command, and a non-spontaneous hide
 * closes the port. The editor holds the whole configuration text; Reload and Save stay disabled
 * until an edit.
 */
#include "ui/setup/daq_calibration_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/common/clock.h"
#include "core/common/configuration.h"
#include "core/common/number_text.h"
#include "core/common/prompter.h"
#include "core/setup/test_setup.h"
#include "platform/serial/qt_serial_port.h"
#include "ui/setup/form_helpers.h"

namespace tolvane {

namespace {

// The width stays the same whether the window is at ShortHeight or TallHeight; only the height
// changes.
constexpr int WindowWidth = 640;
// These are pixel widths, and their sum sets the grid's fixed width: 20 + 4 × 80 = 340, plus twice
// the frame width.
constexpr int ColumnWidths[DaqCalibration::Columns] = {20, 80, 80, 80, 80};
constexpr int RowHeight = 19;
// Shown in the MemShow button's caption after "Edit:" or "Hide:".
const QString EditorFile = QStringLiteral("ZezeDur_USB.Ini");

// Auto-default is off, so no button becomes the one that Enter presses.
QPushButton* button(const char* caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TDynCalF::TDynCalF(const Models& models, QWidget* parent)
    : QWidget(parent, Qt::Window), m_models(models), m_calibration(models.locale.decimalSeparator),
      m_port(std::make_unique<QtSerialPort>(models.devices)),
      m_grid(new QTableWidget(DaqCalibration::Rows, DaqCalibration::Columns, this)),
      m_tmel(colouredEntry(this, QStringLiteral("tmel"), QStringLiteral("black"), QStringLiteral("lime"))),
      m_speedRef(new QSpinBox(this)), m_newRollerDia(new QLineEdit(QStringLiteral("0.0379"), this)),
      m_loadRef(new QLineEdit(this)), m_aout(new QSlider(Qt::Horizontal, this)),
      m_aoutValue(new QLabel(QStringLiteral("0"), this)), m_memo(new QPlainTextEdit(this)),
      m_wini(button("Write INI", "wini", this)), m_reload(button("Reload INI", "Reload", this)),
      m_save(button("Save 'n Load", "SaveChg", this)), m_memShow(button("Edit ZezeDur.INI", "MemShow", this)),
      m_closeButton(button("Close", "BitBtn2", this)), m_hz(button("Span to:", "HzB", this)),
      m_offset(button("Zero", "offsetb", this)), m_loadSpan(button("Span to:", "LSpanB", this)),
      m_newDia(button("New:", "BitBtn3", this)), m_pcSync(button("PC Sync.", "BitBtn1", this)),
      m_metricAcf(new QCheckBox(QStringLiteral("Metric ACF"), this)), m_status(new QLabel(this)),
      m_editor(new QWidget(this))
{
    setWindowTitle(Caption);
    setObjectName(QStringLiteral("TDynCalF"));
    m_grid->setObjectName(QStringLiteral("CalGrd"));
    m_speedRef->setObjectName(QStringLiteral("SpdSpn"));
    m_newRollerDia->setObjectName(QStringLiteral("NwRollrDia"));
    m_loadRef->setObjectName(QStringLiteral("LSpanv"));
    m_aout->setObjectName(QStringLiteral("AoutB"));
    m_aoutValue->setObjectName(QStringLiteral("AoutG"));
    m_memo->setObjectName(QStringLiteral("iniMemo"));
    m_metricAcf->setObjectName(QStringLiteral("MetricACF"));
    m_status->setObjectName(QStringLiteral("ComStatus"));

    // The grid only displays text: showGrid overwrites every cell from m_calibration, so editing,
    // selection and focus are all switched off.
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns are as narrow as the unit's own tool had them: a smaller font keeps their
    // captions whole.
    QFont small = m_grid->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_grid->setFont(small);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid gets a fixed size that fits every column and row exactly, so it never needs its
    // scroll bars. The start value covers the frame on both sides.
    int gridWidth = 2 * m_grid->frameWidth();
    for (int col = 0; col < DaqCalibration::Columns; ++col) {
        m_grid->setColumnWidth(col, ColumnWidths[col]);
        gridWidth += ColumnWidths[col];
    }
    for (int row = 0; row < DaqCalibration::Rows; ++row) {
        m_grid->setRowHeight(row, RowHeight);
        for (int col = 0; col < DaqCalibration::Columns; ++col) {
            auto* cell = new QTableWidgetItem;
            // The top row and the left column are the grid's fixed margin.
            if (row == 0 || col == 0)
                cell->setBackground(palette().button());
            m_grid->setItem(row, col, cell);
        }
    }
    // The height is Rows × 19 pixels plus both frame edges.
    m_grid->setFixedSize(gridWidth, DaqCalibration::Rows * RowHeight + 2 * m_grid->frameWidth());

    m_tmel->setReadOnly(true);
    m_tmel->setText(QStringLiteral("0.00"));
    m_speedRef->setRange(0, 99999999);
    m_speedRef->setValue(6000);
    m_aout->setRange(0, DaqCalibration::MaxAnalogOutput);
    m_aout->setTickInterval(100);
    m_aout->setTickPosition(QSlider::TicksBelow);
    m_aoutValue->setMinimumWidth(40);
    m_aoutValue->setFrameShape(QFrame::Panel);
    m_aoutValue->setFrameShadow(QFrame::Sunken);
    m_aoutValue->setAlignment(Qt::AlignCenter);
    // Reload and Save stay disabled until iniMemoKeyDown sees an edit in the editor.
    m_reload->setEnabled(false);
    m_save->setEnabled(false);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Key presses in the editor pass through eventFilter, which counts them as edits.
    m_memo->installEventFilter(this);
    m_status->setWordWrap(true);
    // The status line stays hidden until showStatus gives it non-empty text.
    m_status->hide();

    auto* note = new QLabel(QStringLiteral("This window is used to calibrate the DAQ unit. The load cell is "
                                           "calibrated from the step-test screen: \"Calibrate load cell\"."),
                            this);
    note->setWordWrap(true);

    auto* time = new QHBoxLayout;
    time->addWidget(new QLabel(QStringLiteral("PC time"), this));
    time->addWidget(m_tmel);
    time->addWidget(m_pcSync);
    auto* analog = new QGroupBox(QStringLiteral(" Analog Out"), this);
    auto* analogRow = new QHBoxLayout(analog);
    analogRow->addWidget(m_aout, 1);
    analogRow->addWidget(m_aoutValue);
    auto* left = new QVBoxLayout;
    left->addWidget(note);
    left->addWidget(m_grid);
    left->addWidget(m_status);
    left->addLayout(time);
    left->addWidget(analog);
    left->addStretch(1);

    auto* spans = new QGridLayout;
    int row = 0;
    spans->addWidget(m_hz, row, 0);
    spans->addWidget(m_speedRef, row, 1);
    spans->addWidget(new QLabel(QStringLiteral("Hz"), this), row++, 2);
    spans->addWidget(m_newDia, row, 0);
    spans->addWidget(m_newRollerDia, row++, 1);
    spans->addWidget(m_offset, row++, 0);
    spans->addWidget(m_loadSpan, row, 0);
    spans->addWidget(m_loadRef, row, 1);
    spans->addWidget(new QLabel(QStringLiteral("ft/Lbs"), this), row++, 2);
    auto* atmosphere = new QGroupBox(QStringLiteral("Atmospheric conditions"), this);
    (new QHBoxLayout(atmosphere))->addWidget(m_metricAcf);
    auto* right = new QVBoxLayout;
    right->addLayout(spans);
    right->addWidget(atmosphere);
    right->addStretch(1);
    right->addWidget(m_wini);
    right->addWidget(m_memShow);
    right->addWidget(m_closeButton);

    // The calibration part keeps its size whether the editor shows below it or not.
    auto* calibrationPart = new QWidget(this);
    auto* top = new QHBoxLayout(calibrationPart);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(left);
    top->addLayout(right);

    auto* editorButtons = new QHBoxLayout;
    editorButtons->addWidget(m_reload);
    editorButtons->addWidget(m_save);
    editorButtons->addStretch(1);
    auto* editorLayout = new QVBoxLayout(m_editor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addWidget(m_memo, 1);
    editorLayout->addLayout(editorButtons);
    m_editor->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calibrationPart);
    layout->addWidget(m_editor, 1);
    const QMargins margins = layout->contentsMargins();
    // The top part is pinned to ShortHeight minus the layout's top and bottom margins. When
    // MemShow sets TallHeight, the extra 615 − 356 = 259 pixels all go to the editor, which has
    // stretch 1.
    calibrationPart->setFixedHeight(ShortHeight - margins.top() - margins.bottom());
    setFixedSize(WindowWidth, ShortHeight);

    connect(m_port.get(), &SerialPort::dataAvailable, this, &TDynCalF::comDataAvailable);
    // A lost port resets the collector and marks the grid as having no port.
    connect(m_port.get(), &SerialPort::lost, this, &TDynCalF::portLost);
    connect(m_pcSync, &QPushButton::clicked, this, &TDynCalF::BitBtn1Click);
    connect(m_hz, &QPushButton::clicked, this, &TDynCalF::HzBClick);
    connect(m_newDia, &QPushButton::clicked, this, &TDynCalF::BitBtn3Click);
    connect(m_offset, &QPushButton::clicked, this, &TDynCalF::offsetbClick);
    connect(m_loadSpan, &QPushButton::clicked, this, &TDynCalF::LSpanBClick);
    connect(m_aout, &QSlider::valueChanged, this, &TDynCalF::AoutBChange);
    connect(m_wini, &QPushButton::clicked, this, &TDynCalF::winiClick);
    connect(m_metricAcf, &QCheckBox::clicked, this, &TDynCalF::MetricACFClick);
    connect(m_memShow, &QPushButton::clicked, this, &TDynCalF::MemShowClick);
    connect(m_reload, &QPushButton::clicked, this, &TDynCalF::ReloadClick);
    connect(m_save, &QPushButton::clicked, this, &TDynCalF::SaveChgClick);
    // Edits made with the mouse (a paste, a drop) count as well as keys: they are not lost to a
    // disabled "Save 'n Load". Loading the file disables both buttons again after this.
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TDynCalF::iniMemoKeyDown);
    // Closing hides the window without the window system's involvement, so hideEvent runs
    // FormClose.
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Fills the grid from the calibration's initial texts before any port or configuration is
    // read.
    showGrid();
}

TDynCalF::~TDynCalF() = default;

void TDynCalF::inform(const QString& text)
{
    m_models.prompter.inform(Caption, text, PromptIcon::Error);
}

std::optional<double> TDynCalF::number(QLineEdit* entry)
{
    // The text is parsed after trimming, using the locale's decimal separator; the message quotes
    // the text as it was typed.
    const auto value = parseFloat(entry->text().trimmed(), m_models.locale);
    if (!value)
        inform(QStringLiteral("'%1' is not a valid number.").arg(entry->text()));
    return value;
}

void TDynCalF::showGrid()
{
    const DaqCalibration::Grid& texts = m_calibration.grid();
    for (int row = 0; row < DaqCalibration::Rows; ++row)
        for (int col = 0; col < DaqCalibration::Columns; ++col)
            m_grid->item(row, col)->setText(texts[row][col]);
    // An empty elapsed text shows as "0.00", the same value the constructor puts in the box.
    m_tmel->setText(m_calibration.elapsedText().isEmpty() ? QStringLiteral("0.00")
                                                          : m_calibration.elapsedText());
}

void TDynCalF::showStatus(const QString& text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

void TDynCalF::FormShow()
{
    // The order matters. ReadINInow sets the constants and opens the port before WriteWholeGrid
    // records whether the port is open, and the start command is only sent on an open port.
    ReadINInow();
    WriteWholeGrid();
    SrtBtnClick();
}

void TDynCalF::FormClose()
{
    // The collector is reset so that a half-received packet from this session cannot join the
    // bytes of the next one.
    m_port->close();
    m_collector.reset();
}

void TDynCalF::ReadINInow()
{
    const DaqConstants constants = DaqConstants::read(m_models.configuration);
    // With a port number of 0, the port is left as it was and the status line is not touched.
    if (constants.acqComPort != 0) {
        // The port is closed only when the configured number differs from the current one.
        if (m_port->portNumber() != constants.acqComPort)
            m_port->close();
        m_port->setPortNumber(constants.acqComPort);
        m_port->setSettings({38400, SerialParity::None, 8, 1});
        // On success the status text is empty, which hides the label; on failure the label shows
        // the port's error text.
        showStatus(m_port->open() == SerialOpenResult::Opened ? QString() : m_port->errorText());
    }
    m_calibration.setConstants(constants);
    m_loadRef->setText(formatNumber(constants.calWeight, u"0.00", m_models.locale));
    m_metricAcf->setChecked(constants.metricAcf);
    // The editor is refilled from the file, and any unsaved edits in it are replaced.
    ReloadClick();
}

void TDynCalF::WriteWholeGrid()
{
    m_calibration.WriteWholeGrid();
    // The grid is rewritten first, then told whether the port is open, and then repainted.
    m_calibration.setPortOpen(m_port->isOpen());
    showGrid();
}

void TDynCalF::SrtBtnClick()
{
    // Queued behind anything still waiting to go out.
    if (m_port->isOpen())
        m_port->write(QByteArray(1, DaqCalibration::StartCommand));
}

void TDynCalF::comDataAvailable()
{
    // Every byte that has arrived is read. The collector keeps an incomplete tail for the next
    // call and returns zero or more whole packets, each handled in order.
    const QByteArray bytes = m_port->read(m_port->bytesAvailable());
    for (const QByteArray& packet : m_collector.feed(bytes))
        ADataPStringPacket(packet);
}

void TDynCalF::ADataPStringPacket(const QByteArray& packet)
{
    // Each packet is stamped with the clock time at the moment it is handled.
    m_calibration.packet(packet, m_models.clock.now());
    m_calibration.setPortOpen(m_port->isOpen());
    showGrid();
}

void TDynCalF::portLost()
{
    m_collector.reset();
    m_calibration.setPortOpen(false);
    showGrid();
    showStatus(
        QStringLiteral("The DAQ unit's port was lost (%1). Close this window and open it again once the "
                       "unit is connected.")
            .arg(m_port->errorText()));
}

void TDynCalF::BitBtn1Click()
{
    // pcSync returns an error text only when the sync cannot be done; the grid is repainted in
    // both cases.
    if (const auto error = m_calibration.pcSync(m_models.clock.now()))
        inform(*error);
    showGrid();
}

void TDynCalF::HzBClick()
{
    m_calibration.spanSpeed(m_speedRef->value());
    showGrid();
}

void TDynCalF::BitBtn3Click()
{
    // If the diameter text is not a number, the message comes from number(), the roller diameter
    // stays unchanged, and the grid is still repainted.
    if (const auto value = number(m_newRollerDia))
        m_calibration.setRollerDia(*value);
    showGrid();
}

void TDynCalF::offsetbClick()
{
    m_calibration.zero();
    showGrid();
}

void TDynCalF::LSpanBClick()
{
    // If the reference is not a number, the method returns without spanning or repainting.
    const auto reference = number(m_loadRef);
    if (!reference)
        return;
    if (const auto error = m_calibration.spanLoad(*reference))
        inform(*error);
    showGrid();
}

void TDynCalF::AoutBChange(int position)
{
    m_aoutValue->setText(QString::number(position));
    // The position is sent only when a port number is set and the port's output buffer is
    // completely empty. While an earlier write is still queued, the label changes but the position
    // is not sent, so the next change after the buffer drains sends its own position.
    if (m_port->portNumber() != 0 && m_port->outputBufferFree() == m_port->outputBufferSize())
        m_port->write(DaqCalibration::analogOutputBytes(position));
}

void TDynCalF::winiClick()
{
    // The calibration weight must parse before anything is written to the configuration.
    const auto calWeight = number(m_loadRef);
    if (!calWeight)
        return;
    Configuration& config = m_models.configuration;
    const DaqProgramValues program{config.read(ConfigSettings::TachRatValMax),
                                   config.read(StepWindowSettings::RecordTolerance),
                                   m_models.setup.isChecked(TestSetup::Check::ISAenable)};
    // All changes go into one batch that apply writes in a single step. On an error the message is
    // shown, and the editor is then reloaded from the file as it now is.
    ConfigChanges changes = config.changes();
    m_calibration.addWriteIni(changes, *calWeight, program);
    if (const auto error = config.apply(changes))
        inform(error->message);
    ReloadClick();
}

void TDynCalF::MetricACFClick()
{
    m_calibration.setMetricAcf(m_metricAcf->isChecked());
    // The setting is written to the configuration at once, not kept until "Write INI".
    if (const auto error = m_models.configuration.write(ConfigKeys::MetricAcf, m_metricAcf->isChecked()))
        inform(error->message);
    ReloadClick();
}

void TDynCalF::MemShowClick()
{
    // This is a toggle. Opening the editor first reloads the file, so the editor always starts
    // from the saved text.
    const bool grow = !m_editor->isVisible();
    if (grow)
        ReloadClick();
    m_editor->setVisible(grow);
    setFixedSize(WindowWidth, grow ? TallHeight : ShortHeight);
    m_memShow->setText((grow ? QStringLiteral("Hide: \"") : QStringLiteral("Edit: \"")) + EditorFile);
}

void TDynCalF::ReloadClick()
{
    const IniWholeText loaded = m_models.configuration.file().loadText();
    // If the file cannot be loaded, the editor's text and the buttons' states stay as they were.
    if (loaded.error) {
        inform(loaded.error->message);
        return;
    }
    // setPlainText fires textChanged, which enables both buttons through iniMemoKeyDown. The two
    // lines after it must come after it to disable them again.
    m_memo->setPlainText(loaded.text);
    m_reload->setEnabled(false);
    m_save->setEnabled(false);
}

void TDynCalF::SaveChgClick()
{
    // If the save fails, the method returns before reloading, so the operator's edits stay in the
    // editor.
    if (const auto error = m_models.configuration.file().saveText(m_memo->toPlainText())) {
        inform(error->message +
               QStringLiteral("\n\nThe file was not changed; your edits are still in the editor."));
        return;
    }
    // After a save: reload (which disables the buttons), let the main window re-read the file,
    // then re-read the constants (which may reopen the port on a new number) and rebuild the grid.
    ReloadClick();
    emit configurationReplaced();
    ReadINInow();
    WriteWholeGrid();
}

void TDynCalF::iniMemoKeyDown()
{
    m_reload->setEnabled(true);
    m_save->setEnabled(true);
}

bool TDynCalF::eventFilter(QObject* watched, QEvent* event)
{
    // Any key press counts as an edit, even one that changes nothing, such as an arrow key. The
    // event still goes on to the editor.
    if (watched == m_memo && event->type() == QEvent::KeyPress)
        iniMemoKeyDown();
    return QWidget::eventFilter(watched, event);
}

void TDynCalF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_placed makes the window centre itself only on its first show.
    centreOnFirstShow(*this, m_placed);
    // Spontaneous shows, such as a restore from minimised, come from the window system and skip
    // FormShow, so the configuration is not re-read and the port is not reopened.
    if (!event->spontaneous())
        FormShow();
}

void TDynCalF::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Likewise, minimising does not close the port; only hide() or close() does.
    if (!event->spontaneous())
        FormClose();
}

} // namespace tolvane
