#pragma once

#include "clock_window/face_layout.h"
#include "timekeeping/clock_face.h"

#include <QMap>
#include <QStringList>

// A clock face that records what it was told, as readable lines ("Time_Base2 Time_Count_7",
// "layout Wide", "focus"), and remembers what each slot shows.
class Recording_Clock_Face : public Clock_Face {
public:
    void setSlot(Face_Slot slot, const QString& sprite) override {
        calls << face_layout::slotName(slot) + QLatin1Char(' ') + sprite;
        shown[slot] = sprite;
    }
    void applyLayout(Time_Row_Layout l) override {
        calls << (l == Time_Row_Layout::Compact ? QStringLiteral("layout Compact")
                                                : QStringLiteral("layout Wide"));
        layout = l;
    }
    void takeFocus() override { calls << QStringLiteral("focus"); }

    // The time as the four digit slots show it, a blank slot as a space: " 7:05", "10:00".
    QString time() const {
        return digit(Face_Slot::Time_Base1) + digit(Face_Slot::Time_Base2) + QLatin1Char(':') +
               digit(Face_Slot::Time_Base3) + digit(Face_Slot::Time_Base4);
    }

    QStringList calls;
    QMap<Face_Slot, QString> shown;
    Time_Row_Layout layout = Time_Row_Layout::Compact;

private:
    QString digit(Face_Slot slot) const {
        const QString sprite = shown.value(slot);
        if (sprite.startsWith(QLatin1String("Time_Count_")))
            return sprite.mid(11);
        return sprite == QLatin1String("Time_no") ? QStringLiteral(" ") : QStringLiteral("?");
    }
};
