/*
 * Reads and writes text files as line lists while keeping their encoding. Decoding tries a
 * byte-order mark first, then strict UTF-8 if the bytes hold multi-byte sequences, then the 8-bit
 * code page, and splits lines on CR, LF or CRLF. Writing joins lines with CRLF, encodes them in
 * the kept encoding, and replaces the target through a save file only after the data is flushed
 * and synced.
 */
#include "core/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/codepage.h"

#include <unistd.h>

namespace vantari {

namespace {

QStringList splitLines(const QString& text) {
  QStringList lines;
  const QChar* p = text.constData();
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    if (c != u'\r' && c != u'\n')
      continue;
    lines.append(QString(p + start, i - start));
    // CRLF counts as one break, so "a\r\nb" gives two lines while "a\r\rb" gives three, the middle
    // one empty.
    if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n')
      ++i;
    start = i + 1;
  }
  // A final break adds no empty line: "a\nb\n" gives two lines, and an empty text gives none.
  if (start < n)
    lines.append(QString(p + start, n - start));
  return lines;
}

// True for bytes that are valid UTF-8 (shortest forms, no surrogates, nothing above U+10FFFF)
// and hold at least one multi-byte sequence: a text in the code page almost never is.
bool isMultiByteUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  bool multiByte = false;
  for (qsizetype i = 0; i < n;) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    // more counts the continuation bytes; low and high bound only the first of them, since only
    // that byte decides whether a sequence is overlong, a surrogate or above U+10FFFF.
    int more = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      if (b == 0xE0)
        low = 0xA0;  // no overlong form
      else if (b == 0xED)
        high = 0x9F;  // no surrogate
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      if (b == 0xF0)
        low = 0x90;
      else if (b == 0xF4)
        high = 0x8F;  // nothing above U+10FFFF
    } else {
      // C0, C1 and F5 to FF never start a sequence, and a lone 80 to BF byte is a stray
      // continuation.
      return false;
    }
    // A sequence cut off by the end of the data rules out UTF-8 for the whole file.
    if (i + more >= n)
      return false;
    for (int k = 1; k <= more; ++k) {
      const unsigned char c = p[i + k];
      const unsigned char lo = k == 1 ? low : 0x80;
      const unsigned char hi = k == 1 ? high : 0xBF;
      if (c < lo || c > hi)
        return false;
    }
    multiByte = true;
    i += more + 1;
  }
  // Pure ASCII gives false and goes to the code page, which decodes it to the same characters.
  return multiByte;
}

}  // namespace

TextFile decodeTextFile(const QByteArray& bytes) {
  TextFile file;
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    file.encoding = TextEncoding::Utf8Bom;
    text = QStringDecoder(QStringDecoder::Utf8)(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE")) {
    file.encoding = TextEncoding::Utf16LeBom;
    text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
  } else if (bytes.startsWith("\xFE\xFF")) {
    file.encoding = TextEncoding::Utf16BeBom;
    text = QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
  } else if (isMultiByteUtf8(bytes)) {
    file.encoding = TextEncoding::Utf8;
    text = QString::fromUtf8(bytes);
  } else {
    text = codepage::decode(bytes);
  }
  file.lines = splitLines(text);
  return file;
}

std::optional<TextFile> readTextFile(const QString& path, QString* error) {
  if (path.isEmpty()) {
    if (error)
      *error = QStringLiteral("No file name");
    return std::nullopt;
  }
  QFile f(path);
  QByteArray bytes;
  if (f.open(QIODevice::ReadOnly))
    bytes = f.readAll();
  // Catches a failed open and a read error alike; error, when given, receives Qt's message.
  if (!f.isOpen() || f.error() != QFileDevice::NoError) {
    if (error)
      *error = f.errorString();
    return std::nullopt;
  }
  return decodeTextFile(bytes);
}

QByteArray encodeTextFile(const QStringList& lines, TextEncoding encoding) {
  QString text;
  for (const QString& l : lines) {
    text += l;
    text += QLatin1String("\r\n");
  }
  switch (encoding) {
    case TextEncoding::Utf8Bom:
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf8:
      return text.toUtf8();
    case TextEncoding::Utf16LeBom:
      return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE)(text);
    case TextEncoding::Utf16BeBom:
      return QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE)(text);
    case TextEncoding::Ansi:
      break;
  }
  // Ansi, and any value outside the switch, goes through the code page, which substitutes
  // characters it lacks rather than failing.
  return codepage::encode(text);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile f(path);
  // commit() does not check its own last flush or the sync to disk: on a full medium it would
  // rename a short file over the old one. Both are checked here first.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() ||
      ::fsync(f.handle()) != 0 || !f.commit()) {
    if (error)
      *error = f.errorString();
    return false;
  }
  return true;
}

bool writeTextFile(const QString& path, const QStringList& lines, TextEncoding encoding,
                   QString* error) {
  return writeFileAtomically(path, encodeTextFile(lines, encoding), error);
}

}  // namespace vantari
