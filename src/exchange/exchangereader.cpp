#include "exchange/exchangereader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/textfile.h"
#include "exchange/tskreader.h"
#include "exchange/xctskreader.h"

namespace vantari {

namespace {

bool isUtf16(const QByteArray& bytes) {
  return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// A text file as other programs write it: UTF-16 with a byte-order mark, else UTF-8 with or
// without one.
QString exchangeText(const QByteArray& bytes) {
  if (isUtf16(bytes))
    return decodeTextFile(bytes).lines.join(QLatin1Char('\n'));
  QByteArrayView view(bytes);
  if (view.startsWith("\xEF\xBB\xBF"))
    view = view.sliced(3);
  return QString::fromUtf8(view);
}

}  // namespace

QString exchangeReadError(const QString& source, const QString& position, const QString& expected) {
  QString text = QStringLiteral("\"%1\"").arg(source);
  if (!position.isEmpty())
    text += QStringLiteral(", ") + position;
  text += QStringLiteral(": expected ") + expected;
  // One line, whatever the file name or the parser's own words hold (an encoding name in an XML
  // declaration may hold a line break).
  for (QChar& c : text) {
    const QChar::Category category = c.category();
    if (category == QChar::Other_Control || category == QChar::Separator_Line ||
        category == QChar::Separator_Paragraph)
      c = QLatin1Char(' ');
  }
  return text;
}

ExchangeRead refusedExchangeRead(const QString& source, const QString& position,
                                 const QString& expected) {
  return {std::nullopt, exchangeReadError(source, position, expected)};
}

void refuseExchange(const QString& position, const QString& expected) {
  throw ExchangeRefusal{position, expected};
}

QString textPosition(const QByteArray& bytes, qint64 offset) {
  offset = std::clamp<qint64>(offset, 0, bytes.size());
  const QByteArrayView before(bytes.constData(), offset);
  const qsizetype lastBreak = before.lastIndexOf('\n');
  return QStringLiteral("line %1, column %2").arg(before.count('\n') + 1).arg(offset - lastBreak);
}

ExchangeFileKind exchangeFileKind(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("xctsk"))
    return ExchangeFileKind::Xctsk;
  if (suffix == QLatin1String("tsk"))
    return ExchangeFileKind::Tsk;
  if (suffix == QLatin1String("cup"))
    return ExchangeFileKind::Cup;
  return ExchangeFileKind::Text;
}

bool isExchangeTaskFile(const QString& path) {
  const ExchangeFileKind kind = exchangeFileKind(path);
  return kind == ExchangeFileKind::Xctsk || kind == ExchangeFileKind::Tsk;
}

std::optional<QByteArray> readExchangeFile(const QString& path, QString* error) {
  const QString name = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("\"%1\" could not be read: %2").arg(name, file.errorString());
    return std::nullopt;
  }
  const qint64 limit =
      exchangeFileKind(path) == ExchangeFileKind::Tsk ? kMaxTskFileBytes : kMaxExchangeFileBytes;
  // One byte more than allowed tells a file that is too large, whatever its size claims.
  QByteArray bytes = file.read(limit + 1);
  if (bytes.size() > limit) {
    if (error)
      *error = exchangeReadError(name, QStringLiteral("byte %1").arg(limit + 1),
                                 QStringLiteral("the end of the file: a task file holds at most "
                                                "%1 KiB")
                                     .arg(limit / 1024));
    return std::nullopt;
  }
  if (file.error() != QFileDevice::NoError) {
    if (error)
      *error = QStringLiteral("\"%1\" could not be read: %2").arg(name, file.errorString());
    return std::nullopt;
  }
  return bytes;
}

ExchangeRead readExchangeTask(const QByteArray& bytes, ExchangeFileKind kind,
                              const QString& source) {
  switch (kind) {
    case ExchangeFileKind::Tsk:
      return readTsk(bytes, source);
    case ExchangeFileKind::Cup:
      return refusedExchangeRead(source, {},
                                 QStringLiteral("a task chosen from the file's task lines"));
    case ExchangeFileKind::Xctsk:
    case ExchangeFileKind::Text:
      break;
  }
  const QString text = exchangeText(bytes);
  // UTF-16 JSON goes to the JSON reader as UTF-8, so that UTF-16 and UTF-8 files read alike;
  // UTF-8 goes as it is, so that the reader refuses bytes that are no UTF-8.
  if (kind == ExchangeFileKind::Xctsk && !isXctskText(text))
    return readXctskJson(isUtf16(bytes) ? text.toUtf8() : bytes, source);
  return readXctskText(text, source);
}

bool isValidLatLon(double lat, double lon) {
  return std::isfinite(lat) && std::isfinite(lon) && lat >= -90.0 && lat <= 90.0 && lon >= -180.0 &&
         lon <= 180.0;
}

}  // namespace vantari
