// "Device...": the FLARM device's own settings, kept in the settings file.
#include "app/appearance.h"
#include "app/help.h"
#include "app/tform1.h"
#include "flarm/devicesettingsdialog.h"
#include "flarm/tform5.h"
#include "platform/dialogs.h"
#include "platform/shellplatform.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"

namespace vantari {

namespace {

// The stored value of each setting, in the table's order.
const QString& storeName(DeviceSetting setting) {
  static const QString* const kNames[kDeviceSettingCount] = {
      &settingname::kFlarmAircraftType, &settingname::kFlarmPrivacy,
      &settingname::kFlarmTracking,     &settingname::kFlarmLogInterval,
      &settingname::kFlarmRange,        &settingname::kFlarmIcaoAddress};
  return *kNames[size_t(setting)];
}

}  // namespace

void TForm1::startDeviceSettings() {
  deviceSettings = FlarmDeviceSettings{};
  QStringList unreadable;
  for (DeviceSetting setting : kDeviceSettings) {
    const QString caption = QString::fromUtf16(deviceSettingRule(setting).caption);
    QString stored;
    try {
      stored = RegistryEdit1->ReadString(storeName(setting), QString());
    } catch (const RegistryError&) {
      unreadable << caption;
      continue;
    }
    if (stored.isEmpty())
      continue;
    // Only a value of the table is taken: an edited settings file never reaches the card.
    if (!deviceValueReason(setting, stored).isEmpty()) {
      unreadable << caption;
      continue;
    }
    deviceSettings.set(setting, stored);
  }
  if (!unreadable.isEmpty()) {
    dialogs().notice(this, MsgKind::Warning,
                     QStringLiteral("Stored FLARM device settings cannot be read: %1.\r\n"
                                    "They are left as the device has them.")
                         .arg(unreadable.join(QStringLiteral(", "))));
  }
}

void TForm1::storeDeviceSettings() {
  for (DeviceSetting setting : kDeviceSettings)
    RegistryEdit1->WriteString(storeName(setting), deviceSettings.value(setting));
}

void TForm1::clearDeviceSettings() {
  // Only the values stored: a reset of a program that never had them leaves the file as before.
  for (DeviceSetting setting : kDeviceSettings) {
    if (RegistryEdit1->DataValueExists(storeName(setting)))
      RegistryEdit1->WriteString(storeName(setting), QString());
  }
}

void TForm1::CnButton11Click() {
  // A card the check window read since the last offer, holding other settings than the current
  // ones: offered once.
  if (TForm5* form5 = forms().Form5; form5 && form5->cardReads() != deviceOfferRead_) {
    deviceOfferRead_ = form5->cardReads();
    const FlarmDeviceSettings onCard = deviceSettingsOnCard(form5->cardLines());
    if (!onCard.allLeft() && !(onCard == deviceSettings) &&
        dialogs().ask(
            this,
            QStringLiteral("The card read by \"Check\" holds FLARM device settings:\r\n") +
                describeDeviceSettings(onCard).join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n\r\nTake them over as the current settings?"),
            MsgButton::Yes)) {
      deviceSettings = onCard;
      storeDeviceSettings();
    }
  }
  DeviceSettingsDialog dialog(
      dialogs(), [this] { ShowHelpTopic(kHelpDeviceSettings); }, this);
  dialog.setSettings(deviceSettings);
  // Scaled to the screen like the windows made at start.
  const QSize screen = services().shell ? services().shell->screenPixels() : QSize();
  if (!screen.isEmpty())
    scaleWindow(&dialog,
                scalePercent(scaleFactorForPixels(qint64(screen.width()) * screen.height())));
  if (dialog.exec() != QDialog::Accepted)
    return;
  deviceSettings = dialog.settings();
  storeDeviceSettings();
}

}  // namespace vantari
