/*
 * Works out where a corner command puts the clock, and carries out End: the players are closed,
 * then the clock's place goes into the settings record, then the record is saved. Storing the
 * place also stands alone, for saves made while the program runs.
 */
#include "app/panel_commands.h"

#include "platform/screen.h"
#include "platform/sound_player.h"
#include "timekeeping/saved_place.h"

namespace {

// The End command goes on whatever one of its steps does.
template <typename Step> void runStep(Step step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

QPoint cornerPosition(Frm_Com::Command corner, const Monitors& monitors, QRect clockTwips) {
    const int holding = monitorHolding(monitors, clockTwips);
    const QRect monitor = holding >= 0 ? monitors[holding] : primaryMonitor(monitors);
    const int left = monitor.x();
    const int top = monitor.y();
    // Right and bottom are the clock's own top left corner there: a monitor 28800 twips wide from
    // 0 and a clock 2700 wide give 26100.
    const int right = monitor.x() + monitor.width() - clockTwips.width();
    const int bottom = monitor.y() + monitor.height() - clockTwips.height();
    switch (corner) {
    case Frm_Com::Command::Lower_Left:
        return {left, bottom};
    case Frm_Com::Command::Upper_Right:
        return {right, top};
    case Frm_Com::Command::Lower_Right:
        return {right, bottom};
    default:
        return {left, top};
    }
}

void storePlace(Mdl1& m, QRect clockTwips) {
    m.settings.Pos_Left = leftToStore(clockTwips.x());
    m.settings.Pos_Top = clockTwips.y();
    if (const Screen_Info* screen = m.services.screen) {
        // Should the monitor query throw, the screen size keeps its former values; left and top
        // are already stored.
        runStep([&] {
            const QSize size = screenSizeToStore(clockTwips, screen->monitorsTwips());
            m.settings.Scr_Width = size.width();
            m.settings.Scr_Height = size.height();
        });
    }
}

Save_Result endCommand(Mdl1& m, QRect clockTwips) {
    for (Sound_Player* player : m.services.MMControl) {
        if (player)
            runStep([player] { player->command(Sound_Player::Command::Close); });
    }
    storePlace(m, clockTwips);
    Save_Result saved;
    // If the save throws, the caller gets the result as it was default-made.
    runStep([&] { saved = saveSettings(m); });
    return saved;
}
