/*
 * Hosts the map page in a web view and gives the program a small viewer API over it. All viewers
 * share one browser profile. Two program schemes are registered before the engine starts: one
 * answers redirected requests with an empty body, the other serves the shipped Leaflet files.
 * Outgoing requests pass a per-viewer interceptor, which hands those matching the viewer's
 * wildcard filters to OnWebResourceRequested. Page messages arrive through a web channel and a
 * shim script. ShowMap builds the page once from a skeleton, the page script and numbered
 * arguments; later operations run script in that page.
 */
#include "map/mapviewer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "map/mapaddresses.h"
#include "map/mapmodule.h"
#include "map/mappagehost.h"
#include "map/pageformat.h"
#include "map/scriptcalls.h"

namespace vantari {

namespace {

// Requests answered by the program itself are redirected to this scheme; the path is the
// content type of the empty answer.
const QByteArray kAnswerScheme = QByteArrayLiteral("vantari-answer");
// Origin of the page (a made-up host under the reserved local domain).
const QString kPageBase = QStringLiteral("http://vantari.localhost/");

// Function-local statics hold values that the Register functions may change before first use. The
// profile reads this folder only when it is made, so the folder must be registered before the
// first viewer.
QString& userDataFolder() {
  static QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/Vantari/WebView");
  return folder;
}

// Empty until RegisterGoogleMapsApiKey is called; while it is empty, ShowMap builds no page.
QString& mapsApiKey() {
  static QString key;
  return key;
}

QString& leafletFolder() {
  // Defaults to the Leaflet folder found beside the executable. RegisterLeafletFolder replaces it,
  // and LeafletSchemeHandler reads it on each request.
  static QString folder = mapLeafletFolder(QCoreApplication::applicationDirPath());
  return folder;
}

// Registers the answer scheme and the Leaflet scheme; must happen before the browser engine
// starts, so it runs when the first viewer is made.
void registerSchemes() {
  // The lambda runs once per process, so each scheme is registered once however many viewers are
  // made.
  static const bool registered = [] {
    for (const QByteArray& name : {kAnswerScheme, QByteArray(kLeafletScheme)}) {
      QWebEngineUrlScheme scheme(name);
      scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
      scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled |
                      QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
      QWebEngineUrlScheme::registerScheme(scheme);
    }
    return true;
  }();
  Q_UNUSED(registered);
}

class AnswerSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    // The body is an empty buffer owned by the job, and the URL path is the content type. A
    // redirect to the answer scheme with path "text/javascript" is therefore answered as
    // text/javascript with no bytes.
    auto* body = new QBuffer(job);
    body->open(QIODevice::ReadOnly);
    job->reply(job->requestUrl().path().toUtf8(), body);
  }
};

// The Leaflet shipped with the program: a file of the viewers' Leaflet folder for
// "vantari-leaflet:/<path>", read-only, nothing outside that folder.
class LeafletSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QString path = job->requestUrl().path();
    // cleanPath folds "." and "..", so "/images/../leaflet.js" becomes "/leaflet.js". A result
    // that does not start with "/" or climbs above the root with "/.." is refused, as is any
    // method but GET.
    const QString relative = QDir::cleanPath(path);
    if (job->requestMethod() != "GET" || !relative.startsWith(u'/') ||
        relative.startsWith(QStringLiteral("/.."))) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    // The folder has no trailing slash, so the path's leading "/" joins the two. The file is
    // parented to the job and is deleted with it.
    auto* file = new QFile(leafletFolder() + relative, job);
    if (!QFileInfo(file->fileName()).isFile() || !file->open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    job->reply(contentTypeOf(relative), file);
  }

 private:
  // The type is chosen by extension only; any other file is served as generic binary data.
  static QByteArray contentTypeOf(const QString& path) {
    if (path.endsWith(u".js"))
      return QByteArrayLiteral("text/javascript");
    if (path.endsWith(u".css"))
      return QByteArrayLiteral("text/css");
    if (path.endsWith(u".png"))
      return QByteArrayLiteral("image/png");
    return QByteArrayLiteral("application/octet-stream");
  }
};

