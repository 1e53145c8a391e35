/*
 * Polls a serial exhaust-gas analyzer and shows what it reports. A 500 ms timer sends the read
 * command, and the port's data signal hands the waiting bytes to GasAnalyzerState. The Update it
 * returns is painted in stages: hex cells into the raw grid, then the status texts and side
 * numbers, then the large readings, a chart point and the gas fields for the step memo. FormShow
 * must run before polling: it sets the port number, resets the analyzer and the chart and starts
 * the timer. FormHide stops the timer and closes the port. Record lines from the step controller
 * arm a delay in the analyzer, after which it returns the fields appended to the last memo line.
 */
#include "ui/setup/gas_analyzer_window.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/acquisition/acquisition_session.h"
#include "core/acquisition/record_memo.h"
#include "core/acquisition/step_controller.h"
#include "core/common/config_keys.h"
#include "core/common/configuration.h"
#include "core/common/number_text.h"
#include "core/common/prompter.h"
#include "core/setup/serial_port.h"
#include "core/setup/unit_settings.h"
#include "platform/chart/qcp_strip_chart.h"
#include "ui/acquisition/step_panels.h"

namespace tolvane {

namespace {

// Captions for row 0 of the raw grid, written from table column 1 on. Twenty captions fill columns
// 1 to 20, so column 0 and column 21 of the 22 stay without a caption.
const QStringList GridHeader{
    QStringLiteral("06"),  QStringLiteral("01"),  QStringLiteral("10"),  QStringLiteral("St1"),
    QStringLiteral("St2"), QStringLiteral("St3"), QStringLiteral("St4"), QStringLiteral("CO2"),
    QStringLiteral("CO2"), QStringLiteral("CO"),  QStringLiteral("CO"),  QStringLiteral("HC"),
    QStringLiteral("HC"),  QStringLiteral("HC"),  QStringLiteral("HC"),  QStringLiteral("O2"),
    QStringLiteral("O2"),  QStringLiteral("NOx"), QStringLiteral("NOx"), QStringLiteral("CS")};

// Answers to the port question that mean "no gas analyzer".
bool meansNone(const QString& answer)
{
    // Only these four exact spellings count; "NONE" or two spaces go on to the number parse in
    // askForPort and are refused there with a warning.
    return answer.isEmpty() || answer == QLatin1String("None") || answer == QLatin1String("none") ||
           answer == QLatin1String(" ");
}

// The series are matched by position to the values showUpdate appends: CO, CO2, O2 x 100, HC, NOx.
// The flag puts a series on the right axis. An O2 of 4.65 is appended as 465 and read on the 0 to
// 6000 axis. The chart keeps ChartPoints (200) points.
std::unique_ptr<QcpStripChart> makeChart(QWidget* parent)
{
    // CO and CO2 against the left axis; O2 x 100, HC and NOx run to hundreds and thousands and are
    // drawn against the right one, where they can be read.
    const QList<QcpStripChart::SeriesStyle> series{{QColor(0xFF, 0x00, 0xFF), false},
                                                   {QColor(0x00, 0x80, 0x80), false},
                                                   {QColor(0x00, 0x00, 0xFF), true},
                                                   {QColor(0xFF, 0xFF, 0x00), true},
                                                   {QColor(0xFF, 0x80, 0xFF), true}};
    return std::make_unique<QcpStripChart>(
        TEGA::ChartPoints, QcpStripChart::Axis{QStringLiteral("CO, CO2 & O2*100"), 0.0, 13.0},
        QcpStripChart::Axis{QStringLiteral("Hydrocarbons & Nitrogen oxides"), 0.0, 6000.0}, series, parent);
}

} // namespace

// Frameless and always on top. The analyzer state is built with the locale's decimal separator, so
// its texts use the same separator as the side labels.
TEGA::TEGA(const GasWindowModels& models, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_models(models),
      m_analyzer(models.locale.decimalSeparator)
{
    setObjectName(QStringLiteral("TEGA"));
    setWindowTitle(QStringLiteral("EGA"));
    setAutoFillBackground(true);
    // Black window with white text; auto fill makes the black Window colour paint behind the
    // panels.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    resize(560, 330);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(buildTopPanel());
    layout->addWidget(buildStatusPanel());
    auto* body = new QGridLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(buildLeftPanel(), 0, 0);
    m_chart = makeChart(this);
    m_chart->widget()->setObjectName(QStringLiteral("xyGraph1"));
    body->addWidget(m_chart->widget(), 0, 1);
    // The raw-data grid starts hidden. Its viewport's mouse presses go through eventFilter, so a
    // click anywhere on the cells hides it again.
    m_sdata = new QTableWidget(GridRowCount, GridColumns, this);
    m_sdata->setObjectName(QStringLiteral("Sdata"));
    m_sdata->horizontalHeader()->hide();
    m_sdata->verticalHeader()->hide();
    m_sdata->horizontalHeader()->setDefaultSectionSize(30);
    m_sdata->verticalHeader()->setDefaultSectionSize(20);
    m_sdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sdata->viewport()->installEventFilter(this);
    m_sdata->hide();
    // It spans both cells of the body row, so when shown it covers the left panel and the chart
    // rather than taking space of its own.
    body->addWidget(m_sdata, 0, 0, 1, 2);
    body->setColumnStretch(1, 1);
    layout->addLayout(body, 1);
    writeGridHeader();
    buildMenu();

    SerialPort& port = m_models.port;
    // 19200 baud, no parity, 8 data bits, 1 stop bit. These are set here, but the port is opened
    // only by FormShow or the timer.
    port.setSettings({19200, SerialParity::None, 8, 1});
    // dataAvailable carries the byte count that batchReady judges; lost reports a vanished port
    // through the same path as a failed open.
    connect(&port, &SerialPort::dataAvailable, this, &TEGA::ApdComPort1TriggerAvail);
    connect(&port, &SerialPort::lost, this, &TEGA::showPortTrouble);
    // The timer is only configured here; FormShow starts it and FormHide stops it.
    m_timer.setInterval(TimerIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TEGA::Timer1Timer);

    StepController& controller = m_models.session.controller();
    // Both handlers act only while the window is visible, so a hidden window arms no record delay
    // and starts no capture.
    connect(&controller, &StepController::recordWritten, this, [this](const QString& line) {
        if (isVisible())
            Get_CO(line);
    });
    connect(&controller, &StepController::recordingSample, this, [this] {
        if (isVisible())
            m_analyzer.setCapturing(true);
    });
}

// The timer stops first so no tick reopens the port. The window's port connections go before
// close, so nothing the port emits from then on reaches this half-destroyed window.
TEGA::~TEGA()
{
    m_timer.stop();
    m_models.port.disconnect(this);
    m_models.port.close();
}

// Builds five caption/value columns of equal stretch. The sample text is shown until the first
// reading replaces it. Only the value labels are kept, as m_hc and the others.
QWidget* TEGA::buildTopPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 6, 2);
    const auto pair = [&](const char* captionName, const QString& caption, const char* valueName,
                          const QString& sample) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        QLabel* title = liveLabel(panel, captionName, caption, 11, "clAqua", true);
        QLabel* value = liveLabel(panel, valueName, sample, 20, "clYellow", true);
        // A narrow grid makes a narrow window: the digits share what there is.
        for (QLabel* label : {title, value}) {
            label->setAlignment(Qt::AlignCenter);
            // Ignored width lets the column shrink below its text, so the five large values never
            // hold the window wider than the grid allows.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            column->addWidget(label);
        }
        row->addLayout(column, 1);
        return value;
    };
    m_hc = pair("HCcap", QStringLiteral("HC ppm"), "HCLB", QStringLiteral("12000"));
    m_co = pair("COcap", QStringLiteral("CO%"), "COLB", QStringLiteral("10.00"));
    m_co2 = pair("CO2cap", QStringLiteral("CO2"), "CO2L", QStringLiteral("13.88"));
    m_o2 = pair("O2cap", QStringLiteral("O2"), "O2L", QStringLiteral("4.65"));
    m_nox = pair("NOxcap", QStringLiteral("NOx ppm"), "NOxLB", QStringLiteral("1000"));
    return panel;
}

