/*
 * Builds the text of calls into the map page's functions and converts text to and from
 * single-quoted script literals. Arguments are inserted verbatim, so string arguments must already
 * be literals, such as those SingleQuoted makes.
 */
#include "map/scriptcalls.h"

#include <QStringList>

namespace vantari {

QString PolyAddCall(const QString& lat, const QString& lon) {
  return QStringLiteral("ExtPolyAdd(%1, %2)").arg(lat, lon);
}

QString IconMarkerCall(const QString& lat, const QString& lon, const QString& title,
                       const QString& icon, const QString& offset) {
  return QStringLiteral("ExtPutIconMarker(%1, %2, %3, %4, %5)").arg(lat, lon, title, icon, offset);
}

QString CoordsCall(bool on) {
  return on ? QStringLiteral("ExtCoordsOn()") : QStringLiteral("ExtCoordsOff()");
}

QString CenterListText(const TLocArray& points) {
  QStringList parts;
  for (const TLoc& p : points) {
    // Placeholder entries are skipped; points (1.5, 2.5) and (3, 4) give "[1.5,2.5],[3,4]".
    if (!p.isPlaceholder()) {
      parts << u'[' + p.lat + u',' + p.lon + u']';
    }
  }
  return parts.join(u',');
}

QString CenterCall(const TLocArray& points) {
  const QString list = CenterListText(points);
  // With no real points this returns an empty string rather than a call with an empty list.
  return list.isEmpty() ? QString() : QStringLiteral("ExtCenterMap([%1])").arg(list);
}

QString SingleQuoted(const QString& text) {
  QString out = QStringLiteral("'");
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'\'':
        out += QStringLiteral("\\'");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'<':
        // Keeps "</script>" and "<!--" out of any page the text ends up in.
        out += QStringLiteral("\\x3c");
        break;
      case 0x2028:
      case 0x2029:
        out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16);
        break;
      default:
        out += c;
    }
  }
  return out + u'\'';
}

QString SingleQuotedValue(const QString& literal) {
  if (literal.size() < 2 || !literal.startsWith(u'\'') || !literal.endsWith(u'\'')) {
    return {};
  }
  const QString inner = literal.mid(1, literal.size() - 2);
  QString out;
  for (qsizetype i = 0; i < inner.size(); ++i) {
    const QChar c = inner.at(i);
    if (c == u'\'' && i + 1 < inner.size() && inner.at(i + 1) == u'\'') {
      out += c;
      ++i;
    } else if (c == u'\\' && i + 1 < inner.size()) {
      const QChar e = inner.at(++i);
      if (e == u'n') {
        out += u'\n';
      } else if (e == u'r') {
        out += u'\r';
      } else if (e == u'x' && i + 2 < inner.size()) {
        out += QChar(inner.mid(i + 1, 2).toUShort(nullptr, 16));
        i += 2;
      } else if (e == u'u' && i + 4 < inner.size()) {
        out += QChar(inner.mid(i + 1, 4).toUShort(nullptr, 16));
        i += 4;
      } else {
        out += e;
      }
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vantari
