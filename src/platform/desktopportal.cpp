#include "platform/desktopportal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace vantari {

namespace {

// Long enough for the portal to be started on demand, short enough not to hold up the start.
constexpr int kPortalTimeoutMs = 1500;

}  // namespace

std::optional<quint32> readPortalColorScheme(const QDBusConnection& bus, int timeoutMs) {
  if (!bus.isConnected())
    return std::nullopt;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"),
      QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
  const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return std::nullopt;
  // "Read" answers a variant that holds the value in another variant; newer portals may send
  // the value in one variant only.
  QVariant value = reply.arguments().first();
  for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
    value = qvariant_cast<QDBusVariant>(value).variant();
  switch (value.metaType().id()) {
    case QMetaType::UInt:
      return value.toUInt();
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
      if (value.toInt() >= 0)
        return quint32(value.toInt());
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::optional<quint32> readPortalColorScheme() {
  return readPortalColorScheme(QDBusConnection::sessionBus(), kPortalTimeoutMs);
}

}  // namespace vantari
