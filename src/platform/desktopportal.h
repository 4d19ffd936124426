#pragma once

#include <QString>
#include <optional>

class QDBusConnection;

namespace vantari {

// The colour-scheme preference of the desktop, from the settings portal
// (org.freedesktop.appearance color-scheme): 0 no preference, 1 dark, 2 light. Nothing when
// there is no bus, no portal, or no answer within `timeoutMs`.
std::optional<quint32> readPortalColorScheme(const QDBusConnection& bus, int timeoutMs);
// The same on the session bus.
std::optional<quint32> readPortalColorScheme();

}  // namespace vantari
