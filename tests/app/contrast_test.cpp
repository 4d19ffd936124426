// Contrast in both styles, measured on the rendered pixels of each window: every text at least
// 4.5:1 against its background, every edge of a field, list, check box and radio button and
// the card and device pictures at least 3:1; the help pages' texts as well.
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTextBlock>
#include <QtTest>
#include <cmath>

#include "app/appearance.h"
#include "platform/helpwindow.h"
#include "support/fakedrives.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

double channel(int c) {
  const double s = c / 255.0;
  return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c) {
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour in `area`.
QRgb background(const QImage& image, const QRect& area) {
  QHash<QRgb, int> count;
  const QRect r = area & image.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      ++count[image.pixel(x, y) | 0xff000000];
  QRgb best = 0;
  int most = -1;
  for (auto it = count.cbegin(); it != count.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      best = it.key();
    }
  }
  return best;
}

// The colour in `area` that stands out most against `against`: the ink of a text, the line of
// an edge.
QRgb strongest(const QImage& image, const QRect& area, QRgb against) {
  const QRect r = area & image.rect();
  QRgb best = against;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (contrast(image.pixel(x, y), against) > contrast(best, against))
        best = image.pixel(x, y);
  return best;
}

// Text contrast in `area`: its strongest colour against its most frequent one.
double textContrast(const QImage& image, const QRect& area) {
  const QRgb bg = background(image, area);
  return contrast(strongest(image, area, bg), bg);
}

QRect ring(const QRect& r, int width) {
  return r.adjusted(-width, -width, width, width);
}

// The line around `edge`, one to two pixels wide, against the window around it.
double edgeContrast(const QImage& image, const QRect& edge) {
  const QRgb outside =
      background(image, QRect(edge.left() - 3, edge.top() - 3, 2, edge.height() + 6));
  double worst = 100;
  for (const QRect& side : {QRect(edge.left(), edge.top() + 3, 2, edge.height() - 6),
                            QRect(edge.right() - 1, edge.top() + 3, 2, edge.height() - 6),
                            QRect(edge.left() + 3, edge.top(), edge.width() - 6, 2),
                            QRect(edge.left() + 3, edge.bottom() - 1, edge.width() - 6, 2)}) {
    double best = 0;
    for (int y = side.top(); y <= side.bottom(); ++y)
      for (int x = side.left(); x <= side.right(); ++x)
        best = std::max(best, contrast(image.pixel(x, y), outside));
    worst = std::min(worst, best);
  }
  return worst;
}

// The outline of a picture: along each line through it, the first pixels that differ from the
// window stand out from it. The share of lines where they do.
double outlineShare(const QImage& image, const QRect& area) {
  const QRgb bg = background(image, ring(area, 3).adjusted(0, 0, 0, 0));
  int lines = 0, clear = 0;
  auto scan = [&](QPoint start, QPoint step, int length) {
    double best = 0;
    int seen = 0;
    for (int i = 0; i < length && seen < 3; ++i) {
      const QPoint p = start + step * i;
      const QRgb c = image.pixel(p);
      if (contrast(c, bg) > 1.05) {
        ++seen;
        best = std::max(best, contrast(c, bg));
      }
    }
    if (seen == 0)
      return;
    ++lines;
    if (best >= 3.0)
      ++clear;
  };
  for (int y = area.top(); y <= area.bottom(); ++y) {
    scan({area.left(), y}, {1, 0}, area.width());
    scan({area.right(), y}, {-1, 0}, area.width());
  }
  for (int x = area.left(); x <= area.right(); ++x) {
    scan({x, area.top()}, {0, 1}, area.height());
    scan({x, area.bottom()}, {0, -1}, area.height());
  }
  return lines ? double(clear) / lines : 0;
}