// One browser profile for all viewers, kept while a viewer lives, so that two viewers never
// open the same data folder twice.
std::shared_ptr<QWebEngineProfile> sharedProfile() {
  // Only a weak pointer is kept, so the profile lives while some viewer holds the shared pointer.
  // A viewer made after the last one is gone builds a new profile.
  static std::weak_ptr<QWebEngineProfile> current;
  if (auto profile = current.lock()) {
    return profile;
  }
  const QString folder = userDataFolder();
  // mkpath makes the whole folder chain; its result is not checked.
  QDir().mkpath(folder);
  // A named profile keeps its data on disk: tiles stay in the HTTP cache as long as the tile
  // server's expiry headers allow, also from one run of the program to the next.
  auto* profile = new QWebEngineProfile(QStringLiteral("Vantari"));
  profile->setPersistentStoragePath(folder);
  profile->setCachePath(folder + QStringLiteral("/Cache"));
  profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  // The tile servers' usage policies ask that the program names itself.
  profile->setHttpUserAgent(profile->httpUserAgent() + QLatin1Char(' ') +
                            TMapViewer::ProgramUserAgentPart());
  // Both handlers are children of the profile and go with it.
  profile->installUrlSchemeHandler(kAnswerScheme, new AnswerSchemeHandler(profile));
  profile->installUrlSchemeHandler(kLeafletScheme, new LeafletSchemeHandler(profile));
  // The profile has no parent, so this shared pointer alone owns it and deletes it when the last
  // viewer lets go.
  std::shared_ptr<QWebEngineProfile> shared(profile, [](QWebEngineProfile* p) { delete p; });
  current = shared;
  return shared;
}

// The bridge behind window.chrome.webview.postMessage: messages posted before the channel is
// up wait in a queue.
QString channelShim() {
  // qwebchannel.js comes from Qt's resources. If it cannot be opened, the script holds only the
  // shim below.
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString script;
  if (file.open(QIODevice::ReadOnly)) {
    script = QString::fromUtf8(file.readAll());
  }
  // Non-string messages are sent as JSON text. Messages posted before the channel connects are
  // queued and sent in order once vantariHost is known.
  script += QStringLiteral(R"(
(function () {
  var queue = [];
  var host = null;
  window.chrome = window.chrome || {};
  window.chrome.webview = {
    postMessage: function (message) {
      var text = typeof message === "string" ? message : JSON.stringify(message);
      if (host) { host.postMessage(text); } else { queue.push(text); }
    }
  };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    host = channel.objects.vantariHost;
    for (var i = 0; i < queue.length; i++) { host.postMessage(queue[i]); }
    queue = [];
  });
})();
)");
  return script;
}

// The viewer's document. It goes through the format step, so its own "%" are doubled.
const char* const kSkeleton = R"html(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="initial-scale=1.0">
<style>
html, body { height: 100%%; margin: 0; padding: 0; }
#map_canvas { position: absolute; top: 0; left: 0; right: 0; bottom: 0; }
</style>
<script src="https://maps.googleapis.com/maps/api/js?key=%0:s"></script>
<script>
@SCRIPT@
</script>
</head>
<body onload="initialize()">
<div id="map_canvas"></div>
</body>
</html>
)html";

// The viewer's own script: the globals and the functions its operations call, doing nothing
// until a page script replaces them.
const char* const kViewerScript =
    "var map;\r\n"
    "var markersArray = [];\r\n"
    "function initialize() { }\r\n"
    "function PutMarker(Lat, Lng, Msg, Animation, Label, InfoTitle, Info) { }\r\n"
    "function ClearMarkers() { }\r\n"
    "function ClearPolylines() { }\r\n"
    "function GotoLatLng(Lat, Lng, Description, AddMarker) { }\r\n"
    "function SetZoom(zoom) { }";

}  // namespace

// --- requests -------------------------------------------------------------------------------

QString TWebResourceRequest::Uri() const {
  // Without request info every accessor does nothing, and Uri is empty.
  return info_ ? info_->requestUrl().toString() : QString();
}

void TWebResourceRequest::SetHeader(const QByteArray& name, const QByteArray& value) {
  if (info_) {
    info_->setHttpHeader(name, value);
  }
}

void TWebResourceRequest::SetEmptyResponse(const QByteArray& contentType) {
  if (info_) {
    // Redirects to the answer scheme with the content type as its path, so AnswerSchemeHandler
    // replies with an empty body of that type.
    info_->redirect(QUrl(QString::fromLatin1(kAnswerScheme + ':' + contentType)));
  }
}

class TMapViewer::Interceptor : public QWebEngineUrlRequestInterceptor {
 public:
  Interceptor(TMapViewer* viewer) : QWebEngineUrlRequestInterceptor(viewer), viewer_(viewer) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    // viewer_ is a guarded pointer that is null once the viewer is destroyed; requests then pass
    // untouched.
    if (viewer_) {
      viewer_->RequestFromPage(info);
    }
  }

 private:
  QPointer<TMapViewer> viewer_;
};

