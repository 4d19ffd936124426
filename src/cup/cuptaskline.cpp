/*
 * Builds the task line saved after the turnpoint section, and the display form of task lines.
 * savedTaskLine gathers the code and raw name of every matching line in one pass, then emits the
 * names in entry order. taskDisplayLines applies taskDisplayLine to each line after the marker.
 */
#include "cup/cuptaskline.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "cup/cupfields.h"

namespace vantari {

namespace {

std::u16string_view viewOf(QStringView text) {
  return std::u16string_view(text.utf16(), size_t(text.size()));
}

}  // namespace

QString savedTaskLine(const QStringList& fileLines, qsizetype marker, const QStringList& entries) {
  // The codes asked for; only lines that carry one of them are taken apart further.
  QStringList codes;
  for (const QString& entry : entries)
    codes.append(entryCode(entry));
  // The set holds views into `codes`, which must stay unchanged while the set is used.
  std::unordered_set<std::u16string_view> wanted;
  for (const QString& code : codes)
    wanted.insert(viewOf(code));
  // Each matching line's code and name, in file order.
  QList<std::pair<QString, QString>> matches;
  for (qsizetype j = 0; j < marker; ++j) {
    const QString& line = fileLines.at(j);
    if (QStringView(line).trimmed().isEmpty())
      continue;
    const QStringView field = csvField(line, int(CupField::Code));
    // A code without quotes is its own key and is looked up in place, with no copy.
    if (!field.contains(u'"')) {
      if (wanted.count(viewOf(field)))
        matches.append({field.toString(), csvField(line, int(CupField::Name)).toString()});
      continue;
    }
    QString code = stripQuote(field.toString());
    if (wanted.count(viewOf(code)))
      matches.append({std::move(code), csvField(line, int(CupField::Name)).toString()});
  }
  QString taskLine;
  for (const QString& code : codes) {
    // Each entry adds every matching line in file order: codes A and B, with A on two lines, give
    // ,nameA1,nameA2,nameB.
    for (const auto& [lineCode, name] : matches) {
      if (lineCode == code)
        taskLine += QLatin1Char(',') + name;
    }
  }
  return taskLine;
}

QString taskDisplayLine(const QString& taskLine) {
  const QStringView first = csvField(taskLine, 1);
  if (first.size() >= taskLine.size())
    return QString();
  // For Task1,"A,B",C this skips Task1 and its comma and gives "A,B",C, with a comma added.
  return taskLine.mid(first.size() + 1) + QLatin1Char(',');
}

QStringList taskDisplayLines(const QStringList& fileLines, qsizetype marker) {
  QStringList shown;
  for (qsizetype i = marker + 1; i < fileLines.size(); ++i)
    shown.append(taskDisplayLine(fileLines.at(i)));
  return shown;
}

}  // namespace vantari
