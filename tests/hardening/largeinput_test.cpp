// Large inputs through the real windows, at sizes that keep the test quick under the sanitizers:
// a CUP file of many lines and one with a very long line, a saved task of many points, a long
// FLARMCFG.TXT in the check window, a long glider type file. They must load whole and stay usable;
// their time and memory at full size are shown by bench/largeinput_bench.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "flarm/flarmconfig.h"
#include "flarm/tform5.h"
#include "library/tform7.h"
#include "support/fakedrives.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::writeFile;

namespace {

QByteArray cupLine(int i, const QByteArray& description = "generated") {
  return "\"Turnpoint " + QByteArray::number(i) + ", Hill\",T" + QByteArray::number(i) +
         ",DE,4837.920N,00925.910E,350.0m,1,090,800m,123.500,\"" + description + "\"\r\n";
}

const QByteArray kHeader = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";

}  // namespace

class LargeInputTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;

 private Q_SLOTS:
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    fx->drives.volumes.append(test::volume(DriveKind::Removable, dir.path(), "CARD"));
    form = &fx->create();
    fx->dialogs.clear();
  }
  void cleanup() { fx.reset(); }

  void cupFileOfManyLines() {
    const int count = 50000;
    QByteArray bytes = kHeader;
    for (int i = 1; i <= count; ++i)
      bytes += cupLine(i);
    bytes += "-----Related Tasks-----\r\n\"task\",\"T1\",\"T2\"\r\n";
    const QString path = dir.path() + "/many.cup";
    writeFile(path, bytes);
    form->myFileName = path;
    form->loadCupData();
    QVERIFY(fx->dialogs.messages().isEmpty());
    QCOMPARE(fx->state.CupLines.size(), count + 1);
    QCOMPARE(form->CnListBox1->count(), count);
    QVERIFY(form->CnListBox1->items().contains("T49999, Turnpoint 49999, Hill"));
  }

  // One turnpoint whose description fills a megabyte, between two ordinary ones.
  void cupFileWithOneLongLine() {
    const QByteArray longText(1 << 20, 'x');
    const QString path = dir.path() + "/long.cup";
    writeFile(path, kHeader + cupLine(1) + cupLine(2, longText) + cupLine(3));
    form->myFileName = path;
    form->loadCupData();
    QVERIFY(fx->dialogs.messages().isEmpty());
    QCOMPARE(
        form->CnListBox1->items(),
        QStringList({"T1, Turnpoint 1, Hill", "T2, Turnpoint 2, Hill", "T3, Turnpoint 3, Hill"}));
    QCOMPARE(fx->state.CupLines.at(2).size(), cupLine(2, longText).size() - 2);
  }

  // A single line of a megabyte without any comma or line end.
  void cupFileOfOneEndlessLine() {
    const QString path = dir.path() + "/endless.cup";
    writeFile(path, QByteArray(1 << 20, 'A'));
    form->myFileName = path;
    form->loadCupData();
    QVERIFY(fx->dialogs.messages().isEmpty());
    QCOMPARE(form->CnListBox1->count(), 0);
  }

  void flarmConfigOfManyLinesInTheCheckWindow() {
    const int count = 10000;
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
      bytes += "$PFLAC,S,ADDWP,4837920N,00925910E,WP" + QByteArray::number(i) + "\r\n";
    writeFile(dir.path() + "/FLARMCFG.TXT", bytes);
    form->DriveComboBox1->setCurrentIndex(
        form->DriveComboBox1->findText("d:", Qt::MatchStartsWith));
    QVERIFY(form->DriveComboBox1->currentText().startsWith("d:"));
    form->CnButton7->click();
    TForm5* check = fx->form5.get();
    QVERIFY(fx->dialogs.messages().isEmpty());
    QVERIFY(check->isVisible());
    QCOMPARE(check->BoxList1->Items().size(), count);
    QCOMPARE(check->BoxList1->Items().last(),
             QString("          $PFLAC,S,ADDWP,4837920N,00925910E,WP10000"));
    QVERIFY(!check->CnSpeedButton1->isEnabled());
    QVERIFY(check->CnSpeedButton2->isEnabled());
    check->CnSpeedButton2->click();
    QVERIFY(check->CnSpeedButton1->isEnabled());
    QVERIFY(!check->grab().isNull());
    check->CnButton2->click();
  }

  // A saved task of 1,000 points, listed by "Select Task" and taken with "Use". Turnpoint i lies
  // i minutes north of 48 degrees on one meridian, so each leg is as many minutes of arc as the
  // latitudes differ.
  void savedTaskOfManyPoints() {
    const int count = 1000;
    QByteArray bytes = kHeader;
    for (int i = 1; i <= 50; ++i)
      bytes += cupLine(i).replace("4837.920N", QString::asprintf("48%02d.000N", i).toLatin1());
    // Written the old way, blanks in place of the name's comma: "Use" still reads it.
    bytes += "-----Related Tasks-----\r\n\"Long\"";
    for (int i = 0; i < count; ++i)
      bytes += ",\"Turnpoint " + QByteArray::number(i % 50 + 1) + "  Hill\"";
    bytes += "\r\n";
    const QString path = dir.path() + "/longtask.cup";
    writeFile(path, bytes);
    form->myFileName = path;
    form->loadCupData();
    TForm7* dialog = fx->form7.get();
    fx->state.SelectedTaskIndex = 0;
    dialog->show();
    QCOMPARE(dialog->TextListBox1->count(), 1);
    QCOMPARE(dialog->selectedTaskRow(), 0);
    dialog->CnButton4->click();
    QVERIFY(fx->dialogs.messages().isEmpty());
    const QStringList selection = form->CnListBox2->items();
    QCOMPARE(selection.size(), count);
    QCOMPARE(selection.first(), QString("T1, Turnpoint 1, Hill TAKE OFF"));
    QCOMPARE(selection.last(), QString("T50, Turnpoint 50, Hill LANDING"));
    // From the start (point 2) to the finish (point 999): 997 legs, 19 of them from T50 back to
    // T1 (49 minutes each), the others 1 minute: 1909 minutes of 1.853249 km.
    QCOMPARE(form->Bat2->text(), QString("Total Distance: 3537.9km"));
  }

  void gliderTypeFileOfManyLines() {
    const int count = 10000;
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
      bytes += "Glider " + QByteArray::number(i) + (i % 2 ? "\tCLUB\r\n" : "\tSTANDARD\r\n");
    const QString path = dir.path() + "/many.gtf";
    writeFile(path, bytes);
    fx->state.GliderTypeFileName = path;
    form->LoadGliderTypes();
    QVERIFY(fx->dialogs.messages().isEmpty());
    QCOMPARE(form->ComboBox2->count(), count);
    form->ComboBox2->setCurrentIndex(count - 1);
    QCOMPARE(form->ComboBox2->currentText(), QString("Glider 10000"));
    QCOMPARE(form->ComboBox3->currentText(), QString("STANDARD"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  LargeInputTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "largeinput_test.moc"
