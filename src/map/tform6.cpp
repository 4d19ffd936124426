#include "map/tform6.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "app/help.h"
#include "controls/pixelfont.h"
#include "map/mapext.h"
#include "map/scriptcalls.h"
#include "map/taskdrawing.h"
#include "platform/browserprocess.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"

namespace vantari {

namespace {

// Markers go to the page in script runs of this many calls: one call per run costs a round
// trip to the browser each, which thousands of turnpoint dots feel.
constexpr qsizetype kMarkersPerScript = 250;

// The bridge's icon markers, in order, joined into few script runs.
void putMarkers(TMapViewer* viewer, const QList<MapMarker>& markers) {
  TIconDataUrlCache& icons = MapExtEvents().IconCache();
  QString script;
  for (qsizetype i = 0; i < markers.size(); ++i) {
    const MapMarker& m = markers.at(i);
    script += IconMarkerCall(m.at.lat, m.at.lon, m.title, icons.IconToDataUrl(m.icon), m.offset);
    script += QStringLiteral(";\n");
    if ((i + 1) % kMarkersPerScript == 0 || i + 1 == markers.size()) {
      viewer->ExecuteScript(script);
      script.clear();
    }
  }
}

// The centre of a new map, until the task is drawn.
const TLatLng kStartupLocation{51.2, 4.3, QStringLiteral("Startup")};

}  // namespace

TForm6::TForm6(MapWindowSeam seam, QWidget* parent) : QWidget(parent), seam_(std::move(seam)) {
  // The face the window names, by a stand-in where it is missing (once for the run).
  if (QFont::substitutes(QStringLiteral("Tahoma")).isEmpty())
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  setupUi(this);
  setWindowFlag(Qt::Window);
  setObjectName(QStringLiteral("TForm6"));
  setPixelFont(this, QStringLiteral("Tahoma"), 11, false);
  setPixelFont(Label1, QStringLiteral("Tahoma"), 19, true, true);
  setPixelFont(CheckBox2, QStringLiteral("Tahoma"), 13, true);
  setPixelFont(CheckBox3, QStringLiteral("Tahoma"), 13, true);
  // The heading and the boxes grow to the right rather than cut their text where the face
  // that stands in for Tahoma is wider; "TP's" moves along with "Coordinates".
  Label1->setMinimumWidth(Label1->width());
  Label1->adjustSize();
  for (QCheckBox* box : {CheckBox2, CheckBox3})
    box->resize(box->sizeHint().expandedTo(box->size()));
  const int gap = 6;
  if (CheckBox3->x() < CheckBox2->geometry().right() + gap)
    CheckBox3->move(CheckBox2->geometry().right() + gap, CheckBox3->y());

  // "Airspace" to the right of "TP's", when there is an airspace file to draw.
  airspaceCheckBox = new QCheckBox(QStringLiteral("&Airspace"), this);
  airspaceCheckBox->setObjectName(QStringLiteral("airspaceCheckBox"));
  airspaceCheckBox->setAccessibleName(QStringLiteral("Airspace"));
  airspaceCheckBox->setChecked(true);
  airspaceCheckBox->setFont(CheckBox3->font());
  airspaceCheckBox->resize(airspaceCheckBox->sizeHint());
  airspaceCheckBox->move(CheckBox3->geometry().right() + gap, CheckBox3->y());
  airspaceCheckBox->setVisible(bool(seam_.airspaceScript));
  setTabOrder(CheckBox3, airspaceCheckBox);
  connect(airspaceCheckBox, &QCheckBox::clicked, this,
          [this] { guarded([this] { AirspaceClick(); }); });

  connect(CnButton1, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton1Click(); }); });
  connect(CnButton2, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton2Click(); }); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { guarded([this] { CheckBox2Click(); }); });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { guarded([this] { CheckBox3Click(); }); });
  EdgeGoogleMapViewer1->BeforeShowMap = [this](TMapViewer* sender) {
    EdgeGoogleMapViewer1BeforeShowMap(sender);
  };
  FormCreate();
}

TForm6::~TForm6() {
  FormDestroy();
}

void TForm6::guarded(const std::function<void()>& handler) {
  runReportingErrors(*seam_.dialogs, this, handler);
}

void TForm6::FormCreate() {
  AttachPageScript(EdgeGoogleMapViewer1);
  EdgeGoogleMapViewer1->OnWebUnhandledMessageReceived = [this](TMapViewer* sender,
                                                               const QString& message) {
    EdgeGoogleMapViewer1WebUnhandledMessageReceived(sender, message);
  };
  mapDinges = QStringLiteral("OpenStreetMap");
  EdgeGoogleMapViewer1->GotoLocation(kStartupLocation, true);
  WatchPageReady();
}

