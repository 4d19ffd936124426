#pragma once

#include <memory>

#include "platform/shellplatform.h"

namespace vantari {

class HelpWindow;

// The shell's view of this desktop: the primary screen, the settings portal's colour scheme
// and the help window "Vantari Help".
class DesktopShell : public ShellPlatform {
 public:
  DesktopShell();
  ~DesktopShell() override;

  QSize screenPixels() override;
  std::optional<quint32> colorScheme() override;
  bool showHelp(const QString& file, int topic, const QWidget* opener, QString* error) override;

 private:
  std::unique_ptr<HelpWindow> help_;
};

}  // namespace vantari
