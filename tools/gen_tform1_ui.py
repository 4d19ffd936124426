#!/usr/bin/env python3
"""Writes resources/tform1.ui, the main window's layout, from the table below.

Kept as a script so the positions stay readable in one place; run it after editing the table.
With a path as argument it writes there instead (the test suite compares that with the
committed file).
"""
from xml.sax.saxutils import escape
import argparse
import pathlib

COUNTRIES = ["..   All", "AT  Austria", "BE  Belgium", "CZ  Czech Republic", "DK  Denmark",
             "FI  Finland", "FR  France", "DE  Germany", "GR  Greece", "HU  Hungary", "IT  Italy",
             "IE  Ireland", "LU  Luxembourg", "NL  Netherlands", "NO  Norway", "PL  Poland",
             "PT  Portugal", "SK  Slovakia", "SI  Slovenia", "ES  Spain", "SE  Sweden",
             "CH  Switzerland", "UK  United Kingdom"]
CLASSES = ["15 METER", "18 METER", "20 METER 2S", "CLUB", "OPEN", "STANDARD", "WORLD"]

# (class, name, x, y, w, h, extra) ; extra: dict of text/accessible/items/children/props
def w(cls, name, x, y, wd, ht, **extra):
    return dict(cls=cls, name=name, geo=(x, y, wd, ht), **extra)

def label(name, x, y, text, wd=None, ht=17, buddy=None):
    extra = {"buddy": buddy} if buddy else {}
    return w("QLabel", name, x, y, wd or max(8 * len(text), 40), ht, text=text, **extra)

def button(name, x, y, wd, ht, text, **kw):
    return w("QPushButton", name, x, y, wd, ht, text=text, accessible=text, **kw)

def combo(name, x, y, wd, ht, acc, editable=True, items=()):
    return w("QComboBox", name, x, y, wd, ht, accessible=acc, editable=editable, items=items)

def listbox(name, x, y, wd, ht, acc):
    return w("vantari::CnListBox", name, x, y, wd, ht, accessible=acc)

def panel(name, x, y, wd, ht, children):
    return w("QFrame", name, x, y, wd, ht, children=children, panel=True)

FIELDS = [("Bat7", "Pilot Name", "ComboBox1", 234), ("Bat8", "CO Pilot Name", "ComboBox7", 282),
          ("Bat9", "Glider Type", "ComboBox2", 330), ("Bat10", "Glider Class ", "ComboBox3", 378),
          ("Bat11", "Callsign", "ComboBox4", 424), ("Bat14", "Competition ID", "ComboBox5", 476)]

pnl5_children = [
    label("Bat6", 17, 31, "Target drive", 120, buddy="DriveComboBox1"),
    button("CnButton5", 152, 16, 81, 25, "Set as Default", default=True),
    w("QComboBox", "DriveComboBox1", 24, 65, 217, 19, accessible="Target drive", editable=False),
    w("QLabel", "img4", 69, 112, 33, 33, pixmap=":/vantari/card.png", accessible="Memory card"),
    w("QLabel", "img3", 163, 112, 33, 33, pixmap=":/vantari/device.png", accessible="Flight device"),
    button("CnButton6", 45, 151, 81, 42, "Copy to Drive"),
    button("CnButton7", 144, 151, 73, 42, "Check"),
]
for lab, text, cb, y in FIELDS:
    pnl5_children.append(label(lab, 16, y - 19, text, 217, buddy=cb))
    pnl5_children.append(combo(cb, 16, y, 217, 21, text, True, CLASSES if cb == "ComboBox3" else ()))
# The FLARM device's own settings, in the free row under the last field, so that no other control
# moves; after the fields in the Tab order.
pnl5_children.append(button("CnButton11", 152, 508, 81, 25, "Device..."))

WIDGETS = [
    w("QLabel", "img2", 280, 11, 35, 35, pixmap=":/vantari/logo.png", accessible="Vantari logo"),
    label("Bat12", 318, 10, "Vantari", 155, 31),
    button("CnButton4", 797, 8, 52, 25, "Help"),
    panel("pnl3", 25, 57, 569, 56, [
        button("CnButton1", 21, 8, 75, 25, "Set CUP file"),
        label("Bat1", 125, 16, "No File", 420, 19),
    ]),
    panel("pnl1", 25, 122, 177, 209, [
        label("Bat13", 21, 37, "Select country:", 140, buddy="ComboBox6"),
        combo("ComboBox6", 21, 59, 145, 21, "Select country:", True, COUNTRIES),
        w("QGroupBox", "RadioGroup2", 19, 96, 147, 81, text="Turnpoints:", accessible="Turnpoints:",
          children=[
              w("QRadioButton", "RadioGroup2Item0", 12, 24, 120, 20, text="by Name",
                accessible="by Name", checked=True),
              w("QRadioButton", "RadioGroup2Item1", 12, 50, 120, 20, text="by Code",
                accessible="by Code"),
          ]),
    ]),
    panel("pnl2", 208, 122, 386, 433, [
        label("Bat3", 27, 12, "CUP turnpoints", 200, buddy="CnListBox1"),
        listbox("CnListBox1", 27, 31, 330, 127, "CUP turnpoints"),
        label("Bat4", 27, 164, "Pilot's selection", 200, buddy="CnListBox2"),
        listbox("CnListBox2", 27, 183, 330, 177, "Pilot's selection"),
        label("Bat5", 27, 373, "Home Field", 200, buddy="CnListBox3"),
        listbox("CnListBox3", 27, 392, 330, 25, "Home Field"),
    ]),
    panel("pnl6", 25, 337, 177, 139, [
        button("CnButton2", 39, 32, 105, 25, "Select Task"),
        button("CnButton3", 39, 81, 105, 25, "Save Task"),
    ]),
    panel("Panel1", 25, 495, 177, 60, [
        button("CnButton9", 39, 16, 105, 25, "OpenStreetMap"),
    ]),
    panel("pnl4", 25, 561, 569, 41, [
        label("Bat2", 211, 13, "Total Distance: ", 250, 20),
        button("CnButton8", 466, 8, 75, 25, "NEW Task"),
    ]),
    panel("pnl5", 600, 57, 249, 545, pnl5_children),
    # Specified at 19,608, which lies below the 605-pixel client area; placed in the free left
    # part of the bottom row so that it can be seen.
    w("QCheckBox", "CheckBox1", 35, 573, 73, 17, text="DarkMode", accessible="DarkMode",
      rtl=True),
    # In the free top row beside "Help", so that no other control moves.
    button("CnButton10", 709, 8, 80, 25, "Task Sheet"),
]


