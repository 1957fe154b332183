#pragma once

#include "timekeeping/settings_record.h"

#include <QString>
#include <array>
#include <cstdint>

class Message_Box;

// What the options dialog holds when OK is pressed: the row switches and message checkboxes
// (rows 1 to 3 the timers, row 4 the time signal) and the texts of the time and file fields.
struct Dialog_Entries {
    std::array<std::uint8_t, 4> Dlg_On{}, Dlg_Msg{};
    std::array<QString, 3> hour, minute;
    std::array<QString, 4> file;
};

// OK's commit into the settings record: the switches first, then the six time fields (each
// wrong one reported in a box, its value kept, and its timer switched off when it was on), then
// the file names unchanged.
void commitOptions(const Dialog_Entries& entries, Settings_Record& record, Message_Box& messages);
