#include "platform/sound/hosted_sound_player.h"

#include "platform/sound/local_audio.h"
#include "platform/sound/mixer_sound_player.h"
#include "platform/sound/sound_host_link.h"

using Kind = sound_host_protocol::Command::Kind;

Hosted_Sound_Player::Hosted_Sound_Player(Sound_Host_Link& host, Local_Audio& local, int channel)
    : host_(host), local_(local), channel_(channel) {
    QObject::connect(&host_, &Sound_Host_Link::soundEnded, &reports_,
                     [this](int channel, quint32 sequence) {
                         if (channel == channel_ && sequence == sequence_)
                             playing_ = false;
                     });
    QObject::connect(&host_, &Sound_Host_Link::lost, &reports_, [this] { hostLost(); });
}

Hosted_Sound_Player::~Hosted_Sound_Player() = default;

void Hosted_Sound_Player::setFileName(const QString& path) {
    fileName_ = path;
    if (inProcess_)
        inProcess_->setFileName(path);
}

// The player's own state changes first; should the host be lost on the way, hostLost() carries
// that state over to this process, the command included.
void Hosted_Sound_Player::command(Command c) {
    switch (c) {
    case Command::Open:
        open();
        return;
    case Command::Close:
        open_ = false;
        playing_ = false;
        break;
    case Command::Stop:
        playing_ = false;
        break;
    case Command::Sound:
        sound();
        return;
    }
    if (inProcess_)
        inProcess_->command(c);
    else if (holding())
        forward(c);
}

bool Hosted_Sound_Player::playing() const {
    return inProcess_ ? inProcess_->playing() : playing_;
}

void Hosted_Sound_Player::open() {
    const bool held = holding();
    openedName_ = fileName_;
    open_ = true;
    playing_ = false;
    if (inProcess_) {
        inProcess_->command(Command::Open);
        if (!holding())
            inProcess_.reset(); // given back: the next sound goes to a host again
        return;
    }
    if (!holding()) {
        if (held)
            forward(Command::Open); // the host's player lets its decoded sound go too
        host_.setHolding(channel_, false);
        return;
    }
    if (!host_.start()) {
        playLocally();
        return;
    }
    host_.setHolding(channel_, true);
    forward(Command::Open);
}

void Hosted_Sound_Player::sound() {
    if (inProcess_) {
        inProcess_->command(Command::Sound);
        return;
    }
    if (!open_ || !holding())
        return; // nothing open: nothing sounds
    playing_ = true;
    ++sequence_;
    forward(Command::Sound);
}

void Hosted_Sound_Player::forward(Command c) {
    const Kind kind = [c] {
        switch (c) {
        case Command::Open:
            return Kind::Open;
        case Command::Close:
            return Kind::Close;
        case Command::Stop:
            return Kind::Stop;
        case Command::Sound:
            break;
        }
        return Kind::Sound;
    }();
    const bool sent = host_.send({kind, channel_, kind == Kind::Sound ? sequence_ : 0,
                                  kind == Kind::Open ? openedName_ : QString()});
    // A host lost now has moved the player here already; one that was not running at all has
    // not.
    if (!sent && !inProcess_ && holding())
        playLocally();
}

void Hosted_Sound_Player::hostLost() {
    if (inProcess_)
        return;
    if (holding())
        playLocally();
    playing_ = false;
}

// The player's state as the host held it, carried out in this process.
void Hosted_Sound_Player::playLocally() {
    inProcess_ = std::make_unique<Mixer_Sound_Player>(local_.audio(), channel_);
    inProcess_->setFileName(openedName_);
    inProcess_->command(Command::Open);
    if (!open_)
        inProcess_->command(Command::Close);
    else if (playing_)
        inProcess_->command(Command::Sound);
    inProcess_->setFileName(fileName_);
}
