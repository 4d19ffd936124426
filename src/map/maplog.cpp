#include "map/maplog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vantari {

QString MapLogPath() {
  // The temporary folder is empty when TMPDIR names no folder: then there is no log, rather
  // than one in whatever folder is current.
  const QString temp = QDir::tempPath();
  return temp.isEmpty() ? QString()
                        : QDir(temp).absoluteFilePath(QStringLiteral("Vantari_map.log"));
}

void LogMapError(const QString& context, const QString& errorClass, const QString& message) {
  const QString path = MapLogPath();
  if (path.isEmpty()) {
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) {
    return;
  }
  // A file that begins with a byte-order mark keeps its encoding; anything else gets UTF-8.
  const QByteArray head = file.read(4);
  QStringConverter::Encoding encoding = QStringConverter::Utf8;
  if (auto found = QStringConverter::encodingForData(head)) {
    encoding = *found;
  }
  const QString line =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
      QStringLiteral("  ") + context + QStringLiteral(": ") + errorClass + QStringLiteral(": ") +
      message + QStringLiteral("\r\n");
  QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
  const QByteArray bytes = encoder.encode(line);
  file.seek(file.size());
  file.write(bytes);
}

}  // namespace vantari
