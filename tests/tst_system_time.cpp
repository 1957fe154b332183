// The system clock seam against Qt's own reading of the local time, in zones on both sides of
// UTC, where the date and the weekday often differ from UTC's.
#include "platform/wake/system_time_source.h"

#include <QDateTime>
#include <QTest>

class Tst_System_Time : public QObject {
    Q_OBJECT
private slots:
    void readsTheLocalClock_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Tokyo, ahead of UTC") << QByteArray("Asia/Tokyo");
        QTest::newRow("Honolulu, behind UTC") << QByteArray("Pacific/Honolulu");
        QTest::newRow("Kathmandu, a quarter-hour offset") << QByteArray("Asia/Kathmandu");
    }
    void readsTheLocalClock() {
        QFETCH(QByteArray, zone);
        qputenv("TZ", zone);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const System_Time_Source clock; // a new source reads the zone afresh
            const QDateTime before = QDateTime::currentDateTime();
            const int hour = clock.hour(), minute = clock.minute(), month = clock.month(),
                      day = clock.day(), weekday = clock.weekday();
            const QDateTime after = QDateTime::currentDateTime();
            if (before.time().second() != after.time().second())
                continue; // the clock moved on between the readings: read again
            QCOMPARE(hour, after.time().hour());
            QCOMPARE(minute, after.time().minute());
            QCOMPARE(month, after.date().month());
            QCOMPARE(day, after.date().day());
            QCOMPARE(weekday, after.date().dayOfWeek() % 7 + 1); // Sunday is 1
            return;
        }
        QFAIL("the second changed during every attempt");
    }
};

QTEST_APPLESS_MAIN(Tst_System_Time)
#include "tst_system_time.moc"
