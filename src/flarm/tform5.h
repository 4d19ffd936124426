#pragma once

#include <QDialog>
#include <functional>

#include "app/appservices.h"
#include "ui_tform5.h"

namespace vantari {

// What the check window needs to know of the card, handed in by the window that holds the
// drive choice (the main window wires it up when it is made).
struct CardSource {
  // The window the check window belongs to: it stays above it and takes input beside it.
  QWidget* owner = nullptr;
  // Letter of the target drive chosen now; a null character when none is.
  std::function<QChar()> driveLetter;
  // Whether the drive with this letter holds a medium; raises an error for a text that is not a
  // drive letter.
  std::function<bool(QChar)> hasMedium;
};

// The check window "FlarmData": shows FLARMCFG.TXT as it is on the card, with the declaration
// lines that still hold a placeholder marked "CHECK IT! " and the lines the device may reject
// "MAY FAIL! ", each with its reason below the list, as its tooltip and to assistive
// technology. A line wider than the list scrolls sideways (arrows, Left and Right keys).
// Created hidden at start; "Check"
// shows it, "Close" hides it. It reads the file each time it becomes visible.
class TForm5 : public QDialog, public Ui::TForm5 {
  Q_OBJECT
 public:
  explicit TForm5(AppServices services, QWidget* parent = nullptr);

  // Where the card is: without a source the window shows "Flarmcfg.txt NOT found !".
  void setCardSource(CardSource card) { card_ = std::move(card); }

  void FormShow();
  void FormActivate();
  void CnSpeedButton1Click();
  void CnSpeedButton2Click();
  void CnButton1Click();
  void CnButton2Click();

  // The lines of the card the window read last, and how many reads there have been (the main
  // window offers the device settings of a card once per read).
  const QStringList& cardLines() const { return cardLines_; }
  int cardReads() const { return cardReads_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Runs a handler; an error it raises is shown as an error message.
  void guarded(const std::function<void()>& handler);
  // Enables the arrow buttons as the box list can scroll, up and down and sideways.
  void updateArrows();
  // Shows beside the list why a line is marked: the current line's reasons, else the first
  // marked line's.
  void updateReason();
  // Closes the window as soon as its showing is over.
  void closeSoon();

  AppServices services_;
  CardSource card_;
  bool placed_ = false;
  QStringList cardLines_;
  int cardReads_ = 0;
};

}  // namespace vantari
