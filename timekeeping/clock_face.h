#pragma once

#include <QString>

// What the tick and the announcements ask of the clock window. Frm_Base implements it; tests
// record the calls.
enum class Face_Slot {
    Time_Base1,
    Time_Base2,
    Time_Break,
    Time_Base3,
    Time_Base4,
    Days_Base1,
    Days_Break,
    Days_Base2,
    Week_Base
};

// The compact layout (hours 0 to 9) hides the hour tens and moves the row right.
enum class Time_Row_Layout { Compact, Wide };

class Clock_Face {
public:
    virtual ~Clock_Face() = default;
    // Shows the named sprite store entry ("Time_Count_7", "Days_Break2", "Week_no") in a slot.
    virtual void setSlot(Face_Slot slot, const QString& sprite) = 0;
    virtual void applyLayout(Time_Row_Layout layout) = 0;
    virtual void takeFocus() = 0;
};
