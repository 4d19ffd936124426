// The main window's start-up and shutdown: settings read and written back, the command-line
// reset, the caption, the icon URLs, the number format, dark mode and scaling at start-up.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include "app/appearance.h"
#include "lock/settingscipher.h"
#include "shellfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::readFile;
using vantari::test::ShellFixture;
using vantari::test::writeFile;

namespace {

// The home field as the lists show it. The NEW Task built from it begins with this text plus "
// TAKE OFF" and ends with it plus " LANDING".
const QString kHome = QStringLiteral("HAHNWE, Hahnweide  Kirchheim");
// The reset's question and closing message are matched exactly against the recorded dialog texts.
const QString kResetQuestion = QStringLiteral("THIS WILL RESET ALL LINKS AND PASSWORD !");
const QString kResetDone = QStringLiteral("ALL LINKS AND PASSWORD CLEARED !");

// A missing or unparsable store gives an empty object, so value() is undefined and
// toString("absent") yields "absent".
QJsonObject storedValues(const ShellFixture& fx) {
  return QJsonDocument::fromJson(readFile(fx.storeFile())).object();
}

void storeValues(const ShellFixture& fx, const QJsonObject& values) {
  writeFile(fx.storeFile(), QJsonDocument(values).toJson());
}

// Only error messages are kept, so confirmations, warnings and file dialogs recorded by the
// fixture do not count.
QStringList errorMessages(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const auto& shown : dialogs.shown()) {
    if (shown.type == ScriptedDialogs::Type::Message && shown.kind == MsgKind::Error)
      texts.append(shown.text);
  }
  return texts;
}

// A CUP file in a folder whose path has blanks.
QString copySample(const ShellFixture& fx) {
  // Both the folder and the file name contain blanks. Bat1 later shows the base name "South
  // Germany" with its blank.
  const QString path = fx.dataDir() + QStringLiteral("/my files/South Germany.cup");
  writeFile(path, readFile(test::samplePath("SouthGermany.cup")));
  return path;
}

}  // namespace

class ShellStartupTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ShellFixture> fx;

 private Q_SLOTS:
  // Every test starts on the light style, so a dark style left by an earlier test cannot change a
  // currentStyleName() check.
  void init() {
    fx = std::make_unique<ShellFixture>();
    applyNamedStyle(kLightStyleName);
  }
  void cleanup() { fx.reset(); }

  void firstStartOfANewUser() {
    // These values are set away from their defaults before create(). The start-up must set them
    // back to 0, ".." and false.
    fx->state.SelectedTaskIndex = 5;
    fx->state.CountryFilter = "DE";
    fx->state.CupLoaded = true;
    TForm1& form = fx->create();

    QVERIFY(!fx->dialogs.messages().contains(kResetQuestion));
    QCOMPARE(errorMessages(fx->dialogs), QStringList());
    QCOMPARE(fx->state.SelectedTaskIndex, 0);
    QCOMPARE(fx->state.CountryFilter, QString(".."));
    QVERIFY(!fx->state.CupLoaded);
    QCOMPARE(form.myFileName, QString());
    QCOMPARE(form.Bat1->text(), QString("No File"));
    QCOMPARE(form.CnListBox1->items(), QStringList{"NO DATA LOADED"});
    // The empty stored home field is still added, so the list holds one empty entry. With no file
    // loaded, no NEW Task is built.
    QCOMPARE(form.CnListBox3->items(), QStringList{""});  // one empty home field entry
    QCOMPARE(form.CnListBox2->count(), 0);                // no NEW Task
    QVERIFY(!fx->dialogs.messages().contains("Define a home field first! "));
    // These are the lock values used when none are stored. The shutdown writes them back
    // enciphered under "control" and "Quota".
    QCOMPARE(form.password, QString("MQPV"));
    QCOMPARE(form.Checkboxstring, QString("A19F3DEAA0F3"));
    QCOMPARE(form.windowTitle(), QString("Vantari rev 8.3.2"));
    QCOMPARE(form.GetAppVersion(), QString("rev 8.3.2"));
    QVERIFY(form.CheckBox1->isHidden());  // light desktop
    QVERIFY(fx->exitCodes.isEmpty());
    // The store file is still absent after create(), so the start-up wrote nothing.
    QVERIFY(!QFile::exists(fx->storeFile()));  // the start-up only reads

    // The index is read before close, because the shutdown stores it as a decimal string under
    // "Glider".
    const QString glider = QString::number(form.ComboBox2->currentIndex());
    fx->close();
    const QJsonObject stored = storedValues(*fx);
    // An empty string here, not "absent", shows that the shutdown wrote the key with an empty
    // value.
    QCOMPARE(stored.value("CupFile").toString("absent"), QString());
    QCOMPARE(stored.value("HomeField").toString("absent"), QString());
    QCOMPARE(stored.value("Glidertypes").toString("absent"), fx->state.GliderTypeFileName);
    QCOMPARE(stored.value("Glider").toString("absent"), glider);
    // The lock's values enciphered; the dark mode only on a dark desktop.
    QCOMPARE(Decrypt(stored.value("control").toString(), kSettingsPassPhrase), QString("MQPV"));
    QCOMPARE(Decrypt(stored.value("Quota").toString(), kSettingsPassPhrase),
             QString("A19F3DEAA0F3"));
    QVERIFY(!stored.contains("DarkMode"));
    // The shutdown empties the CUP and glider type line buffers held in the shared state.
    QVERIFY(fx->state.CupLines.isEmpty());
    QVERIFY(fx->state.GliderTypeLines.isEmpty());
  }

  void storedCupFileAndHomeFieldStartANewTask() {
    const QString cup = copySample(*fx);
    // Only the file and home field are stored. That is enough for the start-up to load 20
    // turnpoints and build a four-line NEW Task.
    storeValues(*fx, {{"CupFile", cup}, {"HomeField", kHome}});
    TForm1& form = fx->create();

    QCOMPARE(errorMessages(fx->dialogs), QStringList());
    QCOMPARE(form.myFileName, cup);
    QCOMPARE(form.Bat1->text(), QString("South Germany"));
    QVERIFY(fx->state.CupLoaded);
    QCOMPARE(form.CnListBox1->count(), 20);
    QCOMPARE(form.CnListBox3->items(), QStringList{kHome});
    const QStringList task = form.CnListBox2->items();
    QCOMPARE(task.size(), 4);
    QCOMPARE(task.first(), kHome + " TAKE OFF");
    QCOMPARE(task.last(), kHome + " LANDING");
  }

  void storedHomeFieldWithoutCupFileRunsNewTaskToNoEffect() {
    // A single blank names no file, so nothing loads and the NEW Task has nothing to build from.
    storeValues(*fx, {{"CupFile", " "}, {"HomeField", kHome}});  // as left by a reset
    TForm1& form = fx->create();
    QCOMPARE(form.Bat1->text(), QString("No File"));
    QVERIFY(!fx->state.CupLoaded);
    QCOMPARE(form.CnListBox3->items(), QStringList{kHome});
    QCOMPARE(form.CnListBox2->count(), 0);
    // A stored name that is no file loads nothing, silently.
    QVERIFY(!fx->dialogs.messages().contains("No *.CUP file!"));
  }

  void valuesWrittenAtShutdown() {
    const QString cup = copySample(*fx);
    // Old values are stored first so the test can tell what the shutdown writes. CupFile and
    // HomeField are replaced, while SD_Drive and both lock values come back exactly as read.
    storeValues(*fx, {{"CupFile", "/old.cup"},
                      {"HomeField", "OLD, Old"},
                      {"SD_Drive", "e:  [CARD]"},
                      {"control", Encrypt("Kranich", kSettingsPassPhrase)},
                      {"Quota", Encrypt("A19F3DEDD0F3", kSettingsPassPhrase)}});
    TForm1& form = fx->create();
    fx->dialogs.answerFile(cup);
    form.CnButton1->click();  // "Set CUP file"
    // The home field, glider file and glider choice are changed only in memory. They reach the
    // store only through the shutdown.
    form.CnListBox3->setItems({kHome});
    fx->state.GliderTypeFileName = "/data/Gliders.gtf";
    form.ComboBox2->addItems({"ASK 21", "Discus"});
    form.ComboBox2->setCurrentIndex(1);
    fx->close();

    const QJsonObject stored = storedValues(*fx);
    QCOMPARE(stored.value("CupFile").toString(), cup);
    QCOMPARE(stored.value("HomeField").toString(), kHome);
    QCOMPARE(stored.value("Glidertypes").toString(), QString("/data/Gliders.gtf"));
    QCOMPARE(stored.value("Glider").toString(), QString("1"));
    QCOMPARE(stored.value("SD_Drive").toString(), QString("e:  [CARD]"));  // not the shutdown's
    QCOMPARE(Decrypt(stored.value("control").toString(), kSettingsPassPhrase), QString("Kranich"));
    QCOMPARE(Decrypt(stored.value("Quota").toString(), kSettingsPassPhrase),
             QString("A19F3DEDD0F3"));
    QVERIFY(fx->state.CupLines.isEmpty());
  }

  void resetAnsweredYesClearsEveryValueAndEnds() {
    // Every key the reset touches is given a value, so the comparison below proves that each one
    // is overwritten.
    storeValues(*fx, {{"CupFile", "/a.cup"},
                      {"HomeField", kHome},
                      {"Glidertypes", "/g.gtf"},
                      {"control", "x"},
                      {"Glider", "3"},
                      {"Quota", "y"},
                      {"SD_Drive", "e:"},
                      {"DarkMode", 1}});
    fx->dialogs.answerButton(MsgButton::Yes);
    // The reset argument is matched only as the first argument, exactly as written here (see
    // otherArgumentsAskNothing).
    TForm1& form = fx->create({"K7W2Q@CLEAN"});

    const auto& shown = fx->dialogs.shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, kResetQuestion);
    QCOMPARE(shown[0].kind, MsgKind::Confirmation);
    // Yes and No are offered with No as the default, so confirming by default does not reset.
    QCOMPARE(shown[0].buttons, MsgButtons(MsgButton::Yes) | MsgButton::No);
    QCOMPARE(shown[0].defaultButton, MsgButton::No);
    QCOMPARE(shown[1].text, kResetDone);
    QCOMPARE(shown[1].kind, MsgKind::Warning);
    QCOMPARE(shown[1].buttons, MsgButtons(MsgButton::Ok));
    // The fixture records the end request as -1 instead of ending the test process. Exactly one
    // request is made.
    QCOMPARE(fx->exitCodes, QList<int>{-1});

    // After a reset, CupFile holds one blank, DarkMode holds 0 and every other key holds an empty
    // string.
    const QJsonObject reset{{"CupFile", " "}, {"HomeField", ""}, {"Glidertypes", ""},
                            {"control", ""},  {"Glider", ""},    {"Quota", ""},
                            {"SD_Drive", ""}, {"DarkMode", 0}};
    QCOMPARE(storedValues(*fx), reset);
    // The rest of the start-up did not run, and no shutdown writes follow.
    QVERIFY(!form.windowTitle().contains("rev"));
    QCOMPARE(form.CnListBox3->count(), 0);
    // Closing after the reset must not write again, so the store still equals the reset values.
    fx->close();
    QCOMPARE(storedValues(*fx), reset);
  }

  void resetAnsweredNoStartsNormally() {
    storeValues(*fx, {{"HomeField", kHome}, {"Glider", "3"}});
    fx->dialogs.answerButton(MsgButton::No);
    // A trailing extra argument does not stop the question, since only the first argument is
    // compared.
    TForm1& form = fx->create({"K7W2Q@CLEAN", "more"});
    QCOMPARE(fx->dialogs.messages().first(), kResetQuestion);
    QVERIFY(!fx->dialogs.messages().contains(kResetDone));
    QVERIFY(fx->exitCodes.isEmpty());
    QCOMPARE(form.CnListBox3->items(), QStringList{kHome});
    QCOMPARE(form.windowTitle(), QString("Vantari rev 8.3.2"));
    // This is checked before any close, so the unchanged "3" shows that answering No wrote
    // nothing.
    QCOMPARE(storedValues(*fx).value("Glider").toString(), QString("3"));
  }

  // The process end itself: the default hook ends with -1, which the system reports as 255.
  void resetExitStatusIs255() {
    // The child is this same binary with SHELL_TEST_TERMINATE set, so main() calls terminate(-1)
    // instead of running the tests.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SHELL_TEST_TERMINATE", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // An exit code of -1 reaches the parent as its low eight bits, which is 255.
    QCOMPARE(child.exitCode(), 255);
  }

  void otherArgumentsAskNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    // Each row differs from the reset argument in one way: letter case, position, a leading blank
    // or extra letters. Each must start normally.
    QTest::newRow("other case") << QStringList{"k7w2q@clean"};
    QTest::newRow("second argument") << QStringList{"x", "K7W2Q@CLEAN"};
    QTest::newRow("with blanks") << QStringList{" K7W2Q@CLEAN"};
    QTest::newRow("longer") << QStringList{"K7W2Q@CLEANER"};
  }
  void otherArgumentsAskNothing() {
    QFETCH(QStringList, arguments);
    TForm1& form = fx->create(arguments);
    QVERIFY(!fx->dialogs.messages().contains(kResetQuestion));
    QVERIFY(fx->exitCodes.isEmpty());
    QCOMPARE(form.windowTitle(), QString("Vantari rev 8.3.2"));
  }

  // A step that fails is reported and the later steps still run. "CupFile" is written back all
  // the same: the file the pilot picks replaces the damaged value, and the next start loads it
  // without the error.
  void failedCupFileReadIsMendedByTheFilePicked() {
    const QString cup = copySample(*fx);
    // CupFile is stored as the number 5, not a string, so reading it fails with a type error while
    // the other keys still load.
    storeValues(*fx, {{"CupFile", 5}, {"HomeField", kHome}});
    TForm1& form = fx->create();
    // Exactly one error is shown, and the later steps still run: the home field is read and the
    // caption is set.
    QCOMPARE(errorMessages(fx->dialogs), QStringList{"Invalid data type for 'CupFile'"});
    QCOMPARE(form.CnListBox3->items(), QStringList{kHome});
    QCOMPARE(form.windowTitle(), QString("Vantari rev 8.3.2"));
    fx->dialogs.answerFile(cup);
    form.CnButton1->click();
    QCOMPARE(form.myFileName, cup);
    form.CnListBox3->setItems({"NEW, Home"});
    fx->close();
    const QJsonObject stored = storedValues(*fx);
    QCOMPARE(stored.value("CupFile").toString(), cup);
    QCOMPARE(stored.value("HomeField").toString(), QString("NEW, Home"));

    fx->dialogs.clear();
    // The second start reads the store written by the first shutdown. CupFile is now a string, so
    // no error appears.
    TForm1& again = fx->create();
    QCOMPARE(errorMessages(fx->dialogs), QStringList());
    QCOMPARE(again.myFileName, cup);
    QCOMPARE(again.Bat1->text(), QString("South Germany"));
  }

  // Nothing picked after the failed read: the damaged value gives way to an empty one.
  void failedCupFileReadWithoutAPickStoresEmpty() {
    storeValues(*fx, {{"CupFile", 5}});
    fx->create();
    fx->close();
    // Nothing was picked, so the shutdown writes an empty name over the number. The next start
    // then reads it without error.
    QCOMPARE(storedValues(*fx).value("CupFile").toString("absent"), QString());
    fx->dialogs.clear();
    fx->create();
    QCOMPARE(errorMessages(fx->dialogs), QStringList());
  }

  void failedShutdownWritesAreReportedOnce() {
    TForm1& form = fx->create();
    fx->state.CupLines = QStringList{"header", "line"};
    fx->state.GliderTypeLines = QStringList{"ASK 21,Club"};
    fx->dialogs.clear();
    // A folder at the store's path makes every write fail.
    QVERIFY(QDir().mkpath(fx->storeFile()));  // the store cannot be written any more
    form.close();
    form.close();  // a second close request runs no second shutdown
    // One report is made, for CupFile, the first key written, and the line buffers are still
    // cleared. The second close() adds nothing.
    QCOMPARE(errorMessages(fx->dialogs).size(), 1);
    QVERIFY(errorMessages(fx->dialogs).first().startsWith("Failed to set data for 'CupFile'"));
    QVERIFY(fx->state.CupLines.isEmpty());
    QVERIFY(fx->state.GliderTypeLines.isEmpty());
  }

  void iconUrlsFollowTheProgramFolder() {
    // The program folder contains blanks. The URLs keep the blanks as they are and add icons/ and
    // the file name straight after the folder.
    fx->programDir = "/opt/My Apps/Vantari/";
    TForm1& form = fx->create();
    QCOMPARE(form.blueSFIcon, QString("file:///opt/My Apps/Vantari/icons/blueSF.png"));
    QCOMPARE(form.blueSIcon, QString("file:///opt/My Apps/Vantari/icons/blueS.png"));
    QCOMPARE(form.blueFIcon, QString("file:///opt/My Apps/Vantari/icons/blueF.png"));
    QCOMPARE(form.ZeroIcon, QString("file:///opt/My Apps/Vantari/icons/yellow00.png"));
    QCOMPARE(form.NineIcon, QString("file:///opt/My Apps/Vantari/icons/yellow09.png"));
    QCOMPARE(form.TwentyIcon, QString("file:///opt/My Apps/Vantari/icons/yellow20.png"));
    QCOMPARE(form.GreenDotIcon, QString("file:///opt/My Apps/Vantari/icons/mm_10_green.png"));
    // All 21 numbered icons are listed in order, so the index n matches the number in each file
    // name.
    const QStringList numbered{form.ZeroIcon,     form.OneIcon,      form.TwoIcon,
                               form.ThreeIcon,    form.FourIcon,     form.FiveIcon,
                               form.SixIcon,      form.SevenIcon,    form.EightIcon,
                               form.NineIcon,     form.TenIcon,      form.ElevenIcon,
                               form.TwelveIcon,   form.ThirteenIcon, form.FourteenIcon,
                               form.FifteenIcon,  form.SixteenIcon,  form.SeventeenIcon,
                               form.EighteenIcon, form.NineteenIcon, form.TwentyIcon};
    for (int n = 0; n < numbered.size(); ++n)
      QVERIFY(numbered[n].endsWith(QString("/icons/yellow%1.png").arg(n, 2, 10, QChar('0'))));
  }

  void numberFormatIgnoresTheUsersLocale() {
    // A German default is set first. The start-up must replace it with point-decimal,
    // comma-grouped formatting, both for output and for parsing.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fx->create();
    QCOMPARE(QLocale().decimalPoint(), QString("."));
    QCOMPARE(QLocale().groupSeparator(), QString(","));
    // 1234.5 with one decimal gives "1,234.5": a comma groups the thousands and a point marks the
    // decimals.
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QString("1,234.5"));
    QCOMPARE(QLocale().toDouble("2.5"), 2.5);
  }

  void activatingTheWindowFocusesTheTurnpointList() {
    TForm1& form = fx->create();
    form.show();
    // Focus is placed on a button first, so the check shows that activation moves it to the
    // turnpoint list.
    form.CnButton8->setFocus();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.CnListBox1));
    form.hide();
  }

  void darkMode_data() {
    QTest::addColumn<int>("scheme");  // portal answer, -1: no portal
    QTest::addColumn<int>("stored");  // stored DarkMode, -1: key without it, -2: no key
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("style");
    // The box stays hidden and unticked, and the style stays light, whenever the portal reports no
    // dark scheme (2, 0 or no portal), whatever is stored.
    QTest::newRow("light, stored 1 kept") << 2 << 1 << false << false << kLightStyleName;
    QTest::newRow("no portal") << -1 << 1 << false << false << kLightStyleName;
    QTest::newRow("no preference") << 0 << 1 << false << false << kLightStyleName;
    QTest::newRow("dark, stored 1") << 1 << 1 << true << true << kDarkStyleName;
    // On a dark desktop a stored 0 shows the box unticked and keeps the light style.
    QTest::newRow("dark, stored 0") << 1 << 0 << true << false << kLightStyleName;
    // The very first start on a dark desktop: dark, the box ticked, and stored so at the end.
    QTest::newRow("dark, value missing") << 1 << -1 << true << true << kDarkStyleName;
    // With no stored choice on a dark desktop, the start is dark with the box ticked. This holds
    // both with no store file and with a store that lacks the key.
    QTest::newRow("dark, new user") << 1 << -2 << true << true << kDarkStyleName;
    QTest::newRow("light, new user") << 2 << -2 << false << false << kLightStyleName;
  }
  void darkMode() {
    QFETCH(int, scheme);
    QFETCH(int, stored);
    QFETCH(bool, visible);
    QFETCH(bool, checked);
    QFETCH(QString, style);
    // A negative scheme leaves the fixture's shell scheme unset, which stands for no portal.
    if (scheme >= 0)
      fx->shell.scheme = quint32(scheme);
    if (stored >= 0)
      storeValues(*fx, {{"DarkMode", stored}});
    else if (stored == -1)
      storeValues(*fx, {{"Glider", "-1"}});
    TForm1& form = fx->create();
    QCOMPARE(errorMessages(fx->dialogs), QStringList());
    QCOMPARE(!form.CheckBox1->isHidden(), visible);
    QCOMPARE(form.CheckBox1->isChecked(), checked);
    QCOMPARE(currentStyleName(), style);
    fx->close();
    const QJsonValue after = storedValues(*fx).value("DarkMode");
    if (visible)
      QCOMPARE(after.toInt(-1), checked ? 1 : 0);  // written from the box on a dark desktop
    else
      QCOMPARE(after.toInt(-1), qMax(stored, -1));  // left as stored (or missing) on a light one
  }

  void darkModeChoiceFollowsTheBoxAndIsStored() {
    fx->shell.scheme = 1;
    storeValues(*fx, {{"DarkMode", 0}});
    TForm1& form = fx->create();
    // Each click switches the style at once. After the third click the box is ticked, which the
    // shutdown stores as 1.
    form.CheckBox1->click();
    QCOMPARE(currentStyleName(), kDarkStyleName);
    // A window colour with lightness below 100 shows that the dark palette, not only the style
    // name, was applied.
    QCOMPARE(QApplication::palette().color(QPalette::Window).lightness() < 100, true);
    form.CheckBox1->click();
    QCOMPARE(currentStyleName(), kLightStyleName);
    form.CheckBox1->click();
    fx->close();
    QCOMPARE(storedValues(*fx).value("DarkMode").toInt(), 1);
  }

  // The first start on a dark desktop is dark; the pilot turns it off, and the next start on
  // the same dark desktop stays light.
  void firstDarkStartThenTheChoiceHolds() {
    fx->shell.scheme = 1;
    TForm1& form = fx->create();
    QVERIFY(form.CheckBox1->isChecked());
    QCOMPARE(currentStyleName(), kDarkStyleName);
    form.CheckBox1->click();
    QCOMPARE(currentStyleName(), kLightStyleName);
    fx->close();
    // toInt(-1) makes a missing key fail the check instead of reading as 0.
    QCOMPARE(storedValues(*fx).value("DarkMode").toInt(-1), 0);
    TForm1& again = fx->create();
    QVERIFY(!again.CheckBox1->isHidden());
    QVERIFY(!again.CheckBox1->isChecked());
    QCOMPARE(currentStyleName(), kLightStyleName);
  }

  void desktopTurnedLightBeforeShutdownKeepsTheStoredChoice() {
    fx->shell.scheme = 1;
    storeValues(*fx, {{"DarkMode", 1}});
    TForm1& form = fx->create();
    // The box is cleared, then the desktop turns light before shutdown. On a light desktop the
    // shutdown leaves DarkMode alone, so the stored 1 stays.
    form.CheckBox1->setChecked(false);
    fx->shell.scheme = 2;
    fx->close();
    QCOMPARE(storedValues(*fx).value("DarkMode").toInt(), 1);
  }

  void startupScalesEveryWindow_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("percent");
    // The percentage follows the screen area. 1920×1080 = 2,073,600 gives 120. 1500×900 = exactly
    // 1,350,000 still gives 100, like 1280×1024 = 1,310,720. 1366×768 = 1,049,088 gives 90, and
    // 1024×768 = 786,432 gives 80.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 120;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 100;
    QTest::newRow("exactly 1,350,000") << QSize(1500, 900) << 100;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << 90;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 80;
  }
  void startupScalesEveryWindow() {
    QFETCH(QSize, screen);
    QFETCH(int, percent);
    fx->shell.screen = screen;
    TForm1& form = fx->create();
    // Scales a design value and rounds it. At 90 %, 858 becomes qRound(772.2) = 772.
    auto s = [percent](int v) { return qRound(v * percent / 100.0); };
    QCOMPARE(form.size(), QSize(s(858), s(605)));
    QCOMPARE(form.CnButton1->geometry(), QRect(s(21), s(8), s(75), s(25)));
    QCOMPARE(form.pnl5->geometry(), QRect(s(600), s(57), s(249), s(545)));
    QCOMPARE(form.Bat12->font().pixelSize(), s(27));
    QCOMPARE(form.CnListBox1->font().pixelSize(), s(13));
    // The other windows held by the fixture are scaled at start-up by the same percentage.
    QCOMPARE(fx->form7->size(), QSize(s(523), s(347)));
    QCOMPARE(fx->form3->size(), QSize(s(315), s(314)));
    // Centred at its scaled size.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // One pixel of total difference is allowed, since halving an odd width or height cannot land
    // exactly on the centre.
    QVERIFY2((form.geometry().center() - centre).manhattanLength() <= 1,
             qPrintable(QString("centre %1,%2 on a screen centred at %3,%4")
                            .arg(form.geometry().center().x())
                            .arg(form.geometry().center().y())
                            .arg(centre.x())
                            .arg(centre.y())));
  }
};

int main(int argc, char* argv[]) {
  // Child mode for resetExitStatusIs255: the real services end the process with -1. The return is
  // reached only if terminate does not end it.
  if (qEnvironmentVariableIsSet("SHELL_TEST_TERMINATE")) {
    AppServices services;
    services.terminate(-1);
    return 0;
  }
  // Otherwise this is a normal test run. It needs QApplication because the tests create widgets.
  QApplication app(argc, argv);
  ShellStartupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shellstartup_test.moc"
