#pragma once

#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace vantari {

// What the application shell asks of the desktop: the screen, the desktop's theme and the help
// viewer. The program uses DesktopShell; tests put their own answers in its place.
class ShellPlatform {
 public:
  virtual ~ShellPlatform() = default;

  // Size of the primary screen in logical pixels: its device pixels divided by the desktop's
  // device pixel ratio.
  virtual QSize screenPixels() = 0;
  // The desktop's colour scheme as the settings portal reports it (0 no preference, 1 dark,
  // 2 light); nothing when no portal answers.
  virtual std::optional<quint32> colorScheme() = 0;
  // Shows the help file `file` at topic number `topic` in the help window, which belongs to no
  // program window; it opens over the window of `opener`. False, with a message in `error`,
  // when the file or the topic cannot be shown.
  virtual bool showHelp(const QString& file, int topic, const QWidget* opener, QString* error) = 0;

  // The application's help file path: empty until the help routine has found the file.
  QString helpFile;
};

}  // namespace vantari
