/*
 * Connects each map viewer to one handler object shared for the whole run. The page-script hook
 * appends the generated script. The request hook answers the Google script request with an empty
 * script and stamps other filtered requests with the configured User-Agent and Referer. The
 * drawing operations turn coordinates and icons into script calls that run in the page. Request
 * filters are installed once per live viewer, which is tracked by guarded pointers that turn null
 * when the viewer is destroyed.
 */
#include "map/mapext.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "map/maplog.h"
#include "map/pagescript.h"
#include "map/scriptcalls.h"

namespace vantari {

namespace {

// The readable class name of an error ("std::runtime_error").
QString errorClassName(const std::type_info& type) {
  // __cxa_demangle allocates its result with malloc, so the unique_ptr frees it with std::free. On
  // failure (status not 0, or a null result) the raw type name is used instead.
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

}  // namespace

TGoogleMapExtEvents::TGoogleMapExtEvents(MapAddresses addresses)
    : addresses_(std::move(addresses)) {}

void TGoogleMapExtEvents::GetJavascript(TMapViewer*, QString& javascript) {
  javascript += QStringLiteral("\r\n") + BuildPageScript(addresses_);
}

void TGoogleMapExtEvents::WebResourceRequested(TMapViewer* sender, TWebResourceRequest& request) {
  // Errors stop here: they are written to the map log, and the request goes on with whatever
  // headers were already set.
  try {
    HandleResourceRequest(sender, request);
  } catch (const std::exception& e) {
    LogMapError(QStringLiteral("WebResourceRequested"), errorClassName(typeid(e)),
                QString::fromLocal8Bit(e.what()));
  } catch (...) {
    LogMapError(QStringLiteral("WebResourceRequested"), QStringLiteral("unknown"),
                QStringLiteral("unknown error"));
  }
}

void TGoogleMapExtEvents::HandleResourceRequest(TMapViewer*, TWebResourceRequest& request) {
  const QString uri = request.Uri();
  // The prefix test ignores case, and such requests never get the headers. When HasEnvironment is
  // false nothing is set and the request loads as is.
  if (!uri.isEmpty() && uri.startsWith(addresses_.GoogleMapsApiPrefix, Qt::CaseInsensitive)) {
    if (request.HasEnvironment()) {
      request.SetEmptyResponse(QByteArrayLiteral("text/javascript"));
    }
    return;
  }
  if (!addresses_.MapUserAgent.isEmpty()) {
    request.SetHeader(QByteArrayLiteral("User-Agent"), addresses_.MapUserAgent.toUtf8());
  }
  if (!addresses_.MapReferer.isEmpty()) {
    request.SetHeader(QByteArrayLiteral("Referer"), addresses_.MapReferer.toUtf8());
  }
}

bool TGoogleMapExtEvents::IsHooked(const TMapViewer* viewer) const {
  for (const QPointer<TMapViewer>& hooked : hooked_) {
    if (hooked == viewer) {
      return true;
    }
  }
  return false;
}

void TGoogleMapExtEvents::AddHooked(TMapViewer* viewer) {
  // Null pointers of destroyed viewers are dropped first, which keeps the list from growing as
  // viewers come and go.
  hooked_.removeAll(QPointer<TMapViewer>());
  hooked_ << viewer;
}

TGoogleMapExtEvents& MapExtEvents() {
  static TGoogleMapExtEvents events;
  return events;
}

void AttachPageScript(TMapViewer* viewer) {
  viewer->OnGetJavascript = [](TMapViewer* sender, QString& javascript) {
    MapExtEvents().GetJavascript(sender, javascript);
  };
}

void AttachRequestFilters(TMapViewer* viewer) {
  TGoogleMapExtEvents& events = MapExtEvents();
  // The handler is set on every call, even for a viewer already hooked. Filters are added only
  // once, because AddWebResourceRequestedFilter appends and would otherwise duplicate them.
  viewer->OnWebResourceRequested = [](TMapViewer* sender, TWebResourceRequest& request) {
    MapExtEvents().WebResourceRequested(sender, request);
  };
  if (events.IsHooked(viewer)) {
    return;
  }
  const MapAddresses& a = events.Addresses();
  const QString tiles = HostPattern(a.TileUrlTemplate);
  // A tile template without "://" gives an empty pattern, and that pattern is not added.
  if (!tiles.isEmpty()) {
    viewer->AddWebResourceRequestedFilter(tiles);
  }
  viewer->AddWebResourceRequestedFilter(HostPattern(a.GeocodeUrl));
  // The prefix plus "*" matches every address under it, so HandleResourceRequest sees the script
  // request and can answer it empty.
  viewer->AddWebResourceRequestedFilter(a.GoogleMapsApiPrefix + u'*');
  events.AddHooked(viewer);
}

void DetachViewer(TMapViewer*) {}

void AddPathPoint(TMapViewer* viewer, const QString& lat, const QString& lon) {
  viewer->ExecuteScript(PolyAddCall(lat, lon));
}

void PutIconMarker(TMapViewer* viewer, const QString& lat, const QString& lon, const QString& title,
                   const QString& icon, const QString& offset) {
  viewer->ExecuteScript(
      IconMarkerCall(lat, lon, title, MapExtEvents().IconCache().IconToDataUrl(icon), offset));
}

void ShowClickCoordinates(TMapViewer* viewer, bool on) {
  viewer->ExecuteScript(CoordsCall(on));
}

void CenterOnPoints(TMapViewer* viewer, const TLocArray& points) {
  const QString call = CenterCall(points);
  if (!call.isEmpty()) {
    viewer->ExecuteScript(call);
  }
}

}  // namespace vantari