// --- messages -------------------------------------------------------------------------------

// The map page stays: links open outside the viewer. A page made for a link that asks for a
// new window hands over its address and goes, without loading anything.
class TMapViewer::Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, TMapViewer* viewer, QObject* parent, bool forNewWindow = false)
      : QWebEnginePage(profile, parent), viewer_(viewer), forNewWindow_(forNewWindow) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // Link clicks, and every navigation of a page made for a new window, are refused and handed to
    // OnExternalLink, so the map page never leaves. Other navigations, such as the setHtml load,
    // go on.
    if (forNewWindow_ || type == NavigationTypeLinkClicked) {
      if (viewer_ && viewer_->OnExternalLink) {
        viewer_->OnExternalLink(url);
      }
      if (forNewWindow_) {
        // The new-window page deletes itself after its first navigation, having loaded nothing.
        deleteLater();
      }
      return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }
  QWebEnginePage* createWindow(WebWindowType) override {
    // Parented to this page, so a page that is never navigated is deleted along with it.
    return new Page(profile(), viewer_, this, true);
  }

 private:
  QPointer<TMapViewer> viewer_;
  bool forNewWindow_;
};

// --- viewer ---------------------------------------------------------------------------------

TMapViewer::TMapViewer(QWidget* parent) : QWidget(parent) {
  // Called before sharedProfile, whose handler installs use these schemes.
  registerSchemes();
  auto profile = sharedProfile();
  // Holding the shared pointer keeps the one profile alive for as long as this viewer lives.
  profileRef_ = profile;

  view_ = new QWebEngineView(this);
  view_->setObjectName(QStringLiteral("mapView"));
  view_->setAccessibleName(tr("Map"));
  view_->setAccessibleDescription(
      tr("Map of the task; arrow keys move it, plus and minus zoom in and out"));
  // By default links open in the desktop's browser; callers may replace this handler.
  OnExternalLink = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  auto* page = new Page(profile.get(), this, view_);
  // The interceptor is set on this page only, so each viewer filters only its own page's requests.
  interceptor_ = new Interceptor(this);
  page->setUrlRequestInterceptor(interceptor_);

  host_ = new TMapPageHost(this);
  auto* webChannel = new QWebChannel(page);
  webChannel->registerObject(QStringLiteral("vantariHost"), host_);
  // Registered in the main world, the same world the shim runs in, so the shim can reach
  // qt.webChannelTransport.
  page->setWebChannel(webChannel, QWebEngineScript::MainWorld);

  QWebEngineScript shim;
  shim.setName(QStringLiteral("vantari-webview"));
  // Injected at document creation, so window.chrome.webview exists before the page's own scripts
  // run.
  shim.setInjectionPoint(QWebEngineScript::DocumentCreation);
  shim.setWorldId(QWebEngineScript::MainWorld);
  shim.setRunsOnSubFrames(false);
  shim.setSourceCode(channelShim());
  page->scripts().insert(shim);

  view_->setPage(page);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);
}

TMapViewer::~TMapViewer() {
  // The page goes before the profile it lives in.
  delete view_;
  view_ = nullptr;
}

void TMapViewer::RegisterUserDataFolder(const QString& folder) {
  // Affects only a profile made after this call; a profile still alive keeps its folder.
  userDataFolder() = folder;
}

QString TMapViewer::ProgramUserAgentPart() {
  // The version numbers come from build definitions; the result is appended to the engine's own
  // User-Agent.
  return QStringLiteral("Vantari/%1.%2.%3")
      .arg(VANTARI_VERSION_MAJOR)
      .arg(VANTARI_VERSION_MINOR)
      .arg(VANTARI_VERSION_PATCH);
}

QString TMapViewer::UserDataFolder() {
  return userDataFolder();
}

void TMapViewer::RegisterLeafletFolder(const QString& folder) {
  leafletFolder() = folder;
}

void TMapViewer::RegisterGoogleMapsApiKey(const QString& key) {
  mapsApiKey() = key;
}

double TMapViewer::TextToCoord(const QString& text) {
  bool ok = false;
  // Uses the C locale, so "." is the only decimal separator. "51,13", an empty text or any
  // unreadable text gives 0.0.
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  return ok ? value : 0.0;
}

void TMapViewer::AddWebResourceRequestedFilter(const QString& uriPattern) {
  // Appends without checking for duplicates.
  filters_ << uriPattern;
}

