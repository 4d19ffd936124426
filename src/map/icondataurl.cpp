#include "map/icondataurl.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "map/scriptcalls.h"

namespace vantari {

namespace {

const QString kFileScheme = QStringLiteral("file:///");

QString mediaType(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == u"jpg" || suffix == u"jpeg") {
    return QStringLiteral("image/jpeg");
  }
  if (suffix == u"gif") {
    return QStringLiteral("image/gif");
  }
  // Any suffix other than jpg, jpeg or gif is labelled PNG.
  return QStringLiteral("image/png");
}

}  // namespace

QString TIconDataUrlCache::IconToDataUrl(const QString& icon) {
  if (icon.size() < 2 || !icon.startsWith(u'\'') || !icon.endsWith(u'\'')) {
    return icon;
  }
  const QString url = SingleQuotedValue(icon);
  if (!url.startsWith(kFileScheme, Qt::CaseInsensitive)) {
    return icon;
  }
  // The path keeps its leading "/": "file:///home/..." is "/home/...".
  QString path = url.mid(kFileScheme.size() - 1);
  if (path.contains(u'%')) {
    // Decoded only when a % is present, so plain paths are used as given.
    path = QUrl::fromPercentEncoding(path.toUtf8());
  }
  auto cached = cache_.constFind(path);
  if (cached == cache_.constEnd()) {
    QFile file(path);
    // A missing or unreadable file is not cached, so a later call tries again.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
      return icon;
    }
    // Counts actual file reads, that is, cache misses that opened the file.
    ++filesRead_;
    const QString dataUrl = QStringLiteral("data:") + mediaType(path) + QStringLiteral(";base64,") +
                            QString::fromLatin1(file.readAll().toBase64());
    cached = cache_.insert(path, dataUrl);
  }
  return u'\'' + cached.value() + u'\'';
}

}  // namespace vantari
