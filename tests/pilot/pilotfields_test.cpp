// The pilot and glider fields: placeholders and colours, the glider type file (its lines, TABs,
// encodings, the stored position), the question when the file is missing, and "Set as Default".
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "pilot/glidertypes.h"
#include "settings/registryedit.h"
#include "support/fakedrives.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::FakeDrives;
using vantari::test::MainWindowFixture;

namespace {

// The class list the tests expect in ComboBox3, in this order; classColumn and storedPosition
// compare class indexes against it, so index 4 is OPEN.
const QStringList kClasses = {"15 METER", "18 METER", "20 METER 2S", "CLUB",
                              "OPEN",     "STANDARD", "WORLD"};

// Points an editor at the same key that create() gives the window's RegistryEdit1, so store() and
// stored() read and write the settings the window sees.
void openSettings(TRegistryEdit& r) {
  r.setRootKey(TRootKey::rkCurrentUser);
  r.RegKey = QStringLiteral("Software\\Korvatek\\Vantari\\");
}

// Collects every item text in list order, for comparing whole lists.
QStringList items(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i)
    out.append(box->itemText(i));
  return out;
}

// Types `text` into the field key by key; a letter without a key of its own comes as the text
// of a key event, as an input method sends it.
void typeInto(QLineEdit* edit, const QString& text) {
  // Characters below 0x80 go through keyClicks; any other, such as the "ü" in "Müller, Hans", is
  // sent as a KeyPress with key 0 that carries only its text.
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClicks(edit, QString(c));
    } else {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
}

// Reads the line edit's palette text colour, which the placeholder checks compare with the red.
QColor textColour(const QComboBox* box) {
  return box->lineEdit()->palette().color(QPalette::Text);
}

}  // namespace

// Each test function gets a new fixture from init() with three fake volumes, and cleanup() drops
// it afterwards; the _data functions feed rows to the function of the same name.
class PilotFieldsTest : public QObject {
  Q_OBJECT

  FakeDrives* drives = nullptr;  // the fixture's
  std::unique_ptr<MainWindowFixture> fx;
  // Null until create() sets it, so each test that touches the window calls create() or
  // startWith() first.
  TForm1* form = nullptr;

  void store(const QString& name, const QString& value) {
    TRegistryEdit r;
    openSettings(r);
    r.WriteString(name, value);
  }
  // Passes "<no key>" as the fallback for ReadString, and no expectation in this file equals that
  // text.
  QString stored(const QString& name) {
    TRegistryEdit r;
    openSettings(r);
    return r.ReadString(name, "<no key>");
  }
  // The file goes in the fixture's data folder and is named types.gtf unless a name is given.
  QString gliderFile(const QByteArray& bytes, const QString& name = "types.gtf") {
    const QString path = fx->dataDir() + "/" + name;
    test::writeFile(path, bytes);
    return path;
  }
  // Clears the scripted dialogs after creating the window, so later checks of shown() count only
  // what the test itself sets off.
  void create() {
    form = &fx->create();
    openSettings(*form->RegistryEdit1);
    fx->dialogs.clear();
  }
  // Starts the window with this glider type file stored and runs the glider type start-up.
  void startWith(const QByteArray& gtf, const QString& position = {}) {
    // The file path is stored before create() so the window finds it at start; Glider is written
    // only when a position is given, and a null position leaves it unwritten.
    store("Glidertypes", gliderFile(gtf));
    if (!position.isNull())
      store("Glider", position);
    create();
    form->startGliderTypes();
  }

