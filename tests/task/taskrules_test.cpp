// Labels of the pilot's selection and the FLARM capacity measure.
#include <QtTest>

#include "task/capacity.h"
#include "task/tasklabels.h"

using namespace vantari;

namespace {

// `count` entries with five-character codes: "P0001, Point 1" ...
QStringList fiveCharEntries(int count) {
  QStringList entries;
  // The number is zero-padded to four digits, so every code stays five characters long for counts
  // up to 9999.
  for (int i = 1; i <= count; ++i)
    entries.append(QStringLiteral("P%1, Point %2").arg(i, 4, 10, QLatin1Char('0')).arg(i));
  return entries;
}

}  // namespace

// Checks the position labels that a task selection gets, and how much FLARM capacity a selection
// with one added entry takes.
class TaskRulesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The first entry gets TAKE OFF, the second START, the second-last FINISH and the last LANDING;
  // a short selection stacks several labels on one entry, and middle entries get none.
  void labelsFollowPositions_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QStringList{} << QStringList{};
    QTest::newRow("1") << QStringList{"A, a"} << QStringList{"A, a TAKE OFF LANDING"};
    QTest::newRow("2") << QStringList{"A, a", "B, b"}
                       << QStringList{"A, a TAKE OFF FINISH", "B, b START LANDING"};
    QTest::newRow("3") << QStringList{"A, a", "B, b", "C, c"}
                       << QStringList{"A, a TAKE OFF", "B, b START FINISH", "C, c LANDING"};
    QTest::newRow("4") << QStringList{"A, a", "B, b", "C, c", "D, d"}
                       << QStringList{"A, a TAKE OFF", "B, b START", "C, c FINISH", "D, d LANDING"};
    // Labels already in the entries are dropped before new ones are added, so a reordered
    // selection is labelled by its new positions.
    QTest::newRow("5, old labels replaced")
        << QStringList{"C, c FINISH", "A, a TAKE OFF", "X, x", "B, b START", "D, d LANDING"}
        << QStringList{"C, c TAKE OFF", "A, a START", "X, x", "B, b FINISH", "D, d LANDING"};
    QTest::newRow("labels of a short selection taken apart")
        << QStringList{"A, a TAKE OFF LANDING", "B, b START FINISH"}
        << QStringList{"A, a TAKE OFF FINISH", "B, b START LANDING"};
  }
  void labelsFollowPositions() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    QCOMPARE(relabelledSelection(entries), expected);
    // Labelling twice changes nothing more.
    QCOMPARE(relabelledSelection(relabelledSelection(entries)), expected);
  }

  // A label is removed only in capitals and only together with the blank before it, wherever it
  // stands in the text.
  void labelsRemovedWherever_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name with START") << "KS, Kite START Hill"
                                     << "KS, Kite Hill";
    QTest::newRow("in the middle and twice") << "A, a TAKE OFF x TAKE OFF LANDING"
                                             << "A, a x";
    QTest::newRow("small letters stay") << "A, a start Landing"
                                        << "A, a start Landing";
    QTest::newRow("no leading blank stays") << "A,START"
                                            << "A,START";
    // The code NO POINT itself stays; only the trailing START goes, with its blank.
    QTest::newRow("NO POINT") << "NO POINT, START"
                              << "NO POINT,";
  }
  void labelsRemovedWherever() {
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QCOMPARE(withoutTaskLabels(entry), expected);
  }

  // The expected total is each entry's code length plus 9, plus the code at lineNr once more, plus
  // 7; 191 is the largest total that still fits.
  void capacity_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("lineNr");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("fits");
    // 12 × (5 + 9) + 5 + 7 = 180; with 13 entries the total is 194, which no longer fits.
    QTest::newRow("12 five-character codes") << fiveCharEntries(12) << 11 << 180 << true;
    QTest::newRow("13 five-character codes") << fiveCharEntries(13) << 12 << 194 << false;
    // 5 + 9 + 5 + 7 = 26: the added entry's code counts twice.
    QTest::newRow("one entry") << fiveCharEntries(1) << 0 << 26 << true;
    QTest::newRow("added code counts twice")
        << QStringList{"AB, x", "ABCDEFGH, y"} << 1 << 8 + 18 + 10 + 7 << true;
    QTest::newRow("entry without comma: whole text is the code")
        << QStringList{"ABCDEFGHIJ"} << 0 << 10 + 9 + 10 + 7 << true;
    QTest::newRow("NO POINT") << QStringList{"NO POINT,"} << 0 << 8 + 9 + 8 + 7 << true;
    QTest::newRow("empty selection") << QStringList{} << 0 << 7 << true;
    // Two entries cost 2 × 14 + 7 = 35; lineNr 5 points at no entry, so no code is counted twice.
    QTest::newRow("position outside adds no code") << fiveCharEntries(2) << 5 << 35 << true;
    // The second entry has an empty code before its comma, so it adds only its 9.
    QTest::newRow("191 fits") << QStringList{QString(83, QLatin1Char('C')) + ",", ", empty code"}
                              << 0 << 83 + 18 + 83 + 7 << true;
    QTest::newRow("192 fails") << QStringList{QString(88, QLatin1Char('C')) + ", long"} << 0
                               << 88 + 9 + 88 + 7 << false;
  }
  void capacity() {
    QFETCH(QStringList, entries);
    QFETCH(int, lineNr);
    QFETCH(int, total);
    QFETCH(bool, fits);
    // The total and the yes-or-no check are both compared, so the limit is tested from both sides,
    // at 191 and at 192.
    QCOMPARE(flarmCapacity(entries, lineNr), total);
    QCOMPARE(fitsFlarm(entries, lineNr), fits);
  }
};

QTEST_GUILESS_MAIN(TaskRulesTest)
#include "taskrules_test.moc"
