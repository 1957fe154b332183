/*
 * Holds at most one loaded chunk, which Open replaces, Sound plays on the player's channel, and
 * Close or destruction releases.
 */
#include "timekeeping/mixer_sound_player.h"

#include "platform/sdl_audio.h"

Mixer_Sound_Player::Mixer_Sound_Player(Sdl_Audio& audio, int channel)
    : audio_(audio), channel_(channel) {}

Mixer_Sound_Player::~Mixer_Sound_Player() {
    close();
}

void Mixer_Sound_Player::setFileName(const QString& path) {
    fileName_ = path;
}

void Mixer_Sound_Player::command(Command c) {
    switch (c) {
    case Command::Open:
        open();
        break;
    case Command::Close:
        close();
        break;
    case Command::Stop:
        audio_.halt(channel_);
        break;
    case Command::Sound:
        audio_.play(channel_, chunk_);
        break;
    }
}

void Mixer_Sound_Player::open() {
    Mix_Chunk* loaded = audio_.load(fileName_);
    if (!loaded)
        return;
    // The old chunk goes only once the new one has loaded; closing earlier would lose it on a
    // failed load.
    close();
    chunk_ = loaded;
}

void Mixer_Sound_Player::close() {
    if (!chunk_)
        return;
    // Halted before the release, because the channel may still be playing this chunk.
    audio_.halt(channel_);
    audio_.release(chunk_);
    chunk_ = nullptr;
}
