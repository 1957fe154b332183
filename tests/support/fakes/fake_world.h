#pragma once

#include "fakes/fake_file_dialog.h"
#include "fakes/fake_message_box.h"
#include "fakes/fake_screen.h"
#include "fakes/fake_settings_folder.h"
#include "fakes/fake_sound_player.h"
#include "fakes/fake_time_source.h"
#include "fakes/fake_wake_source.h"
#include "timekeeping/mdl1.h"

#include <array>

// Every outside service as a fake, and a fresh program state bound to them.
struct Fake_World {
    Fake_Time_Source time;
    Fake_Message_Box messages;
    Fake_Open_File_Dialog files;
    Fake_Screen screen;
    std::array<Fake_Sound_Player, 4> players;
    Fake_Settings_Folder settingsFolder; // a test sets the folder before it builds the clock
    Fake_Wake_Source wake;

    Services services() {
        Services s{&time, &messages, &files, &screen, {}, &settingsFolder};
        for (int i = 0; i < 4; ++i)
            s.MMControl[i] = &players[i];
        s.wake = &wake;
        return s;
    }
};
