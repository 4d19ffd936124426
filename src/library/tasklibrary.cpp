#include "library/tasklibrary.h"

#include <QHash>

#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "task/taskdistance.h"
#include "task/tasklabels.h"

namespace vantari {

QString savedTaskLine(const QStringList& fileLines, qsizetype marker, const QStringList& entries) {
  // Each line's code and name are taken once; the lines of one code stay in file order.
  QHash<QString, QList<qsizetype>> linesOfCode;
  QStringList names(marker);
  for (qsizetype j = 0; j < marker; ++j) {
    QString line = fileLines.at(j);
    if (line.trimmed().isEmpty())
      continue;
    if (j > 0)
      blankCommasInName(line);
    linesOfCode[stripQuote(BeforeComma(line, 2))].append(j);
    names[j] = BeforeComma(line, 1);
  }
  QString taskLine;
  for (const QString& entry : entries) {
    for (qsizetype j : linesOfCode.value(entryCode(entry)))
      taskLine += QLatin1Char(',') + names.at(j);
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

QStringList selectionFromSavedTask(const QString& displayLine, const QStringList& cupLines) {
  const QStringList fields = savedTaskFields(displayLine);
  const std::vector<qsizetype> lines = lastLinesWithNames(cupLines, fields);
  QStringList selection;
  for (qsizetype line : lines) {
    if (line < 1) {
      selection.append(QString::fromUtf16(kNoPointEntry));
      continue;
    }
    const QString& cupLine = cupLines.at(line);
    selection.append(stripQuote(BeforeComma(cupLine, 2)) + QStringLiteral(", ") +
                     stripQuote(BeforeComma(cupLine, 1)));
  }
  const qsizetype n = selection.size();
  if (n > 3) {
    selection[0] += QString::fromUtf16(kLabelTakeOff);
    selection[1] += QString::fromUtf16(kLabelStart);
    selection[n - 2] += QString::fromUtf16(kLabelFinish);
    selection[n - 1] += QString::fromUtf16(kLabelLanding);
  }
  return selection;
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
