// What Qt says while the application is being made waits until it has started, and a start Qt
// gives up on ends in the program's one line, or as Qt would end it when the program has nothing
// to say. The ends run in a child process each.
#include "platform/session/platform_start_watch.h"

#include <QLoggingCategory>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStartTest, "test.start")

namespace {

QStringList seen;

// Each message as "category: text", the fatal one too.
void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
    seen << QStringLiteral("%1: %2").arg(QLatin1String(context.category), text);
}

void writeToStandardError(QtMsgType, const QMessageLogContext& context, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", context.category, text.toLocal8Bit().constData());
}

struct Ending {
    int status = -1;      // the exit status, or -1
    int signalNumber = 0; // the signal that ended it, or 0
    QByteArray standardError;
};

// Runs the body in a child process with its standard error in a pipe.
Ending inChild(const std::function<void()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        qFatal("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        // An abort ends the child plainly, without Qt Test's report of a crash.
        std::signal(SIGABRT, SIG_DFL);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        body();
        std::_Exit(0);
    }
    ::close(pipeEnds[1]);
    Ending ending;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        ending.standardError.append(buffer, got);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status))
        ending.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        ending.signalNumber = WTERMSIG(status);
    return ending;
}

} // namespace

class Tst_Platform_Start_Watch : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        qInstallMessageHandler(nullptr);
        seen.clear();
    }

    // Nothing shows while Qt starts; afterwards all of it, in order, by the handler that stood
    // before, which stands again.
    void messagesWaitUntilQtHasStarted() {
        qInstallMessageHandler(record);
        Platform_Start_Watch watch([] { return QStringLiteral("never asked"); });
        qCWarning(lcStartTest) << "first";
        qCInfo(lcStartTest) << "second";
        QVERIFY(seen.isEmpty());
        watch.finish();
        QCOMPARE(seen, QStringList({"test.start: first", "test.start: second"}));
        qCWarning(lcStartTest) << "later";
        QCOMPARE(seen.last(), QStringLiteral("test.start: later"));
    }

    // Qt's lines about the plugin give way to the program's one line, and the program ends with
    // status 1 where Qt would abort.
    void aFailedStartEndsInTheProgramsLine() {
        const Ending ending = inChild([] {
            qInstallMessageHandler(writeToStandardError);
            Platform_Start_Watch watch([] { return QStringLiteral("it needs an X server"); });
            qCWarning(lcStartTest) << "could not connect to display";
            qFatal("no Qt platform plugin could be initialized");
        });
        QCOMPARE(ending.signalNumber, 0);
        QCOMPARE(ending.status, 1);
        QCOMPARE(ending.standardError, QByteArray("it needs an X server\n"));
    }

    // With nothing to say, everything goes out as it came and Qt aborts as it would have.
    void aFailureTheProgramCannotNameEndsAsQtEndsIt() {
        const Ending ending = inChild([] {
            qInstallMessageHandler(writeToStandardError);
            Platform_Start_Watch watch([] { return QString(); });
            qCWarning(lcStartTest) << "could not find the plugin";
            qFatal("no Qt platform plugin could be initialized");
        });
        QCOMPARE(ending.signalNumber, SIGABRT);
        QCOMPARE(ending.standardError, QByteArray("test.start: could not find the plugin\n"
                                                  "default: no Qt platform plugin could be "
                                                  "initialized\n"));
    }
};

QTEST_APPLESS_MAIN(Tst_Platform_Start_Watch)
#include "tst_platform_start_watch.moc"
