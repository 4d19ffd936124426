#include "platform/chmdirectory.h"

#include <QFile>
#include <QSet>
#include <QtEndian>
#include <optional>

namespace vantari {

namespace {

// The names chmlib compares are at most this long; it stops reading an index chunk at a longer
// one.
constexpr quint64 kMaxPathLength = 512;
// Far more index levels than any help file has (two or three); deeper counts as damaged.
constexpr qsizetype kMaxIndexDepth = 64;

struct Directory {
  qint64 chunksAt = 0;  // file offset of chunk 0
  quint32 chunkLength = 0;
  qint32 indexRoot = -1;
  qint32 listingHead = -1;
  qint64 chunkCount = 0;   // chunks the file can hold from chunksAt on
  quint64 dataOffset = 0;  // file offset of the uncompressed section's objects
};

std::optional<Directory> readDirectory(QFile& file) {
  // File header: "ITSF", version, ..., the directory's offset at 72 (64 bits).
  const QByteArray head = file.read(0x60);
  if (head.size() < 0x58 || !head.startsWith("ITSF"))
    return std::nullopt;
  const auto* h = reinterpret_cast<const uchar*>(head.constData());
  const quint64 dirOffset = qFromLittleEndian<quint64>(h + 72);
  // Directory header: "ITSP", version, its own length, ..., the chunk length at 16, the index
  // root at 28, the first listing chunk at 32.
  if (dirOffset > quint64(file.size()) || !file.seek(qint64(dirOffset)))
    return std::nullopt;
  const QByteArray dir = file.read(0x54);
  if (dir.size() < 0x54 || !dir.startsWith("ITSP"))
    return std::nullopt;
  const auto* d = reinterpret_cast<const uchar*>(dir.constData());
  Directory result;
  result.chunksAt = qint64(dirOffset) + qFromLittleEndian<quint32>(d + 8);
  // Version 3 names the start of the objects at 88; version 2 has them after the directory,
  // whose length is at 80.
  result.dataOffset = qFromLittleEndian<quint32>(h + 4) == 3 && head.size() >= 0x60
                          ? qFromLittleEndian<quint64>(h + 88)
                          : dirOffset + qFromLittleEndian<quint64>(h + 80);
  result.chunkLength = qFromLittleEndian<quint32>(d + 16);
  result.indexRoot = qFromLittleEndian<qint32>(d + 28);
  result.listingHead = qFromLittleEndian<qint32>(d + 32);
  if (result.indexRoot <= -1)
    result.indexRoot = result.listingHead;
  // A chunk holds at least its own header, and fits in the file.
  if (result.chunkLength < 20 || result.chunksAt > file.size() ||
      result.chunkLength > file.size() - result.chunksAt)
    return std::nullopt;
  result.chunkCount = (file.size() - result.chunksAt) / result.chunkLength + 1;
  return result;
}

// The chunk with this number; empty when the file does not hold it whole.
QByteArray readChunk(QFile& file, const Directory& dir, qint64 chunk) {
  if (chunk < 0 || chunk >= dir.chunkCount || !file.seek(dir.chunksAt + chunk * dir.chunkLength))
    return {};
  QByteArray bytes = file.read(dir.chunkLength);
  return bytes.size() == qsizetype(dir.chunkLength) ? bytes : QByteArray();
}

// A number of the directory's variable-length encoding: seven bits a byte, high bit set on all
// but the last. Nothing when it runs past `end`.
std::optional<quint64> readEncodedNumber(const uchar*& at, const uchar* end) {
  quint64 value = 0;
  while (at < end) {
    const uchar byte = *at++;
    value = (value << 7) | (byte & 0x7f);
    if (!(byte & 0x80))
      return value;
  }
  return std::nullopt;
}

// The chunk numbers an index chunk ("PMGI", free space at 4, entries from 8 on: name length,
// name, chunk number) can send a search to. Nothing when an entry runs past the chunk: chmlib
// reads on beyond its buffer there and takes a chunk number from whatever lies behind it, which
// can send the search round in a circle that no reading of the file can foresee.
std::optional<QList<qint64>> indexTargets(const QByteArray& chunk) {
  QList<qint64> targets;
  const auto* begin = reinterpret_cast<const uchar*>(chunk.constData());
  const uchar* limit = begin + chunk.size();
  const quint32 freeSpace = qFromLittleEndian<quint32>(begin + 4);
  if (freeSpace > quint32(chunk.size()))
    return targets;
  const uchar* end = limit - freeSpace;
  const uchar* at = begin + 8;
  while (at < end) {
    const std::optional<quint64> nameLength = readEncodedNumber(at, limit);
    if (!nameLength)
      return std::nullopt;
    if (*nameLength > kMaxPathLength)
      break;  // chmlib ends the search here
    if (*nameLength > quint64(limit - at))
      return std::nullopt;
    at += *nameLength;
    const std::optional<quint64> target = readEncodedNumber(at, limit);
    if (!target)
      return std::nullopt;
    // chmlib takes the number as an int.
    targets << qint64(qint32(quint32(*target)));
  }
  return targets;
}

// The objects that describe the compressed section. chmlib reads them while it opens the file,
// before it is ready to decompress anything: one listed as compressed would end the program with
// a division by zero.
constexpr char kControlData[] = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr const char* kCompressionObjects[] = {
    kControlData,
    "::DataSpace/Storage/MSCompressed/Content",
    ("::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
     "InstanceData/ResetTable"),
};

// Whether the control data at `start` of the uncompressed section, `length` bytes long, can be
// read by chmlib: it divides the reset interval by half the window size as soon as it has read
// the object, whether the values make sense or not, and takes them from nowhere when the object
// is shorter than their place (size, "LZXC", version, reset interval, window size, windows per
// reset: 32 bits each).
bool controlDataSound(QFile& file, const Directory& dir, quint64 start, quint64 length) {
  if (length < 24)
    return false;
  if (dir.dataOffset + start < dir.dataOffset || !file.seek(qint64(dir.dataOffset + start)))
    return false;
  const QByteArray bytes = file.read(24);
  if (bytes.size() < 24)
    return false;
  const auto* c = reinterpret_cast<const uchar*>(bytes.constData());
  quint32 windowSize = qFromLittleEndian<quint32>(c + 16);
  if (qFromLittleEndian<quint32>(c + 8) == 2)
    windowSize *= 0x8000;
  return windowSize / 2 != 0;
}

// Whether a listing chunk ("PMGL", free space at 4, entries from 20 on: name length, name,
// section, offset, length) lists none of the compression objects as compressed, and its control
// data only as chmlib can read it.
bool listingSound(QFile& file, const Directory& dir, const QByteArray& chunk) {
  const auto* begin = reinterpret_cast<const uchar*>(chunk.constData());
  const uchar* limit = begin + chunk.size();
  const quint32 freeSpace = qFromLittleEndian<quint32>(begin + 4);
  if (freeSpace > quint32(chunk.size()))
    return true;
  const uchar* end = limit - freeSpace;
  const uchar* at = begin + 20;
  while (at < end) {
    const std::optional<quint64> nameLength = readEncodedNumber(at, limit);
    if (!nameLength || *nameLength > kMaxPathLength || *nameLength > quint64(limit - at))
      return true;  // chmlib stops reading the chunk here too
    const QByteArray name(reinterpret_cast<const char*>(at), qsizetype(*nameLength));
    at += *nameLength;
    const std::optional<quint64> section = readEncodedNumber(at, limit);
    const std::optional<quint64> start = readEncodedNumber(at, limit);
    const std::optional<quint64> length = readEncodedNumber(at, limit);
    if (!section || !start || !length)
      return true;
    if (int(*section) == 0) {
      if (qstricmp(name.constData(), kControlData) == 0 &&
          !controlDataSound(file, dir, *start, *length))
        return false;
      continue;
    }
    for (const char* object : kCompressionObjects) {
      if (qstricmp(name.constData(), object) == 0)
        return false;
    }
  }
  return true;
}

// Whether every descent from `chunk` through index chunks ends, at sound listing chunks; `path`
// holds the chunks above.
bool indexDescentEnds(QFile& file, const Directory& dir, qint64 chunk, QSet<qint64>& path,
                      QSet<qint64>& finished) {
  if (chunk == -1 || finished.contains(chunk))
    return true;
  if (path.contains(chunk) || path.size() >= kMaxIndexDepth)
    return false;
  const QByteArray bytes = readChunk(file, dir, chunk);
  if (bytes.startsWith("PMGL"))
    return listingSound(file, dir, bytes);  // the search ends there
  if (!bytes.startsWith("PMGI"))
    return true;
  const std::optional<QList<qint64>> targets = indexTargets(bytes);
  if (!targets)
    return false;
  path.insert(chunk);
  for (const qint64 target : *targets) {
    if (!indexDescentEnds(file, dir, target, path, finished))
      return false;
  }
  path.remove(chunk);
  finished.insert(chunk);
  return true;
}

// Whether the chain of listing chunks ("PMGL", the next chunk's number at 16) ends, its chunks
// sound.
bool listingChainEnds(QFile& file, const Directory& dir) {
  QSet<qint64> passed;
  for (qint64 chunk = dir.listingHead; chunk != -1;) {
    if (passed.contains(chunk))
      return false;
    passed.insert(chunk);
    const QByteArray bytes = readChunk(file, dir, chunk);
    if (!bytes.startsWith("PMGL"))
      return true;  // chmlib stops at a chunk it cannot read as a listing
    if (!listingSound(file, dir, bytes))
      return false;
    chunk = qFromLittleEndian<qint32>(bytes.constData() + 16);
  }
  return true;
}

}  // namespace

bool chmDirectorySound(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const std::optional<Directory> dir = readDirectory(file);
  if (!dir)
    return false;
  QSet<qint64> above;
  QSet<qint64> finished;
  return listingChainEnds(file, *dir) &&
         indexDescentEnds(file, *dir, dir->indexRoot, above, finished);
}

}  // namespace vantari
