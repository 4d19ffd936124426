// Fuzz target, a property: whatever the text, the script literal the map bridge makes of it
// (SingleQuoted) reads back as the same text, both by a script engine (as the page's one
// argument of a call) and by SingleQuotedValue; and it cannot end the page's script element.
#include <QByteArray>
#include <QCoreApplication>
#include <QJSEngine>
#include <cstddef>
#include <cstdint>

#include "fuzzcheck.h"
#include "map/scriptcalls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  // The script engine wants an application object; the replay in the test suite has one.
  static int argc = 1;
  static char name[] = "mapquote_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  Q_UNUSED(app);
  static QJSEngine engine;
  static QJSValue onlyArgument =
      engine.evaluate(QStringLiteral("(function() { return arguments.length === 1 ? "
                                     "arguments[0] : null; })"));
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  // Text as UTF-8, and as UTF-16 (lone surrogates included).
  const QString texts[] = {
      QString::fromUtf8(bytes),
      QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2)};
  for (const QString& text : texts) {
    const QString literal = SingleQuoted(text);
    FUZZ_CHECK(SingleQuotedValue(literal) == text);
    FUZZ_CHECK(!literal.contains(QLatin1String("</"), Qt::CaseInsensitive));
    const QJSValue read = engine.evaluate(QStringLiteral("(") + literal + QLatin1Char(')'));
    FUZZ_CHECK(!read.isError() && read.isString() && read.toString() == text);
    const QJSValue passed = engine
                                .evaluate(QStringLiteral("(function(f) { return f(") + literal +
                                          QStringLiteral("); })"))
                                .call({onlyArgument});
    FUZZ_CHECK(passed.isString() && passed.toString() == text);
  }
  return 0;
}
