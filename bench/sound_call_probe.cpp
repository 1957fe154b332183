// Plays a wave file the way an alarm does (Stop, Close, name, Open, Sound on a real player) a
// number of times, a given interval apart, and prints the real time of each alarm's first
// command (CLOCK_REALTIME, nanoseconds since the epoch), one line each, so that the onset at a
// sink can be taken from the call alone, without the clock's tick.
//   sound_call_probe FILE COUNT INTERVAL_MS
// The file is opened once first, as the clock does at start; the interval should let the device
// close between alarms (it closes half a second after a sound ends), as it does between alarms.
// The player is the clock's: it plays in a sound host (bench's sound_host_child).

#include "platform/sound/hosted_sound_player.h"
#include "platform/sound/local_audio.h"
#include "platform/sound/sound_host_link.h"
#include "sound_decoder_program.h"
#include "sound_host_program.h"
#include "timekeeping/announcements.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

long long realNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: sound_call_probe FILE COUNT INTERVAL_MS\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    const int interval = std::atoi(argv[3]);

    Local_Audio local{soundDecoderProgram()};
    Sound_Host_Link host{soundHostProgram()};
    Hosted_Sound_Player player(host, local, 0);
    player.setFileName(file);
    player.command(Sound_Player::Command::Open);

    int played = 0;
    QTimer alarm;
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.setInterval(interval);
    QObject::connect(&alarm, &QTimer::timeout, [&] {
        std::printf("%lld\n", realNow());
        std::fflush(stdout);
        playSequence(player, file);
        if (++played < count)
            return;
        alarm.stop();
        QTimer::singleShot(interval, &app, &QCoreApplication::quit);
    });
    alarm.start();
    return app.exec();
}