QWidget* TEGA::buildStatusPanel()
{
    // The caption in the middle, status 2 on the left and status 4 on the right over it.
    m_statusL = liveLabel(this, "StatusL", m_analyzer.statusCaption(), 14, "clYellow", true);
    m_statusL->setAlignment(Qt::AlignCenter);
    m_statusL->setFixedHeight(24);
    // The selector names StatusL alone. Stat2 and Stat4 are QLabels inside it, and a bare QLabel
    // rule would repaint them grey and yellow too.
    m_statusL->setStyleSheet(QStringLiteral("QLabel#StatusL { background: #303030; color: #FFFF00; }"));
    auto* inside = new QHBoxLayout(m_statusL);
    inside->setContentsMargins(4, 0, 4, 0);
    m_stat2 = liveLabel(m_statusL, "Stat2", QString(), 12, "clRed", true);
    m_stat4 = liveLabel(m_statusL, "Stat4", QString(), 12, "clRed", true);
    inside->addWidget(m_stat2, 0, Qt::AlignLeft | Qt::AlignVCenter);
    inside->addStretch(1);
    inside->addWidget(m_stat4, 0, Qt::AlignRight | Qt::AlignVCenter);
    return m_statusL;
}

// A fixed 44-pixel column for the four numbers showUpdate fills from update.panel; they stay empty
// until a reply carries them.
QWidget* TEGA::buildLeftPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedWidth(44);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 4, 2, 4);
    m_label3 = liveLabel(panel, "Label3", QString(), 13, "clLime", true);
    m_label4 = liveLabel(panel, "Label4", QString(), 13, "clLime", true);
    m_label7 = liveLabel(panel, "Label7", QString(), 13, "clLime", true);
    m_label8 = liveLabel(panel, "Label8", QString(), 13, "clLime", true);
    for (QLabel* label : {m_label3, m_label4, m_label7, m_label8})
        column->addWidget(label);
    column->addStretch(1);
    return panel;
}