 private Q_SLOTS:
  // Lists two fixed volumes and one removable card before any window exists, so the drive list is
  // built from them.
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    drives = &fx->drives;
    drives->volumes = {test::volume(DriveKind::Fixed, "/", "System"),
                       test::volume(DriveKind::Fixed, "/srv", "Data"),
                       test::volume(DriveKind::Removable, "/media/pilot/CARD")};
  }
  // drives points into the fixture, so it is cleared before the fixture goes.
  void cleanup() {
    drives = nullptr;
    fx.reset();
  }

  // These rows expect the raw split at the last TAB with no check against kClasses, for example
  // "Duo\tDiscus\t20M" keeps "Duo\tDiscus" as the type, and a line without a TAB is all class.
  void splitLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("gliderClass");
    QTest::newRow("type and class") << "LS8\tSTANDARD"
                                    << "LS8"
                                    << "STANDARD";
    QTest::newRow("two TABs") << "Duo\tDiscus\t20M"
                              << "Duo\tDiscus"
                              << "20M";
    QTest::newRow("no TAB") << "Nimbus 4"
                            << ""
                            << "Nimbus 4";
    QTest::newRow("empty line") << ""
                                << ""
                                << "";
    QTest::newRow("class only") << "\tCLUB"
                                << ""
                                << "CLUB";
    QTest::newRow("type only") << "ASK 21\t"
                               << "ASK 21"
                               << "";
    QTest::newRow("long class kept whole") << "Arcus\t20 METER 2S"
                                           << "Arcus"
                                           << "20 METER 2S";
  }
  void splitLine() {
    QFETCH(QString, line);
    QFETCH(QString, type);
    QFETCH(QString, gliderClass);
    const GliderTypeLine got = splitGliderTypeLine(line);
    QCOMPARE(got.type, type);
    QCOMPARE(got.gliderClass, gliderClass);
  }

  // In a fresh window three boxes show placeholders that begin with a space, while co-pilot,
  // glider type and class start empty, and the class has no selection.
  void initialFields() {
    create();
    QCOMPARE(form->ComboBox1->currentText(), QString(" No Pilot Name"));
    QCOMPARE(form->ComboBox7->currentText(), QString());
    QCOMPARE(form->ComboBox2->currentText(), QString());
    QCOMPARE(form->ComboBox3->currentText(), QString());
    QCOMPARE(form->ComboBox3->currentIndex(), -1);
    QCOMPARE(items(form->ComboBox3), kClasses);
    QCOMPARE(form->ComboBox4->currentText(), QString(" No Callsign"));
    QCOMPARE(form->ComboBox5->currentText(), QString(" No Competition ID"));
    // The placeholders' red, dark enough to read on white (5.7:1).
    for (QComboBox* box : {form->ComboBox1, form->ComboBox4, form->ComboBox5})
      QCOMPARE(textColour(box), QColor(0xd0, 0x00, 0x00));
    // The co-pilot box has no placeholder, so its text must not be the red.
    QVERIFY(textColour(form->ComboBox7) != QColor(0xd0, 0x00, 0x00));
    QVERIFY(form->CnButton5->isDefault());
  }

  void firstEditTurnsBlack_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("pilot") << "ComboBox1";
    QTest::newRow("co-pilot") << "ComboBox7";
    QTest::newRow("callsign") << "ComboBox4";
    QTest::newRow("competition ID") << "ComboBox5";
  }
  // The first key turns the text black, and it stays black even when the text is back to the
  // placeholder's words.
  void firstEditTurnsBlack() {
    QFETCH(QString, name);
    create();
    auto* box = form->findChild<QComboBox*>(name);
    QVERIFY(box);
    const QString placeholder = box->currentText();
    // The key lands after the placeholder, so " No Callsign" becomes " No Callsignx".
    QTest::keyClick(box->lineEdit(), Qt::Key_X);
    QCOMPARE(box->currentText(), placeholder + "x");
    // pnl5's text colour serves as the reference for normal text.
    const QColor normal = form->pnl5->palette().color(QPalette::Text);
    QCOMPARE(normal, QColor(Qt::black));
    QCOMPARE(textColour(box), normal);
    // Back to the placeholder text: the colour stays.
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(box->currentText(), placeholder);
    QCOMPARE(textColour(box), normal);
  }

  // The device's rules while typing: a mark at the field's end, the reason as its tooltip and
  // accessible description; gone again once the text keeps the rules.
  void fieldsShowTheDeviceRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    // Each row breaks one rule of one field, except the pilot row, which breaks two; its reason
    // joins both on separate lines, with the comma first.
    QTest::newRow("comma and ü in the pilot name")
        << "ComboBox1" << QString::fromUtf8("Müller, Hans")
        << QString::fromUtf8(
               "Pilot Name: holds a comma \",\", which the device would misread\n"
               "Pilot Name: \"ü\" is not plain ASCII, the device may reject it");
    // "D-ABCDEFGHIJKLMNOPQR" is D, a hyphen and eighteen letters, which makes 20 against the limit
    // of 16.
    QTest::newRow("long callsign") << "ComboBox4"
                                   << "D-ABCDEFGHIJKLMNOPQR"
                                   << "Callsign: 20 characters, the device takes 16";
    QTest::newRow("tilde in the co-pilot name")
        << "ComboBox7"
        << "Anna~"
        << "CO Pilot Name: \"~\" is not accepted by the device";
    QTest::newRow("long glider type")
        << "ComboBox2" << QString(33, 'G') << "Glider Type: 33 characters, the device takes 32";
    QTest::newRow("dollar in the competition ID")
        << "ComboBox5"
        << "X$"
        << "Competition ID: holds \"$\", which the device would misread";
    QTest::newRow("star in the class")
        << "ComboBox3"
        << "CLUB*"
        << "Glider Class: holds \"*\", which the device would misread";
  }
  void fieldsShowTheDeviceRules() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    create();
    auto* box = form->findChild<QComboBox*>(name);
    QVERIFY(box);
    QLineEdit* edit = box->lineEdit();
    // The mark counts as shown only when the cardRuleMark action is visible and at least one tool
    // button of the edit is visible relative to it.
    auto markShown = [edit] {
      const auto* mark = edit->findChild<QAction*>("cardRuleMark");
      const QList<QToolButton*> buttons = edit->findChildren<QToolButton*>();
      return mark && mark->isVisible() &&
             std::any_of(buttons.begin(), buttons.end(),
                         [edit](QToolButton* b) { return b->isVisibleTo(edit); });
    };
    QVERIFY(!markShown());
    QCOMPARE(box->toolTip(), QString());
    // Selecting all first makes the typed text replace the field's start text, so currentText
    // equals typed exactly.
    edit->selectAll();
    typeInto(edit, typed);
    QCOMPARE(box->currentText(), typed);
    QVERIFY(markShown());
    QCOMPARE(box->toolTip(), reason);
    QCOMPARE(box->accessibleDescription(), reason);
    QCOMPARE(edit->findChild<QAction*>("cardRuleMark")->toolTip(), reason);
    // The sign is named after its field for assistive tools ("Pilot Name: device limits").
    const QString caption = reason.section(':', 0, 0);
    bool named = false;
    for (QToolButton* b : edit->findChildren<QToolButton*>()) {
      if (!b->isVisibleTo(edit))
        continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(b);
      QVERIFY(accessible);
      QCOMPARE(accessible->text(QAccessible::Name), caption + ": device limits");
      named = true;
    }
    QVERIFY(named);
    // Mended: the mark and the reason go.
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->selectAll();
    // "ABC" is short, plain ASCII and holds none of the signs in the rows, so every field keeps
    // the rules and the mark must go.
    QTest::keyClicks(edit, "ABC");
    QVERIFY(!markShown());
    QCOMPARE(box->toolTip(), QString());
    QCOMPARE(box->accessibleDescription(), QString());
  }

  // A glider type from the file breaks a rule as soon as it is restored.
  void restoredGliderTypeIsMarked() {
    // Thirty-three 'G's are one past the limit of 32, and the position "0" restores this first
    // line, so the reason must show without any typing.
    startWith(QByteArray(33, 'G') + "\tCLUB\r\n", "0");
    QCOMPARE(form->ComboBox2->currentText(), QString(33, 'G'));
    QCOMPARE(form->ComboBox2->toolTip(),
             QString("Glider Type: 33 characters, the device takes 32"));
  }

  void twoLineFile() {
    // No position is stored here, so the list fills but nothing is selected, and the class stays
    // empty until the pilot picks.
    startWith("LS8\tSTANDARD\r\nASW 27\t15 METER\r\n");
    QVERIFY(fx->dialogs.shown().isEmpty());
    QCOMPARE(items(form->ComboBox2), QStringList({"LS8", "ASW 27"}));
    QCOMPARE(form->state().GliderTypeLines.size(), 2);
    QCOMPARE(form->ComboBox2->currentIndex(), -1);
    QCOMPARE(form->ComboBox3->currentText(), QString());
    // The pilot picks with the keyboard.
    QTest::keyClick(form->ComboBox2, Qt::Key_Down);
    QCOMPARE(form->ComboBox2->currentText(), QString("LS8"));
    QCOMPARE(form->ComboBox3->currentText(), QString("STANDARD"));
    QTest::keyClick(form->ComboBox2, Qt::Key_Down);
    QCOMPARE(form->ComboBox2->currentText(), QString("ASW 27"));
    QCOMPARE(form->ComboBox3->currentText(), QString("15 METER"));
  }

  // Through the window's start-up, the class column is upper-cased and must be one of kClasses or
  // it is emptied; "NOVICE" and "20M" are emptied, while the eleven-character "20 METER 2S" is
  // kept.
  void classColumn_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("gliderClass");
    QTest::newRow("small letters") << QByteArray("LS8\tstandard") << "LS8"
                                   << "STANDARD";
    QTest::newRow("not a class") << QByteArray("Ka 8\tNOVICE") << "Ka 8"
                                 << "";
    QTest::newRow("eleven characters") << QByteArray("Arcus\t20 METER 2S") << "Arcus"
                                       << "20 METER 2S";
    QTest::newRow("two TABs") << QByteArray("Duo\tDiscus\t20M") << "Duo\tDiscus"
                              << "";
    QTest::newRow("no TAB") << QByteArray("CLUB") << ""
                            << "CLUB";
  }
  void classColumn() {
    QFETCH(QByteArray, line);
    QFETCH(QString, type);
    QFETCH(QString, gliderClass);
    store("Glidertypes", gliderFile(line + "\r\n"));
    store("Glider", "0");
    create();
    form->ComboBox3->setCurrentIndex(4);  // OPEN, to see it replaced
    form->startGliderTypes();
    QCOMPARE(form->ComboBox2->currentIndex(), 0);
    QCOMPARE(form->ComboBox2->currentText(), type);
    QCOMPARE(form->ComboBox3->currentText(), gliderClass);
    // kClasses.indexOf gives -1 for "", so an emptied class must also leave no class selected.
    QCOMPARE(form->ComboBox3->currentIndex(), kClasses.indexOf(gliderClass));
  }

  void everyLineCounts() {
    // The line ends are bare "\n", and the line without a TAB and the empty line still each take a
    // place with an empty type.
    startWith("LS8\tSTANDARD\nNo tab here\n\nASW 27\t15 METER\n");
    QCOMPARE(items(form->ComboBox2), QStringList({"LS8", "", "", "ASW 27"}));
    QCOMPARE(form->state().GliderTypeLines.size(), 4);
    // Positions in the list and in the lines stay together.
    form->ComboBox2->setCurrentIndex(3);
    QCOMPARE(form->ComboBox3->currentText(), QString("15 METER"));
    // Loading again replaces, it does not add.
    form->LoadGliderTypes();
    QCOMPARE(form->ComboBox2->count(), 4);
  }

  // The file read here has four lines, so only 0 to 3 are positions; "4", "-1", "", "three" and
  // the integer-written value all expect no selection and an untouched class.
  void storedPosition_data() {
    QTest::addColumn<QString>("stored");  // null: stored as a number, which a text read refuses
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("gliderClass");
    QTest::newRow("3") << "3" << 3 << "15 METER";
    QTest::newRow("0") << "0" << 0 << "STANDARD";
    QTest::newRow("beyond the list") << "4" << -1 << "OPEN";
    QTest::newRow("none") << "-1" << -1 << "OPEN";
    QTest::newRow("empty") << "" << -1 << "OPEN";
    QTest::newRow("not a number") << "three" << -1 << "OPEN";
    QTest::newRow("unreadable") << QString() << -1 << "OPEN";
  }
  void storedPosition() {
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QString, gliderClass);
    store("Glidertypes",
          gliderFile("LS8\tSTANDARD\r\nKa 6\tCLUB\r\nDuo Discus\t20 METER 2S\r\nASW 27\t15 METER"));
    // The null row writes Glider as the integer 3, which would be a valid position if used, so
    // expecting -1 shows that an integer-written value is not used.
    if (stored.isNull()) {
      TRegistryEdit r;
      openSettings(r);
      r.WriteInteger("Glider", 3);
    } else {
      store("Glider", stored);
    }
    create();
    form->ComboBox3->setCurrentIndex(4);  // OPEN: a class not restored is left as it is
    form->startGliderTypes();
    QCOMPARE(form->ComboBox2->currentIndex(), index);
    // With no selection the type text must be empty, not the text of some item.
    QCOMPARE(form->ComboBox2->currentText(), index < 0 ? QString() : items(form->ComboBox2)[index]);
    QCOMPARE(form->ComboBox3->currentText(), gliderClass);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  // The rows cover a stored path whose file was removed and a first start with nothing stored; the
  // first-start rows have no cancelled case.
  void missingFile_data() {
    QTest::addColumn<QString>("storedPath");  // "deleted": a file that was deleted
    QTest::addColumn<QString>("answer");      // "No", "Cancel" (Yes, then no file) or "File"
    QTest::newRow("deleted, No") << "deleted"
                                 << "No";
    QTest::newRow("deleted, Yes, cancelled") << "deleted"
                                             << "Cancel";
    QTest::newRow("deleted, Yes, picked") << "deleted"
                                          << "File";
    QTest::newRow("first start, No") << ""
                                     << "No";
    QTest::newRow("first start, picked") << ""
                                         << "File";
  }
  void missingFile() {
    QFETCH(QString, storedPath);
    QFETCH(QString, answer);
    // picked.GTF is written in every row, so only the scripted answer decides whether it is
    // loaded; its upper-case extension matches the "*.GTF" filter.
    const QString picked = gliderFile("Ventus\t18 METER\n", "picked.GTF");
    if (storedPath == "deleted") {
      const QString gone = gliderFile("LS8\tSTANDARD\n", "gone.gtf");
      store("Glidertypes", gone);
      // The file is removed after its path is stored, so the stored path names a file that no
      // longer exists.
      QVERIFY(QFile::remove(gone));
    }
    create();
    // Answers are scripted before startGliderTypes asks; in the Cancel row an empty file answer
    // stands for leaving the open dialog without a file.
    if (answer == "No") {
      fx->dialogs.answerButton(MsgButton::No);
    } else {
      fx->dialogs.answerButton(MsgButton::Yes);
      fx->dialogs.answerFile(answer == "File" ? picked : QString());
    }
    form->startGliderTypes();

    const auto& shown = fx->dialogs.shown();
    // "No" ends after the question, while "Yes" adds the open-file dialog, so one or two dialogs
    // are shown.
    QCOMPARE(shown.size(), answer == "No" ? 1 : 2);
    QCOMPARE(shown[0].type, ScriptedDialogs::Type::Message);
    QCOMPARE(shown[0].kind, MsgKind::Confirmation);
    QCOMPARE(shown[0].text, QString("Glider Type file missing, load now?"));
    QCOMPARE(shown[0].buttons, MsgButtons(MsgButton::Yes) | MsgButton::No);
    QCOMPARE(shown[0].defaultButton, MsgButton::Yes);
    if (answer != "No") {
      QCOMPARE(shown[1].type, ScriptedDialogs::Type::OpenFile);
      QCOMPARE(shown[1].text, QString("Glider Type File | *.GTF"));
      QCOMPARE(shown[1].initialDir, fx->dataDir());
    }
    if (answer == "File") {
      QCOMPARE(items(form->ComboBox2), QStringList({"Ventus"}));
      QCOMPARE(form->state().GliderTypeFileName, picked);
    } else {
      QCOMPARE(form->ComboBox2->count(), 0);
      QVERIFY(form->state().GliderTypeLines.isEmpty());
    }
    // The path is stored at shutdown only.
    QVERIFY(stored("Glidertypes") != picked);
  }

  void unreadableFile() {
    // A folder path set straight as the file name must give one error that begins with the quoted
    // path, and must leave the list and the lines empty.
    create();
    // A folder exists but cannot be read as a file.
    form->state().GliderTypeFileName = fx->dataDir();
    form->LoadGliderTypes();
    QCOMPARE(fx->dialogs.shown().size(), 1);
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Error);
    // QVERIFY2 prints the actual message if the start does not match.
    QVERIFY2(fx->dialogs.shown()[0].text.startsWith("Cannot open file \"" + fx->dataDir() + "\""),
             qPrintable(fx->dialogs.shown()[0].text));
    QCOMPARE(form->ComboBox2->count(), 0);
    QVERIFY(form->state().GliderTypeLines.isEmpty());
  }

  // The same single line comes in four encodings, and each must give one type and the class
  // upper-cased to CLUB.
  void encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBFSzybowiec \xC5\xBB\tclub\n");
    // Many tools write UTF-8 without a mark.
    QTest::newRow("UTF-8 without mark, as other tools write it")
        << QByteArray("Szybowiec \xC5\xBB\tclub\n");
    QTest::newRow("UTF-16 LE mark")
        << (QByteArray("\xFF\xFE") +
            QByteArray(reinterpret_cast<const char*>(u"Szybowiec \u017B\tclub\n"), 2 * 17));
    QTest::newRow("UTF-16 BE mark")
        << QByteArray("\xFE\xFF\0S\0z\0y\0b\0o\0w\0i\0e\0c\0 \x01\x7B\0\t\0c\0l\0u\0b\0\n", 36);
  }
  void encodings() {
    QFETCH(QByteArray, bytes);
    startWith(bytes, "0");
    QCOMPARE(items(form->ComboBox2), QStringList({"Szybowiec \u017B"}));
    QCOMPARE(form->ComboBox3->currentText(), QString("CLUB"));
  }

  void windows1252() {
    startWith(
        "Fl\xE8"
        "che\tCLUB\r\nK\xE4tzchen\tOPEN\r\n");
    QCOMPARE(items(form->ComboBox2), QStringList({"Fl\u00e8che", "K\u00e4tzchen"}));
  }

  void typingOverTheType() {
    // Position 1 restores "ASW 27" with "15 METER" as its class.
    startWith("LS8\tSTANDARD\r\nASW 27\t15 METER\r\n", "1");
    QCOMPARE(form->ComboBox3->currentText(), QString("15 METER"));
    QLineEdit* edit = form->ComboBox2->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "Nimbus");
    QCOMPARE(form->ComboBox2->currentText(), QString("Nimbus"));
    // Not in the list: no type selected (stored as -1), the class stays.
    QCOMPARE(form->ComboBox2->currentIndex(), -1);
    QCOMPARE(form->ComboBox3->currentText(), QString("15 METER"));
    // Typed to a type of the list, it is selected with its class.
    edit->selectAll();
    // Backspace empties the selected text, so "LS8" is typed into an empty field.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "LS8");
    QCOMPARE(form->ComboBox2->currentText(), QString("LS8"));
    QCOMPARE(form->ComboBox2->currentIndex(), 0);
    QCOMPARE(form->ComboBox3->currentText(), QString("STANDARD"));
  }

  void setAsDefault_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("stored");
    QTest::newRow("card") << 2 << "e:";
    QTest::newRow("fixed drive") << 0 << "c: [system]";
    QTest::newRow("nothing selected") << -1 << "";
  }
  // selected is the DriveComboBox1 index, and -1 means no drive, which is expected to store an
  // empty SD_Drive.
  void setAsDefault() {
    QFETCH(int, selected);
    QFETCH(QString, stored);
    create();
    // A pilot name is entered first so that the final check shows "Set as Default" does not store
    // it.
    form->ComboBox1->setEditText("A. Pilot");
    form->DriveComboBox1->setCurrentIndex(selected);
    form->CnButton5->click();
    // this-> is needed because the fetched QString named stored hides the member function.
    QCOMPARE(this->stored("SD_Drive"), stored);
    QVERIFY(fx->dialogs.shown().isEmpty());
    // Only the drive is stored.
    QCOMPARE(this->stored("Pilot"), QString());
  }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init() and
// cleanup() around each one.
QTEST_MAIN(PilotFieldsTest)
#include "pilotfields_test.moc"
