// One clock per settings file: a second claim on the same file is refused and raises the first;
// other files claim side by side; a lock left by a killed program, or anything odd in the lock
// file's place, does not block; a peer of another user is neither raised nor trusted.
#include "platform/session/single_instance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class Tst_Single_Instance : public QObject {
    Q_OBJECT
private slots:
    // Where the settings folder cannot be written, no lock can be made: the socket decides.
    void aSecondClaimOnTheSameFileIsRefusedAndRaisesTheFirst_data() {
        QTest::addColumn<QString>("settingsFile"); // in the test's folder
        QTest::newRow("the lock beside the file") << "TN.sav";
        QTest::newRow("no lock possible, the socket decides") << "no such folder/TN.sav";
    }
    void aSecondClaimOnTheSameFileIsRefusedAndRaisesTheFirst() {
        QFETCH(QString, settingsFile);
        QTemporaryDir dir, sockets;
        const QString file = dir.filePath(settingsFile);
        Single_Instance first(file, sockets.path());
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &Single_Instance::raiseRequested);

        Single_Instance second(file, sockets.path());
        QVERIFY(!second.claim());

        QTRY_COMPARE(raised.count(), 1);
    }

    void aPathThroughALinkedFolderIsTheSameFile() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        QVERIFY(QFile::link(dir.filePath("real"), dir.filePath("linked")));
        QCOMPARE(Single_Instance::serverName(dir.filePath("linked/TN.sav")),
                 Single_Instance::serverName(dir.filePath("real/TN.sav")));
        QVERIFY(Single_Instance::serverName(dir.filePath("real/TN.sav")) !=
                Single_Instance::serverName(dir.filePath("other/TN.sav")));
    }

    void clocksOnDifferentFilesRunSideBySide() {
        QTemporaryDir one, two;
        Single_Instance first(one.filePath("TN.sav"), one.path());
        Single_Instance second(two.filePath("TN.sav"), one.path());
        QVERIFY(first.claim());
        QVERIFY(second.claim());
    }

    void theFileIsFreeAgainOnceTheFirstHasGone() {
        QTemporaryDir dir;
        const QString file = dir.filePath("TN.sav");
        {
            Single_Instance first(file, dir.path());
            QVERIFY(first.claim());
        }
        Single_Instance next(file, dir.path());
        QVERIFY(next.claim());
    }

    // A child claims the file and is killed with SIGKILL: its lock file and its socket stay.
    void aLockLeftByAKilledProgramDoesNotBlock() {
        QTemporaryDir dir;
        const QString file = dir.filePath("TN.sav");
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            Single_Instance held(file, dir.path());
            const char claimed = held.claim() ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = write(ready[1], &claimed, 1);
            pause();
            _exit(0);
        }
        char claimed = 0;
        QCOMPARE(read(ready[0], &claimed, 1), ssize_t(1));
        QCOMPARE(claimed, 'y');
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        QVERIFY(QFile::exists(file + ".lock"));

        Single_Instance next(file, dir.path());
        QVERIFY(next.claim());
        QSignalSpy raised(&next, &Single_Instance::raiseRequested);
        Single_Instance later(file, dir.path());
        QVERIFY(!later.claim());
        QTRY_COMPARE(raised.count(), 1);
    }

    // What a power cut, an old program or another hand leaves where the lock goes. Without a
    // lock the socket decides: the first claim runs at once, a second is still refused.
    void anythingInTheLocksPlaceNeitherBlocksNorWaits_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("an empty file, as a power cut leaves it") << "empty";
        QTest::newRow("a file of garbage") << "garbage";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a FIFO, which would hold an open") << "FIFO";
        QTest::newRow("a link to a file") << "link";
        QTest::newRow("a link that leads nowhere") << "dangling link";
        QTest::newRow("a file of another user's") << "other user's file";
    }
    void anythingInTheLocksPlaceNeitherBlocksNorWaits() {
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString file = dir.filePath("TN.sav");
        const QByteArray lock = QFile::encodeName(file + ".lock");
        if (what == "empty" || what == "garbage" || what == "other user's file") {
            QFile made(file + ".lock");
            QVERIFY(made.open(QIODevice::WriteOnly));
            if (what == "garbage")
                made.write("\x01\xfe not a lock\n");
        }
        if (what == "other user's file" && chown(lock.constData(), 65534, 65534) != 0)
            QSKIP("giving a file away needs root");
        if (what == "folder")
            QVERIFY(QDir(dir.path()).mkdir("TN.sav.lock"));
        if (what == "FIFO")
            QCOMPARE(mkfifo(lock.constData(), 0600), 0);
        if (what == "link")
            QVERIFY(QFile::link(dir.filePath("elsewhere"), file + ".lock"));
        if (what == "dangling link")
            QVERIFY(QFile::link(dir.filePath("gone"), file + ".lock"));
        if (what == "link") {
            QFile target(dir.filePath("elsewhere"));
            QVERIFY(target.open(QIODevice::WriteOnly));
        }

        Single_Instance first(file, dir.path());
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &Single_Instance::raiseRequested);
        Single_Instance second(file, dir.path());
        QVERIFY(!second.claim());
        QTRY_COMPARE(raised.count(), 1);
        QVERIFY(!QFile::exists(dir.filePath("gone")));
    }

    // Without a folder of the user's own for the socket, a clock still runs.
    void withoutASocketFolderTheClockStillRuns() {
        QTemporaryDir dir;
        Single_Instance first(dir.filePath("TN.sav"), QString());
        QVERIFY(first.claim());
    }

    // Another user reaches the socket (its folder, sticky as /tmp, and the socket are opened to
    // all here, as the private folder never is): that user's start is not taken for a clock of
    // its own, and its connection raises nothing.
    void aPeerOfAnotherUserIsNeitherRaisedNorTrusted() {
        if (geteuid() != 0)
            QSKIP("acting as another user needs root");
        QTemporaryDir dir;
        QCOMPARE(chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
        const QString file = dir.filePath("TN.sav");
        Single_Instance first(file, dir.path());
        QVERIFY(first.claim());
        const QByteArray socket =
            QFile::encodeName(dir.filePath(Single_Instance::serverName(file)));
        QCOMPARE(chmod(socket.constData(), 0777), 0);
        QSignalSpy raised(&first, &Single_Instance::raiseRequested);

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
                _exit(2);
            Single_Instance other(file, dir.path());
            _exit(other.claim() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFile::exists(dir.filePath(Single_Instance::serverName(file))));
        // Connections are taken in order: once this user's own start has raised the clock, the
        // other user's connection has been seen too.
        Single_Instance second(file, dir.path());
        QVERIFY(!second.claim());
        QTRY_COMPARE(raised.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(raised.count(), 1);
    }
};

QTEST_GUILESS_MAIN(Tst_Single_Instance)
#include "tst_single_instance.moc"
