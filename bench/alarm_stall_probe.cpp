// What a large sound file costs the event loop and memory: a real player (on the device SDL
// picks, or the one SDL_AUDIODRIVER names) opens the file as the clock does at start and sounds
// it at once, then sounds it the way an alarm does, twice: with the file as it was, and after
// its modification time has changed (so it decodes again at the alarm). A 1 ms timer watches
// the event loop throughout. Prints, for each phase, the longest gap between two timer wake-ups
// and the time from the first command to the channel playing, and the peak resident memory
// over the idle process.
//   alarm_stall_probe FILE

#include "platform/sound/mixer_sound_player.h"
#include "platform/sound/sdl_audio.h"
#include "sound_decoder_program.h"
#include "timekeeping/announcements.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <functional>

namespace {

// A line of /proc/self/status in kilobytes ("VmHWM", "VmRSS").
long statusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

bool channelPlaying() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0 && Mix_Playing(0) != 0;
}

// Runs the event loop until done() holds or the seconds pass, watching it with a 1 ms timer
// from before the action, which runs from the loop; returns the longest gap between two of its
// wake-ups in milliseconds.
double longestGap(const std::function<void()>& action, const std::function<bool()>& done,
                  int seconds) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(1);
    QEventLoop loop;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
        if (done() || clock.elapsed() > seconds * 1000)
            loop.quit();
    });
    watch.start();
    QTimer::singleShot(0, action);
    loop.exec();
    return longest / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: alarm_stall_probe FILE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    Sdl_Audio audio{soundDecoderProgram()};
    Mixer_Sound_Player player(audio, 0);
    // Idle: the libraries loaded and the device opened once, as after any first sound, and
    // closed again (on PulseAudio closing a device that played nothing takes 1.5 s).
    audio.openDevice();
    longestGap([] {}, [] { return false; }, 3);
    const long idle = statusKilobytes("VmRSS");

    // At start the clock opens the file; a first alarm at once waits for it to decode.
    const auto timed = [&](const char* label, const std::function<void()>& commands) {
        QElapsedTimer sinceAlarm;
        double onset = -1;
        const double gap = longestGap(
            [&] {
                sinceAlarm.start();
                commands();
            },
            [&] {
                if (onset < 0 && channelPlaying())
                    onset = sinceAlarm.nsecsElapsed() / 1e6;
                return onset >= 0 && sinceAlarm.elapsed() > onset + 2000;
            },
            60);
        std::printf("%s: longest event-loop gap %.1f ms, playing after %.1f ms\n", label, gap,
                    onset);
        player.command(Sound_Player::Command::Stop);
    };
    timed("open at start, sound at once", [&] {
        player.setFileName(file);
        player.command(Sound_Player::Command::Open);
        player.command(Sound_Player::Command::Sound);
    });
    const auto alarm = [&](const char* label) {
        timed(label, [&] { playSequence(player, file); });
    };
    alarm("alarm, file unchanged");
    QFile touched(file);
    if (touched.open(QIODevice::ReadWrite))
        touched.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    touched.close();
    alarm("alarm, file changed since");

    const long peak = statusKilobytes("VmHWM");
    std::printf("memory: idle %.1f MB, peak %.1f MB, peak over idle %.1f MB\n", idle / 1024.0,
                peak / 1024.0, (peak - idle) / 1024.0);
    return 0;
}
