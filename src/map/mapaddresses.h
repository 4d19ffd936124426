#pragma once

// The addresses and header values the map page uses, with their environment overrides.

#include <QString>

namespace vantari {

// The program's own URL scheme under which the page loads the Leaflet shipped with the program
// (leaflet.js, leaflet.css and the pictures in images/, from the folder the map viewer is given).
inline constexpr char kLeafletScheme[] = "vantari-leaflet";

struct MapAddresses {
  // Tile server template, ending in "/{z}/{x}/{y}.png".
  QString TileUrlTemplate;
  // Attribution HTML of the tile layer.
  QString TileAttribution;
  // User-Agent and Referer of tile and geocoding requests.
  QString MapUserAgent;
  QString MapReferer;
  // Leaflet 1.9.4 stylesheet and script; by default those shipped with the program.
  QString LeafletCssUrl;
  QString LeafletJsUrl;
  // Geocoding search endpoint (path "/search").
  QString GeocodeUrl;
  // Every address of the Google Maps script library begins with this prefix.
  QString GoogleMapsApiPrefix;
};

// The public defaults.
MapAddresses DefaultMapAddresses();
// The defaults, with VANTARI_TILE_URL, VANTARI_LEAFLET_BASE (a folder holding leaflet.css and
// leaflet.js) and VANTARI_GEOCODE_URL replacing them where set and not empty.
MapAddresses MapAddressesFromEnvironment();

// Request filter pattern of a URL: scheme, "://", the host with "{s}" as "*", then "/*".
// Empty when the URL has no "://".
QString HostPattern(const QString& url);

}  // namespace vantari
