/*
 * Builds the script for the Leaflet map page from the configured addresses. It first sets the tile
 * globals and shared page state, then a loader that adds Leaflet's stylesheet and script to the
 * page head, then the fixed page functions that script calls drive, such as PutMarker, ExtPolyAdd
 * and ExtAirspaceShow. Outside text enters only as JsStringLiteral results, whose doubled "%" the
 * viewer's format step turns back into one. The page answers only through ExtPost, which posts
 * JSON text such as {"event":"zoom_changed","zoom":12} and swallows any error in posting.
 */
#include "map/pagescript.h"

#include <QStringList>

namespace vantari {

// Order matters: backslashes are doubled first, so the ones added for quotes and line breaks are
// not doubled again, and "%" is doubled last so it covers everything. E.g. 50% "a" becomes "50%%
// \"a\"", which the format step turns back into "50% \"a\"" in the page.
QString JsStringLiteral(const QString& text) {
  QString s = text;
  s.replace(u'\\', QStringLiteral("\\\\"));
  s.replace(u'"', QStringLiteral("\\\""));
  // CR LF is replaced before the lone characters, so a Windows line break becomes a single \n
  // rather than two.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
  s.replace(u'\n', QStringLiteral("\\n"));
  s.replace(u'\r', QStringLiteral("\\n"));
  // The script sits inside the page's script element: "</" would end it early.
  s.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
  s = u'"' + s + u'"';
  s.replace(u'%', QStringLiteral("%%"));
  return s;
}

namespace {

// The page functions. No "%" may appear here but the placeholders of initialize; the geocoding
// address comes in as @GEOCODE@.
const char* const kFunctions[] = {
    R"JS(function ExtPost(obj) {)JS",
    R"JS(  try { window.chrome.webview.postMessage(JSON.stringify(obj)); } catch (e) { })JS",
    R"JS(})JS",
    R"JS(function ExtEsc(t) {)JS",
    R"JS(  return String(t).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");)JS",
    R"JS(})JS",
    R"JS(function initialize() {)JS",
    R"JS(  if (typeof L === "undefined") { setTimeout(initialize, 50); return; })JS",
    R"JS(  if (map) { return; })JS",
    R"JS(  var lat = %1:s, lng = %2:s, zoom = %3:d, desc = %13:s, addr = %15:s;)JS",
    R"JS(  map = L.map("map_canvas");)JS",
    R"JS(  L.tileLayer(ExtTileUrl, { maxZoom: 19, attribution: ExtTileAttribution }).addTo(map);)JS",
    R"JS(  map.setView([lat, lng], zoom);)JS",
    R"JS(  if (lat !== 0 || lng !== 0) { PutMarker(lat, lng, desc, null, null, null, desc); })JS",
    R"JS(  codeAddress(addr);)JS",
    R"JS(  map.on("click", function (e) {)JS",
    R"JS(    ExtPost({ event: "click", lat: e.latlng.lat.toFixed(4), lng: e.latlng.lng.toFixed(4) });)JS",
    R"JS(  });)JS",
    R"JS(  map.on("contextmenu", function (e) {)JS",
    R"JS(    ExtPost({ event: "rightclick", lat: e.latlng.lat.toFixed(4), lng: e.latlng.lng.toFixed(4) });)JS",
    R"JS(  });)JS",
    R"JS(  map.on("zoomend", function () { ExtPost({ event: "zoom_changed", zoom: map.getZoom() }); });)JS",
    R"JS(  ExtPost({ event: "ft_ready" });)JS",
    R"JS(})JS",
    R"JS(function PutMarker(Lat, Lng, Msg, Animation, Label, InfoTitle, Info) {)JS",
    R"JS(  var marker = L.marker([Lat, Lng], { title: Msg ? String(Msg) : "" }).addTo(map);)JS",
    R"JS(  if (Info || InfoTitle) {)JS",
    R"JS(    var html = "";)JS",
    R"JS(    if (InfoTitle) { html += "<b>" + ExtEsc(InfoTitle) + "<\/b><br>"; })JS",
    R"JS(    if (Info) { html += ExtEsc(Info); })JS",
    R"JS(    marker.bindPopup(html);)JS",
    R"JS(  })JS",
    R"JS(  markersArray.push(marker);)JS",
    R"JS(  return marker;)JS",
    R"JS(})JS",
    R"JS(function ClearMarkers() {)JS",
    R"JS(  ExtGen++;)JS",
    R"JS(  for (var i = 0; i < markersArray.length; i++) { map.removeLayer(markersArray[i]); })JS",
    R"JS(  markersArray.length = 0;)JS",
    R"JS(})JS",
    R"JS(function HideMarkers() {)JS",
    R"JS(  for (var i = 0; i < markersArray.length; i++) { map.removeLayer(markersArray[i]); })JS",
    R"JS(})JS",
    R"JS(function ShowMarkers() {)JS",
    R"JS(  for (var i = 0; i < markersArray.length; i++) { markersArray[i].addTo(map); })JS",
    R"JS(})JS",
    R"JS(function GotoLatLng(Lat, Lng, Description, AddMarker) {)JS",
    R"JS(  map.setView([Lat, Lng], map.getZoom());)JS",
    R"JS(  if (AddMarker) { PutMarker(Lat, Lng, Description, null, null, null, Description); })JS",
    R"JS(})JS",
    R"JS(function SetZoom(zoom) { map.setZoom(zoom); })JS",
    R"JS(function codeAddress(address) {)JS",
    R"JS(  if (!address) { return; })JS",
    R"JS(  try {)JS",
    R"JS(    fetch(@GEOCODE@ + "?format=json&limit=1&q=" + encodeURIComponent(address)))JS",
    R"JS(      .then(function (r) { return r.json(); }))JS",
    R"JS(      .then(function (list) {)JS",
    R"JS(        if (!Array.isArray(list) || list.length === 0) { return; })JS",
    R"JS(        var lat = parseFloat(list[0].lat), lon = parseFloat(list[0].lon);)JS",
    R"JS(        if (isNaN(lat) || isNaN(lon)) { return; })JS",
    R"JS(        map.setView([lat, lon], Math.max(map.getZoom(), 13));)JS",
    R"JS(        PutMarker(lat, lon, address, null, null, null, address);)JS",
    R"JS(      }))JS",
    R"JS(      .catch(function () { });)JS",
    R"JS(  } catch (e) { })JS",
    R"JS(})JS",
    R"JS(// Google-only features: nothing to do on this map.)JS",
    R"JS(function Traffic(On) { })JS",
    R"JS(function Bicycling(On) { })JS",
    R"JS(function StreetViewControl(On) { })JS",
    R"JS(function zoomControl(On) { })JS",
    R"JS(function mapTypeControl(On) { })JS",
    R"JS(function fullscreenControl(On) { })JS",
    R"JS(function SetMapShowDirectionsPanel(A, B) { })JS",
    R"JS(// The flight path: one red polyline.)JS",
    R"JS(function ExtGetFlightPath() {)JS",
    R"JS(  if (ExtFlightPath === null) {)JS",
    R"JS(    ExtFlightPath = L.polyline([], { color: "#FF0000", opacity: 1.0, weight: 2 }).addTo(map);)JS",
    R"JS(  })JS",
    R"JS(  return ExtFlightPath;)JS",
    R"JS(})JS",
    R"JS(function ExtPolyAdd(Lat, Lon) { ExtGetFlightPath().addLatLng([Lat, Lon]); })JS",
    R"JS(function ExtPolyClear() { if (ExtFlightPath !== null) { ExtFlightPath.setLatLngs([]); } })JS",
    R"JS(function ClearPolylines() { ExtPolyClear(); })JS",
    R"JS(// Markers with a picture; dropped when the markers were cleared while it loaded.)JS",
    R"JS(function ExtPutIconMarker(Lat, Lon, Msg, myIcon, inDx) {)JS",
    R"JS(  var gen = ExtGen;)JS",
    R"JS(  var add = function (img, loaded) {)JS",
    R"JS(    if (ExtGen !== gen) { return; })JS",
    R"JS(    var m;)JS",
    R"JS(    if (loaded) {)JS",
    R"JS(      var w = img.naturalWidth || 27, h = img.naturalHeight || 27;)JS",
    R"JS(      var icon = L.icon({ iconUrl: myIcon, iconSize: [w, h], iconAnchor: [w / 2, h] });)JS",
    R"JS(      m = L.marker([Lat, Lon], { icon: icon, title: Msg, zIndexOffset: Number(inDx) }).addTo(map);)JS",
    R"JS(      m.on("dblclick", function () { map.setView(m.getLatLng(), 15); });)JS",
    R"JS(    } else {)JS",
    R"JS(      m = L.marker([Lat, Lon], { title: Msg, zIndexOffset: Number(inDx) }).addTo(map);)JS",
    R"JS(    })JS",
    R"JS(    markersArray.push(m);)JS",
    R"JS(  };)JS",
    R"JS(  // Markers asking for a picture that is still loading wait for that one image, so that they)JS",
    R"JS(  // reach the map together in one task instead of one page update each.)JS",
    R"JS(  var loads = ExtPutIconMarker.loads || (ExtPutIconMarker.loads = Object.create(null));)JS",
    R"JS(  if (loads[myIcon]) { loads[myIcon].push(add); return; })JS",
    R"JS(  var waiting = loads[myIcon] = [add];)JS",
    R"JS(  var img = new Image();)JS",
    R"JS(  var done = function (loaded) {)JS",
    R"JS(    delete loads[myIcon];)JS",
    R"JS(    for (var i = 0; i < waiting.length; i++) { waiting[i](img, loaded); })JS",
    R"JS(  };)JS",
    R"JS(  img.onload = function () { done(true); };)JS",
    R"JS(  img.onerror = function () { done(false); };)JS",
    R"JS(  img.src = myIcon;)JS",
    R"JS(})JS",
    R"JS(// Coordinates of a click in degrees and decimal minutes.)JS",
    R"JS(function ExtConvertDecDeg2(v, tipo) {)JS",
    R"JS(  if (!tipo) { tipo = "N"; })JS",
    R"JS(  v = Number(v);)JS",
    R"JS(  if (!v) { return ""; })JS",
    R"JS(  if (v > 180 || v < -180) { v = v - 360 * Math.floor((v + 180) / 360); if (!v) { return ""; } })JS",
    R"JS(  if (v < 0) {)JS",
    R"JS(    return ExtConvertDecDeg2(-v, tipo === "N" ? "S" : (tipo === "E" ? "W" : tipo));)JS",
    R"JS(  })JS",
    R"JS(  var deg = Math.floor(v);)JS",
    R"JS(  var min = ((v - deg) * 60).toFixed(3);)JS",
    R"JS(  if (min === "60.000") { deg += 1; min = "0.000"; })JS",
    R"JS(  return tipo + "  " + deg + " Deg" + " " + min + " min ";)JS",
    R"JS(})JS",
    R"JS(function ExtCoordsOn() {)JS",
    R"JS(  if (ExtCoordsHandler) { return; })JS",
    R"JS(  ExtCoordsHandler = function (e) {)JS",
    R"JS(    ExtCoordsPopup = L.popup().setLatLng(e.latlng))JS",
    R"JS(      .setContent(ExtConvertDecDeg2(e.latlng.lat, "N") + "<br>" + ExtConvertDecDeg2(e.latlng.lng, "E")))JS",
    R"JS(      .openOn(map);)JS",
    R"JS(  };)JS",
    R"JS(  map.on("click", ExtCoordsHandler);)JS",
    R"JS(})JS",
    R"JS(function ExtCoordsOff() {)JS",
    R"JS(  if (ExtCoordsHandler) { map.off("click", ExtCoordsHandler); ExtCoordsHandler = null; })JS",
    R"JS(  if (ExtCoordsPopup) { map.closePopup(ExtCoordsPopup); ExtCoordsPopup = null; })JS",
    R"JS(})JS",
    R"JS(// The airspace near the task, in a pane under the task line and the markers; a click)JS",
    R"JS(// shows name, class, floor and ceiling. Crossed areas stand out.)JS",
    R"JS(var ExtAirspaceLayer = null;)JS",
    R"JS(var ExtAirspaceOn = true;)JS",
    R"JS(var ExtAirspaceRenderer = null;)JS",
    R"JS(function ExtAirspaceShow(list) {)JS",
    R"JS(  if (!map.getPane("airspace")) { map.createPane("airspace").style.zIndex = 350; })JS",
    R"JS(  if (ExtAirspaceLayer === null) {)JS",
    R"JS(    ExtAirspaceLayer = L.featureGroup();)JS",
    R"JS(    ExtAirspaceLayer.on("click", function (e) {)JS",
    R"JS(      var o = (e.propagatedFrom || e.layer).options;)JS",
    R"JS(      L.popup().setLatLng(e.latlng).setContent("<b>" + ExtEsc(o.ExtName) + "<\/b><br>" +)JS",
    R"JS(        ExtEsc(o.ExtClass) + "<br>" + ExtEsc(o.ExtFloor) + " - " + ExtEsc(o.ExtCeiling)).openOn(map);)JS",
    R"JS(    });)JS",
    R"JS(  })JS",
    R"JS(  // Filled off the map and added in one step: one drawing instead of one per area.)JS",
    R"JS(  map.removeLayer(ExtAirspaceLayer);)JS",
    R"JS(  ExtAirspaceLayer.clearLayers();)JS",
    R"JS(  var renderer = ExtAirspaceRenderer || (ExtAirspaceRenderer = L.canvas({ pane: "airspace" }));)JS",
    R"JS(  for (var i = 0; i < list.length; i++) {)JS",
    R"JS(    var a = list[i];)JS",
    R"JS(    ExtAirspaceLayer.addLayer(L.polygon(a.p, { pane: "airspace", renderer: renderer, color: a.c,)JS",
    R"JS(      weight: a.x ? 3 : 1, opacity: a.x ? 1.0 : 0.6, fillOpacity: a.x ? 0.35 : 0.15,)JS",
    R"JS(      ExtName: a.n, ExtClass: a.k, ExtFloor: a.f, ExtCeiling: a.h, ExtCrossed: a.x }));)JS",
    R"JS(  })JS",
    R"JS(  ExtAirspaceVisible(ExtAirspaceOn);)JS",
    R"JS(})JS",
    R"JS(function ExtAirspaceVisible(on) {)JS",
    R"JS(  ExtAirspaceOn = on;)JS",
    R"JS(  if (ExtAirspaceLayer === null) { return; })JS",
    R"JS(  if (on) { ExtAirspaceLayer.addTo(map); } else { map.removeLayer(ExtAirspaceLayer); })JS",
    R"JS(})JS",
    R"JS(function ExtAirspaceClear() { if (ExtAirspaceLayer !== null) { ExtAirspaceLayer.clearLayers(); } })JS",
    R"JS(// Fits the map to the points, never closer than zoom 15.)JS",
    R"JS(function ExtCenterMap(pts) {)JS",
    R"JS(  if (!pts || pts.length === 0) { return; })JS",
    R"JS(  map.fitBounds(L.latLngBounds(pts), { padding: [30, 30], maxZoom: 15 });)JS",
    R"JS(})JS",
};

}  // namespace