void TForm6::WatchPageReady() {
  if (!EdgeGoogleMapViewer1->MapVisible())
    return;
  sincePageShown_.start();
  readyWatch_ = new QTimer(this);
  readyWatch_->setInterval(100);
  connect(readyWatch_, &QTimer::timeout, this, [this] {
    if (pageReady_) {
      readyWatch_->stop();
      return;
    }
    // The limit is read at every look, so that it can be set after the window is made.
    if (sincePageShown_.elapsed() < mapWaitLimitMs)
      return;
    readyWatch_->stop();
    // A window the pilot has closed already gives no message.
    if (seam_.dialogs && isVisible())
      seam_.dialogs->notice(this, MsgKind::Information,
                            QStringLiteral("Error Connecting Google Maps!"));
  });
  readyWatch_->start();
}

void TForm6::FormDestroy() {
  DetachViewer(EdgeGoogleMapViewer1);
}

void TForm6::EdgeGoogleMapViewer1BeforeShowMap(TMapViewer*) {
  AttachRequestFilters(EdgeGoogleMapViewer1);
  TMapViewer::RegisterGoogleMapsApiKey(mapDinges);
}

void TForm6::EdgeGoogleMapViewer1WebUnhandledMessageReceived(TMapViewer*, const QString& message) {
  // Drawing starts once the browser's message event has returned.
  if (message.contains(QLatin1String("ft_ready"))) {
    pageReady_ = true;
    QMetaObject::invokeMethod(this, &TForm6::WMMapReady, Qt::QueuedConnection);
  }
}

void TForm6::WMMapReady() {
  if (seam_.lists && seam_.lists->MapTaskPoints.size() >= 2)
    guarded([this] { MapConstruct(); });
}

bool TForm6::WaitForGoogleMap() {
  // Pending messages run first, as they would in a wait of message-loop passes.
  QCoreApplication::processEvents();
  if (!EdgeGoogleMapViewer1->MapVisible()) {
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
      if (EdgeGoogleMapViewer1->MapVisible())
        loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(mapWaitLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return EdgeGoogleMapViewer1->MapVisible();
}

void TForm6::MapConstruct() {
  if (!seam_.lists)
    return;
  const QPointer<TForm6> self(this);
  if (!WaitForGoogleMap()) {
    seam_.dialogs->notice(this, MsgKind::Information,
                          QStringLiteral("Error Connecting Google Maps!"));
  }
  if (!self)
    return;
  Label1->setText(taskHeading(seam_.distanceText ? seam_.distanceText() : QString()));
  Label1->adjustSize();
  TMapViewer* viewer = EdgeGoogleMapViewer1;
  // Also removes the "Startup" marker.
  viewer->ClearMarkers();
  viewer->ClearPolylines();
  if (seam_.airspaceScript) {
    const QString airspace = seam_.airspaceScript();
    viewer->ExecuteScript(airspace.isEmpty() ? QStringLiteral("ExtAirspaceClear()") : airspace);
  }
  const TaskDrawing drawing = taskDrawing(*seam_.lists, seam_.icons, CheckBox3->isChecked());
  for (const TLoc& point : drawing.path)
    AddPathPoint(viewer, point.lat, point.lon);
  putMarkers(viewer, drawing.markers);
  CenterOnPoints(viewer, seam_.lists->MapTaskPoints);
}

void TForm6::CnButton1Click() {
  if (seam_.showHelp)
    seam_.showHelp(kHelpTaskMap);
}

void TForm6::CnButton2Click() {
  if (!seam_.lists)
    return;
  CenterOnPoints(EdgeGoogleMapViewer1, seam_.lists->MapTaskPoints);
  EdgeGoogleMapViewer1->repaint();
}

void TForm6::CheckBox2Click() {
  ShowClickCoordinates(EdgeGoogleMapViewer1, CheckBox2->isChecked());
  EdgeGoogleMapViewer1->repaint();
}

void TForm6::CheckBox3Click() {
  MapConstruct();
  EdgeGoogleMapViewer1->repaint();
}

void TForm6::AirspaceClick() {
  EdgeGoogleMapViewer1->ExecuteScript(QStringLiteral("ExtAirspaceVisible(%1)")
                                          .arg(airspaceCheckBox->isChecked() ? "true" : "false"));
}

void TForm6::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    guarded([this] { CnButton1Click(); });
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vantari

// The module's factory: a new map window, shown at once.
extern "C" vantari::MapWindow* vantariCreateMapWindow(const vantari::MapWindowSeam& seam) {
  vantari::allowBrowserForSuperuser();
  if (!seam.leafletFolder.isEmpty())
    vantari::TMapViewer::RegisterLeafletFolder(seam.leafletFolder);
  auto* window = new vantari::TForm6(seam);
  window->show();
  return window;
}
