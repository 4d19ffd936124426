// "Save Task" and "Delete" of the task library when the CUP file's volume fails them: its folder
// read-only, the volume full, the file removed before the command. A real tmpfs in a mount
// namespace of the test's own. Each time the pilot reads a clear error and the file stays byte
// for byte as it was (or stays away), with nothing left beside it.
#include <QApplication>
#include <QDir>
#include <QStorageInfo>
#include <QtTest>

#include "library/librarymessages.h"
#include "library/tform7.h"
#include "support/mainwindowfixture.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::readFile;
using vantari::test::writeFile;

namespace {

const QByteArray kCupFile =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    "\"Hahnweide\",HAHNWE,DE,4837.920N,00925.910E,350.0m,5,070,700m,123.380,\r\n"
    "\"Klippeneck\",KLIPPE,DE,4806.500N,00845.720E,973.0m,5,080,620m,123.350,\r\n"
    "\"Teck\",TECK,DE,4835.000N,00929.000E,775.0m,1,,,,\r\n"
    "-----Related Tasks-----\r\n"
    ",\"Hahnweide\",\"Hahnweide\",\"Klippeneck\",\"Hahnweide\",\"Hahnweide\"\r\n"
    ",\"Hahnweide\",\"Hahnweide\",\"Teck\",\"Hahnweide\",\"Hahnweide\"\r\n";

enum class Fault { ReadOnly, Full, Removed };

}  // namespace

Q_DECLARE_METATYPE(Fault)

namespace {

// Fills the volume of `folder` with a file until nothing is left.
bool fillVolume(const QString& folder) {
  QFile filler(folder + "/filler.bin");
  if (!filler.open(QIODevice::WriteOnly))
    return false;
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
  return QStorageInfo(folder).bytesAvailable() == 0;
}

QStringList errors(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const auto& shown : dialogs.shown()) {
    if (shown.type == ScriptedDialogs::Type::Message && shown.kind == MsgKind::Error)
      texts << shown.text;
  }
  return texts;
}

}  // namespace

class LibraryFaultsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  QString volume;
  QString cupPath;

  void injectFault(Fault fault) {
    QString error;
    switch (fault) {
      case Fault::ReadOnly:
        QVERIFY2(test::remountReadOnly(volume, &error), qPrintable(error));
        break;
      case Fault::Full:
        QVERIFY(fillVolume(volume));
        break;
      case Fault::Removed:
        QVERIFY(QFile::remove(cupPath));
        break;
    }
  }

  // What the folder holds after the command: the file as it was before (or still no file), and
  // nothing else but the filler.
  void verifyUnchanged(Fault fault) {
    QStringList expected;
    if (fault == Fault::Full)
      expected << "filler.bin";
    if (fault != Fault::Removed) {
      expected << "tasks.cup";
      QCOMPARE(readFile(cupPath), kCupFile);
    }
    QCOMPARE(QDir(volume).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
  }

 private Q_SLOTS:
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    volume = fx->dataDir() + "/volume";
    cupPath = volume + "/tasks.cup";
  }
  void cleanup() {
    if (test::privateMounts() && QStorageInfo(volume).rootPath() == volume)
      test::unmountCard(volume);
    fx.reset();
  }

  void faults_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    for (const bool deleting : {false, true}) {
      const char* command = deleting ? "Delete" : "Save Task";
      QTest::addRow("%s, folder read-only", command) << deleting << Fault::ReadOnly << "written";
      QTest::addRow("%s, volume full", command) << deleting << Fault::Full << "written";
      QTest::addRow("%s, file removed", command) << deleting << Fault::Removed << "read";
    }
  }
  void faults() {
    QFETCH(bool, deleting);
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    REQUIRE_PRIVATE_MOUNTS();
    QString error;
    QVERIFY2(test::mountCard(volume, &error), qPrintable(error));
    writeFile(cupPath, kCupFile);
    form = &fx->create();
    form->myFileName = cupPath;
    form->loadCupData();
    form->CnListBox3->setItems({"HAHNWE, Hahnweide"});
    form->CnButton8Click();  // a new task from the home field
    fx->dialogs.clear();

    if (deleting) {
      TForm7* dialog = fx->form7.get();
      fx->state.SelectedTaskIndex = 1;
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QCOMPARE(dialog->selectedTaskRow(), 1);
      injectFault(fault);
      fx->dialogs.answerButton(MsgButton::Yes);
      dialog->CnButton2->click();
    } else {
      injectFault(fault);
      fx->dialogs.answerButton(MsgButton::Yes);
      form->CnButton3->click();
    }
    const QStringList shown = errors(fx->dialogs);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("The CUP file \"tasks.cup\" could not be " + message),
             qPrintable(shown[0]));
    verifyUnchanged(fault);
  }
};

int main(int argc, char** argv) {
  if (const int rc = test::runInPrivateMountNamespace(argc, argv); rc >= 0)
    return rc;
  QApplication app(argc, argv);
  LibraryFaultsTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "libraryfaults_test.moc"
