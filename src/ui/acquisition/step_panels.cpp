/*
 * Builds and updates the step window's row of value panels. The constructor lays out five framed
 * panels from left to right, each a caption over a right-aligned value, with stretch factors 2, 3,
 * 2, 3 and 4, so the power panel is the widest. takeUnits sets the captions, showValues and
 * setTexts set the values, and setPowerTeal and setStationStale change the power panel's
 * background and the SAE panel's look. takeUnits reads m_stationStale, so captions set after a
 * stale report keep the stale wording.
 */
#include "ui/acquisition/step_panels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/acquisition/live_display.h"
#include "core/common/number_text.h"
#include "core/setup/unit_settings.h"
#include "platform/chart/toolkit_colors.h"

namespace tolvane {

namespace {

// Caption of the SAE panel while the weather station's values are old.
const QString StaleCaption = QStringLiteral("SAE (stale)");

// An unknown colour name falls back to white instead of failing; the style sheet sets only the
// text colour.
void setTextColour(QLabel* label, const char* colourName)
{
    const QColor colour = colorFromName(QLatin1String(colourName)).value_or(QColor(Qt::white));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

} // namespace

QLabel* liveLabel(QWidget* parent, const char* name, const QString& text, int pixels, const char* colourName,
                  bool bold)
{
    // The parent owns the label through Qt's object tree, so the caller does not delete it.
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont font = l->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    l->setFont(font);
    setTextColour(l, colourName);
    return l;
}

StepPanels::StepPanels(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each call appends one frame to the row in call order and hands its caption and value labels
    // back through the reference parameters; the value gets stretch 1, so the large digits take
    // the spare height under the caption.
    const auto panel = [&](QLabel*& caption, QLabel*& value, const char* captionName, const char* valueName,
                           int pixels, const char* colourName, int stretch) {
        auto* frame = new QFrame(this);
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(6, 0, 6, 0);
        inner->setSpacing(0);
        // Captions start empty until takeUnits fills them.
        caption = liveLabel(frame, captionName, QString(), 15, "clSilver", true);
        value = liveLabel(frame, valueName, QStringLiteral("0.0"), pixels, colourName, true);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        inner->addWidget(caption);
        inner->addWidget(value, 1);
        layout->addWidget(frame, stretch);
        return frame;
    };
    panel(m_saeCaption, m_sae, "user_dis1Label", "user_dis1", 40, "clAqua", 2);
    panel(m_mphCaption, m_mphl, "mphLabel", "mphl", 64, "clLime", 3);
    panel(m_noxCaption, m_nox, "user_dis2Label", "user_dis2", 40, "clAqua", 2);
    // The NOx value starts blank rather than "0.0", and showValues does not write it.
    m_nox->clear();
    panel(m_tqCaption, m_tql, "TqLabel", "Tql", 64, "clYellow", 3);
    m_hpPanel = panel(m_hpCaption, m_hpl, "HpLabel", "Hpl", 88, "clRed", 4);
    m_hpPanel->setObjectName(QStringLiteral("HpPanel"));
    m_hpPanel->setAutoFillBackground(true);
    m_warmStatus = liveLabel(m_hpPanel, "Warm_Status", QString(), 18, "clFuchsia", true);
    // Inserted at index 1 of the power panel's column, between its caption and its value,
    // left-aligned and without stretch, so the value keeps the spare height.
    static_cast<QVBoxLayout*>(m_hpPanel->layout())->insertWidget(1, m_warmStatus, 0, Qt::AlignLeft);
}

void StepPanels::takeUnits(const UnitSettings& units)
{
    m_mphCaption->setText(units.roadSpeedUnit());
    m_tqCaption->setText(units.forceUnit());
    m_hpCaption->setText(units.powerUnitLabel());
    // Follows the stale state so that a change of units does not overwrite "SAE (stale)".
    m_saeCaption->setText(m_stationStale ? StaleCaption : QStringLiteral("SAE"));
    m_noxCaption->setText(QStringLiteral("NOx"));
}

void StepPanels::setTexts(const QString& speed, const QString& torque, const QString& power)
{
    m_mphl->setText(speed);
    m_tql->setText(torque);
    m_hpl->setText(power);
}

void StepPanels::showValues(const DisplayedValues& values, const TextLocale& locale)
{
    // The pattern "0.0" gives each value one decimal in the given locale; the correction also gets
    // a trailing percent sign.
    m_mphl->setText(formatNumber(values.roadSpeed, u"0.0", locale));
    m_hpl->setText(formatNumber(values.power, u"0.0", locale));
    m_tql->setText(formatNumber(values.engineTorque, u"0.0", locale));
    m_sae->setText(formatNumber(values.correctionPercent, u"0.0", locale) + QLatin1Char('%'));
}

void StepPanels::setWarmUpCaption(const QString& caption)
{
    // Compared first so that setting the same caption again does not trigger a needless update.
    if (m_warmStatus->text() != caption)
        m_warmStatus->setText(caption);
}

void StepPanels::setPowerTeal(bool teal)
{
    // Repeated calls with the same state leave the palette untouched.
    if (teal == m_teal)
        return;
    m_teal = teal;
    QPalette palette = m_hpPanel->palette();
    // The Window colour shows because the constructor turned on autoFillBackground; Qt::darkCyan
    // stands in when the name "clTeal" is not known.
    palette.setColor(QPalette::Window, teal ? colorFromName(QStringLiteral("clTeal")).value_or(Qt::darkCyan)
                                            : QColor(Qt::black));
    m_hpPanel->setPalette(palette);
}

void StepPanels::setStationStale(bool stale)
{
    if (stale == m_stationStale)
        return;
    m_stationStale = stale;
    // The caption and the text colour change together, so the value greys while it is stale and
    // turns back to aqua when fresh values return.
    m_saeCaption->setText(stale ? StaleCaption : QStringLiteral("SAE"));
    setTextColour(m_sae, stale ? "clGray" : "clAqua");
}

} // namespace tolvane
