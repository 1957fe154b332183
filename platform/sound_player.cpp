/*
 * Switches a player to another file, ending whatever it was sounding first.
 */
#include "platform/sound_player.h"

void reopen(Sound_Player& player, const QString& file) {
    player.command(Sound_Player::Command::Stop);
    player.command(Sound_Player::Command::Close);
    player.setFileName(file);
    player.command(Sound_Player::Command::Open);
}
