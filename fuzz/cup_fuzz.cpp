// Fuzz target: any bytes read as a CUP file, listed, filtered and looked up.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/textfile.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = normaliseCupLines(decodeTextFile(bytes).lines);
  const QStringList all = turnpointEntries(lines, QStringLiteral(".."));
  turnpointEntries(lines, QStringLiteral("DE"));
  for (const QString& entry : all)
    lastLineWithCode(lines, entryCode(entry));
  for (const QString& line : lines) {
    for (int field = 1; field <= 5; ++field)
      stripNSEW(stripQuote(BeforeComma(line, field)));
  }
  return 0;
}
