/*
 * Answers the shell's questions about this desktop: the primary screen's size, the colour scheme
 * from the settings portal, and help shown in a single help window made on the first call and
 * reused after.
 */
#include "platform/desktopshell.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/desktopportal.h"
#include "platform/helpwindow.h"

namespace vantari {

DesktopShell::DesktopShell() = default;
DesktopShell::~DesktopShell() = default;

QSize DesktopShell::screenPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // An empty size when the application has no primary screen.
  if (!screen)
    return {};
  return screen->size();
}

std::optional<quint32> DesktopShell::colorScheme() {
  return readPortalColorScheme();
}

bool DesktopShell::showHelp(const QString& file, int topic, const QWidget* opener, QString* error) {
  // The help window belongs to no program window.
  if (!help_)
    help_ = std::make_unique<HelpWindow>();
  return help_->showTopic(file, topic, error, opener);
}

}  // namespace vantari
