#pragma once

// The object the page's message channel talks to: window.chrome.webview.postMessage ends here.

#include <QObject>
#include <QString>

#include "map/mapviewer.h"

namespace vantari {

class TMapPageHost : public QObject {
  Q_OBJECT
 public:
  explicit TMapPageHost(TMapViewer* viewer) : QObject(viewer), viewer_(viewer) {}
  Q_INVOKABLE void postMessage(const QString& message) { viewer_->MessageFromPage(message); }

 private:
  TMapViewer* viewer_;
};

}  // namespace vantari
