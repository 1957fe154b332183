#include "platform/sound/mixer_sound_player.h"

#include "platform/sound/sdl_audio.h"

#include <QFileInfo>

Mixer_Sound_Player::Mixer_Sound_Player(Sdl_Audio& audio, int channel)
    : audio_(audio), channel_(channel) {}

Mixer_Sound_Player::~Mixer_Sound_Player() {
    close();
    if (worker_.joinable()) {
        cancel_.cancel(); // the decoding child is killed, and the worker returns at once
        worker_.join();
        audio_.release(workerResult_);
    }
    forgetDecoded();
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
        playWhenReady_ = false;
        audio_.halt(channel_);
        break;
    case Command::Sound:
        sound();
        break;
    }
}

// A Sound given while the file decodes is being carried out: it plays once the file is ready.
bool Mixer_Sound_Player::playing() const {
    return (state_ == State::Loading && playWhenReady_) ||
           (state_ == State::Ready && audio_.playing(channel_));
}

void Mixer_Sound_Player::open() {
    close();
    if (fileName_.isEmpty()) {
        // The user chose silence; the last file's sound is not needed any more.
        forgetDecoded();
        return;
    }
    const QFileInfo info(fileName_);
    if (!info.isFile() || info.size() == 0) {
        becomeReady(nullptr);
        return;
    }
    wanted_ = {fileName_, info.size(), info.lastModified()};
    state_ = State::Loading;
    if (kept_ && kept_->key == wanted_)
        becomeReady(kept_->chunk);
    else if (!decoding_)
        startDecoding(wanted_);
    // Otherwise the file being decoded finishes first, and then this one starts.
}

void Mixer_Sound_Player::close() {
    audio_.halt(channel_);
    state_ = State::Closed;
    open_ = nullptr;
    playWhenReady_ = false;
}

void Mixer_Sound_Player::sound() {
    if (state_ == State::Loading)
        playWhenReady_ = true;
    else if (state_ == State::Ready)
        audio_.play(channel_, open_);
}

void Mixer_Sound_Player::becomeReady(Mix_Chunk* decoded) {
    state_ = State::Ready;
    open_ = decoded ? decoded : audio_.fallbackTone();
    if (playWhenReady_) {
        playWhenReady_ = false;
        audio_.play(channel_, open_);
    }
}

// The worker only decodes; everything else happens here, in the event loop's thread, where
// SDL_mixer's channels are played.
void Mixer_Sound_Player::startDecoding(const File_Key& key) {
    if (!audio_.prepareDecoding()) {
        close(); // no SDL: nothing can sound
        return;
    }
    forgetDecoded(); // at most one decoded file a player, also while the next decodes
    decoding_ = key;
    worker_ = std::thread([this, path = key.path] {
        workerResult_ = audio_.decode(path, &cancel_);
        audio_.endThread();
        QMetaObject::invokeMethod(
            &handBack_, [this] { decodingDone(); }, Qt::QueuedConnection);
    });
}

void Mixer_Sound_Player::decodingDone() {
    worker_.join(); // it has handed back: all that is left of it is its return
    kept_ = Decoded{*decoding_, workerResult_};
    workerResult_ = nullptr;
    decoding_.reset();
    if (state_ != State::Loading)
        return;
    if (kept_->key == wanted_)
        becomeReady(kept_->chunk);
    else
        startDecoding(wanted_);
}

void Mixer_Sound_Player::forgetDecoded() {
    if (!kept_)
        return;
    if (open_ && open_ == kept_->chunk)
        close();
    audio_.release(kept_->chunk); // also halts it
    kept_.reset();
}
