#pragma once

// A stand-in for the map's servers on 127.0.0.1: Leaflet from the npm package, plain tiles that
// show their own z/x/y, and a geocoding search. It records the headers of every request.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace vantari::test {

struct StubRequest {
  QString path;
  QMap<QByteArray, QByteArray> headers;  // names in lower case
};

class StubMapServer : public QObject {
  Q_OBJECT
 public:
  // leafletDist: the dist folder of the leaflet npm package.
  explicit StubMapServer(const QString& leafletDist, QObject* parent = nullptr);

  bool listen();
  // http://127.0.0.1:port
  QString origin() const;
  // The tile template, Leaflet folder and search address, for the environment overrides.
  QString tileUrl() const { return origin() + QStringLiteral("/tiles/{z}/{x}/{y}.png"); }
  QString leafletBase() const { return origin() + QStringLiteral("/leaflet/"); }
  QString geocodeUrl() const { return origin() + QStringLiteral("/search"); }
  // Sets VANTARI_TILE_URL, VANTARI_LEAFLET_BASE and VANTARI_GEOCODE_URL to this server.
  void exportEnvironment() const;

  // While set, a request for Leaflet is cut off without an answer, as by a server that refuses
  // it; tiles and search are still served.
  void setRefuseLeaflet(bool refuse) { refuseLeaflet_ = refuse; }

  QList<StubRequest> requests() const { return requests_; }
  // Requests whose path begins with prefix.
  QList<StubRequest> requestsTo(const QString& prefix) const;

 private:
  void serve(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const QString& path);

  QString leafletDist_;
  QTcpServer* server_;
  QList<StubRequest> requests_;
  bool refuseLeaflet_ = false;
};

// The leaflet dist folder named by VANTARI_LEAFLET_DIR, empty when it holds no leaflet.js.
QString leafletDistFolder();

}  // namespace vantari::test
