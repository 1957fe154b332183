#include "platform/sound/fallback_tone.h"
#include "platform/sound/mixer_sound_player.h"
#include "platform/sound/sdl_audio.h"
#include "scoped_env.h"
#include "sound_decoder_program.h"
#include "sound_files.h"
#include "timekeeping/announcements.h"
#include "wav_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <SDL.h>
#include <SDL_mixer.h>
#include <array>
#include <csignal>
#include <memory>
#include <optional>

using Command = Sound_Player::Command;
using wav_fixture::Encoding;
using wav_fixture::Tone;

namespace {

// A device on SDL's dummy driver: it consumes the mix in real time and makes no sound, so a
// long tone is still playing when the test looks at its channel.
struct Dummy_Device {
    Scoped_Env driver{"SDL_AUDIODRIVER", "dummy"};
    Sdl_Audio audio{soundDecoderProgram()};
};

bool setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(when, QFileDevice::FileModificationTime);
}

// A 44100 Hz mono 16-bit file: the device's rate, so a decoded chunk (16-bit stereo, 4 bytes a
// frame) holds exactly the file's frames.
Tone longTone(int milliseconds) {
    Tone tone;
    tone.milliseconds = milliseconds;
    return tone;
}

constexpr int device_rate = 44100;
constexpr int device_frame_bytes = 4; // 16-bit stereo

// SDL_mixer's channel calls are only valid while its device is open.
bool deviceOpen() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

bool channelPlaying(int channel) {
    return deviceOpen() && Mix_Playing(channel) != 0;
}

int channelsPlaying() {
    return deviceOpen() ? Mix_Playing(-1) : 0;
}

// What a playing channel holds, in milliseconds of sound, so a test can tell two files apart.
int playingMilliseconds(int channel) {
    if (!channelPlaying(channel))
        return 0;
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    return static_cast<int>(chunk->alen / device_frame_bytes * 1000LL / device_rate);
}

// The left channel of the disk driver's output, interleaved 16-bit stereo at the device rate.
QList<qint16> leftChannel(const QByteArray& raw) {
    QList<qint16> left(raw.size() / device_frame_bytes);
    for (qsizetype i = 0; i < left.size(); ++i)
        left[i] = qFromUnaligned<qint16>(raw.constData() + i * device_frame_bytes);
    return left;
}

// The first and the last loud sample, or -1 and -1 in silence.
std::pair<qsizetype, qsizetype> loudStretch(const QList<qint16>& samples) {
    constexpr int loud = 1000;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        if (qAbs(samples[i]) > loud) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

// Whether the decoded sound has a loud sample in it.
bool isLoud(const Mix_Chunk& chunk) {
    const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(chunk.abuf),
                                                   static_cast<qsizetype>(chunk.alen));
    return loudStretch(leftChannel(raw)).first >= 0;
}

double secondsSinceToneBegan(const QByteArray& raw) {
    const QList<qint16> left = leftChannel(raw);
    const qsizetype first = loudStretch(left).first;
    return first < 0 ? 0.0 : static_cast<double>(left.size() - first) / device_rate;
}

struct Heard {
    double seconds;
    double hertz;
};

// The loud stretch of the output, once a tenth of a second of quiet follows it, with its
// frequency from the zero crossings.
std::optional<Heard> heardTone(const QByteArray& raw) {
    const QList<qint16> left = leftChannel(raw);
    const auto [first, last] = loudStretch(left);
    if (first < 0 || left.size() - last < device_rate / 10)
        return std::nullopt;
    int crossings = 0;
    for (qsizetype i = first + 1; i <= last; ++i) {
        if ((left[i - 1] < 0) != (left[i] < 0))
            ++crossings;
    }
    const double seconds = static_cast<double>(last - first + 1) / device_rate;
    return Heard{seconds, crossings / 2.0 / seconds};
}

// A device on SDL's disk driver, writing the mix in real time to a file in its own folder.
struct Disk_Device {
    QTemporaryDir dir;
    QString output = dir.filePath("out.raw");
    Scoped_Env driver{"SDL_AUDIODRIVER", "disk"};
    Scoped_Env file{"SDL_DISKAUDIOFILE", QFile::encodeName(output)};
    Sdl_Audio audio{soundDecoderProgram()};
};

enum class Make { Nothing, File, Folder, Huge };

// A wave file whose header promises 200 MB of 16-bit samples, far more than a player holds
// decoded; the samples are a hole in the file, so writing it costs nothing.
bool writeHugeWave(const QString& path) {
    QByteArray header = toneBytes(longTone(10)).left(44);
    constexpr quint32 data_bytes = 200'000'000;
    qToLittleEndian<quint32>(data_bytes, header.data() + 40);
    qToLittleEndian<quint32>(data_bytes + 36, header.data() + 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size() &&
           file.resize(header.size() + data_bytes);
}

// The threads SDL runs for an open audio device ("SDLAudioP2"), from the process's task list.
int sdlAudioThreads() {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (readFile(tasks.filePath(task + QStringLiteral("/comm"))).startsWith("SDLAudio"))
            ++count;
    }
    return count;
}

