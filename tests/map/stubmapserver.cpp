#include "stubmapserver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace vantari::test {

namespace {

// Renders the label centred on a bordered 256 by 256 image and returns it PNG-encoded from memory.
QByteArray tilePng(const QString& label) {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(QColor(0xe8, 0xee, 0xe0));
  QPainter painter(&image);
  painter.setPen(QColor(0xb0, 0xb8, 0xa8));
  painter.drawRect(0, 0, 255, 255);
  painter.setPen(QColor(0x70, 0x78, 0x68));
  painter.drawText(image.rect(), Qt::AlignCenter, label);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray contentType(const QString& path) {
  if (path.endsWith(u".js")) {
    return "text/javascript";
  }
  if (path.endsWith(u".css")) {
    return "text/css";
  }
  if (path.endsWith(u".png")) {
    return "image/png";
  }
  return "application/octet-stream";
}

}  // namespace

QString leafletDistFolder() {
  const QString folder = qEnvironmentVariable("VANTARI_LEAFLET_DIR");
  return QFile::exists(folder + QStringLiteral("/leaflet.js")) ? folder : QString();
}

StubMapServer::StubMapServer(const QString& leafletDist, QObject* parent)
    : QObject(parent), leafletDist_(leafletDist), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

bool StubMapServer::listen() {
  // Port 0 lets the system choose a free port, which origin() reads back through serverPort().
  return server_->listen(QHostAddress::LocalHost, 0);
}

QString StubMapServer::origin() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

void StubMapServer::exportEnvironment() const {
  qputenv("VANTARI_TILE_URL", tileUrl().toUtf8());
  qputenv("VANTARI_LEAFLET_BASE", leafletBase().toUtf8());
  qputenv("VANTARI_GEOCODE_URL", geocodeUrl().toUtf8());
}

QList<StubRequest> StubMapServer::requestsTo(const QString& prefix) const {
  QList<StubRequest> found;
  for (const StubRequest& r : requests_) {
    if (r.path.startsWith(prefix)) {
      found << r;
    }
  }
  return found;
}

// Bytes short of a full header block wait in the socket's pending property between readyRead
// calls. Bytes after a block stay there too, and the recursion at the end answers each further
// complete request from the same read.
void StubMapServer::serve(QTcpSocket* socket) {
  // Requests are GETs without a body: answer once the headers are complete.
  QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
  const qsizetype end = pending.indexOf("\r\n\r\n");
  if (end < 0) {
    socket->setProperty("pending", pending);
    return;
  }
  socket->setProperty("pending", pending.mid(end + 4));
  const QList<QByteArray> lines = pending.left(end).split('\n');
  StubRequest request;
  // A line such as "GET /tiles/1/2/3.png HTTP/1.1" splits on spaces, and part 1 is the path with
  // any query included.
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.path = QString::fromUtf8(first.value(1));
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) {
      // trimmed() drops the '\r' that the split on '\n' leaves, and a repeated header name keeps
      // its last value.
      request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
    }
  }
  // The request is recorded before the refusal, so refused Leaflet requests still appear in
  // requests().
  requests_ << request;
  if (refuseLeaflet_ && request.path.startsWith(u"/leaflet/")) {
    socket->abort();
    return;
  }
  answer(socket, request.path);
  if (socket->property("pending").toByteArray().contains("\r\n\r\n")) {
    serve(socket);
  }
}

void StubMapServer::answer(QTcpSocket* socket, const QString& path) {
  int status = 200;
  QByteArray type = "text/plain";
  QByteArray body;
  // QUrl drops the query, so "/search?q=x" matches "/search".
  const QString file = QUrl(path).path();
  if (file.startsWith(u"/tiles/")) {
    type = "image/png";
    // mid(7) cuts "/tiles/" and chopped(4) cuts ".png", so "/tiles/3/4/5.png" draws "3/4/5".
    body = tilePng(file.mid(7).chopped(4));
  } else if (file == u"/search") {
    type = "application/json";
    body = R"([{"lat": "51.13050", "lon": "4.12083", "display_name": "Stub place"}])";
  } else if (file.startsWith(u"/leaflet/") && !file.contains(u"..")) {
    // mid(8) keeps the slash, so "/leaflet/leaflet.js" opens leafletDist_ + "/leaflet.js".
    QFile f(leafletDist_ + file.mid(8));
    if (f.open(QIODevice::ReadOnly)) {
      type = contentType(file);
      body = f.readAll();
    } else {
      status = 404;
    }
  } else {
    status = 404;
  }
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) +
                    (status == 200 ? " OK" : " Not Found") + "\r\nContent-Type: " + type +
                    "\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\nAccess-Control-Allow-Origin: *\r\nCache-Control: no-store\r\n\r\n";
  socket->write(head + body);
}

}  // namespace vantari::test
