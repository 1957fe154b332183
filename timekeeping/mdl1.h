#pragma once

#include "timekeeping/settings_record.h"

#include <QString>
#include <array>
#include <cstdint>

class Time_Source;
class Message_Box;
class Open_File_Dialog;
class Screen_Info;
class Settings_Folder;
class Sound_Player;
class Wake_Source;
class Window_Paint;

// The outside world as the program reaches it. main binds the real services, tests bind fakes.
struct Services {
    Time_Source* time = nullptr;
    Message_Box* messages = nullptr;
    Open_File_Dialog* files = nullptr;
    Screen_Info* screen = nullptr;
    // MMControl(0) to MMControl(2) play timers 1 to 3, MMControl(3) the time signal.
    std::array<Sound_Player*, 4> MMControl{};
    Settings_Folder* settingsFolder = nullptr; // where TN.sav lives
    Wake_Source* wake = nullptr;               // when the clock ticks
    Window_Paint* windowPaint = nullptr;       // the quiet runs' paint; none: through Qt
};

// Program-wide state shared by the windows. One object per run; each test builds its own.
struct Mdl1 {
    explicit Mdl1(Services s) : services(s) {}

    // The outside world, bound once by main or a test.
    Services services;

    // The settings as read from TN.sav and saved back; App_Folder is the folder TN.sav lives in,
    // with one trailing separator.
    Settings_Record settings;
    QString App_Folder;

    // What the latest tick read (Now_) and what the face shows (Prev_). Prev_Hour and Prev_Minute
    // hold 255, no time at all, until the first tick has shown one; the date starts at 0, no date.
    std::int16_t Now_Hour = 0;
    std::int16_t Now_Minute = 0;
    std::int16_t Now_Month = 0;
    std::int16_t Now_Day = 0;
    std::int16_t Now_Week = 0; // 1 = Sunday
    std::int16_t Prev_Hour = 255;
    std::int16_t Prev_Minute = 255;
    std::int16_t Prev_Month = 0;
    std::int16_t Prev_Day = 0;
    std::uint8_t Signal_Armed = 0; // the time signal may sound once a minute has been shown
    // What each player holds decoded: only shortly before its sound is due, while it plays, and
    // while the options dialog is open. 0 nothing, 1 the file the settings name, 2 a sound to be
    // settled once it no longer plays (one that played when the dialog closed, which may be
    // another file, or an announcement after a clock set).
    std::array<std::uint8_t, 4> Sound_Held{};
    std::uint8_t Opt_Holds_Sounds = 0; // 1 while the options dialog is open: every sound is held

    // Where the options dialog was last closed in this run; 100000 means none.
    std::int32_t Opt_Pos_Left = 100000;
    std::int32_t Opt_Pos_Top = 100000;

    // MMControl(index): timers 1 to 3 are 0 to 2, the time signal 3.
    Sound_Player& player(int index) { return *services.MMControl[index]; }
};
