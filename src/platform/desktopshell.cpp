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
  if (!screen)
    return {};
  const qreal ratio = screen->devicePixelRatio();
  return QSize(qRound(screen->size().width() * ratio), qRound(screen->size().height() * ratio));
}

std::optional<quint32> DesktopShell::colorScheme() {
  return readPortalColorScheme();
}

bool DesktopShell::showHelp(const QString& file, int topic, QString* error) {
  // The help window belongs to no program window.
  if (!help_)
    help_ = std::make_unique<HelpWindow>();
  return help_->showTopic(file, topic, error);
}

}  // namespace vantari
