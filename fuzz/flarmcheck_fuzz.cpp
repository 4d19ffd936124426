// Fuzz target: any bytes as the FLARMCFG.TXT on a card, found and read as the check window
// reads it, and turned into the lines it shows.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "core/codepage.h"
#include "core/textfile.h"
#include "flarm/cardcheck.h"
#include "flarm/flarmconfig.h"
#include "fuzzcheck.h"
#include "fuzzfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  // Cards are FAT: the file may have been written in small letters.
  const QString name = size % 2 ? QStringLiteral("flarmcfg.txt") : QStringLiteral("FLARMCFG.TXT");
  const QString path = QDir(fuzzFolder()).filePath(name);
  {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes) == bytes.size());
  }
  // The card's root folder as the check window lists it: the file among others.
  const QStringList names{QStringLiteral("DCIM"), name, QStringLiteral("flarmcfg.bak")};
  const std::optional<QStringList> lines = readFlarmConfig(fuzzFolder(), names);
  QFile::remove(path);
  FUZZ_CHECK(lines.has_value());
  FUZZ_CHECK(*lines == decodeTextFile(bytes).lines);
  const QList<FlarmCheckLine> checked = checkFlarmLines(*lines);
  FUZZ_CHECK(checked.size() == lines->size());
  FUZZ_CHECK(flarmCheckLines(*lines).size() == lines->size());
  for (qsizetype i = 0; i < checked.size(); ++i) {
    // Ten characters of mark, then the line as the code page renders it: a character outside
    // the 16-bit range (an emoji) is one character there.
    const QString& shown = checked[i].shown;
    FUZZ_CHECK(shown.size() >= 10 && shown.size() <= 10 + lines->at(i).size());
    FUZZ_CHECK(shown.mid(10) == codepage::toAnsi(lines->at(i)));
    const QString mark = shown.left(10);
    FUZZ_CHECK(mark == QStringLiteral("CHECK IT! ") || mark == QString::fromUtf16(kCardLimitMark) ||
               mark == QString(10, QLatin1Char(' ')));
    // A marked line says why; an unmarked one says nothing.
    FUZZ_CHECK((mark == QString(10, QLatin1Char(' '))) == checked[i].reasons.isEmpty());
  }
  return 0;
}
