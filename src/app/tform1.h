#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

#include "app/appservices.h"
#include "app/forms.h"
#include "app/programstate.h"
#include "flarm/devicesettings.h"
#include "lock/lockhost.h"
#include "settings/startupsettings.h"
#include "ui_tform1.h"

namespace vantari {

// Set on a pilot field while it shows its placeholder text (in the placeholder colour).
inline constexpr char kPlaceholderShown[] = "vantariPlaceholder";

class Dialogs;
class DriveSystem;
class SavedTaskView;
class TRegistryEdit;
class TSHChangeNotify;
class AirspaceSource;
struct ExchangeTask;

// The main window. Its controls are the members of the designer class (`CnButton1`,
// `CnListBox2`, `Bat2` ...). The methods are defined in the folders of the subsystems that own
// them: cup/, task/, drives/, pilot/, flarm/, library/, map/, lock/, sheet/, taskimport/, app/.
// The other folders hold what they use: core/, exchange/ (task file formats), airspace/,
// settings/, platform/ and controls/.
class TForm1 : public QDialog, public Ui::TForm1, public LockHost {
  Q_OBJECT
 public:
  TForm1(ProgramState& state, AppServices services, SecondaryForms forms,
         QWidget* parent = nullptr);
  ~TForm1() override;

  ProgramState& state() { return state_; }
  Dialogs& dialogs() { return *services_.dialogs; }
  DriveSystem& drives() { return *services_.drives; }
  const AppServices& services() const { return services_; }
  SecondaryForms forms() const { return forms_; }

  // Runs `handler`; an error it raises is shown as an error message and ends the handler, as
  // the platform's standard error report does.
  void guarded(const std::function<void()>& handler);

  // --- Turnpoint data (cup/) ---
  QString myFileName;
  void loadCupData();
  QString BeforeComma(const QString& inText, int comma) const;
  QString stripQuote(const QString& quote) const;
  QString stripDot(const QString& dot) const;
  void CnButton1Click();
  // What "Set CUP file" does with the chosen file (also for a file given on the command line).
  // A file that holds no turnpoints is refused with a message and changes nothing: false.
  bool openCupFile(const QString& path);

  // --- Turnpoint list (task/) ---
  void ComboBox6Change();
  void RadioGroup2Click();
  void CnListBox1MouseDown(Qt::MouseButton button, const QPoint& pos);

  // --- Task lists and distance (task/) ---
  QPoint DragStartPoint;
  void CnListBox2DragDrop(CnListBox* source, const QPoint& pos);
  void CnListBox3DragDrop(CnListBox* source, const QPoint& pos);
  void CnListBox2MouseDown(Qt::MouseButton button, const QPoint& pos);
  void CnButton8Click();
  void redrawListBox2();
  bool check_Flarm(int lineNr);
  void SaveToArray(int fileindex, int listboxIndex);
  void RecalcList(int ListCode);
  double legDistance(int a, int b) const;
  QString totalDistance() const;

  // --- Task library (library/) ---
  void CnButton2Click();
  void CnButton3Click();

  // --- Task import (taskimport/) ---
  // Takes in the task of a file as the pilot's selection: .xctsk, .tsk, a text holding an
  // "XCTSK:" task, or a .cup file whose task lines are offered for choosing. Messages are shown
  // over `parent`. True when the selection was replaced; nothing else is ever changed.
  bool importTaskFile(const QString& path, QWidget* parent);
  // The same for a QR task text; `source` names it in a refusal.
  bool importTaskText(const QString& text, const QString& source, QWidget* parent);
  // Ctrl+V: imports the clipboard's text when it holds an "XCTSK:" task.
  void pasteTask();

  // --- Target drive (drives/) ---
  TSHChangeNotify* SHChangeNotify1 = nullptr;
  bool DiskInDrive(QChar Drive);
  void restoreDefaultDrive();
  void SHChangeNotify1DriveAdd(quint32 Flags, const QString& Path1);
  void SHChangeNotify1DriveRemoved(quint32 Flags, const QString& Path1);

