/*
 * Gives a window to PortFinder, which runs the search for the dyno's serial ports. The window owns
 * a serial port built from the device map and a PortFinder that works on that port. Spin box,
 * check box, timer ticks and port data are forwarded to the finder. The finder's log, timer
 * settings and close request come back through its signals. The finder alone decides when the
 * timer runs, and showing the window or pressing Retry starts a new search through SetupCom.
 */
#include "ui/setup/port_finder_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/setup/port_finder.h"
#include "platform/serial/qt_serial_port.h"
#include "ui/setup/form_helpers.h"

namespace tolvane {

// The port must be built before the finder, which takes it by reference. This depends on m_port
// being declared before m_finder in the class.
TAutoCom::TAutoCom(const SerialDeviceMap& devices, Configuration& serialIni, UnitSettings& units,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_port(std::make_unique<QtSerialPort>(devices)),
      m_finder(std::make_unique<PortFinder>(*m_port, serialIni, units)), m_memo(new QPlainTextEdit(this)),
      m_maxCom(new QSpinBox(this)), m_lookGas(new QCheckBox(QStringLiteral("Look For Gas analyzer"), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_retry(new QPushButton(QStringLiteral("Retry"), this)), m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Find  Dyno Com Ports"));
    setObjectName(QStringLiteral("TAutoCom"));
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_maxCom->setObjectName(QStringLiteral("MaxCom"));
    m_lookGas->setObjectName(QStringLiteral("LookGas"));
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_retry->setObjectName(QStringLiteral("BitBtn2"));
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_memo->setReadOnly(true);
    m_memo->setMinimumSize(440, 300);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // These start values are set before the connections below, so they do not reach the finder
    // through the signals.
    m_maxCom->setRange(1, 99);
    m_maxCom->setValue(PortFinder::DefaultMaxCom);
    m_lookGas->setChecked(true);
    m_ok->setDefault(true);

    auto* maxComLabel = new QLabel(QStringLiteral("Max Com #"), this);
    maxComLabel->setBuddy(m_maxCom);
    auto* options = new QHBoxLayout;
    options->addWidget(maxComLabel);
    options->addWidget(m_maxCom);
    options->addStretch(1);
    options->addWidget(m_lookGas);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_retry);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(m_maxCom, &QSpinBox::valueChanged, m_finder.get(), &PortFinder::setMaxCom);
    connect(m_lookGas, &QCheckBox::toggled, m_finder.get(), &PortFinder::setLookGas);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_retry, &QPushButton::clicked, this, &TAutoCom::FormShow);
    connect(m_timer, &QTimer::timeout, this, &TAutoCom::Timer1Timer);
    connect(m_port.get(), &SerialPort::dataAvailable, this, &TAutoCom::ApdComPort1TriggerAvail);
    connect(m_finder.get(), &PortFinder::logChanged, this, &TAutoCom::showLog);
    connect(m_finder.get(), &PortFinder::timerChanged, this, &TAutoCom::followTimer);
    connect(m_finder.get(), &PortFinder::closeRequested, this, &QWidget::close);
    // Shows whatever the finder logged while it was being built.
    showLog();
}

TAutoCom::~TAutoCom() = default;

void TAutoCom::showLog()
{
    // The whole log is rebuilt on every change, then scrolled to the bottom so the newest line is
    // in view.
    m_memo->setPlainText(m_finder->log().join(QLatin1Char('\n')));
    m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
}

void TAutoCom::followTimer()
{
    // The interval is copied before start(), so a restarted timer runs at the finder's new rate.
    m_timer->setInterval(m_finder->timerInterval());
    // A new interval counts from now, as a restarted timer does.
    if (m_finder->timerActive())
        m_timer->start();
    else
        m_timer->stop();
}

void TAutoCom::FormShow()
{
    m_finder->SetupCom();
}

void TAutoCom::Timer1Timer()
{
    m_finder->Timer1Timer();
}

void TAutoCom::ApdComPort1TriggerAvail()
{
    m_finder->ApdComPort1TriggerAvail();
}

void TAutoCom::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred on the first show only; m_placed remembers that it has been done.
    centreOnFirstShow(*this, m_placed);
    if (!event->spontaneous())
        FormShow();
}

} // namespace tolvane
