// Reading the CUP file, the field helpers of the main window and "Set CUP file".
#include <QDir>
#include <QFileInfo>

#include "app/tform1.h"
#include "controls/accessiblefields.h"
#include "core/textfile.h"
#include "cup/cupcoordinate.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "platform/dialogs.h"
#include "task/tasklabels.h"

namespace vantari {

void TForm1::connectCupControls() {
  connect(CnButton1, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton1Click(); }); });
  connect(ComboBox6, &QComboBox::currentTextChanged, this,
          [this] { guarded([this] { ComboBox6Change(); }); });
  // On the item that becomes chosen, whether by a click, the arrow keys or the toggle action of
  // assistive technology (which toggles without a click).
  for (QRadioButton* item : {RadioGroup2Item0, RadioGroup2Item1}) {
    connect(item, &QRadioButton::toggled, this, [this](bool chosen) {
      if (chosen)
        guarded([this] { RadioGroup2Click(); });
    });
  }
  connect(CnListBox1, &CnListBox::mousePressed, this, [this](Qt::MouseButton b, const QPoint& p) {
    guarded([&] { CnListBox1MouseDown(b, p); });
  });
}

void TForm1::loadCupData() {
  ProgramState& s = state();
  s.CupLines.clear();
  std::optional<TextFile> file = readTextFile(myFileName);
  if (!file) {
    s.CupLoaded = false;
    dialogs().notice(this, MsgKind::Confirmation, QStringLiteral("No *.CUP file!"));
    return;
  }
  s.CupLoaded = true;
  s.CupLines = normaliseCupLines(std::move(file->lines));
  CnListBox1->setItems(turnpointEntries(s.CupLines, s.CountryFilter));
}

QString TForm1::BeforeComma(const QString& inText, int comma) const {
  return vantari::BeforeComma(inText, comma);
}

QString TForm1::stripQuote(const QString& quote) const {
  return vantari::stripQuote(quote);
}

QString TForm1::stripDot(const QString& dot) const {
  return vantari::stripDot(dot);
}

void TForm1::CnButton1Click() {
  const QString path =
      dialogs().openFile(this, QStringLiteral("SeeYou Cup File | *.CUP"), services().dataDir);
  if (path.isEmpty())
    return;
  openCupFile(path);
}

bool TForm1::openCupFile(const QString& path) {
  // A file that holds no turnpoint (random bytes, an empty file) is refused before anything is
  // emptied: the current file, task and home field stay, and so does the stored file name. A
  // file that cannot be read at all goes on to the reader's "No *.CUP file!".
  if (const std::optional<TextFile> file = readTextFile(path);
      file && !holdsTurnpoints(normaliseCupLines(file->lines))) {
    dialogs().notice(this, MsgKind::Error,
                     QStringLiteral("\"%1\" holds no turnpoints: no line has a readable latitude "
                                    "and longitude in fields 4 and 5.\r\nNothing was changed.")
                         .arg(QDir::toNativeSeparators(path)));
    return false;
  }
  myFileName = path;
  Bat1->setText(QFileInfo(path).completeBaseName());
  CnListBox3->clear();
  CnListBox2->clear();
  // The emptied task has no distance: the label must not keep the old task's.
  setAnnouncedText(Bat2, QString::fromUtf16(kEmptyTaskDistance));
  loadCupData();
  return true;
}

}  // namespace vantari
