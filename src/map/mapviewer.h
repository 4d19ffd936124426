#pragma once

// The map viewer: a browser view that builds the map page, runs script calls in it, passes
// the page's posted messages on and lets its owner rewrite the page's network requests.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QUrl;
class QWebEngineView;
class QWebEngineUrlRequestInfo;

namespace vantari {

class TMapViewer;
class TMapPageHost;

// A geographic position with the text the viewer shows beside it.
struct TLatLng {
  double Lat = 0.0;
  double Lng = 0.0;
  QString Description;
};

// A network request of the page that matched one of the viewer's filters. Changes made here
// are applied to the request when the handler returns.
class TWebResourceRequest {
 public:
  explicit TWebResourceRequest(QWebEngineUrlRequestInfo* info) : info_(info) {}

  // The full address of the request.
  QString Uri() const;
  // Sets a request header; the request goes out with it.
  void SetHeader(const QByteArray& name, const QByteArray& value);
  // True while a response can be given in place of the request.
  bool HasEnvironment() const { return info_ != nullptr; }
  // Answers the request with an empty body of the given content type instead of sending it.
  void SetEmptyResponse(const QByteArray& contentType);

 private:
  QWebEngineUrlRequestInfo* info_;
};

class TMapViewer : public QWidget {
  Q_OBJECT
 public:
  // Placeholder 3 of the page: the zoom level of a new page.
  static constexpr int kDefaultZoom = 15;

  explicit TMapViewer(QWidget* parent = nullptr);
  ~TMapViewer() override;

  // Folder where every viewer made afterwards keeps its browser data (cache, storage).
  // Defaults to $XDG_DATA_HOME/Vantari/WebView.
  static void RegisterUserDataFolder(const QString& folder);
  static QString UserDataFolder();
  // "Vantari/" and the program's version: the browser profile's User-Agent is the engine's own
  // followed by a blank and this.
  static QString ProgramUserAgentPart();
  // Folder of the Leaflet shipped with the program, served to every viewer's page under the
  // scheme "vantari-leaflet:". Defaults to the one found from the running program's folder.
  static void RegisterLeafletFolder(const QString& folder);
  // The map key of every viewer; a viewer builds no page while it is empty.
  static void RegisterGoogleMapsApiKey(const QString& key);
  // Reads a coordinate text with "." as the decimal separator; 0 when it is no number.
  static double TextToCoord(const QString& text);

  // Events. The page script event may append to the viewer's own script; the message event
  // gets every string the page posts; the request event gets every request that matches a
  // filter; BeforeShowMap runs once the browser exists, just before the page is built.
  std::function<void(TMapViewer* sender, QString& javascript)> OnGetJavascript;
  std::function<void(TMapViewer* sender, const QString& message)> OnWebUnhandledMessageReceived;
  std::function<void(TMapViewer* sender, TWebResourceRequest& request)> OnWebResourceRequested;
  std::function<void(TMapViewer* sender)> BeforeShowMap;
  // A link clicked in the page (the map attribution) opens here instead of replacing the map;
  // by default in the desktop's web browser.
  std::function<void(const QUrl& url)> OnExternalLink;

  // Adds a request filter: a URL pattern where "*" stands for any text, compared without
  // regard to case. Only matching requests reach OnWebResourceRequested.
  void AddWebResourceRequestedFilter(const QString& uriPattern);
  QStringList WebResourceRequestedFilters() const { return filters_; }

  // Before the page is shown: builds and loads the page centred on the location (with a
  // marker when addMarker). Afterwards: moves the map there.
  void GotoLocation(const TLatLng& location, bool addMarker);
  // True once the page has been handed to the browser.
  bool MapVisible() const { return mapVisible_; }
  // Runs a script call in the page. Calls run in the order issued; the result is not read.
  void ExecuteScript(const QString& script);
  void ClearMarkers();
  void ClearPolylines();

  // The document the viewer built last, after the format step (for tests and diagnostics).
  QString PageHtml() const { return pageHtml_; }
  // The browser view inside the viewer.
  QWebEngineView* WebView() const { return view_; }
  // The zoom level the page last reported.
  int Zoom() const { return zoom_; }

 private:
  class Interceptor;
  class Page;
  friend class TMapPageHost;
  friend class Interceptor;

  void ShowMap(const TLatLng& location, bool addMarker);
  void MessageFromPage(const QString& message);
  void RequestFromPage(QWebEngineUrlRequestInfo& info);
  bool MatchesFilter(const QString& url) const;

  QWebEngineView* view_ = nullptr;
  std::shared_ptr<void> profileRef_;
  TMapPageHost* host_ = nullptr;
  Interceptor* interceptor_ = nullptr;
  QStringList filters_;
  QString pageHtml_;
  bool mapVisible_ = false;
  int zoom_ = kDefaultZoom;
};

}  // namespace vantari
