// "Device..." and the dialog "FLARM Device Settings" on the real windows: the keyboard, refused
// input, the card written by "Copy to Drive", the settings kept across a restart and cleared by
// the reset code, a stored setting that cannot be read, the check window on a hand-edited file
// and the offer to take over the settings of a card read by "Check".
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

#include "controls/whenmodal.h"
#include "core/textfile.h"
#include "cup/cupfile.h"
#include "flarm/devicesettingsdialog.h"
#include "flarm/flarmconfig.h"
#include "flarm/tform5.h"
#include "settings/settingnames.h"
#include "support/fakedrives.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::fixturePath;
using vantari::test::MainWindowFixture;
using vantari::test::readFile;
using vantari::test::volume;
using vantari::test::whenModal;
using vantari::test::writeFile;

Q_DECLARE_METATYPE(vantari::DeviceSetting)

namespace {

const QStringList kFivePoints{"HAHNWE, Hahnweide  Kirchheim TAKE OFF", "KLIPPE, Klippeneck START",
                              "TECK, Teck", "HAHNWE, Hahnweide  Kirchheim FINISH",
                              "HAHNWE, Hahnweide  Kirchheim LANDING"};

QStringList fixtureCupLines() {
  std::optional<TextFile> file = readTextFile(fixturePath("flarmtask.cup"));
  if (!file)
    qFatal("flarmtask.cup missing");
  return normaliseCupLines(file->lines);
}

QJsonObject storedValues(const MainWindowFixture& fx) {
  return QJsonDocument::fromJson(readFile(fx.storeFile())).object();
}

void pressKey(Qt::Key key) {
  QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused);
  QTest::keyClick(focused, key);
}

// Runs `act` on the dialog once it shows. A dialog `act` leaves open (a failed check returns
// early) is cancelled, so that the test goes on to report it.
void onDialog(const std::function<void(DeviceSettingsDialog&)>& act, bool* reached = nullptr) {
  whenModal<DeviceSettingsDialog>(
      [act](DeviceSettingsDialog& d) {
        act(d);
        if (d.isVisible())
          d.reject();
      },
      reached);
}

FlarmDeviceSettings towPlanePrivate4s() {
  FlarmDeviceSettings s;
  s.set(DeviceSetting::AircraftType, "2");
  s.set(DeviceSetting::Privacy, "1");
  s.set(DeviceSetting::LogInterval, "4");
  return s;
}

}  // namespace

class DeviceSettingsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;

  QString card() const { return fx->home() + "/card"; }
  QByteArray cardFile() const { return readFile(card() + "/FLARMCFG.TXT"); }

  // The fixture with a card in drive d:; the main window made and shown with the card chosen.
  void start(const QStringList& arguments = {}) {
    if (!fx)
      fx = std::make_unique<MainWindowFixture>();
    fx->drives.volumes = {volume(DriveKind::Fixed, "/", "System"),
                          volume(DriveKind::Removable, card(), "SDCARD")};
    QVERIFY(QDir().mkpath(card()));
    form = &fx->create(arguments);
    form->DriveComboBox1->setCurrentIndex(1);
    fx->state.CupLines = fixtureCupLines();
    form->CnListBox2->setItems(kFivePoints);
  }

  void copyToDrive() {
    fx->dialogs.clear();
    form->CnButton6Click();
    QCOMPARE(fx->dialogs.messages().value(0), QString("DATA WRITTEN ON MEDIUM"));
    fx->form5->hide();
  }

 private Q_SLOTS:
  void init() { fx = std::make_unique<MainWindowFixture>(); }
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != form && w->isVisible())
        w->hide();
    }
    fx.reset();
    form = nullptr;
  }

  // From the last pilot field, Tab reaches "Device...", Enter opens the dialog; arrows, typing,
  // Tab and Enter choose tow plane, privacy on and 4 s, which are then kept.
  void dialogByKeyboardOnly() {
    start();
    fx->dialogs.clear();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->ComboBox5->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form->ComboBox5->hasFocus());
    pressKey(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), form->CnButton11);
    QCOMPARE(form->CnButton11->accessibleName(), QString("Device..."));

    bool reached = false;
    QString title;
    onDialog(
        [&title](DeviceSettingsDialog& d) {
          title = d.windowTitle();
          QTRY_COMPARE(QApplication::focusWidget(), d.AircraftTypeBox);
          QCOMPARE(d.AircraftTypeBox->currentText(), QString("Leave as the device has it"));
          pressKey(Qt::Key_Down);  // glider
          pressKey(Qt::Key_Down);  // tow plane
          pressKey(Qt::Key_Tab);
          QCOMPARE(QApplication::focusWidget(), d.PrivacyBox);
          pressKey(Qt::Key_Down);  // off
          pressKey(Qt::Key_Down);  // on
          pressKey(Qt::Key_Tab);   // tracking stays as the device has it
          pressKey(Qt::Key_Tab);
          QCOMPARE(QApplication::focusWidget(), d.LogIntervalBox);
          QTest::keyClicks(QApplication::focusWidget(), "4");
          // The box completes the typed text to its entry "4 s"; the first Enter takes the
          // completion, the second presses OK.
          QCOMPARE(d.LogIntervalBox->currentText(), QString("4 s"));
          pressKey(Qt::Key_Return);
          QVERIFY(d.isVisible());
          pressKey(Qt::Key_Return);
        },
        &reached);
    QTest::keyClick(form->CnButton11, Qt::Key_Return);
    QVERIFY(reached);
    QCOMPARE(title, QString("FLARM Device Settings"));
    QVERIFY(fx->dialogs.messages().isEmpty());
    QVERIFY(form->deviceSettings == towPlanePrivate4s());
    const QJsonObject stored = storedValues(*fx);
    QCOMPARE(stored.value("FlarmDevice_ACFT").toString(), QString("2"));
    QCOMPARE(stored.value("FlarmDevice_PRIV").toString(), QString("1"));
    QCOMPARE(stored.value("FlarmDevice_NOTRACK").toString(), QString(""));
    QCOMPARE(stored.value("FlarmDevice_LOGINT").toString(), QString("4"));
    QCOMPARE(stored.value("FlarmDevice_RANGE").toString(), QString(""));
    QCOMPARE(stored.value("FlarmDevice_ID").toString(), QString(""));
    // The focus is back on the button that opened the dialog.
    QTRY_COMPARE(QApplication::focusWidget(), form->CnButton11);
  }

  // A typed or pasted value the device would not take is refused with a message naming the
  // field; the dialog stays open on it and nothing is kept.
  void refusedInputNamesTheField_data() {
    QTest::addColumn<DeviceSetting>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("log interval 12")
        << DeviceSetting::LogInterval << "12"
        << "Flight log interval: \"12\" is not a whole number from 1 to 8 s !";
    QTest::newRow("log interval 0")
        << DeviceSetting::LogInterval << "0"
        << "Flight log interval: \"0\" is not a whole number from 1 to 8 s !";
    QTest::newRow("address not hex")
        << DeviceSetting::IcaoAddress << "3C4A5G"
        << "ICAO aircraft address: \"3C4A5G\" is not 1 to 6 hexadecimal digits !";
    QTest::newRow("address of seven digits")
        << DeviceSetting::IcaoAddress << "3C4A5B1"
        << "ICAO aircraft address: \"3C4A5B1\" is not 1 to 6 hexadecimal digits !";
    QTest::newRow("address with a comma")
        << DeviceSetting::IcaoAddress << "3C,4A"
        << "ICAO aircraft address: \"3C,4A\" is not 1 to 6 hexadecimal digits !";
    QTest::newRow("range below")
        << DeviceSetting::Range << "1999"
        << "Horizontal range: \"1999\" is not a whole number from 2000 to 25500 m !";
  }
  void refusedInputNamesTheField() {
    QFETCH(DeviceSetting, setting);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    start();
    fx->dialogs.clear();
    bool stillOpen = false;
    bool focusOnField = false;
    onDialog([&](DeviceSettingsDialog& d) {
      d.AircraftTypeBox->setCurrentIndex(2);
      QComboBox* box = d.box(setting);
      box->setFocus();
      box->setEditText(typed);
      QTest::keyClick(box->lineEdit(), Qt::Key_Return);
      stillOpen = d.isVisible();
      focusOnField = d.focusWidget() == box && box->lineEdit()->selectedText() == typed;
      d.reject();
    });
    form->CnButton11Click();
    QCOMPARE(fx->dialogs.messages(), QStringList{message});
    QCOMPARE(fx->dialogs.shown().value(0).kind, MsgKind::Warning);
    QVERIFY(stillOpen);
    QVERIFY(focusOnField);
    QVERIFY(form->deviceSettings.allLeft());
  }

  // "Copy to Drive": the chosen settings are the first lines, the rest is the card as written
  // with nothing chosen, which is the file as composed without them.
  void copyToDriveWritesTheSettingsFirst() {
    start();
    copyToDrive();
    const QByteArray plain = cardFile();
    const FlarmConfig config =
        composeFlarmConfig({" No Pilot Name", "", " No Callsign", "", " No Competition ID", ""},
                           kFivePoints, fx->state.CupLines);
    QCOMPARE(plain, encodeFlarmConfig(config.lines));

    form->deviceSettings = towPlanePrivate4s();
    copyToDrive();
    QCOMPARE(cardFile(), "$PFLAC,S,ACFT,2\r\n$PFLAC,S,PRIV,1\r\n$PFLAC,S,LOGINT,4\r\n" + plain);
  }

  // Chosen in the dialog, the settings come back at the next start.
  void settingsSurviveARestart() {
    start();
    onDialog([](DeviceSettingsDialog& d) {
      d.AircraftTypeBox->setCurrentIndex(2);  // tow plane
      d.TrackingBox->setCurrentIndex(2);      // not allowed
      d.RangeBox->setEditText("25,500 m");
      d.AddressBox->setEditText("3c4a5b");
      d.OkButton->click();
    });
    form->CnButton11Click();
    fx->close();
    form = nullptr;

    start();
    FlarmDeviceSettings expected;
    expected.set(DeviceSetting::AircraftType, "2");
    expected.set(DeviceSetting::Tracking, "1");
    expected.set(DeviceSetting::Range, "25500");
    expected.set(DeviceSetting::IcaoAddress, "3C4A5B");
    QVERIFY(form->deviceSettings == expected);
    // The dialog shows them as they were chosen.
    QStringList shown;
    onDialog([&shown](DeviceSettingsDialog& d) {
      for (DeviceSetting s : kDeviceSettings)
        shown << d.box(s)->currentText();
      d.reject();
    });
    form->CnButton11Click();
    QCOMPARE(shown, (QStringList{"tow plane", "Leave as the device has it", "not allowed",
                                 "Leave as the device has it", "25,500 m", "3C4A5B"}));
  }

  // The reset code clears them with the other stored values.
  void resetClearsTheSettings() {
    TRegistryEdit settings = fx->settings();
    settings.WriteString(settingname::kFlarmAircraftType, "2");
    settings.WriteString(settingname::kFlarmIcaoAddress, "3C4A5B");
    fx->dialogs.answerButton(MsgButton::Yes);
    fx->create({"K7W2Q@CLEAN"});
    QCOMPARE(fx->exitCodes, QList<int>{-1});
    const QJsonObject stored = storedValues(*fx);
    QCOMPARE(stored.value("FlarmDevice_ACFT"), QJsonValue(""));
    QCOMPARE(stored.value("FlarmDevice_ID"), QJsonValue(""));
    // Values never stored are not added.
    QVERIFY(!stored.contains("FlarmDevice_PRIV"));
    QVERIFY(!stored.contains("FlarmDevice_RANGE"));
  }

  // An edited settings file: a value that cannot be read is left as the device has it, with a
  // warning, and never reaches the card.
  void unreadableStoredSettingIsLeftToTheDevice() {
    TRegistryEdit settings = fx->settings();
    settings.WriteString(settingname::kFlarmAircraftType, "2,$PFLAC,S,PRIV,0");
    settings.WriteInteger(settingname::kFlarmLogInterval, 4);  // a number, not a text
    settings.WriteString(settingname::kFlarmRange, "90000");
    settings.WriteString(settingname::kFlarmPrivacy, "1");
    start();
    QVERIFY(fx->dialogs.messages().contains(
        "Stored FLARM device settings cannot be read: Aircraft type, Flight log interval, "
        "Horizontal range.\r\nThey are left as the device has them."));
    FlarmDeviceSettings expected;
    expected.set(DeviceSetting::Privacy, "1");
    QVERIFY(form->deviceSettings == expected);
    copyToDrive();
    QVERIFY(cardFile().startsWith("$PFLAC,S,PRIV,1\r\n$PFLAC,S,PILOT, No Pilot Name\r\n"));
    QVERIFY(!cardFile().contains("ACFT"));
    QVERIFY(!cardFile().contains("RANGE"));
  }

  // A file edited by hand: "Check" marks the setting line whose value the device does not take
  // and says why.
  void checkWindowFlagsAHandEditedFile() {
    start();
    writeFile(card() + "/FLARMCFG.TXT",
              "$PFLAC,S,ACFT,2\r\n$PFLAC,S,LOGINT,12\r\n$PFLAC,S,PILOT,Anna\r\n");
    form->CnButton7Click();
    TForm5& check = *fx->form5;
    QTRY_VERIFY(check.isVisible());
    QCOMPARE(check.BoxList1->Items(),
             (QStringList{"          $PFLAC,S,ACFT,2", "MAY FAIL! $PFLAC,S,LOGINT,12",
                          "          $PFLAC,S,PILOT,Anna"}));
    QCOMPARE(check.BoxList1->Descriptions().value(1),
             QString("Flight log interval: \"12\" is not a whole number from 1 to 8 s"));
    QVERIFY(check.Bat2->text().contains("Line 2: Flight log interval"));
  }

  // "Device..." after "Check" has read a card with settings: offered once, taken over on Yes
  // (only the values the device takes), left alone on No.
  void offersTheSettingsOfTheCardRead_data() {
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("taken over") << true;
    QTest::newRow("declined") << false;
  }
  void offersTheSettingsOfTheCardRead() {
    QFETCH(bool, answerYes);
    start();
    form->deviceSettings.set(DeviceSetting::Range, "5000");
    writeFile(card() + "/FLARMCFG.TXT",
              "$PFLAC,S,ACFT,2\r\n$PFLAC,S,PRIV,1\r\n$PFLAC,S,LOGINT,12\r\n$PFLAC,S,ID,3c4a5b\r\n"
              "$PFLAC,S,PILOT,Anna\r\n");
    form->CnButton7Click();
    QTRY_VERIFY(fx->form5->isVisible());
    fx->form5->hide();
    fx->dialogs.clear();
    fx->dialogs.answerButton(answerYes ? MsgButton::Yes : MsgButton::No);
    QStringList shownInDialog;
    onDialog([&shownInDialog](DeviceSettingsDialog& d) {
      for (DeviceSetting s : kDeviceSettings)
        shownInDialog << d.box(s)->currentText();
      d.reject();
    });
    form->CnButton11Click();
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"The card read by \"Check\" holds FLARM device settings:\r\n"
                         "Aircraft type: tow plane\r\nPrivacy (stealth): on\r\n"
                         "ICAO aircraft address: 3C4A5B\r\n\r\n"
                         "Take them over as the current settings?"});
    FlarmDeviceSettings expected;
    if (answerYes) {
      expected.set(DeviceSetting::AircraftType, "2");
      expected.set(DeviceSetting::Privacy, "1");
      expected.set(DeviceSetting::IcaoAddress, "3C4A5B");
    } else {
      expected.set(DeviceSetting::Range, "5000");
    }
    QVERIFY(form->deviceSettings == expected);
    QCOMPARE(shownInDialog.value(0),
             QString(answerYes ? "tow plane" : "Leave as the device has it"));
    QCOMPARE(storedValues(*fx).value("FlarmDevice_ACFT").toString(), QString(answerYes ? "2" : ""));

    // Asked once for each read of a card.
    fx->dialogs.clear();
    onDialog([](DeviceSettingsDialog& d) { d.reject(); });
    form->CnButton11Click();
    QVERIFY(fx->dialogs.messages().isEmpty());
  }

  // "Help" in the dialog opens its own topic.
  void helpShowsTheDialogsTopic() {
    start();
    onDialog([](DeviceSettingsDialog& d) {
      d.HelpButton->click();
      d.reject();
    });
    form->CnButton11Click();
    QCOMPARE(fx->shell.helpCalls.size(), 1);
    QCOMPARE(fx->shell.helpCalls.first().topic, 1012);
  }

  // A card without settings lines offers nothing.
  void aCardWithoutSettingsOffersNothing() {
    start();
    writeFile(card() + "/FLARMCFG.TXT", "$PFLAC,S,PILOT,Anna\r\n");
    form->CnButton7Click();
    QTRY_VERIFY(fx->form5->isVisible());
    fx->form5->hide();
    fx->dialogs.clear();
    onDialog([](DeviceSettingsDialog& d) { d.reject(); });
    form->CnButton11Click();
    QVERIFY(fx->dialogs.messages().isEmpty());
  }
};

QTEST_MAIN(DeviceSettingsWindowTest)
#include "devicesettingswindow_test.moc"
