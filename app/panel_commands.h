#pragma once

#include "command_panel/frm_com.h"
#include "platform/monitor_layout.h"
#include "timekeeping/mdl1.h"
#include "timekeeping/settings_file.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a corner command puts the clock (its place and size in desktop twips): flush with that
// corner of the monitor it stands on (monitorHolding), of the primary when it stands on none.
// Opt and End are not corners and give the top left corner.
QPoint cornerPosition(Frm_Com::Command corner, const Monitors& monitors, QRect clockTwips);

// Stores the clock's top left corner (a left at the left edge as 1 twip, so that it reads as a
// place) and the screen size that goes with it (screenSizeToStore) in the record's first four
// fields, as End does before it saves.
void storePlace(Mdl1& m, QRect clockTwips);

// The End command up to the exit: closes the four sound players, stores the clock's place
// (storePlace) and saves TN.sav. Every step runs even when one before it fails; what the save
// did is returned for the caller to report.
Save_Result endCommand(Mdl1& m, QRect clockTwips);
