#include "app/panel_commands.h"

#include "platform/screen.h"
#include "platform/sound_player.h"
#include "timekeeping/saved_place.h"
#include "timekeeping/settings_file.h"

namespace {

// The End command goes on whatever one of its steps does.
template <typename Step> void runStep(Step step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

QPoint cornerPosition(Frm_Com::Command corner, QSize screenTwips, QSize clockTwips) {
    const int right = screenTwips.width() - clockTwips.width();
    const int bottom = screenTwips.height() - clockTwips.height();
    switch (corner) {
    case Frm_Com::Command::Lower_Left:
        return {0, bottom};
    case Frm_Com::Command::Upper_Right:
        return {right, 0};
    case Frm_Com::Command::Lower_Right:
        return {right, bottom};
    default:
        return {0, 0};
    }
}

void storePlace(Mdl1& m, QPoint clockTopLeftTwips) {
    m.settings.Pos_Left = leftToStore(clockTopLeftTwips.x());
    m.settings.Pos_Top = clockTopLeftTwips.y();
    if (const Screen_Info* screen = m.services.screen) {
        runStep([&] {
            m.settings.Scr_Width = screen->widthTwips();
            m.settings.Scr_Height = screen->heightTwips();
        });
    }
}

void endCommand(Mdl1& m, QPoint clockTopLeftTwips) {
    for (Sound_Player* player : m.services.MMControl) {
        if (player)
            runStep([player] { player->command(Sound_Player::Command::Close); });
    }
    storePlace(m, clockTopLeftTwips);
    runStep([&] { saveSettings(m); });
}