def prop(name, inner):
    return f'<property name="{name}">{inner}</property>'


def string(s):
    return f"<string>{escape(s)}</string>"


def emit(wd, out, indent):
    pad = "  " * indent
    out.append(f'{pad}<widget class="{wd["cls"]}" name="{wd["name"]}">')
    x, y, ww, hh = wd["geo"]
    out.append(f"{pad}  " + prop("geometry", f"<rect><x>{x}</x><y>{y}</y><width>{ww}</width>"
                                             f"<height>{hh}</height></rect>"))
    if wd.get("panel"):
        out.append(f"{pad}  " + prop("frameShape", "<enum>QFrame::Panel</enum>"))
        out.append(f"{pad}  " + prop("frameShadow", "<enum>QFrame::Raised</enum>"))
    if "text" in wd:
        key = "title" if wd["cls"] == "QGroupBox" else "text"
        out.append(f"{pad}  " + prop(key, string(wd["text"])))
    if "buddy" in wd:
        # The label names its field for assistive tools.
        out.append(f"{pad}  " + prop("buddy", f'<cstring>{wd["buddy"]}</cstring>'))
    if "accessible" in wd:
        out.append(f"{pad}  " + prop("accessibleName", string(wd["accessible"])))
    if "pixmap" in wd:
        out.append(f"{pad}  " + prop("pixmap", f'<pixmap>{wd["pixmap"]}</pixmap>'))
        out.append(f"{pad}  " + prop("scaledContents", "<bool>true</bool>"))
    if wd["cls"] == "QComboBox":
        out.append(f"{pad}  " + prop("editable", f'<bool>{"true" if wd.get("editable") else "false"}</bool>'))
        out.append(f"{pad}  " + prop("insertPolicy", "<enum>QComboBox::NoInsert</enum>"))
        out.append(f"{pad}  " + prop("maxVisibleItems", "<number>16</number>"))
    if wd.get("default"):
        out.append(f"{pad}  " + prop("default", "<bool>true</bool>"))
    # Every push button takes Enter while it has the focus; elsewhere Enter goes to the default.
    if wd["cls"] == "QPushButton":
        out.append(f"{pad}  " + prop("autoDefault", "<bool>true</bool>"))
    if wd.get("checked"):
        out.append(f"{pad}  " + prop("checked", "<bool>true</bool>"))
    if wd.get("rtl"):
        out.append(f"{pad}  " + prop("layoutDirection", "<enum>Qt::RightToLeft</enum>"))
    for item in wd.get("items", ()):
        out.append(f"{pad}  <item>{prop('text', string(item))}</item>")
    for child in wd.get("children", ()):
        emit(child, out, indent + 1)
    out.append(f"{pad}</widget>")


def main():
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">',
           " <class>TForm1</class>", ' <widget class="QDialog" name="TForm1">',
           "  " + prop("geometry", "<rect><x>0</x><y>0</y><width>858</width><height>605</height></rect>"),
           # No accessible name of its own: the window is announced by its caption, which the
           # start-up completes with the version.
           "  " + prop("windowTitle", string("Vantari"))]
    for wd in WIDGETS:
        emit(wd, out, 2)
    out += [" </widget>", " <customwidgets>", "  <customwidget>",
            "   <class>vantari::CnListBox</class>", "   <extends>QListView</extends>",
            "   <header>controls/cnlistbox.h</header>", "  </customwidget>", " </customwidgets>",
            " <resources/>",
            " <connections/>", "</ui>", ""]
    default = pathlib.Path(__file__).resolve().parent.parent / "resources" / "tform1.ui"
    parser = argparse.ArgumentParser(
        description="Writes the main window's layout file from the table above.")
    parser.add_argument("output", nargs="?", type=pathlib.Path, default=default,
                        help="where to write the layout (default: resources/tform1.ui)")
    # An unknown option is an error, never a file name.
    args = parser.parse_args()
    args.output.write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    main()
