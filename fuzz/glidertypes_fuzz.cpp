// Fuzz target: any bytes read as a glider type file, each line split into type and class as the
// type list and the class box use it, and read as a stored list position.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/textfile.h"
#include "fuzzcheck.h"
#include "pilot/glidertypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = decodeTextFile(bytes).lines;
  for (const QString& line : lines) {
    const GliderTypeLine split = splitGliderTypeLine(line);
    // Nothing lost, nothing invented: type, TAB and class give the line back.
    if (line.contains(QLatin1Char('\t')))
      FUZZ_CHECK(split.type + QLatin1Char('\t') + split.gliderClass == line);
    else
      FUZZ_CHECK(split.type.isEmpty() && split.gliderClass == line);
    FUZZ_CHECK(!split.gliderClass.contains(QLatin1Char('\t')));
    const int position = gliderPositionFromText(line);
    FUZZ_CHECK(position >= -1 || line.trimmed().startsWith(QLatin1Char('-')));
  }
  return 0;
}
