// Fuzz target: any text as the path of a map icon URL ("file:///...", percent-encoded or not,
// single-quoted as the map window passes it), turned into the page's data URL by IconToDataUrl.
// The answer is the file's bytes as a data URL when the path names a file, else the icon as it
// came; asked again, the same answer without reading the file again. The paths stay inside a
// folder of icons of the target's own (one leaving it is not tried: it could name any file of
// the machine).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <cstddef>
#include <cstdint>

#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "map/icondataurl.h"
#include "map/scriptcalls.h"

namespace {

// Icon files with names a path may hit: plain, with a blank, a percent sign, non-ASCII.
const QStringList& iconNames() {
  static const QStringList names{QStringLiteral("yellow01.png"), QStringLiteral("blue S.png"),
                                 QStringLiteral("50%.gif"), QStringLiteral("grün.jpg")};
  return names;
}

QString iconFolder() {
  static const QString folder = [] {
    const QString path = fuzzFolder() + QStringLiteral("/icons");
    QDir().mkpath(path);
    for (const QString& name : iconNames()) {
      QFile f(path + QLatin1Char('/') + name);
      if (f.open(QIODevice::WriteOnly))
        f.write(name.toUtf8() + QByteArray("\x89PNG\r\n\x1a\n\0", 9));
    }
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QString tail = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString folder = iconFolder();
  const QString url = QStringLiteral("file://") + folder + QLatin1Char('/') + tail;
  // The file the URL names, as a file URL's path is read.
  QString path = url.mid(7);
  if (path.contains(QLatin1Char('%')))
    path = QUrl::fromPercentEncoding(path.toUtf8());
  const QString cleaned = QDir::cleanPath(path);
  if (!cleaned.startsWith(folder + QLatin1Char('/')) || path.contains(QChar(0)))
    return 0;

  TIconDataUrlCache cache;
  const QString icon = SingleQuoted(url);
  const QString answer = cache.IconToDataUrl(icon);
  QFile file(path);
  if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    FUZZ_CHECK(answer.startsWith(QStringLiteral("'data:image/")));
    FUZZ_CHECK(answer.endsWith(QLatin1Char('\'')));
    const qsizetype comma = answer.indexOf(QLatin1Char(','));
    FUZZ_CHECK(comma > 0);
    FUZZ_CHECK(QByteArray::fromBase64(answer.mid(comma + 1).chopped(1).toLatin1()) == bytes);
    FUZZ_CHECK(cache.FilesRead() == 1);
  } else {
    FUZZ_CHECK(answer == icon);
  }
  FUZZ_CHECK(cache.IconToDataUrl(icon) == answer);
  FUZZ_CHECK(cache.FilesRead() <= 1);
  // Not a quoted file URL: passed on as it is.
  FUZZ_CHECK(cache.IconToDataUrl(tail) == tail || tail.startsWith(QLatin1Char('\'')));
  return 0;
}
