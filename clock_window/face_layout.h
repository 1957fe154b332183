#pragma once

#include "timekeeping/clock_face.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>

// Where the clock face's slots stand, in twips inside a window of the given size. Every position
// is a fraction of the window: the product with the window's width or height first, then an
// integer division, so at 180 x 100 pixels the constants are the pixel coordinates.
namespace face_layout {

constexpr std::array<Face_Slot, 9> allSlots{
    Face_Slot::Time_Base1, Face_Slot::Time_Base2, Face_Slot::Time_Break,
    Face_Slot::Time_Base3, Face_Slot::Time_Base4, Face_Slot::Days_Base1,
    Face_Slot::Days_Break, Face_Slot::Days_Base2, Face_Slot::Week_Base};

// The slot's control name ("Time_Base3"), also its objectName.
QString slotName(Face_Slot slot);

// The top left corner of a slot. The time-row slots depend on the layout; the date row does not.
QPoint slotPosition(Face_Slot slot, Time_Row_Layout layout, QSize window);

bool isTimeRow(Face_Slot slot);

// The compact layout hides the hour tens.
bool isShown(Face_Slot slot, Time_Row_Layout layout);

// A right press on these elements keeps the command panel inside the right screen edge; on the
// others the panel opens at the pointer however far it sticks out.
bool keepsPanelInsideRight(Face_Slot slot);

} // namespace face_layout
