/*
 * Builds the map page's addresses and header values: fixed public defaults first, then environment
 * overrides applied on top of them. Also turns a URL into the host-wide wildcard pattern that the
 * viewer's request filters match.
 */
#include "map/mapaddresses.h"

#include <QtGlobal>

namespace vantari {

namespace {

// Surrounding blanks are trimmed first, so a variable holding only blanks counts as unset and the
// fallback stays.
QString fromEnvironment(const char* name, const QString& fallback) {
  const QString value = qEnvironmentVariable(name).trimmed();
  return value.isEmpty() ? fallback : value;
}

}  // namespace

MapAddresses DefaultMapAddresses() {
  MapAddresses a;
  a.TileUrlTemplate = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
  a.TileAttribution = QStringLiteral(
      "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> "
      "contributors");
  a.MapUserAgent = QStringLiteral("Vantari/8.3.2 (https://www.korvatek.com/vantari)");
  a.MapReferer = QStringLiteral("http://vantari.localhost/");
  // The shipped Leaflet is reached through the program's own scheme: the scheme name, ":/", then
  // the file name, served by the viewer's scheme handler from its Leaflet folder.
  const QString leaflet = QLatin1String(kLeafletScheme) + QStringLiteral(":/");
  a.LeafletCssUrl = leaflet + QStringLiteral("leaflet.css");
  a.LeafletJsUrl = leaflet + QStringLiteral("leaflet.js");
  a.GeocodeUrl = QStringLiteral("https://nominatim.openstreetmap.org/search");
  a.GoogleMapsApiPrefix = QStringLiteral("https://maps.googleapis.com/");
  return a;
}

MapAddresses MapAddressesFromEnvironment() {
  MapAddresses a = DefaultMapAddresses();
  a.TileUrlTemplate = fromEnvironment("VANTARI_TILE_URL", a.TileUrlTemplate);
  // With an empty fallback the shipped defaults stay unless the variable is set. A base without a
  // trailing slash gets one, so "x/lib" yields "x/lib/leaflet.css".
  QString leaflet = fromEnvironment("VANTARI_LEAFLET_BASE", QString());
  if (!leaflet.isEmpty()) {
    if (!leaflet.endsWith(u'/')) {
      leaflet += u'/';
    }
    a.LeafletCssUrl = leaflet + QStringLiteral("leaflet.css");
    a.LeafletJsUrl = leaflet + QStringLiteral("leaflet.js");
  }
  a.GeocodeUrl = fromEnvironment("VANTARI_GEOCODE_URL", a.GeocodeUrl);
  return a;
}

QString HostPattern(const QString& url) {
  const qsizetype scheme = url.indexOf(QStringLiteral("://"));
  if (scheme < 0) {
    return {};
  }
  const qsizetype hostStart = scheme + 3;
  const QString prefix = url.left(hostStart);
  qsizetype hostEnd = url.indexOf(u'/', hostStart);
  if (hostEnd < 0) {
    hostEnd = url.size();
  }
  QString host = url.mid(hostStart, hostEnd - hostStart);
  host.replace(QStringLiteral("{s}"), QStringLiteral("*"));
  return prefix + host + QStringLiteral("/*");
}

}  // namespace vantari
