// One clock per settings file: a second claim on the same file is refused and raises the first;
// other files claim side by side; a lock left by a killed program does not block.
#include "platform/session/single_instance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class Tst_Single_Instance : public QObject {
    Q_OBJECT
private slots:
    void aSecondClaimOnTheSameFileIsRefusedAndRaisesTheFirst() {
        QTemporaryDir dir;
        const QString file = dir.filePath("TN.sav");
        Single_Instance first(file, dir.path());
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &Single_Instance::raiseRequested);

        Single_Instance second(file, dir.path());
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
};

QTEST_GUILESS_MAIN(Tst_Single_Instance)
#include "tst_single_instance.moc"