bool TMapViewer::MatchesFilter(const QString& url) const {
  for (const QString& pattern : filters_) {
    QString expression;
    // Each "*" becomes ".*" and every part is escaped as literal text. For example, "ab*c" becomes
    // "ab.*c", matched against the whole URL and ignoring case.
    for (const QString& part : pattern.split(u'*')) {
      // The expression is empty only before the first part. A pattern starting with "*" has an
      // empty first part and still gets ".*" at the front.
      if (!expression.isEmpty() || pattern.startsWith(u'*')) {
        expression += QStringLiteral(".*");
      }
      expression += QRegularExpression::escape(part);
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption);
    if (re.match(url).hasMatch()) {
      return true;
    }
  }
  return false;
}

void TMapViewer::RequestFromPage(QWebEngineUrlRequestInfo& info) {
  // With no handler or no matching filter, the request goes on unchanged.
  if (!OnWebResourceRequested || !MatchesFilter(info.requestUrl().toString())) {
    return;
  }
  TWebResourceRequest request(&info);
  OnWebResourceRequested(this, request);
}

void TMapViewer::MessageFromPage(const QString& message) {
  const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
  if (object.value(QStringLiteral("event")).toString() == u"zoom_changed") {
    // A zoom_changed message updates zoom_, keeping the old value when "zoom" is missing or not an
    // integer. ShowMap uses zoom_ as argument 3 the next time it builds the page. Every message,
    // zoom or not, then goes on to OnWebUnhandledMessageReceived.
    zoom_ = object.value(QStringLiteral("zoom")).toInt(zoom_);
  }
  if (OnWebUnhandledMessageReceived) {
    OnWebUnhandledMessageReceived(this, message);
  }
}

void TMapViewer::GotoLocation(const TLatLng& location, bool addMarker) {
  // Before the first page exists, the location builds the page instead of moving a map.
  if (!mapVisible_) {
    ShowMap(location, addMarker);
    return;
  }
  // Coordinates are written with six decimals, so a latitude of 51.1305 becomes "51.130500". The
  // description is quoted by SingleQuoted.
  ExecuteScript(QStringLiteral("GotoLatLng(%1, %2, %3, %4)")
                    .arg(QString::number(location.Lat, 'f', 6),
                         QString::number(location.Lng, 'f', 6), SingleQuoted(location.Description),
                         addMarker ? QStringLiteral("true") : QStringLiteral("false")));
}

void TMapViewer::ShowMap(const TLatLng& location, bool addMarker) {
  // Runs before the key check, so the callback can still register a key in time.
  if (BeforeShowMap) {
    BeforeShowMap(this);
  }
  if (mapsApiKey().isEmpty()) {
    // Without a key no page is built and mapVisible_ stays false, so the next GotoLocation tries
    // again.
    return;
  }
  QString script = QString::fromLatin1(kViewerScript);
  // The script starts with the no-op functions. The page script is appended after them, so
  // functions it defines replace them and any it leaves out stay callable.
  if (OnGetJavascript) {
    OnGetJavascript(this, script);
  }
  const QString no = QStringLiteral("false");
  const QStringList arguments = {
      QString::fromLatin1(QUrl::toPercentEncoding(mapsApiKey())),  // 0 map key
      QString::number(location.Lat, 'f', 6),                       // 1 centre latitude
      QString::number(location.Lng, 'f', 6),                       // 2 centre longitude
      QString::number(zoom_),                                      // 3 zoom level
      no,
      no,
      no,
      no,
      no,
      no,
      no,
      no,
      no,                                                          // 4-12 control switches
      SingleQuoted(addMarker ? location.Description : QString()),  // 13 description
      QStringLiteral("'roadmap'"),                                 // 14 map type
      QStringLiteral("''"),                                        // 15 address
      QStringLiteral("'light'"),                                   // 16 colour scheme
      no,                                                          // 17 traffic layer
  };
  QString document = QString::fromLatin1(kSkeleton);
  // The script is inserted before formatting, so any "%" in it also passes through FormatPage.
  document.replace(QStringLiteral("@SCRIPT@"), script);
  pageHtml_ = FormatPage(document, arguments);
  // Loaded with the local origin as base URL; pageHtml_ keeps the built text.
  view_->page()->setHtml(pageHtml_, QUrl(kPageBase));
  mapVisible_ = true;
}

void TMapViewer::ExecuteScript(const QString& script) {
  // No result is read back from the page.
  view_->page()->runJavaScript(script);
}

void TMapViewer::ClearMarkers() {
  ExecuteScript(QStringLiteral("ClearMarkers()"));
}

void TMapViewer::ClearPolylines() {
  ExecuteScript(QStringLiteral("ClearPolylines()"));
}

}  // namespace vantari