// The pump actions are created hidden, so the operator cannot pick them. Their handlers stay
// public, and showUpdate sends the pump-on command on its own when an update asks for it.
void TEGA::buildMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = m_popup->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(item("SaveTest1", QStringLiteral("Save Test")), &QAction::triggered, this, &TEGA::saveRequested);
    connect(item("TestSetup1", QStringLiteral("Test Setup")), &QAction::triggered, this,
            &TEGA::testSetupRequested);
    m_popup->addSeparator();
    connect(item("CloseEGA1", QStringLiteral("Close EGA")), &QAction::triggered, this, &TEGA::closeRequested);
    connect(item("ViewGrid1", QStringLiteral("View Grid")), &QAction::triggered, this, &TEGA::ViewGrid1Click);
    m_popup->addSeparator();
    connect(item("ZeroEGA1", QStringLiteral("Zero EGA")), &QAction::triggered, this, &TEGA::ZeroEGA1Click);
    m_popup->addSeparator();
    connect(item("GotoGraphs1", QStringLiteral("Go to Graphs")), &QAction::triggered, this,
            &TEGA::graphsRequested);
    QAction* pumpOn = item("PumpOn1", QStringLiteral("Pump On"));
    QAction* pumpOff = item("PumpOff1", QStringLiteral("Pump Off"));
    pumpOn->setVisible(false);
    pumpOff->setVisible(false);
    connect(pumpOn, &QAction::triggered, this, &TEGA::PumpOn1Click);
    connect(pumpOff, &QAction::triggered, this, &TEGA::PumpOff1Click);
    // With a custom policy a right click emits customContextMenuRequested; exec blocks until the
    // menu closes and then runs the chosen action's slot.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->exec(mapToGlobal(at)); });
}

void TEGA::writeGridHeader()
{
    // Both bounds hold: with 20 captions and 22 columns, captions 0 to 19 go to columns 1 to 20.
    // Only row 0 is rewritten; the other rows keep their cells until new ones replace them.
    for (int column = 0; column < GridHeader.size() && column + 1 < GridColumns; ++column)
        m_sdata->setItem(0, column + 1, new QTableWidgetItem(GridHeader[column]));
}

