#include "exchange/exchangetext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdlib>

#include "exchange/polyline.h"

namespace vantari {

QString degreesText(double degrees) {
  const qint64 scaled = roundHalfUp(degrees * 100000.0);
  const qint64 whole = std::llabs(scaled) / 100000;
  QString fraction =
      QString::number(std::llabs(scaled) % 100000).rightJustified(5, QLatin1Char('0'));
  while (fraction.endsWith(QLatin1Char('0')))
    fraction.chop(1);
  QString text = scaled < 0 ? QStringLiteral("-") : QString();
  text += QString::number(whole);
  if (!fraction.isEmpty())
    text += QLatin1Char('.') + fraction;
  return text;
}

QString jsonQuoted(const QString& text) {
  // Qt's own JSON writer quotes it: the one-string array ["..."] without its brackets.
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString xmlEscaped(const QString& text) {
  QString out;
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'&':
        out += QStringLiteral("&amp;");
        break;
      case u'<':
        out += QStringLiteral("&lt;");
        break;
      case u'>':
        out += QStringLiteral("&gt;");
        break;
      case u'"':
        out += QStringLiteral("&quot;");
        break;
      case u'\'':
        out += QStringLiteral("&apos;");
        break;
      default:
        // Tab, line feed and carriage return are the only control characters XML 1.0 allows;
        // in an attribute they would be read back as blanks, so they are written as references.
        if (c == u'\t' || c == u'\n' || c == u'\r')
          out += QStringLiteral("&#%1;").arg(c.unicode());
        else if (c.unicode() >= 0x20 && c.unicode() != 0xfffe && c.unicode() != 0xffff)
          out += c;
    }
  }
  return out;
}

}  // namespace vantari
