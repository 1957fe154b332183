#pragma once

#include "command_panel/frm_com.h"
#include "timekeeping/mdl1.h"

#include <QPoint>
#include <QSize>

// Where a corner command puts the clock: flush with that corner of the whole screen, in twips.
// Opt and End are not corners and give the top left corner.
QPoint cornerPosition(Frm_Com::Command corner, QSize screenTwips, QSize clockTwips);

// Stores the clock's top left corner (a left at the left edge as 1 twip, so that it reads as a
// place) and the screen size in the record's first four fields, as End does before it saves.
void storePlace(Mdl1& m, QPoint clockTopLeftTwips);

// The End command up to the exit: closes the four sound players, stores the clock's place
// (storePlace) and saves TN.sav. Every step runs even when one before
// it fails, and nothing is reported.
void endCommand(Mdl1& m, QPoint clockTopLeftTwips);