void TEGA::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore from minimised.
    // Only a show from code reopens the port and clears the chart.
    if (!event->spontaneous())
        FormShow();
}

void TEGA::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

bool TEGA::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the raw-data grid puts it away.
    if (watched == m_sdata->viewport() && event->type() == QEvent::MouseButtonPress)
        m_sdata->hide();
    // The press is not consumed, so the grid still gets the click after hiding.
    return QWidget::eventFilter(watched, event);
}

bool TEGA::askForPort()
{
    // Offers the stored number as the default answer. A cancelled prompt (no value) or a "none"
    // answer ends FormShow without polling.
    const int current = m_models.units.egaComPort();
    const std::optional<QString> answer =
        m_models.prompter.input(PortTitle + QString::number(current), PortPrompt, QString::number(current));
    if (!answer || meansNone(*answer))
        return false;
    const std::optional<std::int64_t> number = parseInt(*answer);
    // Only 0 to 255 is taken. "abc" or "300" gives a warning and returns false. "3" is stored in
    // the unit settings and written to the configuration.
    if (!number || *number < 0 || *number > 255) {
        m_models.prompter.inform(
            QStringLiteral("Gas Analyzer"),
            QStringLiteral("\"%1\" is no port number; the gas analyzer is not read.").arg(*answer),
            PromptIcon::Warning);
        return false;
    }
    m_models.units.setEgaComPort(static_cast<int>(*number));
    // A failed configuration write is reported, but the function still returns true: the number is
    // already in the unit settings and polling goes on for this session.
    if (const std::optional<FileError> error =
            m_models.configuration.write(ConfigKeys::EgaComPort, static_cast<int>(*number)))
        m_models.prompter.inform(QStringLiteral("Gas Analyzer"), error->message, PromptIcon::Error);
    return true;
}

void TEGA::FormShow()
{
    // Cleared first, so an early return below leaves the window shown with polling off and the
    // timer stopped.
    m_polling = false;
    // A stored port number above zero skips the question.
    if (m_models.units.egaComPort() <= 0 && !askForPort())
        return;
    SerialPort& port = m_models.port;
    port.setPortNumber(m_models.units.egaComPort());
    // Closing after the new number is set drops a port still open from an earlier show, so the
    // next open uses the current number.
    port.close();
    // Reset and clear discard the readings, record delay and chart of the previous show before the
    // first new reply.
    m_analyzer.reset();
    m_chart->clear();
    writeGridHeader();
    m_polling = port.portNumber() != 0;
    if (m_polling)
        openPort();
    // The timer runs even without polling: each tick still checks for the sweep window, but sends
    // nothing while the port is closed.
    m_timer.start();
}

void TEGA::FormHide()
{
    m_timer.stop();
    m_models.port.close();
}

void TEGA::openPort()
{
    SerialPort& port = m_models.port;
    // On failure the port's own error text becomes the red reason in Stat2.
    if (port.open() != SerialOpenResult::Opened)
        return showPortTrouble(port.errorText());
    // The trouble captions are wiped only after a failure, so a routine open leaves the status
    // alone. Stat4 and the caption refill from the next reply.
    if (m_portTrouble) {
        m_portTrouble = false;
        m_statusL->setText(QString());
        m_stat2->clear();
    }
}

// Shared by a failed open and the port's lost signal. m_portTrouble lets openPort clear these
// texts once the port opens again.
void TEGA::showPortTrouble(const QString& reason)
{
    m_portTrouble = true;
    m_statusL->setText(GasAnalyzerState::NoPortCaption);
    m_stat2->setText(reason);
    m_stat4->clear();
}

void TEGA::Timer1Timer()
{
    // The callback may be empty and is tested before the call. hide() ends in FormHide through
    // hideEvent, which stops this timer and closes the port.
    if (m_models.sweepShowing && m_models.sweepShowing()) {
        hide();
        return;
    }
    SerialPort& port = m_models.port;
    // With m_polling off, a closed port stays closed, so a port refused in FormShow is not
    // retried.
    if (!port.isOpen() && m_polling)
        openPort(); // the analyzer plugged back in resumes here
    // One read command per tick: at 500 ms, two requests a second while the port is open.
    if (port.isOpen())
        send(gas::readDataCommand());
}

