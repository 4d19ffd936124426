// "OpenStreetMap": the task on a map.
#include <QCoreApplication>

#include "airspace/airspacesource.h"
#include "app/help.h"
#include "app/tform1.h"
#include "map/airspacedrawing.h"
#include "map/mapmodule.h"
#include "map/mappoints.h"
#include "platform/connectivity.h"
#include "platform/dialogs.h"
#include "platform/focusreturn.h"
#include "platform/windowplacement.h"

namespace vantari {

namespace {

// The numbered list is indexed by turnpoint number, zero to fifteen, as taskIcon looks it up.
MapIcons iconsOf(const TForm1& f) {
  MapIcons icons;
  icons.blueSIcon = f.blueSIcon;
  icons.blueFIcon = f.blueFIcon;
  icons.blueSFIcon = f.blueSFIcon;
  icons.numbered = {f.ZeroIcon,   f.OneIcon,      f.TwoIcon,      f.ThreeIcon,
                    f.FourIcon,   f.FiveIcon,     f.SixIcon,      f.SevenIcon,
                    f.EightIcon,  f.NineIcon,     f.TenIcon,      f.ElevenIcon,
                    f.TwelveIcon, f.ThirteenIcon, f.FourteenIcon, f.FifteenIcon};
  icons.GreenDotIcon = f.GreenDotIcon;
  return icons;
}

}  // namespace

void TForm1::connectMap() {
  connect(CnButton9, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton9Click(); }); });
}

void TForm1::CnButton9Click() {
  const QStringList selection = CnListBox2->items();
  // Take-off, start, at least one turnpoint, finish and landing.
  if (selection.size() < 5) {
    dialogs().notice(this, MsgKind::Information, QStringLiteral("No complete task defined !"));
    return;
  }
  // A connectivity test supplied through services takes precedence; without one the platform check
  // is used.
  const auto connected = services().internetConnected ? services().internetConnected
                                                      : std::function<bool()>(internetConnected);
  if (!connected()) {
    dialogs().notice(this, MsgKind::Information,
                     QStringLiteral("No internet connection available !"));
    return;
  }
  // Pending events are handled before the lists are built and the map module is loaded.
  QCoreApplication::processEvents();

  // The shared lists change only when every point of the task can be drawn.
  MapListsOutcome outcome =
      buildMapPointLists(CnListBox2->items(), state().CupLines, state().MapLists);
  if (!outcome.lists) {
    dialogs().notice(this, MsgKind::Information, outcome.problem);
    return;
  }
  state().MapLists = std::move(*outcome.lists);

  // A factory supplied through services is used first. Otherwise the map module is loaded from the
  // program folder, and its error text is shown when that fails.
  MapWindowFactory create = services().createMapWindow;
  if (!create) {
    QString error;
    create = loadMapWindowFactory(services().programDir, &error);
    if (!create) {
      dialogs().notice(this, MsgKind::Error, error);
      return;
    }
  }
  // The window gets pointers to the dialogs and the shared lists, and reads the lists, the
  // distance label and the airspace each time it draws rather than taking copies now.
  MapWindowSeam seam;
  seam.dialogs = &dialogs();
  seam.lists = &state().MapLists;
  seam.icons = iconsOf(*this);
  seam.distanceText = [this] { return Bat2->text(); };
  seam.showHelp = [this](int topic) { ShowHelpTopic(topic); };
  seam.leafletFolder = mapLeafletFolder(services().programDir);
  seam.airspaceScript = [this]() -> QString {
    AirspaceSource* source = airspaceSource();
    const auto index = source->index();
    // Without an airspace index the script is empty, and the map window then clears its airspace
    // layer.
    if (!index)
      return QString();
    return airspaceShowCall(
        mapAirspaces(*index, source->settings().filter(), mapRoute(state().MapLists)));
  };
  // A factory returning null opens nothing; each window made is kept in MapWindows.
  if (MapWindow* window = create(seam)) {
    MapWindows.emplace_back(window);
    // Over the main window rather than in a corner of the screen; closed, it gives the focus
    // back to the control that had it.
    centreOnOpener(window->widget(), this);
    returnFocusOnHide(window->widget());
  }
}

}  // namespace vantari
