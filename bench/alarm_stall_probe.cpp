// What a large sound file costs the event loop and memory: a real player (on the device SDL
// picks, or the one SDL_AUDIODRIVER names) opens the file as the clock does at start and sounds
// it at once, then sounds it the way an alarm does, twice: with the file as it was, and after
// its modification time has changed (so it decodes again at the alarm). A 1 ms timer watches
// the event loop throughout. Prints, for each phase, the longest gap between two timer wake-ups
// and the time from the first command to the sound playing, and the peak resident memory of
// this process over its idle figure and, through a host, the host's peak.
//   alarm_stall_probe [--in-process] FILE
// The player is the clock's: its sound plays in a sound host (bench's sound_host_child), and it
// counts as playing once the host's audio device runs (SDL's audio thread; the device opens for
// the sound and closes again after it). With --in-process it is a Mixer_Sound_Player in this
// process, as the clock plays without a host, and playing is its mixer channel's.

#include "platform/sound/hosted_sound_player.h"
#include "platform/sound/local_audio.h"
#include "platform/sound/mixer_sound_player.h"
#include "platform/sound/sdl_audio.h"
#include "platform/sound/sound_host_link.h"
#include "sound_decoder_program.h"
#include "sound_host_program.h"
#include "timekeeping/announcements.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A line of a process's status in kilobytes ("VmHWM", "VmRSS"); "self" for this one.
long statusKilobytes(const char* field, const QString& process = QStringLiteral("self")) {
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool channelPlaying() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0 && Mix_Playing(0) != 0;
}

// This process's first child: the sound host while one runs, or empty.
QString host() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray children = readFile(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.trimmed().isEmpty())
            return QString::fromLatin1(children.trimmed().split(' ').first());
    }
    return {};
}

// Whether the host's audio device runs: SDL's audio thread ("SDLAudioP2") is there.
bool hostDeviceRuns() {
    const QString process = host();
    if (process.isEmpty())
        return false;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(process));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (readFile(tasks.filePath(task + QStringLiteral("/comm"))).startsWith("SDLAudio"))
            return true;
    }
    return false;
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
    const bool inProcess = argc == 3 && qstrcmp(argv[1], "--in-process") == 0;
    if (argc != 2 && !inProcess) {
        std::fprintf(stderr, "usage: alarm_stall_probe [--in-process] FILE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[argc - 1]);
    Sdl_Audio audio{soundDecoderProgram()};
    Local_Audio local{soundDecoderProgram()};
    Sound_Host_Link link{soundHostProgram()};
    std::unique_ptr<Sound_Player> hosted;
    std::unique_ptr<Sound_Player> mixer;
    if (inProcess) {
        mixer = std::make_unique<Mixer_Sound_Player>(audio, 0);
        // Idle: the libraries loaded and the device opened once, as after any first sound, and
        // closed again (on PulseAudio closing a device that played nothing takes 1.5 s).
        audio.openDevice();
    } else {
        hosted = std::make_unique<Hosted_Sound_Player>(link, local, 0);
    }
    Sound_Player& player = inProcess ? *mixer : *hosted;
    const auto playing = [&] { return inProcess ? channelPlaying() : hostDeviceRuns(); };
    longestGap([] {}, [] { return false; }, 3);
    const long idle = statusKilobytes("VmRSS");
    long hostPeak = 0;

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
                if (onset < 0 && playing())
                    onset = sinceAlarm.nsecsElapsed() / 1e6;
                return onset >= 0 && sinceAlarm.elapsed() > onset + 2000;
            },
            60);
        std::printf("%s: longest event-loop gap %.1f ms, playing after %.1f ms\n", label, gap,
                    onset);
        if (!host().isEmpty())
            hostPeak = qMax(hostPeak, statusKilobytes("VmHWM", host()));
        player.command(Sound_Player::Command::Stop);
        // The device closes after the sound: the next phase starts with it closed.
        longestGap([] {}, [&] { return !playing(); }, 5);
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
    std::printf("memory: idle %.1f MB, peak %.1f MB, peak over idle %.1f MB", idle / 1024.0,
                peak / 1024.0, (peak - idle) / 1024.0);
    if (inProcess)
        std::printf("\n");
    else
        std::printf("; the host's peak %.1f MB\n", hostPeak / 1024.0);
    reopen(player, QString());
    return 0;
}
