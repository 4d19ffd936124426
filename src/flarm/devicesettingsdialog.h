#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "flarm/devicesettings.h"
#include "ui_devicesettings.h"

class QComboBox;

namespace vantari {

class Dialogs;

// "FLARM Device Settings": one box per setting of the device, each beginning with "Leave as the
// device has it". The rules live in flarm/devicesettings.h; the dialog only reads and writes
// its boxes. OK refuses a typed value the device would not take, with a message naming the
// field, and keeps the dialog open on it.
class DeviceSettingsDialog : public QDialog, public Ui::DeviceSettingsDialog {
  Q_OBJECT
 public:
  DeviceSettingsDialog(Dialogs& dialogs, std::function<void()> showHelp, QWidget* parent = nullptr);

  // Shows `settings` in the boxes.
  void setSettings(const FlarmDeviceSettings& settings);
  // What OK took from the boxes.
  const FlarmDeviceSettings& settings() const { return settings_; }

  // The box of a setting.
  QComboBox* box(DeviceSetting setting) const;

  void accept() override;

 private:
  // The value a box holds: a null text for "Leave as the device has it"; nothing when a typed
  // text is refused (with `refusal` naming the field).
  std::optional<QString> boxValue(DeviceSetting setting, QString* refusal) const;

  Dialogs& dialogs_;
  FlarmDeviceSettings settings_;
};

}  // namespace vantari
