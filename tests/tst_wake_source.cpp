// When the clock wakes: the next local minute boundary in real zones (from the system's zone
// data, read through the C library as the clock reads it), the watch on the time zone's files
// in a folder of the test's own, and the system wake source's calls.
#include "platform/wake/minute_boundary.h"
#include "platform/wake/system_time_source.h"
#include "platform/wake/system_wake_source.h"
#include "platform/wake/zone_watch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace {

// The local time zone of this process, set for the life of the object.
class Local_Zone {
public:
    explicit Local_Zone(const QByteArray& zone)
        : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~Local_Zone() {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved_;
    bool had_;
};

std::time_t utc(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODate).toUTC().toSecsSinceEpoch();
}

QString utcText(std::time_t t) {
    return QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(Qt::ISODate);
}

QString localText(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%F %T %Z", &local);
    return QString::fromLatin1(text);
}

void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void link(const QString& target, const QString& path) {
    QVERIFY(QFile::link(target, path));
}

void rename(const QString& from, const QString& to) {
    QVERIFY(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) ==
            0);
}

// A folder standing in for /etc, whose localtime links to a zone file in a zone data folder
// beside it, and an unrelated file.
struct Zone_Files {
    Zone_Files() {
        QDir(dir.path()).mkpath(QStringLiteral("etc"));
        QDir(dir.path()).mkpath(QStringLiteral("zoneinfo/Europe"));
        QDir(dir.path()).mkpath(QStringLiteral("zoneinfo/Asia"));
        for (const char* zone : {"Europe/Berlin", "Europe/Paris", "Asia/Tokyo"})
            write(zoneFile(zone), "TZif");
        link(zoneFile("Europe/Berlin"), etc("localtime"));
        write(etc("timezone"), "Europe/Berlin\n");
        write(etc("hostname"), "clock\n");
    }

    QString etc(const char* name = nullptr) const {
        return dir.filePath(QStringLiteral("etc")) +
               (name ? QStringLiteral("/") + QLatin1String(name) : QString());
    }
    QString zoneFile(const char* zone) const {
        return dir.filePath(QStringLiteral("zoneinfo/") + QLatin1String(zone));
    }

    // As ln -sf does it: the old link removed, a new one made.
    void relink(const char* zone) const {
        QVERIFY(QFile::remove(etc("localtime")));
        link(zoneFile(zone), etc("localtime"));
    }

    QTemporaryDir dir;
};

// Each change is seen by inotify before the call that makes it returns, so one pass of the
// event loop delivers whatever it causes.
void deliverFileEvents() {
    QCoreApplication::processEvents();
}

using Change = std::function<void(const Zone_Files&)>;

const struct {
    const char* name;
    Change change;
    int calls;
} zoneChanges[] = {
    {"localtime re-linked as ln -sf does it", [](const Zone_Files& z) { z.relink("Asia/Tokyo"); },
     1},
    {"a new link renamed over localtime, as timedatectl does it",
     [](const Zone_Files& z) {
         link(z.zoneFile("Asia/Tokyo"), z.etc(".localtime.new"));
         rename(z.etc(".localtime.new"), z.etc("localtime"));
     },
     1},
    {"localtime replaced by a plain copy of a zone file",
     [](const Zone_Files& z) {
         QVERIFY(QFile::remove(z.etc("localtime")));
         write(z.etc("localtime"), "TZif");
     },
     1},
    {"timezone rewritten", [](const Zone_Files& z) { write(z.etc("timezone"), "Asia/Tokyo\n"); },
     1},
    {"the zone file localtime points to rewritten",
     [](const Zone_Files& z) { write(z.zoneFile("Europe/Berlin"), "TZif2"); }, 1},
    {"the zone file renamed into place by an upgrade of the zone data",
     [](const Zone_Files& z) {
         write(z.zoneFile("Europe/Berlin.dpkg-new"), "TZif2");
         rename(z.zoneFile("Europe/Berlin.dpkg-new"), z.zoneFile("Europe/Berlin"));
     },
     1},
    {"another zone file beside it rewritten",
     [](const Zone_Files& z) { write(z.zoneFile("Europe/Paris"), "TZif2"); }, 0},
    {"another file in etc rewritten",
     [](const Zone_Files& z) { write(z.etc("hostname"), "other\n"); }, 0},
    {"a cache renamed into place in etc, as ldconfig does it",
     [](const Zone_Files& z) {
         write(z.etc("ld.so.cache~"), "cache");
         rename(z.etc("ld.so.cache~"), z.etc("ld.so.cache"));
     },
     0},
};

} // namespace

