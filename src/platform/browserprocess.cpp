/*
 * Adds --no-sandbox to the browser's flag variable only for an effective root user, once, after
 * any flags already set, separated by a space.
 */
#include "platform/browserprocess.h"

#include <unistd.h>

#include <QByteArray>

namespace vantari {

void allowBrowserForSuperuser() {
  if (geteuid() != 0)
    return;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags.contains("--no-sandbox"))
    return;
  if (!flags.isEmpty())
    flags += ' ';
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--no-sandbox");
}

}  // namespace vantari
