#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "map/mapwindowfactory.h"
#include "ui_tform6.h"

namespace vantari {

// The task map window "Task Map": the map page with the task drawn on it, and above it the task
// heading, "Center Task", "Coordinates" and "TP's". A new window is made for every use of
// "OpenStreetMap"; it reads the shared point lists each time it draws.
class TForm6 : public QWidget, public MapWindow, public Ui::TForm6 {
  Q_OBJECT
 public:
  explicit TForm6(MapWindowSeam seam, QWidget* parent = nullptr);
  ~TForm6() override;

  QWidget* widget() override { return this; }

  // The map key registered with the viewer.
  QString mapDinges;
  // How long WaitForGoogleMap waits for the page, and a new page may take to report that it is
  // ready, in milliseconds.
  int mapWaitLimitMs = 30000;
  // True once the page has reported "ft_ready".
  bool PageReady() const { return pageReady_; }

  void FormCreate();
  void FormDestroy();
  void EdgeGoogleMapViewer1BeforeShowMap(TMapViewer* sender);
  void EdgeGoogleMapViewer1WebUnhandledMessageReceived(TMapViewer* sender, const QString& message);
  void WMMapReady();
  void MapConstruct();
  bool WaitForGoogleMap();
  void CnButton1Click();
  void CnButton2Click();
  void CheckBox2Click();
  void CheckBox3Click();
  // "Airspace": the layer of the pilot's airspace file on or off.
  QCheckBox* airspaceCheckBox = nullptr;
  void AirspaceClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Runs a handler; an error it raises is shown as an error message.
  void guarded(const std::function<void()>& handler);
  // Waits, without blocking, for the new page to become ready; gives up with "Error Connecting
  // Google Maps!" after mapWaitLimitMs (a page whose script library cannot be fetched never
  // becomes ready).
  void WatchPageReady();

  MapWindowSeam seam_;
  bool pageReady_ = false;
  QTimer* readyWatch_ = nullptr;
  QElapsedTimer sincePageShown_;
};

}  // namespace vantari
