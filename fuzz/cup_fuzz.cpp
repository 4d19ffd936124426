// Fuzz target: any bytes read as a CUP file, listed, filtered and looked up. Checks that the
// turnpoint section ends at the marker, that every turnpoint line is listed once and found again
// by its code, and that every line of two fields or more has a code after the reader filled
// empty ones.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/textfile.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList fileLines = decodeTextFile(bytes).lines;
  const QStringList lines = normaliseCupLines(fileLines);
  const qsizetype marker = findCupMarker(fileLines, 1);
  FUZZ_CHECK(lines.size() == (marker >= 0 ? marker : fileLines.size()));

  const QStringList all = turnpointEntries(lines, QStringLiteral(".."));
  FUZZ_CHECK(turnpointEntries(lines, QStringLiteral("DE")).size() <= all.size());
  // Entry n stands for the n-th line that is not blank; its code leads back to that line or to
  // a later one of the same code.
  qsizetype entry = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (line.trimmed().isEmpty())
      continue;
    FUZZ_CHECK(entry < all.size());
    FUZZ_CHECK(lastLineWithCode(lines, entryCode(all.at(entry))) >= i);
    ++entry;
    FUZZ_CHECK(csvFields(line).size() < 2 || !csvField(line, 2).isEmpty());
    // The entry shows the code whole and the name's value.
    FUZZ_CHECK(entryCode(all.at(entry - 1)) == cupCode(line));
    for (int field = 1; field <= 5; ++field)
      stripNSEW(stripQuote(cupField(line, CupField(field))));
  }
  FUZZ_CHECK(entry == all.size());
  return 0;
}
