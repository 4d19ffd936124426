/*
 * Builds and reads the FLARM device settings dialog. The constructor fills each setting's box with
 * the leave entry at index 0, then the rule's choices, then, for number settings, the offered
 * numbers; each item after the first carries its card value as item data. setSettings selects the
 * item whose data matches a value, or shows the value's label as typed text in an editable box.
 * accept reads every box through boxValue and stops at the first refused text. Only when every box
 * passes does it replace settings_ and close.
 */
#include "flarm/devicesettingsdialog.h"

#include <QComboBox>
#include <QLineEdit>

#include "controls/pixelfont.h"
#include "platform/dialogs.h"
#include "platform/focusreturn.h"

namespace vantari {

namespace {

// The values a number box offers besides what the pilot types.
QList<int> offeredNumbers(const DeviceSettingRule& rule) {
  // Range offers a few steps plus the rule's maximum instead of every whole number in its range;
  // any other number setting lists each value from min to max.
  if (rule.setting == DeviceSetting::Range)
    return {2000, 5000, 10000, rule.max};
  QList<int> all;
  for (int n = rule.min; n <= rule.max; ++n)
    all << n;
  return all;
}

// A number as the dialog shows it: thousands separated by commas, with its unit.
QString numberText(const DeviceSettingRule& rule, int n) {
  QString digits = QString::number(n);
  // Inserting from the right leaves the positions still to visit unchanged: 1234567 (size 7) gets
  // a comma at 4, then at 1, giving "1,234,567".
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
    digits.insert(at, QLatin1Char(','));
  return digits + QLatin1String(rule.unit);
}

}  // namespace

DeviceSettingsDialog::DeviceSettingsDialog(Dialogs& dialogs, std::function<void()> showHelp,
                                           QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setPixelFont(this, QStringLiteral("MS Sans Serif"), 11, false);

  // Index 0 of every box is the leave entry; setSettings, boxValue and the index checks below rely
  // on that position.
  for (DeviceSetting setting : kDeviceSettings) {
    const DeviceSettingRule& rule = deviceSettingRule(setting);
    QComboBox* b = box(setting);
    b->addItem(QString::fromUtf16(kLeaveAsDevice));
    for (int i = 0; i < rule.choiceCount; ++i)
      b->addItem(QString::fromUtf16(rule.choices[i].label),
                 QString::fromUtf16(rule.choices[i].value));
    if (rule.kind == DeviceValueKind::Number) {
      for (int n : offeredNumbers(rule))
        b->addItem(numberText(rule, n), QString::number(n));
    }
    b->setCurrentIndex(0);
  }
  // Screen readers read the note on stealth with the privacy box.
  PrivacyBox->setAccessibleDescription(PrivacyNote->text());

  connect(OkButton, &QPushButton::clicked, this, &DeviceSettingsDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &DeviceSettingsDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [showHelp] {
    if (showHelp)
      showHelp();
  });
  setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
  returnFocusOnHide(this);
}

QComboBox* DeviceSettingsDialog::box(DeviceSetting setting) const {
  switch (setting) {
    case DeviceSetting::AircraftType:
      return AircraftTypeBox;
    case DeviceSetting::Privacy:
      return PrivacyBox;
    case DeviceSetting::Tracking:
      return TrackingBox;
    case DeviceSetting::LogInterval:
      return LogIntervalBox;
    case DeviceSetting::Range:
      return RangeBox;
    case DeviceSetting::IcaoAddress:
      return AddressBox;
  }
  return AircraftTypeBox;
}

void DeviceSettingsDialog::setSettings(const FlarmDeviceSettings& settings) {
  for (DeviceSetting setting : kDeviceSettings) {
    QComboBox* b = box(setting);
    if (settings.isLeft(setting)) {
      b->setCurrentIndex(0);
      continue;
    }
    const QString value = settings.value(setting);
    const int index = b->findData(value);
    // Index 0 is excluded, so only a real choice is selected. A value no item carries is shown as
    // its label in an editable box with no current item, so boxValue parses it back; a fixed box
    // falls back to leaving the setting.
    if (index > 0) {
      b->setCurrentIndex(index);
    } else if (b->isEditable()) {
      b->setCurrentIndex(-1);
      b->setEditText(deviceValueLabel(setting, value));
    } else {
      b->setCurrentIndex(0);
    }
  }
  // Kept so that settings() still returns what was shown when the dialog is cancelled.
  settings_ = settings;
}

std::optional<QString> DeviceSettingsDialog::boxValue(DeviceSetting setting,
                                                      QString* refusal) const {
  const QComboBox* b = box(setting);
  const QString text = b->currentText();
  // Matching by text rather than current index lets a typed text equal to an item's label pick
  // that item; blank text or the leave label gives a null text, which means leave.
  const int index = b->findText(text, Qt::MatchExactly);
  if (index == 0 || (index < 0 && text.trimmed().isEmpty()))
    return QString();
  if (index > 0)
    return b->itemData(index).toString();
  // Typed text that matches no item goes through the shared input rules; on refusal the reason is
  // written to the caller's refusal string.
  if (std::optional<QString> typed = deviceValueFromInput(setting, text))
    return typed;
  *refusal = deviceInputRefusal(setting, text);
  return std::nullopt;
}

void DeviceSettingsDialog::accept() {
  FlarmDeviceSettings chosen;
  for (DeviceSetting setting : kDeviceSettings) {
    QString refusal;
    const std::optional<QString> value = boxValue(setting, &refusal);
    if (!value) {
      // Returning without calling QDialog::accept keeps the dialog open and settings_ unchanged;
      // focus and selection go to the refused box so the pilot can retype at once.
      dialogs_.notice(this, MsgKind::Warning, refusal + QStringLiteral(" !"));
      QComboBox* b = box(setting);
      b->setFocus(Qt::OtherFocusReason);
      if (b->lineEdit())
        b->lineEdit()->selectAll();
      return;
    }
    // A null text, not an empty one, marks a setting left as the device has it.
    if (value->isNull())
      chosen.leave(setting);
    else
      chosen.set(setting, *value);
  }
  settings_ = chosen;
  QDialog::accept();
}

}  // namespace vantari
