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

}  // namespace vantari::test
