#include "cup/cupfields.h"

#include "core/codepage.h"

namespace vantari {

namespace {

QString removeAll(const QString& text, const char16_t* chars) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    bool drop = false;
    for (const char16_t* p = chars; *p; ++p)
      drop = drop || c.unicode() == *p;
    if (!drop)
      out.append(c);
  }
  return codepage::toAnsi(out);
}

}  // namespace

QString BeforeComma(const QString& inText, int comma) {
  if (comma < 1)
    return {};
  const qsizetype n = inText.size();
  const QChar* p = inText.constData();
  qsizetype start = 0;
  int ended = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i].unicode() != u',')
      continue;
    if (++ended == comma)
      return codepage::toAnsi(inText.mid(start, i - start));
    start = i + 1;
  }
  return codepage::toAnsi(inText.mid(start));
}

QString cupField(const QString& line, CupField field) {
  return BeforeComma(line, int(field));
}

QString stripQuote(const QString& quote) {
  return removeAll(quote, u"\"");
}

QString stripDot(const QString& dot) {
  return removeAll(dot, u".");
}

QString stripNSEW(const QString& text) {
  return removeAll(text, u"NSEW");
}

QString formatFixed(double value, int decimals) {
  return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

QString entryCode(const QString& entry) {
  const qsizetype comma = entry.indexOf(QLatin1Char(','));
  return comma < 0 ? entry : entry.left(comma);
}

}  // namespace vantari
