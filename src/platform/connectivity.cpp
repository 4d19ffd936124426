#include "platform/connectivity.h"

#include <QFile>
#include <QRegularExpression>

namespace vantari {

namespace {

constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;
const QString kLoopback = QStringLiteral("lo");

QList<QStringList> tableRows(const QString& table) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  QList<QStringList> rows;
  for (const QString& line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    rows.append(line.split(blanks, Qt::SkipEmptyParts));
  return rows;
}

bool isZeroHex(const QString& field) {
  if (field.isEmpty())
    return false;
  for (QChar c : field) {
    if (c != QLatin1Char('0'))
      return false;
  }
  return true;
}

bool readFlags(const QString& field, unsigned& flags) {
  bool ok = false;
  flags = field.toUInt(&ok, 16);
  return ok;
}

QString readProcFile(const char* path) {
  QFile file(QString::fromLatin1(path));
  // Files under /proc report no size: read until the end.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  return QString::fromLatin1(file.readAll());
}

}  // namespace

bool hasIpv4DefaultRoute(const QString& routeTable) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT; first row = heading.
  const QList<QStringList> rows = tableRows(routeTable);
  for (qsizetype i = 1; i < rows.size(); ++i) {
    const QStringList& row = rows.at(i);
    unsigned flags = 0;
    if (row.size() < 8 || row.at(0) == kLoopback || !readFlags(row.at(3), flags))
      continue;
    if (isZeroHex(row.at(1)) && isZeroHex(row.at(7)) && (flags & kRouteUp))
      return true;
  }
  return false;
}

bool hasIpv6DefaultRoute(const QString& routeTable) {
  // Destination, prefix length, source, source prefix length, next hop, metric, reference
  // count, use count, flags, interface; no heading.
  for (const QStringList& row : tableRows(routeTable)) {
    unsigned flags = 0;
    if (row.size() < 10 || row.at(9) == kLoopback || !readFlags(row.at(8), flags))
      continue;
    if (isZeroHex(row.at(0)) && isZeroHex(row.at(1)) && (flags & kRouteUp) &&
        !(flags & kRouteReject))
      return true;
  }
  return false;
}

bool internetConnected() {
  return hasIpv4DefaultRoute(readProcFile("/proc/net/route")) ||
         hasIpv6DefaultRoute(readProcFile("/proc/net/ipv6_route"));
}

}  // namespace vantari
