#pragma once

#include <QByteArray>
#include <QString>

namespace vantari::test {

// Folder of the fixtures of the test's own folder (tests/<part>/fixtures).
QString fixturePath(const QString& name);
// A file of data/samples.
QString samplePath(const QString& name);
// Writes `bytes` to `path`, creating folders; fails the process loudly when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// The text as UTF-16 with its byte-order mark, little-endian or big-endian.
QByteArray utf16le(const QString& text);
QByteArray utf16be(const QString& text);

}  // namespace vantari::test
