// Fuzz target: any bytes as a CUP file whose task lines are offered for import: every line
// listed and read (its names looked up among the file's own turnpoints).
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/textfile.h"
#include "exchange/cuptaskreader.h"
#include "exchangefuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = decodeTextFile(bytes).lines;
  const QStringList choices = cupTaskChoices(lines);
  for (int row = 0; row < choices.size() && row < 8; ++row)
    checkExchangeRead(readCupTask(lines, row, QStringLiteral("f.cup")));
  FUZZ_CHECK(!readCupTask(lines, int(choices.size()), QStringLiteral("f.cup")).task);
  FUZZ_CHECK(!readCupTask(lines, -1, QStringLiteral("f.cup")).task);
  // Every turnpoint line as the matching reads it.
  for (const QString& line : normaliseCupLines(lines).mid(1, 64)) {
    if (const std::optional<ExchangePoint> p = cupTurnpoint(line))
      FUZZ_CHECK(isValidLatLon(p->lat, p->lon));
  }
  return 0;
}
