#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Everything the program keeps between runs, in the order of the fields in TN.sav.
// Arrays are indexed from 0: Tmr_On[0] is timer 1, Wave_File[3] the time signal.
// A byte switch counts as on only when it holds 1.
struct Settings_Record {
    std::int32_t Pos_Left = 0;   // twips; 1 to 65500 is a saved position, anything else none
    std::int32_t Pos_Top = 0;    // twips
    std::int32_t Scr_Width = 0;  // twips, screen size at the last save
    std::int32_t Scr_Height = 0; // twips
    std::array<std::uint8_t, 3> Tmr_On{};
    std::uint8_t TimeSig_On_Flag = 0;
    std::array<std::uint8_t, 4> Msg_On{}; // timers 1 to 3, then the time signal
    std::array<std::int16_t, 3> Tmr_Hour{};
    std::array<std::int16_t, 3> Tmr_Minute{};
    std::array<QString, 4> Wave_File; // timers 1 to 3, then the time signal

    bool operator==(const Settings_Record&) const = default;
};