QRect inWindow(const QWidget* w) {
  return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// The indicator and the caption of a check box or radio button, in window coordinates.
std::pair<QRect, QRect> buttonParts(QAbstractButton* button, QStyle::SubElement indicator,
                                    QStyle::SubElement caption) {
  QStyleOptionButton opt;
  opt.initFrom(button);
  const QPoint at = inWindow(button).topLeft();
  return {button->style()->subElementRect(indicator, &opt, button).translated(at),
          button->style()->subElementRect(caption, &opt, button).translated(at)};
}

struct Problem {
  QString what;
  double measured;
  double needed;
};

// Every text, indicator and edge of the window's controls.
QList<Problem> measureWindow(QWidget* window) {
  QList<Problem> problems;
  const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // VANTARI_SHOTS=folder keeps the pictures measured, for a look by eye.
  if (qEnvironmentVariableIsSet("VANTARI_SHOTS")) {
    image.save(QString("%1/%2_%3.png")
                   .arg(qEnvironmentVariable("VANTARI_SHOTS"), window->objectName(),
                        darkStyleInUse() ? "dark" : "light"));
  }
  auto need = [&](const QString& what, double measured, double needed) {
    if (measured < needed)
      problems.append({what, measured, needed});
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
      continue;
    const QRect r = inWindow(w);
    const QString name = window->objectName() + "/" + w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (!label->text().trimmed().isEmpty())
        need(name + " text", textContrast(image, r), 4.5);
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      const auto [indicator, text] =
          buttonParts(box, QStyle::SE_CheckBoxIndicator, QStyle::SE_CheckBoxContents);
      need(name + " text", textContrast(image, text), 4.5);
      need(name + " box", edgeContrast(image, indicator), 3.0);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      const auto [indicator, text] =
          buttonParts(radio, QStyle::SE_RadioButtonIndicator, QStyle::SE_RadioButtonContents);
      need(name + " text", textContrast(image, text), 4.5);
      const QRgb outside = background(image, ring(indicator, 2));
      need(name + " circle", contrast(strongest(image, indicator, outside), outside), 3.0);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      if (!button->text().isEmpty())
        need(name + " text", textContrast(image, r.adjusted(4, 4, -4, -4)), 4.5);
    } else if (qobject_cast<QGroupBox*>(w)) {
      need(name + " title", textContrast(image, QRect(r.topLeft(), QSize(r.width(), 18))), 4.5);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      need(name + " edge", edgeContrast(image, r), 3.0);
      if (!combo->currentText().trimmed().isEmpty())
        need(name + " text", textContrast(image, r.adjusted(3, 3, -22, -3)), 4.5);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      need(name + " edge", edgeContrast(image, r), 3.0);
      const QPoint origin = view->viewport()->mapTo(window, QPoint(0, 0));
      for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QRect entry = view->visualRect(view->model()->index(row, 0));
        if (entry.isEmpty() || !view->viewport()->rect().contains(entry.center()) ||
            view->model()->index(row, 0).data().toString().trimmed().isEmpty())
          continue;
        need(name + QString(" entry %1").arg(row), textContrast(image, entry.translated(origin)),
             4.5);
      }
    }
  }
  return problems;
}

QString describe(const QList<Problem>& problems) {
  QStringList lines;
  for (const Problem& p : problems)
    lines << QString("%1: %2 (needs %3)").arg(p.what).arg(p.measured, 0, 'f', 2).arg(p.needed);
  return lines.join("\n");
}

}  // namespace

class ContrastTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;

  void setStyle(bool dark) {
    form->CheckBox1->setChecked(dark);
    QCOMPARE(darkStyleInUse(), dark);
    QCoreApplication::processEvents();
  }

 private Q_SLOTS:
  void init() {
    applyNamedStyle(kLightStyleName);  // as the program starts
    fx = std::make_unique<MainWindowFixture>();
    fx->shell.scheme = 1;  // a dark desktop: the DarkMode box is offered
    // A card with a file, which the check window shows.
    const QString card = fx->home() + "/card";
    QVERIFY(QDir().mkpath(card));
    test::writeFile(card + "/FLARMCFG.TXT",
                    "$PFLAC,S,PILOT,Anna Muster\r\n$PFLAC,S,GLIDERTYPE,LS8\r\n");
    fx->drives.volumes = {test::volume(DriveKind::Removable, card, "SDCARD")};
    form = &fx->create();
    form->DriveComboBox1->setCurrentIndex(0);
    fx->dialogs.answerFile(test::samplePath("SouthGermany.cup"));
    form->CnButton1->click();
    form->CnListBox1->setItemIndex(2);
    QTest::keyClick(form->CnListBox1, Qt::Key_Return, Qt::ControlModifier);  // a new task
    fx->dialogs.clear();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }
  void cleanup() {
    fx.reset();
    applyNamedStyle(kLightStyleName);
  }

  void windows_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void windows() {
    QFETCH(bool, dark);
    setStyle(dark);
    QList<Problem> problems = measureWindow(form);
    fx->form3->show();
    fx->form5->show();
    fx->form7->show();
    for (QWidget* w :
         {static_cast<QWidget*>(fx->form3.get()), static_cast<QWidget*>(fx->form5.get()),
          static_cast<QWidget*>(fx->form7.get())}) {
      QVERIFY(QTest::qWaitForWindowExposed(w));
      problems += measureWindow(w);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(describe(problems)));
    // Texts were found and measured: the list shows the task library's lines.
    QVERIFY(fx->form7->TextListBox1->count() >= 2);
  }

  // The placeholders and the title: the program's red and maroon in the light style, lighter tints
  // of the same hue in the dark one.
  void tintsKeepTheirHue() {
    for (bool dark : {false, true}) {
      setStyle(dark);
      const QColor title = form->Bat12->palette().color(QPalette::WindowText);
      const QColor placeholder = form->ComboBox1->palette().color(QPalette::Text);
      QCOMPARE(title, tintFor(TextTint::Title, dark));
      QCOMPARE(placeholder, tintFor(TextTint::Placeholder, dark));
      QCOMPARE(title.hue(), 0);
      QCOMPARE(placeholder.hue(), 0);
    }
    setStyle(false);
    QCOMPARE(form->Bat12->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
    // Still red, and 5.7:1 on white where pure red has 4.0:1.
    QCOMPARE(form->ComboBox1->palette().color(QPalette::Text), QColor(0xd0, 0x00, 0x00));
  }

  // The card and device pictures stand out from the window along their whole outline.
  void picturesStandOut_data() { windows_data(); }
  void picturesStandOut() {
    QFETCH(bool, dark);
    setStyle(dark);
    const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QLabel* picture : {form->img4, form->img3}) {
      const double share = outlineShare(image, inWindow(picture));
      QVERIFY2(share >= 0.9, qPrintable(QString("%1: %2").arg(picture->objectName()).arg(share)));
    }
  }

  // Every text block of every help page, rendered in the style's colours.
  void helpPages_data() { windows_data(); }
  void helpPages() {
    QFETCH(bool, dark);
    setStyle(dark);
    const QString file = qEnvironmentVariable("VANTARI_PROGRAM_DIR") + "/Vantari.chm";
    HelpWindow help;
    QStringList problems;
    int measured = 0;
    for (int topic : {1001, 1006, 1007, 1008, 1009}) {
      QString error;
      QVERIFY2(help.showTopic(file, topic, &error), qPrintable(error));
      QTextDocument* doc = help.browser()->document();
      const QSize size = doc->size().toSize();
      QImage page(size, QImage::Format_RGB32);
      page.fill(help.browser()->palette().color(QPalette::Base));
      QPainter painter(&page);
      QAbstractTextDocumentLayout::PaintContext context;
      context.palette = help.browser()->palette();
      doc->documentLayout()->draw(&painter, context);
      painter.end();
      for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty())
          continue;
        const QRect r = doc->documentLayout()->blockBoundingRect(block).toRect();
        ++measured;
        const double c = textContrast(page, r);
        if (c < 4.5)
          problems << QString("%1 \"%2\": %3").arg(topic).arg(block.text().left(30)).arg(c);
      }
    }
    QVERIFY(measured > 50);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
  }
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
