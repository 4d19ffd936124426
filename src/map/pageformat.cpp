/*
 * Expands the viewer's page document in one pass: "%%" becomes "%", placeholders take the argument
 * at their 0-based index, and inserted text is never rescanned, so it may itself hold "%".
 */
#include "map/pageformat.h"

namespace vantari {

QString FormatPage(const QString& document, const QStringList& arguments) {
  QString out;
  out.reserve(document.size());
  const qsizetype n = document.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = document.at(i);
    if (c != u'%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && document.at(i + 1) == u'%') {
      out += u'%';
      i += 2;
      continue;
    }
    // "%" digits ":" type letter
    qsizetype j = i + 1;
    while (j < n && document.at(j).isDigit()) {
      ++j;
    }
    const bool placeholder = j > i + 1 && j + 1 < n && document.at(j) == u':' &&
                             (document.at(j + 1) == u's' || document.at(j + 1) == u'd');
    if (placeholder) {
      const int index = document.mid(i + 1, j - i - 1).toInt();
      // E.g. "zoom = %3:d" with arguments[3] = "15" gives "zoom = 15"; with only three arguments
      // the "%" is copied and scanning resumes just after it.
      if (index < arguments.size()) {
        out += arguments.at(index);
        i = j + 2;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace vantari
