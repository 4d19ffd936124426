#pragma once

#include <QDialog>
#include <QMap>
#include <functional>

#include "airspace/airspacesource.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace vantari {

class Dialogs;

// "Airspace..." of the task sheet: the airspace file, the classes and types that count and the
// highest planned altitude. OK hands back the settings; the window does not read the file.
class AirspaceDialog : public QDialog {
  Q_OBJECT
 public:
  AirspaceDialog(AirspaceSettings settings, Dialogs* dialogs, QString dataDir,
                 std::function<void()> showHelp, QWidget* parent = nullptr);

  AirspaceSettings settings() const;

 private:
  void chooseFile();

  Dialogs* dialogs_;
  QString dataDir_;
  QLineEdit* fileEdit_ = nullptr;
  QMap<QString, QCheckBox*> kinds_;
  QSpinBox* highest_ = nullptr;
};

// The filter of the file dialog: OpenAir files are .txt or .openair.
inline constexpr const char* kAirspaceFileFilter = "OpenAir Airspace File | *.txt *.openair";

}  // namespace vantari
