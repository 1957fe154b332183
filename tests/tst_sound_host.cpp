#include "platform/sound/hosted_sound_player.h"
#include "platform/sound/local_audio.h"
#include "platform/sound/sound_host_link.h"
#include "platform/sound/sound_host_protocol.h"
#include "scoped_env.h"
#include "sound_decoder_program.h"
#include "sound_files.h"
#include "sound_host_program.h"
#include "wav_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <SDL.h>
#include <SDL_mixer.h>
#include <array>
#include <csignal>
#include <memory>

using Command = Sound_Player::Command;
using Kind = sound_host_protocol::Command::Kind;
using sound_host_protocol::Read;

Q_DECLARE_METATYPE(sound_host_protocol::Command)

namespace {

QByteArray toneBytes(int milliseconds) {
    return ::toneBytes(wav_fixture::Tone{.milliseconds = milliseconds});
}

// This process's children, by process id: the sound host, when one runs.
QList<pid_t> childProcesses() {
    QList<pid_t> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray listed = readFile(tasks.filePath(task + QStringLiteral("/children")));
        for (const QByteArray& child : listed.split(' ')) {
            if (!child.trimmed().isEmpty())
                found << child.trimmed().toInt();
        }
    }
    return found;
}

// A process that has been reaped has no entry left; a zombie still has one.
bool reaped(pid_t pid) {
    return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

// The process's state letter ("R", "S", "Z" for one that ended and waits to be reaped).
QByteArray processState(pid_t pid) {
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype after = stat.lastIndexOf(')');
    return after < 0 ? QByteArray() : stat.mid(after + 2, 1);
}

// SDL_mixer's channels in this process: played here only when the host is not used.
bool playingHere(int channel) {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0 && Mix_Playing(channel) != 0;
}

// Whether the disk driver's output holds a sample louder than a tenth of full scale.
bool loud(const QByteArray& raw) {
    for (qsizetype at = 0; at + 2 <= raw.size(); at += 2) {
        if (qAbs(qFromLittleEndian<qint16>(raw.constData() + at)) > 3000)
            return true;
    }
    return false;
}

// The clock's side: a link to a host program and the four players on it.
struct Clock_Side {
    explicit Clock_Side(const QString& hostProgram = soundHostProgram()) : link(hostProgram) {}
    Local_Audio local{soundDecoderProgram()};
    Sound_Host_Link link;
    std::array<std::unique_ptr<Hosted_Sound_Player>, 4> players = {
        std::make_unique<Hosted_Sound_Player>(link, local, 0),
        std::make_unique<Hosted_Sound_Player>(link, local, 1),
        std::make_unique<Hosted_Sound_Player>(link, local, 2),
        std::make_unique<Hosted_Sound_Player>(link, local, 3)};
    Sound_Player& operator[](int channel) { return *players[channel]; }
};

// Killed, and waited for without the event loop: the clock has not seen the host go when the
// next command is written to its closed socket (SIGPIPE, if not kept off).
bool killAndWait(pid_t host) {
    if (kill(host, SIGKILL) != 0)
        return false;
    for (int tries = 0; tries < 1000 && processState(host) != "Z"; ++tries)
        QTest::qSleep(10);
    return processState(host) == "Z";
}

void openAndSound(Sound_Player& player, const QString& file) {
    reopen(player, file);
    player.command(Command::Sound);
}

} // namespace

