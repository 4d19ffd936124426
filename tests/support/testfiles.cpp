/*
 * Helpers for test files: paths below the fixture and sample folders named by environment
 * variables, whole-file writing and reading, and text encoded as UTF-16 with a byte-order mark in
 * either byte order.
 */
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QtTest>

namespace vantari::test {

QString fixturePath(const QString& name) {
  return qEnvironmentVariable("VANTARI_FIXTURES") + QLatin1Char('/') + name;
}

QString samplePath(const QString& name) {
  return qEnvironmentVariable("VANTARI_SAMPLES") + QLatin1Char('/') + name;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // A short write counts as a failure too, and qFatal ends the whole process.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    qFatal("cannot write test file %s", qPrintable(path));
  }
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // A missing or unreadable file gives an empty array, the same result as an empty file.
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

QByteArray utf16le(const QString& text) {
  return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE)(text);
}

QByteArray utf16be(const QString& text) {
  return QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE)(text);
}

}  // namespace vantari::test