  // --- Pilot and glider data (pilot/) ---
  void startGliderTypes();
  void LoadGliderTypes();
  void ComboBox1Change();
  void ComboBox7Change();
  void ComboBox2Change();
  void ComboBox4Change();
  void ComboBox5Change();
  void CnButton5Click();

  // --- FLARM file (flarm/) ---
  void CnButton6Click();
  void CnButton7Click();
  // The FLARM device's own settings ("Device..."): written before the declaration, kept in the
  // settings file.
  FlarmDeviceSettings deviceSettings;
  void CnButton11Click();
  void startDeviceSettings();
  void storeDeviceSettings();
  void clearDeviceSettings();

  // --- Map (map/) ---
  // Every map window made so far; each lives until the program ends.
  std::vector<std::unique_ptr<MapWindow>> MapWindows;
  void CnButton9Click();

  // --- Task sheet (sheet/) ---
  void CnButton10Click();
  // The pilot's airspace file for the sheet and the map, made with the stored choice on first
  // use and kept with the window.
  AirspaceSource* airspaceSource();

  // --- Application shell (app/) ---
  std::unique_ptr<TRegistryEdit> RegistryEdit1;
  std::unique_ptr<TRegistryEdit> RegistryEdit2;
  QString Checkboxstring;
  QString password;
  bool DarkMode = false;
  QString blueSFIcon, blueSIcon, blueFIcon;
  QString ZeroIcon, OneIcon, TwoIcon, ThreeIcon, FourIcon, FiveIcon, SixIcon, SevenIcon, EightIcon,
      NineIcon, TenIcon, ElevenIcon, TwelveIcon, ThirteenIcon, FourteenIcon, FifteenIcon,
      SixteenIcon, SeventeenIcon, EighteenIcon, NineteenIcon, TwentyIcon;
  QString GreenDotIcon;
  void FormCreate();
  void FormClose();
  void FormActivate();
  QString GetAppVersion() const;
  // What the start-up took from the settings store; the shutdown writes back what is present.
  const StartupSettings& atStart() const { return atStart_; }
  void ShowHelpTopic(int topic);
  void CnButton4Click();
  void CheckBox1Click();
  void ScaleAllForms(int ScaleFactor);

  // --- Button lock (lock/) ---
  void FormKeyDown();
  QString lockState() const override;
  void setLockState(const QString& state) override;
  QString lockPassword() const override;
  void setLockPassword(const QString& newPassword) override;
  void applyLock(LockedCommand command, bool locked) override;
  void showLockHelp(int topic) override;
  void startLockPassword();
  // False when the stored lock state cannot be read: the program has been ended.
  bool startLockState();
  void storeLockPassword();
  void storeLockState();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Each subsystem connects its own controls to its handlers.
  void connectCupControls();
  void connectTaskLists();
  void connectLibrary();
  void connectDrives();
  void connectPilot();
  void connectFlarm();
  void connectShell();
  void connectLock();
  void connectMap();
  void connectTaskImport();
  bool importExchangeTask(const ExchangeTask& task, QWidget* parent);
  void connectSheet();
  void applyFonts();
  // The title's maroon, the red of placeholders and the rim of the pictures as the style in use
  // shows them.
  void applyStyleTints();
  void centreOnScreen();

  ProgramState& state_;
  AppServices services_;
  SecondaryForms forms_;
  // The task selection dialog's list, read by RecalcList for a saved task (library/).
  SavedTaskView* savedTaskView_ = nullptr;
  bool closing_ = false;
  // The window has been the active one before (FormActivate).
  bool activated_ = false;
  // The command-line reset ended the process during the start-up: no shutdown follows.
  bool ended_ = false;
  StartupSettings atStart_;
  // The check window's read of a card that "Device..." last offered to take settings from.
  int deviceOfferRead_ = 0;
  AirspaceSource* airspaceSource_ = nullptr;
};

}  // namespace vantari