void TEGA::send(const QByteArray& command)
{
    m_models.port.write(command);
}

void TEGA::ApdComPort1TriggerAvail(qint64 count)
{
    // When batchReady refuses the count, the bytes stay in the port and are read with later ones
    // at the next report.
    if (!GasAnalyzerState::batchReady(count))
        return;
    SerialPort& port = m_models.port;
    // Reads all waiting bytes, not just the reported count, so the analyzer sees one batch.
    showUpdate(m_analyzer.receive(port.read(port.bytesAvailable())));
}

void TEGA::showUpdate(const GasAnalyzerState::Update& update)
{
    // Each cell is shown as two upper-case hex digits, so 10 shows as "0A" and 255 as "FF". Cells
    // beyond the 50 by 22 grid are dropped.
    for (const GasFrameAssembler::Cell& cell : update.cells) {
        if (cell.column < GridColumns && cell.row < GridRowCount)
            m_sdata->setItem(
                cell.row, cell.column,
                new QTableWidgetItem(
                    QStringLiteral("%1").arg(uint(cell.value), 2, 16, QLatin1Char('0')).toUpper()));
    }
    // The staged returns keep each part for the update that has it: without a reply only the grid
    // changes, and without a reading the large values, chart and memo keep their last state.
    if (!update.replied)
        return;
    m_statusL->setText(m_analyzer.statusCaption());
    m_stat2->setText(m_analyzer.stat2());
    m_stat4->setText(m_analyzer.stat4());
    if (update.panel) {
        const QChar separator = m_models.locale.decimalSeparator;
        // Label3 gets one decimal and the rest none, all with the locale's separator.
        m_label3->setText(formatNumber(update.panel->label3, u"0.0", separator));
        m_label4->setText(formatNumber(update.panel->label4, u"0", separator));
        m_label7->setText(formatNumber(update.panel->label7, u"0", separator));
        m_label8->setText(formatNumber(update.panel->label8, u"0", separator));
    }
    if (!update.reading)
        return;
    // The analyzer's state asks for the pump; the command goes out before the readings are
    // painted.
    if (update.pumpOn)
        send(gas::pumpOnCommand());
    const GasAnalyzerState::Texts texts = m_analyzer.texts();
    m_co->setText(texts.co);
    m_hc->setText(texts.hc);
    m_o2->setText(texts.o2);
    m_co2->setText(texts.co2);
    m_nox->setText(texts.nox);
    // The NOx text goes out with "ppm" appended, so "850" is sent as "850ppm".
    emit noxShown(texts.nox + QStringLiteral("ppm"));
    if (update.chartPoint) {
        const gas::Reading& r = m_analyzer.reading();
        m_chart->append({r.co, r.co2, r.o2 * 100.0, r.hc, r.nox});
    }
    // The gas fields go onto the memo's last line. This relies on the record line that armed the
    // delay still being the last one.
    if (update.recordFields)
        m_models.session.memo().appendToLast(*update.recordFields);
}

void TEGA::Get_CO(const QString& line)
{
    const QString& marker = StepController::WarmUpMarker;
    // The delay comes from the unit settings. The warm-up marker is passed only when the record
    // line starts with it, otherwise an empty string.
    m_analyzer.startRecordDelay(m_models.units.egaDelay(), line.startsWith(marker) ? marker : QString());
}

void TEGA::ZeroEGA1Click()
{
    send(gas::zeroCommand());
}

void TEGA::PumpOn1Click()
{
    send(gas::pumpOnCommand());
}

void TEGA::PumpOff1Click()
{
    send(gas::pumpOffCommand());
}

void TEGA::ViewGrid1Click()
{
    m_sdata->setVisible(!m_sdata->isVisible());
    // Raised so it stays above the panel and chart it overlaps.
    if (m_sdata->isVisible())
        m_sdata->raise();
}

} // namespace tolvane
