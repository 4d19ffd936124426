/*
 * Checks that encodePolyline and decodePolyline are exact inverses on lists of integers. It also
 * checks that decoding text that is cut short, out of range or never-ending gives no value, and
 * that roundHalfUp rounds halves upward.
 */
#include <QTest>

#include "exchange/polyline.h"

using namespace vantari;

class PolylineTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void codesBothWays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("values");
    // Points of a worked task: lon and lat times 100000, altitude, radius.
    QTest::newRow("take-off") << "bthEkmlwHwJ_X" << QList<qint64>{-103250, 5118694, 188, 400};
    QTest::newRow("turnpoint") << "fpvFovazHwBg^" << QList<qint64>{-126740, 5162360, 60, 500};
    QTest::newRow("finish") << "bthEkmlwHwJo}@" << QList<qint64>{-103250, 5118694, 188, 1000};
    // A single zero takes one character, and empty text decodes to an empty list rather than
    // failing.
    QTest::newRow("zero") << "?" << QList<qint64>{0};
    QTest::newRow("minus one, one") << "@A" << QList<qint64>{-1, 1};
    // Encoded text can contain a backslash, which the QR JSON must then escape.
    QTest::newRow("backslash in a radius") << "oh\\" << QList<qint64>{15000};
    QTest::newRow("nothing") << "" << QList<qint64>{};
    // A last 5-bit group of exactly 32 still takes a group of its own.
    QTest::newRow("16: last group 32") << "_@" << QList<qint64>{16};
    QTest::newRow("512 m: last group 32") << "__@" << QList<qint64>{512};
    QTest::newRow("minus 17") << "`@" << QList<qint64>{-17};
  }
  void codesBothWays() {
    QFETCH(QString, text);
    QFETCH(QList<qint64>, values);
    QCOMPARE(encodePolyline(values), text);
    QCOMPARE(decodePolyline(text), std::optional<QList<qint64>>(values));
  }

  void refusesDamagedText_data() {
    QTest::addColumn<QString>("text");
    // The finish row's text with its last character removed, so the final value never ends.
    QTest::newRow("ends inside a value") << "bthEkmlwHwJo}";
    QTest::newRow("character below '?'") << "bth>E";
    QTest::newRow("character above '~'") << QString("bth\u00e9E");
    // Twenty '~' characters never close a value, and the decoder must refuse them.
    QTest::newRow("endless value") << QString(20, QChar('~'));
  }
  void refusesDamagedText() {
    QFETCH(QString, text);
    QVERIFY(!decodePolyline(text).has_value());
  }

  void roundsHalfUp_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("half") << 0.5 << qint64(1);
    // -0.5 gives 0 and -1.5 gives -1, so halves go toward positive infinity, not away from zero.
    QTest::newRow("minus half") << -0.5 << qint64(0);
    QTest::newRow("minus 1.5") << -1.5 << qint64(-1);
    QTest::newRow("below half") << 2.4999 << qint64(2);
  }
  void roundsHalfUp() {
    QFETCH(double, x);
    QFETCH(qint64, rounded);
    QCOMPARE(roundHalfUp(x), rounded);
  }
};

QTEST_GUILESS_MAIN(PolylineTest)
#include "polyline_test.moc"
