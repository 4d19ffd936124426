#include "platform/chmfile.h"

#include "platform/chmdirectory.h"

#include <chm_lib.h>
#include <QFile>
#include <QtAlgorithms>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace vantari {

namespace {

// No page of a help file is anywhere near this; a larger length means a damaged file.
constexpr LONGUINT64 kMaxObjectSize = 64 * 1024 * 1024;
constexpr quint64 kMaxBlockLength = 2 * 1024 * 1024;

QString decodeName(const QByteArray& bytes) {
  QString name = QString::fromUtf8(bytes);
  if (name.contains(QChar::ReplacementCharacter))
    name = QString::fromLatin1(bytes);
  return name;
}

// chmlib divides by three numbers of the compressed section without checking them: the block
// length of its reset table, and the block count between resets that it derives from the
// control data; it allocates the block length without a limit, and it decompresses with a
// window the decompressor could not make. A damaged file with one of them
// zero would end the program with a division by zero as soon as a page is read, so such a file is
// refused when it is opened. (A file whose tables chmlib itself rejects reads without its
// compressed pages and needs no check.)
constexpr char kResetTable[] =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";
constexpr char kControlData[] = "::DataSpace/Storage/MSCompressed/ControlData";

// An object of the uncompressed section, whole; nothing when there is none or it is compressed.
std::optional<QByteArray> readUncompressed(chmFile* file, const char* path, qsizetype maxSize) {
  chmUnitInfo ui;
  if (chm_resolve_object(file, path, &ui) != CHM_RESOLVE_SUCCESS || ui.space != CHM_UNCOMPRESSED)
    return std::nullopt;
  const qsizetype size = qsizetype(std::min<LONGUINT64>(ui.length, LONGUINT64(maxSize)));
  QByteArray bytes(size, '\0');
  const LONGINT64 got = chm_retrieve_object(
      file, &ui, reinterpret_cast<unsigned char*>(bytes.data()), 0, LONGINT64(size));
  if (got < 0)
    return std::nullopt;
  bytes.truncate(qsizetype(got));
  return bytes;
}

bool compressedSectionReadable(chmFile* file) {
  // Reset table: version, block count, unknown, table offset (32 bits each), uncompressed and
  // compressed length, block length (64 bits each).
  const std::optional<QByteArray> resetTable = readUncompressed(file, kResetTable, 40);
  if (!resetTable || resetTable->size() < 40)
    return true;
  const auto* reset = reinterpret_cast<const uchar*>(resetTable->constData());
  // chmlib takes a buffer of the block length for every block it decompresses; a block is never
  // longer than the largest window, 2 MB.
  const quint64 blockLength = qFromLittleEndian<quint64>(reset + 32);
  if (blockLength == 0 || blockLength > kMaxBlockLength)
    return false;
  // Control data: size, "LZXC", version, reset interval, window size, windows per reset (32 bits
  // each); version 2 counts interval and window in units of 0x8000 bytes.
  const std::optional<QByteArray> controlData = readUncompressed(file, kControlData, 28);
  if (!controlData || controlData->size() < 24)
    return true;
  const auto* control = reinterpret_cast<const uchar*>(controlData->constData());
  quint32 resetInterval = qFromLittleEndian<quint32>(control + 12);
  quint32 windowSize = qFromLittleEndian<quint32>(control + 16);
  const quint32 windowsPerReset = qFromLittleEndian<quint32>(control + 20);
  if (qFromLittleEndian<quint32>(control + 8) == 2) {
    resetInterval *= 0x8000;
    windowSize *= 0x8000;
  }
  if (windowSize < 2 || resetInterval == 0 || resetInterval % (windowSize / 2) != 0)
    return true;  // rejected by chmlib: no compressed pages
  // The decompressor takes windows of 2^15 to 2^21 bytes, sized by the lowest bit set; for any
  // other it has no state, and chmlib would use the missing one.
  const int windowBits = qCountTrailingZeroBits(windowSize);
  if (windowBits < 15 || windowBits > 21)
    return false;
  return quint32(resetInterval / (windowSize / 2) * windowsPerReset) != 0;
}

int collectPage(chmFile*, chmUnitInfo* ui, void* context) {
  auto* pages = static_cast<QStringList*>(context);
  const QByteArray path(ui->path, int(qstrnlen(ui->path, CHM_MAX_PATHLEN)));
  // Internal objects start with "/#" or "/$".
  if (path.size() > 1 && path[1] != '#' && path[1] != '$')
    pages->append(decodeName(path));
  return CHM_ENUMERATOR_CONTINUE;
}

QStringList splitPath(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

}  // namespace

struct ChmFile::Handle {
  chmFile* file = nullptr;
  ~Handle() {
    if (file)
      chm_close(file);
  }
  std::optional<QByteArray> read(const QByteArray& objectPath) const {
    chmUnitInfo ui;
    if (chm_resolve_object(file, objectPath.constData(), &ui) != CHM_RESOLVE_SUCCESS)
      return std::nullopt;
    if (ui.length > kMaxObjectSize)
      return std::nullopt;
    QByteArray bytes(qsizetype(ui.length), '\0');
    if (ui.length == 0)
      return bytes;
    const LONGINT64 got = chm_retrieve_object(
        file, &ui, reinterpret_cast<unsigned char*>(bytes.data()), 0, LONGINT64(ui.length));
    if (got != LONGINT64(ui.length))
      return std::nullopt;
    return bytes;
  }
};

ChmFile::ChmFile(QString path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

ChmFile::~ChmFile() = default;

std::unique_ptr<ChmFile> ChmFile::open(const QString& path) {
  if (!chmDirectorySound(path))
    return nullptr;
  auto handle = std::make_unique<Handle>();
  handle->file = chm_open(QFile::encodeName(path).constData());
  if (!handle->file || !compressedSectionReadable(handle->file))
    return nullptr;
  return std::unique_ptr<ChmFile>(new ChmFile(path, std::move(handle)));
}

std::optional<QByteArray> ChmFile::read(const QString& page) const {
  QString p = page;
  if (!p.startsWith(QLatin1Char('/')))
    p.prepend(QLatin1Char('/'));
  return handle_->read(p.toUtf8());
}

QStringList ChmFile::pages() const {
  QStringList pages;
  chm_enumerate(handle_->file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectPage, &pages);
  return pages;
}

QString ChmFile::pageForName(const QString& name) const {
  const QStringList want = splitPath(name);
  if (want.isEmpty())
    return {};
  const QString direct = QLatin1Char('/') + want.join(QLatin1Char('/'));
  if (handle_->read(direct.toUtf8()))
    return direct;
  QString best;
  qsizetype bestLength = 0;
  for (const QString& page : pages()) {
    const QStringList have = splitPath(page);
    if (have.size() > want.size() || have.size() <= bestLength)
      continue;
    bool tail = true;
    for (qsizetype i = 1; i <= have.size() && tail; ++i)
      tail = have[have.size() - i].compare(want[want.size() - i], Qt::CaseInsensitive) == 0;
    if (tail) {
      best = page;
      bestLength = have.size();
    }
  }
  return best;
}

QString ChmFile::topicPage(int topic) const {
  // #IVB: a 32-bit byte count, then pairs of 32-bit topic number and offset into #STRINGS.
  const std::optional<QByteArray> ivb = handle_->read("/#IVB");
  const std::optional<QByteArray> strings = handle_->read("/#STRINGS");
  if (!ivb || !strings || ivb->size() < 4)
    return {};
  const auto* data = reinterpret_cast<const uchar*>(ivb->constData());
  const qsizetype count = std::min<qsizetype>(qFromLittleEndian<quint32>(data), ivb->size() - 4);
  for (qsizetype at = 4; at + 8 <= 4 + count; at += 8) {
    if (qFromLittleEndian<quint32>(data + at) != quint32(topic))
      continue;
    const quint32 offset = qFromLittleEndian<quint32>(data + at + 4);
    if (offset >= quint32(strings->size()))
      return {};
    const qsizetype end = strings->indexOf('\0', offset);
    const QByteArray name =
        strings->mid(offset, (end < 0 ? strings->size() : end) - qsizetype(offset));
    return pageForName(decodeName(name));
  }
  return {};
}

QString ChmFile::systemEntry(int code) const {
  // #SYSTEM: a 32-bit version, then entries of a 16-bit code, a 16-bit length and the data.
  const std::optional<QByteArray> system = handle_->read("/#SYSTEM");
  if (!system)
    return {};
  const auto* data = reinterpret_cast<const uchar*>(system->constData());
  for (qsizetype at = 4; at + 4 <= system->size();) {
    const int entryCode = qFromLittleEndian<quint16>(data + at);
    const qsizetype length = qFromLittleEndian<quint16>(data + at + 2);
    at += 4;
    if (at + length > system->size())
      break;
    if (entryCode == code) {
      QByteArray value = system->mid(at, length);
      const qsizetype nul = value.indexOf('\0');
      if (nul >= 0)
        value.truncate(nul);
      return decodeName(value);
    }
    at += length;
  }
  return {};
}

QString ChmFile::defaultPage() const {
  const QString name = systemEntry(2);
  return name.isEmpty() ? QString() : pageForName(name);
}

QString ChmFile::title() const {
  return systemEntry(3);
}

}  // namespace vantari
