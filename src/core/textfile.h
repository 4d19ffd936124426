#pragma once

#include <QStringList>
#include <optional>

namespace vantari {

// How a text file was encoded: a byte-order mark; or none and UTF-8 (valid UTF-8 holding at
// least one character outside ASCII); or none and the 8-bit code page.
enum class TextEncoding { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom, Utf8 };

struct TextFile {
  QStringList lines;
  TextEncoding encoding = TextEncoding::Ansi;
};

// Decodes bytes by their byte-order mark (UTF-8, UTF-16); without one, bytes that are valid UTF-8
// and hold a multi-byte sequence as UTF-8, anything else as the code page. Splits them into lines
// at CR LF, LF or CR. A line end after the last line adds no empty line.
TextFile decodeTextFile(const QByteArray& bytes);

// Reads a whole text file; nothing when it cannot be opened or read (`error` then says why).
std::optional<TextFile> readTextFile(const QString& path, QString* error = nullptr);

// Encodes lines in `encoding` (with its byte-order mark, if it has one), every line ended by
// CR LF.
QByteArray encodeTextFile(const QStringList& lines, TextEncoding encoding);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a failed write
// leaves the old file as it was. Returns false and fills `error` on failure.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// writeFileAtomically of the lines encoded by encodeTextFile.
bool writeTextFile(const QString& path, const QStringList& lines, TextEncoding encoding,
                   QString* error = nullptr);

}  // namespace vantari
