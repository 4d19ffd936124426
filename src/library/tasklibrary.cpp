#include "library/tasklibrary.h"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "task/taskdistance.h"
#include "task/tasklabels.h"

namespace vantari {

namespace {

std::u16string_view viewOf(QStringView text) {
  return std::u16string_view(text.utf16(), size_t(text.size()));
}

// Field 2 of a line (by the rule of BeforeComma) when it is plain ASCII without quotes, so that
// it stands for itself; nothing when it must go through stripQuote and the code page.
std::optional<std::u16string_view> plainCode(QStringView line) {
  const qsizetype first = line.indexOf(u',');
  qsizetype end = first < 0 ? line.size() : line.indexOf(u',', first + 1);
  if (end < 0)
    end = line.size();
  const QStringView code = first < 0 ? line : line.mid(first + 1, end - first - 1);
  for (QChar c : code) {
    if (c.unicode() >= 0x80 || c.unicode() == u'"')
      return std::nullopt;
  }
  return viewOf(code);
}

}  // namespace

QString savedTaskLine(const QStringList& fileLines, qsizetype marker, const QStringList& entries) {
  // The codes asked for; only lines that carry one of them are taken apart further.
  QStringList codes;
  for (const QString& entry : entries)
    codes.append(entryCode(entry));
  std::unordered_set<std::u16string_view> wanted;
  for (const QString& code : codes)
    wanted.insert(viewOf(code));
  // Each matching line's code and name, in file order.
  QList<std::pair<QString, QString>> matches;
  for (qsizetype j = 0; j < marker; ++j) {
    QString line = fileLines.at(j);
    if (QStringView(line).trimmed().isEmpty())
      continue;
    if (j > 0)
      blankCommasInName(line);
    const std::optional<std::u16string_view> plain = plainCode(line);
    if (plain) {
      if (wanted.count(*plain))
        matches.append(
            {QString::fromUtf16(plain->data(), qsizetype(plain->size())), BeforeComma(line, 1)});
      continue;
    }
    QString code = stripQuote(BeforeComma(line, 2));
    if (wanted.count(viewOf(code)))
      matches.append({std::move(code), BeforeComma(line, 1)});
  }
  QString taskLine;
  for (const QString& code : codes) {
    for (const auto& [lineCode, name] : matches) {
      if (lineCode == code)
        taskLine += QLatin1Char(',') + name;
    }
  }
  return taskLine;
}

QString taskDisplayLine(const QString& taskLine) {
  const qsizetype first = taskLine.indexOf(QLatin1Char(','));
  if (first < 0)
    return QString();
  return taskLine.mid(first + 1) + QLatin1Char(',');
}

QStringList taskDisplayLines(const QStringList& fileLines, qsizetype marker) {
  QStringList shown;
  for (qsizetype i = marker + 1; i < fileLines.size(); ++i)
    shown.append(taskDisplayLine(fileLines.at(i)));
  return shown;
}

QString savedTaskEntry(const QString& cupLine) {
  return stripQuote(BeforeComma(cupLine, 2)) + QStringLiteral(", ") +
         stripQuote(BeforeComma(cupLine, 1));
}

QStringList withSavedTaskLabels(QStringList selection) {
  const qsizetype n = selection.size();
  if (n > 3) {
    selection[0] += QString::fromUtf16(kLabelTakeOff);
    selection[1] += QString::fromUtf16(kLabelStart);
    selection[n - 2] += QString::fromUtf16(kLabelFinish);
    selection[n - 1] += QString::fromUtf16(kLabelLanding);
  }
  return selection;
}

QStringList selectionFromSavedTask(const QString& displayLine, const QStringList& cupLines) {
  const QStringList fields = savedTaskFields(displayLine);
  const std::vector<qsizetype> lines = lastLinesWithNames(cupLines, fields);
  QStringList selection;
  for (qsizetype line : lines) {
    selection.append(line < 1 ? QString::fromUtf16(kNoPointEntry)
                              : savedTaskEntry(cupLines.at(line)));
  }
  return withSavedTaskLabels(std::move(selection));
}

std::optional<QStringList> withoutSavedTask(const QStringList& fileLines,
                                            const QStringList& shownLines, int row) {
  const qsizetype marker = findCupMarker(fileLines, 1);
  if (marker < 0 || row < 0 || row >= shownLines.size() ||
      taskDisplayLines(fileLines, marker) != shownLines)
    return std::nullopt;
  QStringList lines = fileLines;
  lines.removeAt(marker + 1 + row);
  return lines;
}

}  // namespace vantari
