#include "app/windows/power_panel.h"

#include "app/object_names.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/picture_box.h"
#include "app/windows/label_rows.h"
#include "app/windows/layout.h"

#include <QProgressBar>

#include <string>

namespace velmar {

namespace names = object_names;
namespace place = layout::main_window;

namespace {

// The window runs all day: a control is only touched when what it shows changes.
void showText(FittedLabel *label, const std::string &text)
{
    label->showText(QString::fromStdString(text));
}

void showTextColour(QLabel *label, DisplayColour colour)
{
    const QColor wanted = displayColour(colour);
    if (label->palette().color(QPalette::WindowText) != wanted) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, wanted);
        label->setPalette(palette);
    }
}

} // namespace

QColor displayColour(DisplayColour colour)
{
    switch (colour) {
    case DisplayColour::Black:
        return QColor(0x00, 0x00, 0x00);
    case DisplayColour::Red:
        return QColor(0xFF, 0x00, 0x00);
    case DisplayColour::Green:
        return QColor(0x00, 0x80, 0x00);
    case DisplayColour::Blue:
        return QColor(0x00, 0x00, 0xFF);
    case DisplayColour::Magenta:
        return QColor(0xFF, 0x00, 0xFF);
    }
    return QColor(0x00, 0x00, 0x00);
}

PowerPanel::PowerPanel(QWidget *window) : QWidget(window)
{
    const QRect area = place::kPercentPicture | place::kPercentLabel | place::kPowerStatusLabel | place::kBatteryGauge;
    setGeometry(area);
    const QPoint corner = area.topLeft();

    // Back to front: the percentage stands on its picture.
    m_statusLabel = makeLabel(this, {names::kPowerStatusLabel, place::kPowerStatusLabel.translated(-corner), "",
                                     Face::Bold825, Ink::Magenta, Sizing::Fixed, Qt::AlignHCenter | Qt::AlignTop});
    new PictureBox(this, names::kPercentPicture, QStringLiteral(":/resources/percent.png"),
                   place::kPercentPicture.translated(-corner));
    m_percentLabel = makeLabel(this, {names::kPercentLabel, place::kPercentLabel.translated(-corner), "", Face::Percent,
                                      Ink::WindowText, Sizing::SingleLine, Qt::AlignRight | Qt::AlignTop});

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QString::fromLatin1(names::kBatteryGauge));
    m_gauge->setGeometry(place::kBatteryGauge.translated(-corner));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    m_gauge->setEnabled(false); // enabled by the power display once a charge is known
    m_gauge->setFocusPolicy(Qt::NoFocus);
    // A screen reader reads the charge off the gauge's value, as a percentage.
    m_gauge->setAccessibleName(QStringLiteral("Battery charge"));
    m_gauge->setAccessibleDescription(QStringLiteral("0%"));
}

void PowerPanel::refresh(Platform &platform)
{
    updatePowerDisplay(platform, m_power);
    show();
}

void PowerPanel::show()
{
    // Most seconds the power situation is that of the second before: nothing to write.
    if (m_shown == m_power)
        return;
    m_shown = m_power;
    const int value = m_power.gaugeValue;
    if (m_gauge->value() != value) {
        m_gauge->setValue(value);
        // A screen reader reads the value as a bare number; the description says what it is, as the percentage shows.
        m_gauge->setAccessibleDescription(QStringLiteral("%1%").arg(value));
    }
    if (m_gauge->isEnabled() != m_power.gaugeEnabled)
        m_gauge->setEnabled(m_power.gaugeEnabled);
    showText(m_percentLabel, m_power.percentText);
    showTextColour(m_percentLabel, m_power.percentColour);
    showText(m_statusLabel, m_power.statusText);
    showTextColour(m_statusLabel, m_power.statusColour);
}

} // namespace velmar
