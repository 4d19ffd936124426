// Connectivity: a default route that is up, over an interface other than the loopback.
#include <QtTest>

#include "platform/connectivity.h"

using namespace vantari;

namespace {

// The table's heading line. The parser is given it before the rows, and the "heading only" case
// expects a heading with no rows to read as not connected.
const QString kIpv4Heading = QStringLiteral(
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");

// Builds one tab-separated row in the heading's column order. The gateway and the counters stay
// fixed, so each case varies only the interface, destination, flags and mask.
QString ipv4Row(const QString& iface, const QString& dest, const QString& flags,
                const QString& mask) {
  return QStringLiteral("%1\t%2\t010200C0\t%3\t0\t0\t0\t%4\t0\t0\t0\n")
      .arg(iface, dest, flags, mask);
}

// Thirty-two zero hex digits. These serve as the all-zero destination of a default route and fill
// both zero address fields of every row.
const QString kZero128 = QStringLiteral("00000000000000000000000000000000");

// Builds one space-separated row: destination, prefix length, kZero128 with prefix "00", kZero128
// again, three fixed fields, then flags and interface.
QString ipv6Row(const QString& dest, const QString& prefix, const QString& flags,
                const QString& iface) {
  return QStringLiteral("%1 %2 %3 00 %3 00000400 00000002 00000000 %4 %5\n")
      .arg(dest, prefix, kZero128, flags, iface);
}

}  // namespace

class ConnectivityTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each false case changes one thing from the first case. "local network only" drops the all-zero
  // destination row, "over the loopback" moves it to "lo", and "route down" changes its flags from
  // "0003" to "0002".
  void ipv4_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("connected");
    QTest::newRow("default route")
        << kIpv4Heading + ipv4Row("eth0", "000200C0", "0001", "00FFFFFF") +
               ipv4Row("eth0", "00000000", "0003", "00000000")
        << true;
    QTest::newRow("local network only")
        << kIpv4Heading + ipv4Row("eth0", "000200C0", "0001", "00FFFFFF") << false;
    QTest::newRow("default over the loopback")
        << kIpv4Heading + ipv4Row("lo", "00000000", "0003", "00000000") << false;
    QTest::newRow("default route down")
        << kIpv4Heading + ipv4Row("eth0", "00000000", "0002", "00000000") << false;
    QTest::newRow("heading only") << kIpv4Heading << false;
    // A null string is treated as a table that could not be read and must give false.
    QTest::newRow("unreadable") << QString() << false;
    // This row has only two fields, so it must be skipped rather than read past its end.
    QTest::newRow("short rows") << kIpv4Heading + "eth0\t00000000\n" << false;
  }
  void ipv4() {
    QFETCH(QString, table);
    QFETCH(bool, connected);
    QCOMPARE(hasIpv4DefaultRoute(table), connected);
  }

  void ipv6_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("connected");
    // A link-local route comes before the default route, so the default route has to be found
    // among other rows.
    const QString link = ipv6Row("fe800000000000000000000000000000", "40", "00000001", "eth0");
    QTest::newRow("default route") << link + ipv6Row(kZero128, "00", "00000003", "eth0") << true;
    QTest::newRow("link-local only") << link << false;
    // The kernel keeps an unreachable default route on the loopback in every namespace.
    QTest::newRow("loopback reject route")
        << link + ipv6Row(kZero128, "00", "00200200", "lo") << false;
    // This default route is on a non-loopback interface and still reads as not connected. The
    // flags decide the result, not only the interface name.
    QTest::newRow("reject route elsewhere") << ipv6Row(kZero128, "00", "00000201", "eth0") << false;
    QTest::newRow("route down") << ipv6Row(kZero128, "00", "00000002", "eth0") << false;
    QTest::newRow("empty") << QString() << false;
  }
  void ipv6() {
    QFETCH(QString, table);
    QFETCH(bool, connected);
    QCOMPARE(hasIpv6DefaultRoute(table), connected);
  }
};

QTEST_GUILESS_MAIN(ConnectivityTest)
#include "connectivity_test.moc"
