// SIGTERM, SIGHUP and SIGINT reach the event loop as Qt signals, also inside a nested loop (as a
// message box runs one), and the process is not ended by them while the watcher lives, nor
// before it exists (they are held from the start), nor after it has gone (the program's
// teardown).
#include "platform/session/termination_signals.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class Tst_Termination_Signals : public QObject {
    Q_OBJECT
private slots:
    void eachSignalArrivesOnTheEventLoop_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM, as a logout or kill sends") << int(SIGTERM);
        QTest::newRow("SIGHUP, as a closed terminal sends") << int(SIGHUP);
        QTest::newRow("SIGINT, as Ctrl+C sends") << int(SIGINT);
    }
    void eachSignalArrivesOnTheEventLoop() {
        QFETCH(int, signalNumber);
        Termination_Signals watcher;
        QSignalSpy spy(&watcher, &Termination_Signals::received);

        QCOMPARE(::raise(signalNumber), 0);
        // The handler only wrote into the pipe: nothing has run yet.
        QCOMPARE(spy.count(), 0);

        QVERIFY(spy.wait());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
    }

    void aSignalArrivesInsideANestedLoop() {
        Termination_Signals watcher;
        QEventLoop nested;
        int received = 0;
        connect(&watcher, &Termination_Signals::received, &nested, [&](int signalNumber) {
            received = signalNumber;
            nested.quit();
        });
        QTimer::singleShot(0, &nested, [] { ::raise(SIGTERM); });
        nested.exec();
        QCOMPARE(received, int(SIGTERM));
    }

    void twoSignalsBeforeTheLoopRunsArriveBoth() {
        Termination_Signals watcher;
        QSignalSpy spy(&watcher, &Termination_Signals::received);
        ::raise(SIGHUP);
        ::raise(SIGTERM);
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), int(SIGHUP));
        QCOMPARE(spy.at(1).at(0).toInt(), int(SIGTERM));
    }

    void aSignalHeldFromTheStartArrivesOnceWatched() {
        Termination_Signals::holdUntilWatched();
        QCOMPARE(::raise(SIGHUP), 0);
        Termination_Signals watcher;
        QSignalSpy spy(&watcher, &Termination_Signals::received);
        QVERIFY(spy.wait());
        QCOMPARE(spy.at(0).at(0).toInt(), int(SIGHUP));
    }

    // In a child, as the program's teardown after End: a burst of each signal once the watcher
    // has gone leaves the child to end with its own status.
    void signalsAfterTheWatcherHasGoneEndNothing() {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            { Termination_Signals watcher; }
            for (int i = 0; i < 100; ++i) {
                ::raise(SIGTERM);
                ::raise(SIGHUP);
                ::raise(SIGINT);
            }
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status),
                 qPrintable(QString("ended by signal %1").arg(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(Tst_Termination_Signals)
#include "tst_termination_signals.moc"