class Tst_Sound_Host : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString tinyPath_;  // 100 ms
    QString shortPath_; // 300 ms
    QString longPath_;  // 8 s

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        tinyPath_ = dir_.filePath("tiny.wav");
        shortPath_ = dir_.filePath("short.wav");
        longPath_ = dir_.filePath("long.wav");
        QVERIFY(writeFile(tinyPath_, toneBytes(100)));
        QVERIFY(writeFile(shortPath_, toneBytes(300)));
        QVERIFY(writeFile(longPath_, toneBytes(8000)));
    }

    // Hosts of one case that a case lets go are reaped by then; none is left for the next.
    void cleanup() { QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 10000); }

    void everyCommandCrossesWhole_data() {
        QTest::addColumn<sound_host_protocol::Command>("command");
        const auto open = [](const QString& name) {
            return sound_host_protocol::Command{Kind::Open, 1, 0, name};
        };
        QTest::newRow("open a plain path") << open("/home/user/alarm.wav");
        QTest::newRow("open nothing") << open(QString());
        QTest::newRow("open a Japanese name with spaces")
            << open(QString::fromUtf8("/home/ユーザー/時報 音 1.wav"));
        QTest::newRow("open a name with a line break, a tab and a NUL")
            << open(QStringLiteral("/tmp/a\nb\tc") + QChar(0) + QStringLiteral("d.wav"));
        QTest::newRow("open a name beyond the basic plane")
            << open(QString::fromUtf8("/tmp/🔔.wav"));
        QTest::newRow("open a name of 4000 characters") << open(QString(4000, QLatin1Char('x')));
        QTest::newRow("close channel 0")
            << sound_host_protocol::Command{Kind::Close, 0, 0, QString()};
        QTest::newRow("stop channel 3")
            << sound_host_protocol::Command{Kind::Stop, 3, 0, QString()};
        QTest::newRow("sound with the largest number")
            << sound_host_protocol::Command{Kind::Sound, 2, 0xffffffffu, QString()};
    }
    // A message cut anywhere is incomplete until its last byte; two in a row come apart.
    void everyCommandCrossesWhole() {
        QFETCH(sound_host_protocol::Command, command);
        const QByteArray bytes = sound_host_protocol::encode(command);
        for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
            sound_host_protocol::Command read;
            qsizetype used = -1;
            QCOMPARE(sound_host_protocol::readCommand(bytes.left(cut), read, used),
                     Read::Incomplete);
        }
        const sound_host_protocol::Command next{Kind::Sound, 0, 7, QString()};
        const QByteArray two = bytes + sound_host_protocol::encode(next);
        sound_host_protocol::Command read;
        qsizetype used = 0;
        QCOMPARE(sound_host_protocol::readCommand(two, read, used), Read::Whole);
        QCOMPARE(read, command);
        QCOMPARE(used, bytes.size());
        QCOMPARE(sound_host_protocol::readCommand(QByteArrayView(two).sliced(used), read, used),
                 Read::Whole);
        QCOMPARE(read, next);
    }

    void reportsCrossWhole() {
        const sound_host_protocol::Sound_Ended ended{3, 41};
        const QByteArray bytes = sound_host_protocol::encode(ended);
        sound_host_protocol::Sound_Ended read;
        qsizetype used = 0;
        QCOMPARE(sound_host_protocol::readSoundEnded(bytes.chopped(1), read, used),
                 Read::Incomplete);
        QCOMPARE(sound_host_protocol::readSoundEnded(bytes, read, used), Read::Whole);
        QCOMPARE(read, ended);
        QCOMPARE(used, bytes.size());
        // A report is no command, and a command no report.
        sound_host_protocol::Command command;
        QCOMPARE(sound_host_protocol::readCommand(bytes, command, used), Read::Damaged);
        QCOMPARE(sound_host_protocol::readSoundEnded(
                     sound_host_protocol::encode(
                         sound_host_protocol::Command{Kind::Stop, 0, 0, QString()}),
                     read, used),
                 Read::Damaged);
    }

    void damagedFramesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray stop =
            sound_host_protocol::encode(sound_host_protocol::Command{Kind::Stop, 0, 0, QString()});
        const QByteArray open = sound_host_protocol::encode(
            sound_host_protocol::Command{Kind::Open, 0, 0, QStringLiteral("a.wav")});
        const auto with = [](QByteArray bytes, qsizetype at, char value) {
            bytes[at] = value;
            return bytes;
        };
        QTest::newRow("a kind no peer sends") << with(stop, 4, 9);
        QTest::newRow("kind 0") << with(stop, 4, 0);
        QTest::newRow("channel 4") << with(stop, 5, 4);
        QTest::newRow("a frame shorter than its head") << QByteArray("\x03\0\0\0\x03\0\0", 7);
        QTest::newRow("a frame longer than any message")
            << QByteArray("\x01\0\x10\0\x03\0\0\0\0\0", 10);
        QTest::newRow("a stop with bytes after it") << QByteArray("\x07\0\0\0\x03\0\0\0\0\0x", 11);
        QTest::newRow("a name longer than its frame") << with(open, 10, 6);
        QTest::newRow("a name shorter than its frame") << with(open, 10, 4);
    }
    void damagedFramesAreRefused() {
        QFETCH(QByteArray, bytes);
        sound_host_protocol::Command read;
        qsizetype used = 0;
        QCOMPARE(sound_host_protocol::readCommand(bytes, read, used), Read::Damaged);
    }

    // The host plays to SDL's disk driver: its output is the host's, this process opens no
    // device; playing() holds from the command until the host reports the end.
    void aSoundPlaysInTheHostUntilItEnds() {
        QTemporaryDir output;
        const QString raw = output.filePath("out.raw");
        Scoped_Env driver("SDL_AUDIODRIVER", "disk");
        Scoped_Env file("SDL_DISKAUDIOFILE", QFile::encodeName(raw));
        Clock_Side clock;
        openAndSound(clock[1], shortPath_);
        QVERIFY(clock[1].playing());
        QCOMPARE(childProcesses().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!clock[1].playing(), 15000);
        QVERIFY(loud(readFile(raw)));
        QVERIFY(!playingHere(1));
        QCOMPARE(SDL_WasInit(SDL_INIT_AUDIO), Uint32(0));
        // The same sound again: the host kept it.
        clock[1].command(Command::Sound);
        QVERIFY(clock[1].playing());
        QTRY_VERIFY_WITH_TIMEOUT(!clock[1].playing(), 15000);
        reopen(clock[1], QString());
    }

    // A file that cannot be played sounds the built-in tone, which counts as playing; a Sound
    // with nothing open plays nothing and starts no host.
    void whatAMixerPlayerWouldPlayCounts() {
        Clock_Side clock;
        clock[0].command(Command::Sound);
        QVERIFY(!clock[0].playing());
        reopen(clock[0], QString());
        clock[0].command(Command::Sound);
        QVERIFY(!clock[0].playing());
        QVERIFY(childProcesses().isEmpty());
        openAndSound(clock[0], dir_.filePath("missing.wav"));
        QVERIFY(clock[0].playing());
        QTRY_VERIFY_WITH_TIMEOUT(!clock[0].playing(), 15000); // the tone is 600 ms long
        clock[0].command(Command::Close);
        clock[0].command(Command::Sound);
        QVERIFY(!clock[0].playing());
        reopen(clock[0], QString());
    }

    // The host is there from the first Open that names a file until the last player that held
    // one gives it back, and is reaped then.
    void theHostRunsOnlyWhileASoundIsHeld() {
        Scoped_Env driver("SDL_AUDIODRIVER", "dummy");
        Clock_Side clock;
        QVERIFY(childProcesses().isEmpty());
        reopen(clock[0], shortPath_);
        reopen(clock[2], longPath_);
        const QList<pid_t> hosts = childProcesses();
        QCOMPARE(hosts.size(), 1);
        reopen(clock[0], QString());
        clock[2].command(Command::Sound);
        QVERIFY(clock[2].playing());
        QCOMPARE(childProcesses(), hosts);
        clock[2].command(Command::Stop);
        QVERIFY(!clock[2].playing());
        reopen(clock[2], QString());
        QTRY_VERIFY_WITH_TIMEOUT(reaped(hosts.first()), 10000);
        QVERIFY(childProcesses().isEmpty());
        // The next sound starts another.
        reopen(clock[3], shortPath_);
        QCOMPARE(childProcesses().size(), 1);
        QVERIFY(childProcesses() != hosts);
        reopen(clock[3], QString());
    }

    // The end of a sound the host reports after the clock has sounded again is not the new
    // sound's end.
    void aStaleReportIsIgnored() {
        Scoped_Env driver("SDL_AUDIODRIVER", "dummy");
        Clock_Side clock;
        QSignalSpy reports(&clock.link, &Sound_Host_Link::soundEnded);
        openAndSound(clock[0], tinyPath_);
        // Nothing is read here meanwhile: the host's report of the short sound waits in the
        // socket, and the next sound is sent after it.
        QTest::qSleep(2000);
        openAndSound(clock[0], longPath_);
        QVERIFY(reports.isEmpty());
        // Reports come in order: once channel 1's has come, channel 0's old one has too.
        openAndSound(clock[1], tinyPath_);
        QTRY_VERIFY_WITH_TIMEOUT(!clock[1].playing(), 15000);
        QVERIFY(reports.contains(QVariantList{0, 1u}));
        QVERIFY(clock[0].playing());
        reopen(clock[0], QString());
        reopen(clock[1], QString());
    }

    // Ctrl+C in the terminal and its hang-up reach the host too: the clock ends its own way,
    // the host plays on. Once the clock is gone (its socket closed) the host ends.
    void theHostLeavesTheTerminalsSignalsToTheClock() {
        Scoped_Env driver("SDL_AUDIODRIVER", "dummy");
        pid_t host = -1;
        {
            Clock_Side clock;
            openAndSound(clock[0], shortPath_);
            QCOMPARE(childProcesses().size(), 1);
            host = childProcesses().first();
            QTRY_VERIFY_WITH_TIMEOUT(!clock[0].playing(), 15000); // the host is up
            QCOMPARE(kill(host, SIGINT), 0);
            QCOMPARE(kill(host, SIGHUP), 0);
            clock[0].command(Command::Sound);
            QTRY_VERIFY_WITH_TIMEOUT(!clock[0].playing(), 15000);
            QCOMPARE(childProcesses(), QList<pid_t>{host});
            QVERIFY(processState(host) != "Z");
            QVERIFY(!playingHere(0));
        }
        QTRY_VERIFY_WITH_TIMEOUT(reaped(host), 10000);
    }

    // Without a host the sound plays here, from the state the player was in; the clock lives
    // on, writes to a dead host included.
    void withoutAHostTheSoundPlaysHere_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("killWhileHeld");
        QTest::addColumn<bool>("killWhilePlaying");
        QTest::newRow("the host program is missing")
            << dir_.filePath("no-such-host") << false << false;
        QTest::newRow("the host ends as it starts") << "/bin/false" << false << false;
        QTest::newRow("the host is killed while it holds the sound")
            << soundHostProgram() << true << false;
        QTest::newRow("the host is killed while it plays") << soundHostProgram() << false << true;
    }
    void withoutAHostTheSoundPlaysHere() {
        QFETCH(QString, program);
        QFETCH(bool, killWhileHeld);
        QFETCH(bool, killWhilePlaying);
        Scoped_Env driver("SDL_AUDIODRIVER", "dummy");
        Clock_Side clock(program);
        reopen(clock[2], longPath_);
        if (killWhileHeld) {
            QCOMPARE(childProcesses().size(), 1);
            QVERIFY(killAndWait(childProcesses().first()));
        }
        clock[2].command(Command::Sound);
        QVERIFY(clock[2].playing());
        if (killWhilePlaying) {
            QCOMPARE(childProcesses().size(), 1);
            QVERIFY(killAndWait(childProcesses().first()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(playingHere(2), 15000);
        QVERIFY(clock[2].playing());
        clock[2].command(Command::Stop);
        QVERIFY(!clock[2].playing());
        QVERIFY(!playingHere(2));
        reopen(clock[2], QString());
        if (program != soundHostProgram())
            return;
        // Given back, the next sound goes to a host again.
        QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 10000); // the killed one, reaped
        reopen(clock[2], shortPath_);
        QCOMPARE(childProcesses().size(), 1);
        reopen(clock[2], QString());
    }
};

QTEST_GUILESS_MAIN(Tst_Sound_Host)
#include "tst_sound_host.moc"
