#pragma once

#include "platform/monitor_layout.h"

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <array>

// The options dialog's geometry, all in twips. It is worked out from the layout unit, the
// height the combo boxes get from the system, and the sizes of the images (each image takes
// the size of its bitmap). The fixed offsets (12, 24, 36, 60, 72, 96 ...) are twips and do not
// scale with the unit.

// The sizes the layout is built from, in twips.
struct Opt_Sizes {
    int unit = 0;        // U, the width of the Base image (150 at 96 dpi)
    int comboHeight = 0; // Hc, the height of a combo box field
    QSize box;           // an on or off box (Chk1_On)
    int messageBoxWidth = 0;
    int timerHeadingWidth = 0;  // Tmr1_Base
    int signalHeadingWidth = 0; // TimeSig_Base
    int hourLabelWidth = 0;
    int minuteLabelWidth = 0;
    int fileLabelWidth = 0;
    int browseWidth = 0; // Input_Base1
    int testWidth = 0;   // Test_Base1
    QSize button;        // Opt_Com1, and the other two of the same size
};

// One row: timers 1 to 3, then the time signal. The time fields and their labels exist only on
// the timer rows; the time-signal row leaves them at (0, 0).
struct Opt_Row_Layout {
    QPoint onBox, onCaption, offBox, offCaption, messageBox, messageCaption, heading;
    QRect darkFrame;  // Shp_Up(row - 1)
    QRect lightFrame; // Shp(row - 1)
    QPoint hourField, hourLabel, minuteField, minuteLabel;
    QPoint fileLabel, fileField, browse, test;
    int fileFieldWidth = 0;
};

struct Opt_Line {
    QPoint from, to;
    QRgb colour;
};

struct Opt_Layout {
    int timeFieldWidth = 0; // Cmb_Hur1 .. Cmb_Min3
    int frameWidth = 0;     // SW
    int frameHeight = 0;    // SH
    std::array<Opt_Row_Layout, 4> rows;
    std::array<QPoint, 3> buttons; // OK, Cancel, Version
    QSize client;
    std::array<Opt_Line, 8> lines; // the sunken bevels of the client area and the button row
};

Opt_Layout layOutOptions(const Opt_Sizes& sizes);

// One axis of the dialog's position: the remembered edge when it is one (0 to 65500), else
// centred on the screen, (screen - outer size) / 2 truncated.
int optionsWindowEdge(int remembered, int screenSize, int outerSize);
// The dialog's top left corner, each axis decided alone, centred on the primary monitor.
QPoint optionsWindowPosition(QPoint remembered, const Monitors& monitors, QSize outer);
// Whether the monitors' change from `before` to `after` took away the monitor under the
// remembered top left corner: then the place is forgotten, and the dialog opens centred.
bool rememberedPlaceLost(QPoint remembered, const Monitors& before, const Monitors& after);