// Only initialize carries real placeholders, %1, %2, %3, %13 and %15, which the format step fills
// as lat, lng, zoom, desc and addr; every other "%" in the result comes doubled from
// JsStringLiteral, so none can be read as a placeholder. Globals are placed before the functions,
// which read them at call time.
QString BuildPageScript(const MapAddresses& addresses) {
  QStringList lines;
  // initialize reads these two when it adds the tile layer (max zoom 19); it then centres on the
  // given position and adds a marker there unless the position is exactly 0,0.
  lines << QStringLiteral("var ExtTileUrl = ") + JsStringLiteral(addresses.TileUrlTemplate) + u';';
  lines << QStringLiteral("var ExtTileAttribution = ") +
               JsStringLiteral(addresses.TileAttribution) + u';';
  lines << QStringLiteral(
      "// Vantari map page: OpenStreetMap tiles drawn with Leaflet, in place of");
  lines << QStringLiteral("// the viewer's own page functions of the same names.");
  // Shared page state: ExtGen counts marker clears so icon markers still loading can tell they are
  // stale, ExtFlightPath is the one red polyline made on the first ExtPolyAdd, and the two
  // coordinate variables hold the click handler and popup of ExtCoordsOn until ExtCoordsOff
  // removes them.
  lines << QStringLiteral("var ExtGen = 0;") << QStringLiteral("var ExtFlightPath = null;")
        << QStringLiteral("var ExtCoordsHandler = null;")
        << QStringLiteral("var ExtCoordsPopup = null;");
  // The loader adds Leaflet as a stylesheet link and a script element that loads asynchronously;
  // initialize therefore retries every 50 ms until the global L exists, returns at once when map
  // is already set, and ends by posting ft_ready after hooking click, rightclick and zoom_changed
  // posts, with coordinates cut to four decimals.
  lines << QStringLiteral("(function () {");
  lines << QStringLiteral("  var css = document.createElement(\"link\");");
  lines << QStringLiteral("  css.rel = \"stylesheet\";");
  lines << QStringLiteral("  css.href = ") + JsStringLiteral(addresses.LeafletCssUrl) + u';';
  lines << QStringLiteral("  document.head.appendChild(css);");
  lines << QStringLiteral("  var js = document.createElement(\"script\");");
  lines << QStringLiteral("  js.src = ") + JsStringLiteral(addresses.LeafletJsUrl) + u';';
  lines << QStringLiteral("  document.head.appendChild(js);");
  lines << QStringLiteral("})();");
  // The geocode address is escaped once and put into codeAddress, which fetches the first match
  // for an address (format=json, limit=1), centres there at zoom 13 or closer and adds a marker;
  // an empty result, unparseable coordinates and network errors are ignored.
  const QString geocode = JsStringLiteral(addresses.GeocodeUrl);
  // Copied line by line with only @GEOCODE@ replaced. ExtConvertDecDeg2 shows a click as degrees
  // and decimal minutes: -33.5 with "N" recurses as 33.5 with "S" and gives "S  33 Deg 30.000 min
  // ", 0 gives "", and minutes rounding to "60.000" carry into the degree. ExtAirspaceShow refills
  // its feature group off the map, in a pane at z-index 350 with one shared canvas renderer,
  // drawing crossed areas (a.x) with weight 3 and fill 0.35 against 1 and 0.15 otherwise, then
  // re-adds the group only if ExtAirspaceVisible last said on.
  for (const char* line : kFunctions) {
    // Icon markers share one image load per icon URL: later requests for a URL still loading queue
    // behind the first, and all are added when it finishes, sized from the image (27 by 27 when
    // unknown) and anchored at the bottom centre; a failed load gives a plain marker, and a
    // ClearMarkers call in between drops every queued one.
    lines << QString::fromUtf8(line).replace(QStringLiteral("@GEOCODE@"), geocode);
  }
  // Every line ends in CR LF, the last one too, so script appended after this text starts on a
  // line of its own.
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace vantari
