/*
 * Splits comma-separated turnpoint lines into fields and converts fields and entries between their
 * stored and shown forms. BeforeComma splits at every comma. csvField, csvFields and
 * csvFieldsEndedByComma share csvFieldEnd, which honours double quotes, and csvValue and
 * appendCsvValue then unquote a field. The CupField wrappers and entryCode build on these;
 * entryCodeText quotes a code only so that entryCode reads it back whole.
 */
#include "cup/cupfields.h"

namespace vantari {

namespace {

// `chars` is a zero-terminated set of UTF-16 units; each character of the text equal to any of
// them is dropped.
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
  return out;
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
    // For BeforeComma("a,b,c", 2) the second comma ends field 2 and gives b; with 5 the loop ends
    // and c, the text after the last comma, is returned.
    if (++ended == comma)
      return inText.mid(start, i - start);
    start = i + 1;
  }
  return inText.mid(start);
}

namespace {

// The end of the field that begins at `start`: the next comma outside its quotes, or the end.
qsizetype csvFieldEnd(QStringView line, qsizetype start) {
  const qsizetype n = line.size();
  qsizetype i = start;
  if (i < n && line[i] == u'"') {
    // Quoted: the closing quote is a quote not followed by another; a doubled quote stays inside.
    for (++i; i < n; ++i) {
      if (line[i] != u'"')
        continue;
      if (i + 1 < n && line[i + 1] == u'"')
        ++i;
      else
        break;
    }
  }
  // Text after a closing quote stays in the field, so "a,b"x,c ends its first field after x. A
  // quote that is never closed runs the field to the end of the line.
  while (i < n && line[i] != u',')
    ++i;
  return i;
}

}  // namespace

QStringView csvField(QStringView line, int n) {
  if (n < 1)
    return {};
  qsizetype start = 0;
  for (int field = 1;; ++field) {
    const qsizetype end = csvFieldEnd(line, start);
    if (field == n || end >= line.size())
      return line.mid(start, end - start);
    start = end + 1;
  }
}

QList<QStringView> csvFields(QStringView line) {
  QList<QStringView> fields;
  qsizetype start = 0;
  for (;;) {
    const qsizetype end = csvFieldEnd(line, start);
    fields.append(line.mid(start, end - start));
    // A trailing comma adds one more empty field: a, gives a and an empty field.
    if (end >= line.size())
      return fields;
    start = end + 1;
  }
}

QStringList csvFieldsEndedByComma(const QString& line) {
  QStringList fields;
  qsizetype start = 0;
  for (;;) {
    const qsizetype end = csvFieldEnd(line, start);
    if (end >= line.size())
      return fields;
    fields.append(line.mid(start, end - start));
    start = end + 1;
  }
}

void appendCsvValue(QString& out, QStringView field) {
  if (!field.startsWith(u'"')) {
    out.append(field);
    return;
  }
  qsizetype i = 1;
  for (; i < field.size(); ++i) {
    if (field[i] != u'"') {
      out.append(field[i]);
    } else if (i + 1 < field.size() && field[i + 1] == u'"') {
      out.append(u'"');
      ++i;
    } else {
      break;
    }
  }
  // Text after the closing quote is appended; with no closing quote nothing more is. So "a""b"x
  // gives a"bx.
  if (i < field.size())
    out.append(field.mid(i + 1));
}

QString csvValue(QStringView field) {
  if (!field.startsWith(u'"'))
    return field.toString();
  QString value;
  value.reserve(field.size());
  appendCsvValue(value, field);
  return value;
}

QString cupField(const QString& line, CupField field) {
  return csvField(line, int(field)).toString();
}

QString cupFieldValue(const QString& line, CupField field) {
  return csvValue(csvField(line, int(field)));
}

QString cupCode(const QString& line) {
  return stripQuote(cupField(line, CupField::Code));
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
  // A negative decimal count is treated as zero.
  return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

QString entryCode(const QString& entry) {
  if (entry.startsWith(QLatin1Char('"'))) {
    const qsizetype close = entry.indexOf(QLatin1Char('"'), 1);
    if (close > 0)
      return entry.mid(1, close - 1);
  }
  // An opening quote without a closing one falls through to the comma rule and stays in the code.
  const qsizetype comma = entry.indexOf(QLatin1Char(','));
  return comma < 0 ? entry : entry.left(comma);
}

QString entryCodeText(const QString& code) {
  if (!code.contains(QLatin1Char(',')))
    return code;
  return QLatin1Char('"') + code + QLatin1Char('"');
}

}  // namespace vantari
