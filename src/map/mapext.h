#pragma once

// The program's layer over the map viewer: the page script, the request headers, and the
// operations the map window draws with.

#include <QList>
#include <QPointer>
#include <QString>

#include "map/icondataurl.h"
#include "map/mapaddresses.h"
#include "map/maplists.h"
#include "map/mapviewer.h"

namespace vantari {

// The handlers installed on every viewer, and the state they share for the whole run.
class TGoogleMapExtEvents {
 public:
  explicit TGoogleMapExtEvents(MapAddresses addresses = MapAddressesFromEnvironment());

  // Page-script event: appends CR LF and the page script.
  void GetJavascript(TMapViewer* sender, QString& javascript);
  // Request event: HandleResourceRequest; an error is logged and the request goes on.
  void WebResourceRequested(TMapViewer* sender, TWebResourceRequest& request);
  // Answers the Google script request with an empty script; gives tile and geocoding
  // requests the program's User-Agent and Referer.
  void HandleResourceRequest(TMapViewer* sender, TWebResourceRequest& request);

  const MapAddresses& Addresses() const { return addresses_; }
  TIconDataUrlCache& IconCache() { return iconCache_; }

  // Viewers whose filters are installed. A viewer leaves the list when it is destroyed, so a
  // new viewer at the same address gets its filters.
  bool IsHooked(const TMapViewer* viewer) const;
  void AddHooked(TMapViewer* viewer);

 private:
  MapAddresses addresses_;
  TIconDataUrlCache iconCache_;
  QList<QPointer<TMapViewer>> hooked_;
};

// The single instance used by the operations below, made on first use.
TGoogleMapExtEvents& MapExtEvents();

void AttachPageScript(TMapViewer* viewer);
// Sets the request handler; installs the three filters once per viewer.
void AttachRequestFilters(TMapViewer* viewer);
void DetachViewer(TMapViewer* viewer);

void AddPathPoint(TMapViewer* viewer, const QString& lat, const QString& lon);
// title and icon are single-quoted script strings; icon a "file:///" URL made a data URL.
void PutIconMarker(TMapViewer* viewer, const QString& lat, const QString& lon, const QString& title,
                   const QString& icon, const QString& offset);
void ShowClickCoordinates(TMapViewer* viewer, bool on);
void CenterOnPoints(TMapViewer* viewer, const TLocArray& points);

}  // namespace vantari