class Tst_Wake_Source : public QObject {
    Q_OBJECT
private slots:
    void nextMinuteBoundary_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("now");      // UTC
        QTest::addColumn<QString>("boundary"); // UTC
        QTest::addColumn<QString>("before");   // local, the second before the boundary
        QTest::addColumn<QString>("after");    // local, at the boundary
        QTest::newRow("UTC, in the middle of a minute")
            << QByteArray("UTC") << "2026-03-09T09:59:30Z"
            << "2026-03-09T10:00:00Z"
            << "2026-03-09 09:59:59 UTC"
            << "2026-03-09 10:00:00 UTC";
        QTest::newRow("UTC, right on a boundary: the next one")
            << QByteArray("UTC") << "2026-03-09T10:00:00Z"
            << "2026-03-09T10:01:00Z"
            << "2026-03-09 10:00:59 UTC"
            << "2026-03-09 10:01:00 UTC";
        QTest::newRow("Berlin, the last minute of a year")
            << QByteArray("Europe/Berlin") << "2026-12-31T22:59:01Z"
            << "2026-12-31T23:00:00Z"
            << "2026-12-31 23:59:59 CET"
            << "2027-01-01 00:00:00 CET";
        QTest::newRow("Berlin, spring forward: 1:59 is followed by 3:00")
            << QByteArray("Europe/Berlin") << "2026-03-29T00:59:30Z"
            << "2026-03-29T01:00:00Z"
            << "2026-03-29 01:59:59 CET"
            << "2026-03-29 03:00:00 CEST";
        QTest::newRow("Berlin, the first minute after the gap")
            << QByteArray("Europe/Berlin") << "2026-03-29T01:00:00Z"
            << "2026-03-29T01:01:00Z"
            << "2026-03-29 03:00:59 CEST"
            << "2026-03-29 03:01:00 CEST";
        QTest::newRow("Berlin, autumn: 2:59 summer time is followed by 2:00 again")
            << QByteArray("Europe/Berlin") << "2026-10-25T00:59:59Z"
            << "2026-10-25T01:00:00Z"
            << "2026-10-25 02:59:59 CEST"
            << "2026-10-25 02:00:00 CET";
        QTest::newRow("Berlin, inside the repeated hour")
            << QByteArray("Europe/Berlin") << "2026-10-25T01:30:10Z"
            << "2026-10-25T01:31:00Z"
            << "2026-10-25 02:30:59 CET"
            << "2026-10-25 02:31:00 CET";
        QTest::newRow("Lord Howe, half an hour back: 1:59 is followed by 1:30")
            << QByteArray("Australia/Lord_Howe") << "2025-04-05T14:59:00Z"
            << "2025-04-05T15:00:00Z"
            << "2025-04-06 01:59:59 +11"
            << "2025-04-06 01:30:00 +1030";
        // Amsterdam kept its local mean time, 19 minutes 32 seconds ahead of UTC (1:19:32 in
        // summer), until it rounded it to 20 minutes on 1 July 1937.
        QTest::newRow("Amsterdam 1920, 1:19:32 ahead: minutes turn 28 s into UTC's")
            << QByteArray("Europe/Amsterdam") << "1920-06-01T12:00:00Z"
            << "1920-06-01T12:00:28Z"
            << "1920-06-01 13:19:59 NST"
            << "1920-06-01 13:20:00 NST";
        QTest::newRow("Amsterdam 1937, midnight when 1:19:32 became 1:20: 23:59:59 to 0:00:28")
            << QByteArray("Europe/Amsterdam") << "1937-06-30T22:40:00Z"
            << "1937-06-30T22:40:28Z"
            << "1937-06-30 23:59:59 NST"
            << "1937-07-01 00:00:28 +0120";
        QTest::newRow("Amsterdam 1937, the first boundary at 1:20")
            << QByteArray("Europe/Amsterdam") << "1937-06-30T22:40:28Z"
            << "1937-06-30T22:41:00Z"
            << "1937-07-01 00:00:59 +0120"
            << "1937-07-01 00:01:00 +0120";
        // Monrovia was 44 minutes 30 seconds behind UTC until 1972.
        QTest::newRow("Monrovia 1971, 0:44:30 behind: minutes turn 30 s into UTC's")
            << QByteArray("Africa/Monrovia") << "1971-06-01T12:00:00Z"
            << "1971-06-01T12:00:30Z"
            << "1971-06-01 11:15:59 MMT"
            << "1971-06-01 11:16:00 MMT";
        QTest::newRow("Monrovia 1972, 23:59:59 jumps to 0:44:30 of the next day")
            << QByteArray("Africa/Monrovia") << "1972-01-07T00:44:00Z"
            << "1972-01-07T00:44:30Z"
            << "1972-01-06 23:59:59 MMT"
            << "1972-01-07 00:44:30 GMT";
        QTest::newRow("Monrovia 1972, the first boundary on UTC's")
            << QByteArray("Africa/Monrovia") << "1972-01-07T00:44:30Z"
            << "1972-01-07T00:45:00Z"
            << "1972-01-07 00:44:59 GMT"
            << "1972-01-07 00:45:00 GMT";
    }
    void nextMinuteBoundary() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, now);
        QFETCH(QString, boundary);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const Local_Zone local(zone);

        const std::time_t next = ::nextMinuteBoundary(utc(now), localUtcOffset);

        QCOMPARE(utcText(next), boundary);
        QCOMPARE(localText(next - 1), before);
        QCOMPARE(localText(next), after);
    }

    // A step back by less than the seconds already past the minute leaves the shown minute as it
    // is: the boundary comes later than the full minute of the old offset.
    void boundaryAfterASmallStepBack() {
        const std::time_t change = 60 * 1000 + 30;
        const auto offset = [change](std::time_t t) { return t < change ? 0L : -20L; };
        QCOMPARE(::nextMinuteBoundary(60 * 1000, offset), std::time_t(60 * 1000 + 80));
    }

    void zoneWatch_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("calls");
        for (int i = 0; i < int(std::size(zoneChanges)); ++i)
            QTest::newRow(zoneChanges[i].name) << i << zoneChanges[i].calls;
    }
    void zoneWatch() {
        QFETCH(int, change);
        QFETCH(int, calls);
        Zone_Files files;
        int changed = 0;
        Zone_Watch watch(files.etc(), [&changed] { ++changed; });

        zoneChanges[change].change(files);
        deliverFileEvents();
        QCOMPARE(changed, calls);
    }

    // After localtime was re-linked, the zone file that counts is the new one.
    void zoneWatchFollowsTheNewZoneFile() {
        Zone_Files files;
        int changed = 0;
        Zone_Watch watch(files.etc(), [&changed] { ++changed; });
        files.relink("Asia/Tokyo");
        deliverFileEvents();
        QCOMPARE(changed, 1);

        write(files.zoneFile("Europe/Berlin"), "TZif2");
        deliverFileEvents();
        QCOMPARE(changed, 1);
        write(files.zoneFile("Asia/Tokyo"), "TZif2");
        deliverFileEvents();
        QCOMPARE(changed, 2);
    }

    // localtime removed, then made again later, as two separate changes: both are seen.
    void zoneWatchSeesLocaltimeComeBack() {
        Zone_Files files;
        int changed = 0;
        Zone_Watch watch(files.etc(), [&changed] { ++changed; });
        QVERIFY(QFile::remove(files.etc("localtime")));
        deliverFileEvents();
        QCOMPARE(changed, 1);
        write(files.etc("hostname"), "other\n");
        deliverFileEvents();
        QCOMPARE(changed, 1);
        link(files.zoneFile("Asia/Tokyo"), files.etc("localtime"));
        deliverFileEvents();
        QCOMPARE(changed, 2);
        write(files.zoneFile("Asia/Tokyo"), "TZif2");
        deliverFileEvents();
        QCOMPARE(changed, 3);
    }

    // Also while it skips boundaries. The system source's own timer may reach a real minute
    // boundary during a check; such an attempt is made again.
    void systemSourceWakesForAZoneChangeAndWhenAskedSoon() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::time_t boundary = ::nextMinuteBoundary(wallClockSecond(), localUtcOffset);
            Zone_Files files;
            System_Wake_Source source(files.etc());
            int wakes = 0;
            source.start([&wakes] { ++wakes; });
            source.skipBoundaries(30);

            files.relink("Asia/Tokyo");
            deliverFileEvents();
            const int afterZoneChange = wakes;
            source.wakeSoon();
            const int whileAsking = wakes;
            QCoreApplication::processEvents();
            const int afterAsking = wakes;
            source.stop();
            source.wakeSoon();
            files.relink("Europe/Berlin");
            deliverFileEvents();
            QCoreApplication::processEvents();
            const int afterStop = wakes;

            if (wallClockSecond() >= boundary)
                continue;
            QCOMPARE(afterZoneChange, 1);
            QCOMPARE(whileAsking, 1);
            QCOMPARE(afterAsking, 2);
            QCOMPARE(afterStop, 2);
            return;
        }
        QFAIL("a minute boundary passed during every attempt");
    }
};

QTEST_GUILESS_MAIN(Tst_Wake_Source)
#include "tst_wake_source.moc"