// At rest: no device, no SDL audio at all.
bool atRest() {
    return !deviceOpen() && SDL_WasInit(SDL_INIT_AUDIO) == 0 && sdlAudioThreads() == 0;
}

// This process's children, by process id.
QStringList childProcesses() {
    QStringList children;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray listed = readFile(tasks.filePath(task + QStringLiteral("/children")));
        for (const QByteArray& child : listed.split(' ')) {
            if (!child.trimmed().isEmpty())
                children << QString::fromLatin1(child.trimmed());
        }
    }
    return children;
}

// The sound decoder's fuzzing seeds (tests/fuzz/make_sound_corpus.sh).
QString hostilePath(const char* name) {
    return qEnvironmentVariable("TESSELLON_SOURCE_DIR") + "/tests/fuzz/sound_corpus/" + name;
}

qint64 outputFrames(const QString& output) {
    return QFileInfo(output).size() / device_frame_bytes;
}

} // namespace

class Tst_Sound_Player : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString goodPath_;  // an 8-second tone
    QString otherPath_; // a 9-second tone
    QString oneSecondPath_;
    QString shortPath_; // a 300 ms tone
    QString textPath_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        goodPath_ = dir_.filePath("good.wav");
        otherPath_ = dir_.filePath("other.wav");
        oneSecondPath_ = dir_.filePath("second.wav");
        textPath_ = dir_.filePath("notes.wav");
        QVERIFY(writeFile(goodPath_, toneBytes(longTone(8000))));
        QVERIFY(writeFile(otherPath_, toneBytes(longTone(9000))));
        QVERIFY(writeFile(oneSecondPath_, toneBytes(longTone(1000))));
        shortPath_ = dir_.filePath("short.wav");
        QVERIFY(writeFile(shortPath_, toneBytes(longTone(300))));
        QVERIFY(writeFile(textPath_, QByteArray("Alarm at seven.\r\n").repeated(40)));
    }

    // QtTest catches SIGINT and SIGTERM itself, and SDL takes a signal over only while it is at
    // its default, so set them to the default while the device opens.
    void openingLeavesSignalsToTheProgram() {
        struct sigaction plain = {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        struct sigaction savedInt = {};
        struct sigaction savedTerm = {};
        sigaction(SIGINT, &plain, &savedInt);
        sigaction(SIGTERM, &plain, &savedTerm);
        struct sigaction duringInt = {};
        struct sigaction duringTerm = {};
        bool opened = false;
        {
            Dummy_Device device;
            opened = device.audio.openDevice();
            sigaction(SIGINT, nullptr, &duringInt);
            sigaction(SIGTERM, nullptr, &duringTerm);
        }
        sigaction(SIGINT, &savedInt, nullptr);
        sigaction(SIGTERM, &savedTerm, nullptr);

        QVERIFY(opened);
        QVERIFY(duringInt.sa_handler == SIG_DFL);
        QVERIFY(duringTerm.sa_handler == SIG_DFL);
    }

    void eachDeviceUsesTheDriverNamedWhenItOpens() {
        {
            Dummy_Device device;
            QVERIFY(device.audio.openDevice());
            QCOMPARE(QByteArray(SDL_GetCurrentAudioDriver()), QByteArray("dummy"));
        }
        Disk_Device device;
        QVERIFY(device.audio.openDevice());
        QCOMPARE(QByteArray(SDL_GetCurrentAudioDriver()), QByteArray("disk"));
    }

    void toneReachesTheOutput_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<double>("hertz");
        QTest::addColumn<QString>("name");
        QTest::newRow("16-bit PCM at 44100 Hz")
            << int(Encoding::Pcm16) << 44100 << 440.0 << "tone.wav";
        QTest::newRow("8-bit PCM at 22050 Hz")
            << int(Encoding::Pcm8) << 22050 << 660.0 << "tone8.wav";
        QTest::newRow("IMA ADPCM at 22050 Hz")
            << int(Encoding::Ima_Adpcm) << 22050 << 523.0 << "adpcm.wav";
        QTest::newRow("upper-case name as the open-file filter shows it")
            << int(Encoding::Pcm16) << 11025 << 880.0 << "ALARM.WAV";
        QTest::newRow("Japanese folder and a space in the name")
            << int(Encoding::Pcm16) << 44100 << 440.0 << QString::fromUtf8("時報/音 1.wav");
    }
    void toneReachesTheOutput() {
        QFETCH(int, encoding);
        QFETCH(int, sampleRate);
        QFETCH(double, hertz);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString wave = dir.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(wave).path()));
        Tone tone;
        tone.encoding = static_cast<Encoding>(encoding);
        tone.sampleRate = sampleRate;
        tone.frequency = hertz;
        tone.milliseconds = 400;
        QVERIFY(writeFile(wave, toneBytes(tone)));

        Disk_Device device;
        Mixer_Sound_Player player(device.audio, 2);
        player.setFileName(wave);
        player.command(Command::Open);
        player.command(Command::Sound);
        // The file decodes on the worker; Sound returns at once and the tone plays on.
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(2), 15000);
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        QVERIFY(Mix_QuerySpec(&rate, &format, &channels) != 0);
        QCOMPARE(rate, device_rate);
        QCOMPARE(format, Uint16(AUDIO_S16SYS));
        QCOMPARE(channels, 2);

        std::optional<Heard> heard;
        QTRY_VERIFY_WITH_TIMEOUT((heard = heardTone(readFile(device.output))).has_value(), 15000);
        QVERIFY2(qAbs(heard->seconds - 0.4) < 0.4 * 0.03,
                 qPrintable(QString::number(heard->seconds)));
        QVERIFY2(qAbs(heard->hertz - hertz) < hertz * 0.03,
                 qPrintable(QString::number(heard->hertz)));
    }

    // A second Sound while the first plays starts the file over, so more than the file's one
    // second of tone reaches the output.
    void soundAgainStartsOver() {
        Disk_Device device;
        QVERIFY(device.audio.openDevice());
        Mixer_Sound_Player player(device.audio, 0);
        player.setFileName(oneSecondPath_);
        player.command(Command::Open);
        player.command(Command::Sound);
        QTRY_VERIFY_WITH_TIMEOUT(secondsSinceToneBegan(readFile(device.output)) > 0.2, 15000);

        player.command(Command::Sound);
        std::optional<Heard> heard;
        QTRY_VERIFY_WITH_TIMEOUT((heard = heardTone(readFile(device.output))).has_value(), 15000);
        QVERIFY2(heard->seconds > 1.15 && heard->seconds < 2.0,
                 qPrintable(QString::number(heard->seconds)));
    }

    // The device is open only while something sounds: a plain wave file decodes without it.
    // Each Sound opens it (the first once the file is decoded), the whole tone reaches the
    // output, and the device closes once the tone has ended.
    void deviceIsOpenOnlyWhileSounding() {
        Disk_Device device;
        QVERIFY(atRest());
        Mixer_Sound_Player player(device.audio, 1);
        player.setFileName(shortPath_);
        player.command(Command::Open);
        QVERIFY(atRest());

        for (const char* play : {"first play", "second play"}) {
            player.command(Command::Sound);
            QTRY_VERIFY2_WITH_TIMEOUT(channelPlaying(1), play, 15000);
            // The thread names itself once it runs.
            QTRY_COMPARE_WITH_TIMEOUT(sdlAudioThreads(), 1, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(atRest(), 15000);
            const std::optional<Heard> heard = heardTone(readFile(device.output));
            QVERIFY2(heard.has_value(), play);
            QVERIFY2(qAbs(heard->seconds - 0.3) < 0.3 * 0.03,
                     qPrintable(QString::number(heard->seconds)));
            QVERIFY2(qAbs(heard->hertz - 440.0) < 440.0 * 0.03,
                     qPrintable(QString::number(heard->hertz)));
        }
    }

    // Silencing one player leaves the device open for another that still plays; once nothing
    // plays it closes.
    void deviceStaysOpenWhileAnyPlayerSounds_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("otherPlays");
        QTest::newRow("Stop while another player sounds") << int(Command::Stop) << true;
        QTest::newRow("Close while another player sounds") << int(Command::Close) << true;
        QTest::newRow("Stop on the only player sounding") << int(Command::Stop) << false;
        QTest::newRow("Close on the only player sounding") << int(Command::Close) << false;
    }
    void deviceStaysOpenWhileAnyPlayerSounds() {
        QFETCH(int, command);
        QFETCH(bool, otherPlays);
        Disk_Device device;
        Mixer_Sound_Player other(device.audio, 0);
        Mixer_Sound_Player silenced(device.audio, 3);
        other.setFileName(goodPath_);
        other.command(Command::Open);
        silenced.setFileName(otherPath_);
        silenced.command(Command::Open);
        if (otherPlays)
            other.command(Command::Sound);
        silenced.command(Command::Sound);
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(3) && channelPlaying(0) == otherPlays, 15000);

        silenced.command(static_cast<Command>(command));
        QVERIFY(!channelPlaying(3));
        // A second of output later the close check has looked at the mixer several times.
        const qint64 stoppedAt = outputFrames(device.output);
        QTRY_VERIFY_WITH_TIMEOUT(
            outputFrames(device.output) - stoppedAt > device_rate || !deviceOpen(), 15000);
        QCOMPARE(deviceOpen(), otherPlays);
        QCOMPARE(channelPlaying(0), otherPlays);

        other.command(Command::Stop);
        QTRY_VERIFY_WITH_TIMEOUT(atRest(), 5000);
    }

    void playersAreIndependent_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("stillPlaying");
        QTest::newRow("Stop on one player") << int(Command::Stop) << false;
        QTest::newRow("Close on one player") << int(Command::Close) << false;
        QTest::newRow("Sound again on one player") << int(Command::Sound) << true;
        QTest::newRow("Open again on one player") << int(Command::Open) << false;
    }
    void playersAreIndependent() {
        QFETCH(int, command);
        QFETCH(bool, stillPlaying);
        Dummy_Device device;
        QVERIFY(device.audio.openDevice());
        std::array<std::unique_ptr<Mixer_Sound_Player>, Sdl_Audio::channel_count> players;
        for (int i = 0; i < Sdl_Audio::channel_count; ++i) {
            players[i] = std::make_unique<Mixer_Sound_Player>(device.audio, i);
            players[i]->setFileName(goodPath_);
            players[i]->command(Command::Open);
            players[i]->command(Command::Sound);
        }
        QTRY_COMPARE_WITH_TIMEOUT(channelsPlaying(), Sdl_Audio::channel_count, 15000);

        players[2]->command(static_cast<Command>(command));

        QCOMPARE(channelPlaying(2), stillPlaying);
        QVERIFY(channelPlaying(0));
        QVERIFY(channelPlaying(1));
        QVERIFY(channelPlaying(3));
    }

    // What the tick asks before it gives a sound back. Another player sounds throughout on a
    // channel of its own, so the answer is this player's.
    void playingLastsAsLongAsTheSound_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("then"); // a command after the Sound, or -1 for none
        QTest::addColumn<bool>("playingAfter");
        const QString second = oneSecondPath_;
        QTest::newRow("a file, from the Sound on, also while it decodes") << second << -1 << true;
        QTest::newRow("the tone standing in for a missing file")
            << dir_.filePath("gone.wav") << -1 << true;
        QTest::newRow("an empty name: nothing to play") << QString() << -1 << false;
        QTest::newRow("Stop ends it") << second << int(Command::Stop) << false;
        QTest::newRow("Close ends it") << second << int(Command::Close) << false;
        QTest::newRow("Open ends it") << second << int(Command::Open) << false;
    }
    void playingLastsAsLongAsTheSound() {
        QFETCH(QString, file);
        QFETCH(int, then);
        QFETCH(bool, playingAfter);
        Dummy_Device device;
        Mixer_Sound_Player background(device.audio, 1);
        playSequence(background, otherPath_);
        QTRY_VERIFY_WITH_TIMEOUT(background.playing() && channelPlaying(1), 15000);

        Mixer_Sound_Player player(device.audio, 2);
        QVERIFY(!player.playing());
        playSequence(player, file);
        if (then >= 0)
            player.command(static_cast<Command>(then));
        QCOMPARE(player.playing(), playingAfter);
        if (playingAfter)
            QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(2), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!player.playing(), 15000);
        QVERIFY(!channelPlaying(2));
        QVERIFY(background.playing());
    }

    // The device closes once nothing sounds and opens again for the next Sound: the answer
    // follows the sound on each device, and on none while it is closed.
    void playingOnADeviceOpenedAgain() {
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 0);
        for (const char* play : {"first device", "device opened again"}) {
            playSequence(player, shortPath_);
            QVERIFY2(player.playing(), play);
            QTRY_VERIFY2_WITH_TIMEOUT(!player.playing(), play, 15000);
            QTRY_VERIFY2_WITH_TIMEOUT(atRest(), play, 15000);
            QVERIFY2(!player.playing(), play);
        }
    }

    void closeFreesTheFileButKeepsItsName() {
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 0);
        player.setFileName(goodPath_);
        player.command(Command::Open);
        player.command(Command::Sound);
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(0), 15000);

        player.command(Command::Close);
        QVERIFY(!channelPlaying(0));
        player.command(Command::Sound);
        QCoreApplication::processEvents();
        QVERIFY2(!channelPlaying(0), "nothing is open after Close");

        player.command(Command::Open);
        player.command(Command::Sound);
        QVERIFY2(channelPlaying(0), "the kept file plays at once");
    }

    void fileNameAloneChangesNothing() {
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 0);
        player.setFileName(goodPath_);
        player.command(Command::Open);

        player.setFileName("");
        player.command(Command::Sound);
        QTRY_COMPARE_WITH_TIMEOUT(playingMilliseconds(0), 8000, 15000);

        player.command(Command::Stop);
        QVERIFY(!channelPlaying(0));
        player.setFileName(otherPath_);
        player.command(Command::Sound);
        QCOMPARE(playingMilliseconds(0), 8000);

        player.command(Command::Open);
        player.command(Command::Sound);
        QTRY_COMPARE_WITH_TIMEOUT(playingMilliseconds(0), 9000, 15000);
    }

    // The program always closes first; without a Close, the file opened takes the place of
    // the open one and stops it, and one that cannot be played opens as the built-in tone.
    void openOnAnOpenPlayer_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("soundsMilliseconds");
        QTest::newRow("a playable file replaces the open one") << otherPath_ << 9000;
        QTest::newRow("an unplayable file replaces it with the tone")
            << textPath_ << fallback_tone::milliseconds;
        QTest::newRow("a missing file replaces it with the tone")
            << dir_.filePath("gone.wav") << fallback_tone::milliseconds;
    }
    void openOnAnOpenPlayer() {
        QFETCH(QString, second);
        QFETCH(int, soundsMilliseconds);
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 1);
        player.setFileName(goodPath_);
        player.command(Command::Open);
        player.command(Command::Sound);
        QTRY_COMPARE_WITH_TIMEOUT(playingMilliseconds(1), 8000, 15000);

        player.setFileName(second);
        player.command(Command::Open);
        QVERIFY(!channelPlaying(1));

        player.command(Command::Sound);
        QTRY_COMPARE_WITH_TIMEOUT(playingMilliseconds(1), soundsMilliseconds, 15000);
    }

    void unplayableFilesSoundTheTone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("make");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("soundsMilliseconds");

        Tone shortTone;
        shortTone.milliseconds = 3000;
        const QByteArray good = toneBytes(shortTone);
        const auto patched = [&good](qsizetype at, const QByteArray& bytes) {
            QByteArray copy = good;
            copy.replace(at, bytes.size(), bytes);
            return copy;
        };
        const int file = int(Make::File);
        const int tone = fallback_tone::milliseconds;
        // The header: "RIFF" size "WAVE", "fmt " 16, tag, channels, rate..., "data" size.
        QTest::newRow("a whole wave file plays") << "whole.wav" << file << good << 3000;
        QTest::newRow("empty name stays silent") << "" << int(Make::Nothing) << QByteArray() << 0;
        QTest::newRow("missing file")
            << "missing.wav" << int(Make::Nothing) << QByteArray() << tone;
        QTest::newRow("a folder") << "folder.wav" << int(Make::Folder) << QByteArray() << tone;
        QTest::newRow("zero-length file") << "empty.wav" << file << QByteArray("") << tone;
        QTest::newRow("header cut off before the data")
            << "cut.wav" << file << good.left(30) << tone;
        QTest::newRow("samples cut short")
            << "short.wav" << file << good.left(good.size() / 2) << tone;
        QTest::newRow("text file renamed .wav")
            << "notes.wav" << file << QByteArray("Alarm at seven.\r\n").repeated(40) << tone;
        QTest::newRow("wrong RIFF tag") << "riff.wav" << file << patched(0, "RIFQ") << tone;
        QTest::newRow("RIFF file of another kind")
            << "avi.wav" << file << patched(8, "AVI ") << tone;
        QTest::newRow("format chunk missing") << "nofmt.wav" << file << patched(12, "junk") << tone;
        QTest::newRow("unknown encoding")
            << "tag.wav" << file << patched(20, QByteArray("\x34\x12", 2)) << tone;
        QTest::newRow("zero channels")
            << "mute.wav" << file << patched(22, QByteArray(2, '\0')) << tone;
        QTest::newRow("too large to hold decoded")
            << "huge.wav" << int(Make::Huge) << QByteArray() << tone;
        // Files made to take the clock down: each decodes in a child that fails, is refused or
        // crashes, and the tone plays.
        for (const char* hostile :
             {"rate1_mono.wav", "rate2_mono.wav", "rate3_mono.wav", "rate7_stereo.wav",
              "zero_channels.wav", "huge_data_size.wav", "truncated.wav", "silence_2h.flac",
              "silence_1h.ogg", "long_song.mod", "slow_40min.aiff"}) {
            const QByteArray bytes = readFile(hostilePath(hostile));
            QVERIFY2(!bytes.isEmpty(), hostile);
            QTest::newRow(hostile) << hostile << file << bytes << tone;
        }
        const QByteArray seed = readFile(hostilePath("tone_8k.wav"));
        QVERIFY(!seed.isEmpty());
        QTest::newRow("a seed that plays") << "tone_8k.wav" << file << seed << 500;
    }
    // Another player plays on throughout: a file that cannot be played stops nothing else.
    void unplayableFilesSoundTheTone() {
        QFETCH(QString, name);
        QFETCH(int, make);
        QFETCH(QByteArray, content);
        QFETCH(int, soundsMilliseconds);
        QTemporaryDir dir;
        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        if (make == int(Make::File))
            QVERIFY(writeFile(path, content));
        if (make == int(Make::Folder))
            QVERIFY(QDir().mkpath(path));
        if (make == int(Make::Huge))
            QVERIFY(writeHugeWave(path));

        Dummy_Device device;
        Mixer_Sound_Player background(device.audio, 1);
        background.setFileName(goodPath_);
        background.command(Command::Open);
        background.command(Command::Sound);
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(1), 15000);

        Mixer_Sound_Player player(device.audio, 0);
        player.setFileName(path);
        player.command(Command::Open);
        player.command(Command::Sound);
        QTRY_COMPARE_WITH_TIMEOUT(playingMilliseconds(0), soundsMilliseconds, 15000);

        player.command(Command::Stop);
        player.command(Command::Close);
        player.command(Command::Sound);
        QCoreApplication::processEvents();
        QVERIFY(!channelPlaying(0));
        QVERIFY(channelPlaying(1));
    }

    // Half a second of tone in the other formats SDL_mixer reads decodes in the child, within
    // the limits, and plays (SDL's FLAC decoder leaves out the last few hundredths).
    void otherFormatsPlay_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("FLAC") << "tone.flac";
        QTest::newRow("Ogg Vorbis") << "tone.ogg";
        QTest::newRow("AIFF") << "tone.aiff";
    }
    void otherFormatsPlay() {
        QFETCH(QString, name);
        const QString path = hostilePath(qPrintable(name));
        QVERIFY(QFile::exists(path));
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 2);
        player.setFileName(path);
        player.command(Command::Open);
        player.command(Command::Sound);
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(2), 15000);
        QVERIFY2(playingMilliseconds(2) >= 450 && playingMilliseconds(2) <= 500,
                 qPrintable(QString::number(playingMilliseconds(2))));
        QVERIFY(isLoud(*Mix_GetChunk(2)));
    }

    // The tone itself, as the device plays it, for the ways an alarm's file goes missing.
    void toneStandsInAtTheOutput_data() {
        QTest::addColumn<int>("make");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file") << int(Make::Nothing) << QByteArray();
        QTest::newRow("empty file") << int(Make::File) << QByteArray();
        QTest::newRow("text file renamed .wav")
            << int(Make::File) << QByteArray("Alarm at seven.\r\n").repeated(40);
    }
    void toneStandsInAtTheOutput() {
        QFETCH(int, make);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("alarm.wav");
        if (make == int(Make::File))
            QVERIFY(writeFile(path, content));

        Disk_Device device;
        Mixer_Sound_Player player(device.audio, 3);
        player.setFileName(path);
        player.command(Command::Open);
        player.command(Command::Sound);
        std::optional<Heard> heard;
        QTRY_VERIFY_WITH_TIMEOUT((heard = heardTone(readFile(device.output))).has_value(), 15000);
        const double seconds = fallback_tone::milliseconds / 1000.0;
        // The fades keep the first and last few milliseconds below the loud threshold.
        QVERIFY2(qAbs(heard->seconds - seconds) < 0.03,
                 qPrintable(QString::number(heard->seconds)));
        QVERIFY2(qAbs(heard->hertz - fallback_tone::hertz) < fallback_tone::hertz * 0.03,
                 qPrintable(QString::number(heard->hertz)));
    }

    // A file that sounds at every alarm decodes once: what the player kept plays again. (Its
    // samples are replaced behind the player's back, size and modification time kept, which
    // only a player that did not read the file again misses.)
    void unchangedFileIsNotDecodedAgain() {
        QTemporaryDir dir;
        const QString path = dir.filePath("alarm.wav");
        QVERIFY(writeFile(path, toneBytes(longTone(8000))));
        const QDateTime written = QFileInfo(path).lastModified();
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 0);
        playSequence(player, path);
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(0), 15000);
        QVERIFY(isLoud(*Mix_GetChunk(0)));

        Tone silence = longTone(8000);
        silence.amplitude = 0.0;
        QVERIFY(writeFile(path, toneBytes(silence)));
        QVERIFY(setModified(path, written));
        playSequence(player, path);
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(0), 15000);
        QVERIFY(isLoud(*Mix_GetChunk(0)));
    }

    // Between two alarms the file is written again: the second alarm plays what is there now.
    void fileChangedOnDiskPlaysTheNewSound_data() {
        QTest::addColumn<int>("secondMilliseconds");
        QTest::addColumn<bool>("sameSize");
        QTest::newRow("a longer file") << 9000 << false;
        QTest::newRow("same size, written later") << 8000 << true;
    }
    void fileChangedOnDiskPlaysTheNewSound() {
        QFETCH(int, secondMilliseconds);
        QFETCH(bool, sameSize);
        QTemporaryDir dir;
        const QString path = dir.filePath("alarm.wav");
        QVERIFY(writeFile(path, toneBytes(longTone(8000))));
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 2);
        playSequence(player, path);
        QTRY_COMPARE_WITH_TIMEOUT(playingMilliseconds(2), 8000, 15000);
        QVERIFY(isLoud(*Mix_GetChunk(2)));

        Tone second = longTone(secondMilliseconds);
        if (sameSize)
            second.amplitude = 0.0; // silence: the same header, other samples
        QVERIFY(writeFile(path, toneBytes(second)));
        QVERIFY(setModified(path, QDateTime::currentDateTime().addSecs(60)));
        playSequence(player, path);
        QTRY_VERIFY_WITH_TIMEOUT(playingMilliseconds(2) == secondMilliseconds &&
                                     isLoud(*Mix_GetChunk(2)) == !sameSize,
                                 15000);
    }

    // A Stop or a Close given while the file still decodes takes back the Sound given before it:
    // the device comes to rest without playing the minute-long file.
    void silencingWhileDecodingCancelsTheSound_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("Stop") << int(Command::Stop);
        QTest::newRow("Close") << int(Command::Close);
    }
    void silencingWhileDecodingCancelsTheSound() {
        QFETCH(int, command);
        QTemporaryDir dir;
        const QString path = dir.filePath("minute.wav");
        QVERIFY(writeFile(path, toneBytes(longTone(60000))));
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 0);
        player.setFileName(path);
        player.command(Command::Open);
        player.command(Command::Sound);
        player.command(static_cast<Command>(command));
        QTRY_VERIFY_WITH_TIMEOUT(atRest(), 15000);
    }

    // A large file decodes on the worker: a timer of the event loop keeps firing meanwhile, and
    // the Sound given at once plays when the file is ready.
    void largeFileDecodesWhileTheEventLoopRuns() {
        QTemporaryDir dir;
        const QString path = dir.filePath("long.wav");
        Tone tone;
        tone.encoding = Encoding::Pcm8;
        tone.sampleRate = 8000; // resampled to the device rate: much work for the decoder
        tone.milliseconds = 10 * 60 * 1000;
        QVERIFY(writeFile(path, toneBytes(tone)));

        // The device opens when the sound starts. Opened before, it would close by itself while
        // the file decodes (on two busy cores it did), and the probes below would then read
        // SDL_mixer's channels while its closing thread frees them.
        Dummy_Device device;
        Mixer_Sound_Player player(device.audio, 0);
        int ticksBeforeSound = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&ticksBeforeSound] {
            if (!channelPlaying(0))
                ++ticksBeforeSound;
        });
        tick.start();
        player.setFileName(path);
        player.command(Command::Open);
        player.command(Command::Sound);
        QVERIFY2(!channelPlaying(0), "Open returns before the file is decoded");
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(0), 60000);
        QVERIFY2(ticksBeforeSound > 0, "the timer fired while the file decoded");
        QVERIFY2(qAbs(playingMilliseconds(0) - tone.milliseconds) < 100,
                 qPrintable(QString::number(playingMilliseconds(0))));
    }

    // Out-of-range channels mean "any free channel" and "every channel" to SDL_mixer.
    void channelOutsideTheMixerIsIgnored_data() {
        QTest::addColumn<int>("channel");
        QTest::newRow("-1") << -1;
        QTest::newRow("one past the last") << Sdl_Audio::channel_count;
    }
    void channelOutsideTheMixerIsIgnored() {
        QFETCH(int, channel);
        Dummy_Device device;
        Mixer_Sound_Player first(device.audio, 0);
        Mixer_Sound_Player second(device.audio, 1);
        for (Mixer_Sound_Player* player : {&first, &second}) {
            player->setFileName(goodPath_);
            player->command(Command::Open);
            player->command(Command::Sound);
        }
        QTRY_COMPARE_WITH_TIMEOUT(channelsPlaying(), 2, 15000);

        Mixer_Sound_Player stray(device.audio, channel);
        // A missing file opens as the tone at once, so its Sound is carried out here and now.
        stray.setFileName(dir_.filePath("gone.wav"));
        stray.command(Command::Open);
        stray.command(Command::Sound);
        QCOMPARE(channelsPlaying(), 2);
        stray.command(Command::Stop);
        stray.command(Command::Close);
        QVERIFY(channelPlaying(0));
        QVERIFY(channelPlaying(1));
    }

    // A player that goes while its file decodes (the clock ending) kills the decoding child
    // and returns: with a child that never answers and no deadline to speak of, a player that
    // waited for it would never return.
    void destroyingAPlayerEndsItsDecoding() {
        QTemporaryDir dir;
        const QString child = dir.filePath("never_answers.sh");
        QVERIFY(writeFile(child, "#!/bin/sh\nexec sleep 1000\n"));
        QVERIFY(QFile::setPermissions(child, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        Scoped_Env driver{"SDL_AUDIODRIVER", "dummy"};
        Sdl_Audio audio{child, {Sound_Decoder::Limits().maxBytes, std::chrono::hours(1)}};
        auto player = std::make_unique<Mixer_Sound_Player>(audio, 0);
        player->setFileName(goodPath_);
        player->command(Command::Open);
        player->command(Command::Sound);
        QStringList decoders;
        QTRY_VERIFY_WITH_TIMEOUT(!(decoders = childProcesses()).isEmpty(), 15000);
        player.reset();
        for (const QString& decoder : decoders)
            QVERIFY2(!QFileInfo::exists("/proc/" + decoder), qPrintable(decoder));
    }

    void destroyingAPlayerStopsOnlyItsSound() {
        Dummy_Device device;
        Mixer_Sound_Player kept(device.audio, 0);
        auto dropped = std::make_unique<Mixer_Sound_Player>(device.audio, 3);
        for (Mixer_Sound_Player* player : {&kept, dropped.get()}) {
            player->setFileName(goodPath_);
            player->command(Command::Open);
            player->command(Command::Sound);
        }
        QTRY_COMPARE_WITH_TIMEOUT(channelsPlaying(), 2, 15000);
        dropped.reset();
        QVERIFY(!channelPlaying(3));
        QVERIFY(channelPlaying(0));
    }

    // The samples of a released chunk are freed away from the event loop, so nothing may still
    // play them there, on whichever channel; the other channels play on.
    void releasedChunkStopsWhereverItPlays() {
        Dummy_Device device;
        QVERIFY(device.audio.prepareDecoding());
        Mix_Chunk* released = device.audio.decode(goodPath_, nullptr);
        Mix_Chunk* kept = device.audio.decode(otherPath_, nullptr);
        QVERIFY(released && kept);
        device.audio.play(0, released);
        device.audio.play(2, released);
        device.audio.play(1, kept);
        QCOMPARE(channelsPlaying(), 3);

        device.audio.release(released);
        QVERIFY(!channelPlaying(0));
        QVERIFY(!channelPlaying(2));
        QVERIFY(channelPlaying(1));
        device.audio.release(kept);
        QCOMPARE(channelsPlaying(), 0);
    }

    // After a device that failed to open, a later one opens normally in the same process.
    void withoutADeviceEveryCommandDoesNothing_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QString>("diskFile");
        QTest::newRow("driver that does not exist") << QByteArray("no_such_driver") << QString();
        QTest::newRow("disk driver that cannot write its file")
            << QByteArray("disk") << "missing-folder/out.raw";
    }
    void withoutADeviceEveryCommandDoesNothing() {
        QFETCH(QByteArray, driver);
        QFETCH(QString, diskFile);
        QTemporaryDir out;
        {
            Scoped_Env driverEnv("SDL_AUDIODRIVER", driver);
            Scoped_Env fileEnv("SDL_DISKAUDIOFILE", QFile::encodeName(out.filePath(diskFile)));
            Sdl_Audio audio{soundDecoderProgram()};
            QVERIFY(!audio.openDevice());
            Mixer_Sound_Player player(audio, 0);
            player.setFileName(goodPath_);
            for (Command c : {Command::Stop, Command::Close, Command::Open, Command::Sound,
                              Command::Stop, Command::Close, Command::Sound})
                player.command(c);
            QVERIFY(!player.playing());
            // Once the file is ready its Sound finds no device: nothing plays.
            player.command(Command::Open);
            player.command(Command::Sound);
            QTRY_VERIFY_WITH_TIMEOUT(!player.playing(), 15000);
        }
        Dummy_Device device;
        QVERIFY(device.audio.openDevice());
        QCOMPARE(QByteArray(SDL_GetCurrentAudioDriver()), QByteArray("dummy"));
        Mixer_Sound_Player player(device.audio, 0);
        player.setFileName(goodPath_);
        player.command(Command::Open);
        player.command(Command::Sound);
        QTRY_VERIFY_WITH_TIMEOUT(channelPlaying(0), 15000);
    }
};

QTEST_GUILESS_MAIN(Tst_Sound_Player)
#include "tst_sound_player.moc"
