/*
 * Works out where the clock face's pictures stand and which of them are shown. For a position,
 * isTimeRow picks the row, that row's table gives a left edge in 180ths of the width, and left()
 * scales it to the window. Nothing is stored, so a caller has to ask again after a change of
 * layout or window size.
 */
#include "clock_window/face_layout.h"

namespace face_layout {

namespace {

// The left edge as the n-th of 180 parts of the window width.
int left(QSize window, int n) {
    // In a window 2700 wide, 47 gives 2700 * 47 / 180 = 705. With the division first, a width
    // under 180 would put every slot at 0.
    return window.width() * n / 180;
}

// The compact row closes up by 18, 16, 14 and 12 parts from Time_Base2 to Time_Base4. Time_Base1
// needs one value only, since the compact layout hides it.
int timeRowLeft(Face_Slot slot, Time_Row_Layout layout) {
    const bool compact = layout == Time_Row_Layout::Compact;
    switch (slot) {
    case Face_Slot::Time_Base1:
        return 12;
    case Face_Slot::Time_Base2:
        return compact ? 29 : 47;
    case Face_Slot::Time_Break:
        return compact ? 66 : 82;
    case Face_Slot::Time_Base3:
        return compact ? 83 : 97;
    case Face_Slot::Time_Base4:
        return compact ? 120 : 132;
    default:
        return 0;
    }
}

int dateRowLeft(Face_Slot slot) {
    switch (slot) {
    case Face_Slot::Days_Base1:
        return 11;
    case Face_Slot::Days_Break:
        return 31;
    case Face_Slot::Days_Base2:
        return 41;
    case Face_Slot::Week_Base:
        return 67;
    default:
        return 0;
    }
}

} // namespace

QString slotName(Face_Slot slot) {
    switch (slot) {
    case Face_Slot::Time_Base1:
        return QStringLiteral("Time_Base1");
    case Face_Slot::Time_Base2:
        return QStringLiteral("Time_Base2");
    case Face_Slot::Time_Break:
        return QStringLiteral("Time_Break");
    case Face_Slot::Time_Base3:
        return QStringLiteral("Time_Base3");
    case Face_Slot::Time_Base4:
        return QStringLiteral("Time_Base4");
    case Face_Slot::Days_Base1:
        return QStringLiteral("Days_Base1");
    case Face_Slot::Days_Break:
        return QStringLiteral("Days_Break");
    case Face_Slot::Days_Base2:
        return QStringLiteral("Days_Base2");
    case Face_Slot::Week_Base:
        return QStringLiteral("Week_Base");
    }
    return {};
}

bool isTimeRow(Face_Slot slot) {
    switch (slot) {
    case Face_Slot::Time_Base1:
    case Face_Slot::Time_Base2:
    case Face_Slot::Time_Break:
    case Face_Slot::Time_Base3:
    case Face_Slot::Time_Base4:
        return true;
    default:
        return false;
    }
}

QPoint slotPosition(Face_Slot slot, Time_Row_Layout layout, QSize window) {
    if (isTimeRow(slot))
        return {left(window, timeRowLeft(slot, layout)), window.height() / 12};
    // A height of 1500 puts the date row at 1050 and the time row at 125.
    return {left(window, dateRowLeft(slot)), window.height() * 7 / 10};
}

bool isShown(Face_Slot slot, Time_Row_Layout layout) {
    return slot != Face_Slot::Time_Base1 || layout == Time_Row_Layout::Wide;
}

bool keepsPanelInsideRight(Face_Slot slot) {
    switch (slot) {
    case Face_Slot::Time_Break:
    case Face_Slot::Time_Base3:
    case Face_Slot::Time_Base4:
    case Face_Slot::Week_Base:
        return true;
    default:
        return false;
    }
}

} // namespace face_layout
