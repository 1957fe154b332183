#include "app/coordinator.h"
#include "clock_window/frm_base.h"
#include "fakes/fake_window_paint.h"
#include "fakes/fake_world.h"
#include "sprite_window/sprite_slot.h"
#include "sprite_window/sprite_store.h"
#include "sprite_window/window_drag.h"
#include "timekeeping/settings_file.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A fresh world of fakes, a settings folder of its own and the clock loaded in it.
struct Clock_Fixture {
    explicit Clock_Fixture(int twipsPerPixel = 15) {
        world.screen.perPixel = twipsPerPixel;
        world.screen.width = 1024 * twipsPerPixel;
        world.screen.height = 768 * twipsPerPixel;
    }

    // The TN.sav the load sequence reads.
    void saveSettings(const Settings_Record& record) const {
        QFile file(folder.filePath("TN.sav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encodeSettings(record));
    }

    // A TN.sav with timer 1 on at hour:minute, playing the file.
    void saveTimer1(int hour, int minute, const QString& file) const {
        Settings_Record saved;
        saved.Tmr_On[0] = 1;
        saved.Tmr_Hour[0] = static_cast<std::int16_t>(hour);
        saved.Tmr_Minute[0] = static_cast<std::int16_t>(minute);
        saved.Wave_File[0] = file;
        saveSettings(saved);
    }

    // Builds the clock and starts it as the coordinator does.
    Frm_Base& load() {
        world.settingsFolder.folder = folder.path();
        clock = std::make_unique<Frm_Base>(m);
        runLoadSequence(m, *clock);
        clock->startTicking();
        return *clock;
    }

    // Loads the clock, shows it and runs its first tick.
    Frm_Base& loadShowAndTick() {
        load();
        clock->show();
        if (!QTest::qWaitForWindowExposed(clock.get()))
            qFatal("the clock window was never exposed");
        clock->tick();
        return *clock;
    }

    Sprite_Slot* slot(const char* name) const { return clock->findChild<Sprite_Slot*>(name); }
    Window_Drag& drag() const { return *clock->findChild<Window_Drag*>(); }
    QString sprite(const char* name) const { return slot(name)->spriteName(); }

    // The time as the shown digit slots read: "7:05", "10:00".
    QString shownTime() const {
        QString time;
        for (const char* name : {"Time_Base1", "Time_Base2", "Time_Base3", "Time_Base4"}) {
            if (name == QLatin1String("Time_Base3"))
                time += QLatin1Char(':');
            if (slot(name)->isVisibleTo(clock.get()))
                time += sprite(name).remove(QStringLiteral("Time_Count_"));
        }
        return time;
    }

    // Binds the window paint, so that quiet runs put their minutes on the screen.
    void paintQuietMinutes() { m.services.windowPaint = &paint; }

    // Loads, shows and ticks the clock and waits for its digits to be read ahead (a second
    // after the show), which starts a quiet run after the minute shown; the events handled
    // since have ended it. Then ticks again: a quiet run follows from there.
    void loadUntilQuiet() {
        loadShowAndTick();
        QTRY_COMPARE(paint.prepared, clock->winId());
        QCOMPARE(paint.runs.size(), 1);
        clock->tick();
    }

    // Lets the event loop handle one call: the program handling anything at all.
    static void handleAnEvent() {
        bool handled = false;
        QMetaObject::invokeMethod(
            qApp, [&handled] { handled = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(handled);
    }

    Fake_World world;
    Fake_Window_Paint paint;
    Mdl1 m{world.services()};
    QTemporaryDir folder;
    std::unique_ptr<Frm_Base> clock;
};

const QString timerSound = QStringLiteral("/sounds/one.wav");

const char* const slotNames[] = {"Time_Base1", "Time_Base2", "Time_Base3",
                                 "Time_Base4", "Time_Break", "Days_Base1",
                                 "Days_Break", "Days_Base2", "Week_Base"};

// The names of the widgets painted, in the order of their paint events.
struct Paint_Counter : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted << watched->objectName();
        return false;
    }
    QStringList painted;
};

// The window's pixels as its backing store holds them (what was painted there, not a fresh
// render); the offscreen platform keeps them in an image.
QImage shownPixels(QWidget& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image)
        qFatal("the backing store is not an image");
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
}

// The 1x drawing of a big digit, as the art holds it.
QImage digitDrawing(int digit) {
    return Sprite_Store(QStringLiteral("clock_window"))
        .get(QStringLiteral("Time_Count"), digit)
        .pixmap.toImage();
}

// Presses a mouse button on a widget at a pixel point, with the buttons held after the press.
void press(QWidget* target, Qt::MouseButton button, QPoint at) {
    QTest::mousePress(target, button, Qt::NoModifier, at);
}

} // namespace

class Tst_Frm_Base : public QObject {
    Q_OBJECT
private slots:
    void window_data() {
        QTest::addColumn<int>("perPixel");
        QTest::newRow("96 dpi, 15 twips a pixel") << 15;
        QTest::newRow("120 dpi, 12 twips a pixel") << 12;
    }
    void window() {
        QFETCH(int, perPixel);
        Clock_Fixture f(perPixel);
        Frm_Base& clock = f.load();

        QCOMPARE(clock.size(), QSize(180, 100));
        QCOMPARE(clock.sizeTwips(), QSize(180 * perPixel, 100 * perPixel));
        QVERIFY(clock.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(clock.windowTitle(), QString("Tessellon"));
        QVERIFY(!clock.windowIcon().isNull());
        QCOMPARE(clock.windowIcon().availableSizes().value(0), QSize(32, 32));

        // The nine slots are the only widgets on the face: the sprite stores are not shown.
        QCOMPARE(clock.findChildren<QWidget*>().size(), 9);
        for (const char* name : slotNames)
            QVERIFY2(f.slot(name), name);
    }

    void backgroundUnderTheSlots() {
        Clock_Fixture f;
        f.world.time.set(10, 0, 3, 10, 3);
        Frm_Base& clock = f.loadShowAndTick();
        const QImage face = clock.grab().toImage();
        const QImage background(":/art/clock_window/background.bmp");
        QCOMPARE(background.size(), QSize(180, 100));
        // Corners of the frame and the thin line above the date row come from the background.
        for (QPoint p : {QPoint(0, 0), QPoint(179, 99), QPoint(2, 97), QPoint(50, 68)})
            QCOMPARE(face.pixel(p), background.pixel(p));
        // A digit slot covers the background with its sprite.
        const QImage one(":/art/clock_window/Time_Count_1.bmp");
        QCOMPARE(face.copy(12, 8, 35, 55), one.convertToFormat(face.format()));
    }

    void slotPositions_data() {
        QTest::addColumn<int>("perPixel");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<bool>("shown");
        const struct {
            const char* slot;
            QPoint compact;
            QPoint wide;
        } rows[] = {
            {"Time_Base1", {12, 8}, {12, 8}},   {"Time_Base2", {29, 8}, {47, 8}},
            {"Time_Break", {66, 8}, {82, 8}},   {"Time_Base3", {83, 8}, {97, 8}},
            {"Time_Base4", {120, 8}, {132, 8}}, {"Days_Base1", {11, 70}, {11, 70}},
            {"Days_Break", {31, 70}, {31, 70}}, {"Days_Base2", {41, 70}, {41, 70}},
            {"Week_Base", {67, 70}, {67, 70}},
        };
        for (int perPixel : {15, 12}) {
            for (const auto& row : rows) {
                const bool tens = QByteArray(row.slot) == "Time_Base1";
                QTest::addRow("%s at 0:30, %d twips a pixel", row.slot, perPixel)
                    << perPixel << 0 << QString(row.slot) << row.compact << !tens;
                QTest::addRow("%s at 10:00, %d twips a pixel", row.slot, perPixel)
                    << perPixel << 10 << QString(row.slot) << row.wide << true;
            }
        }
    }
    void slotPositions() {
        QFETCH(int, perPixel);
        QFETCH(int, hour);
        QFETCH(QString, slot);
        QFETCH(QPoint, topLeft);
        QFETCH(bool, shown);
        Clock_Fixture f(perPixel);
        f.world.time.set(hour, hour == 0 ? 30 : 0, 3, 9, 2);
        Frm_Base& clock = f.load();
        Sprite_Slot* s = clock.findChild<Sprite_Slot*>(slot);

        // Laid out by the load for the start-up hour, and the same after the first tick.
        QCOMPARE(s->pos(), topLeft);
        QCOMPARE(s->isVisibleTo(&clock), shown);
        clock.tick();
        QCOMPARE(s->pos(), topLeft);
        QCOMPARE(s->isVisibleTo(&clock), shown);
    }

    void hourChangesSwitchTheLayout() {
        Clock_Fixture f;
        f.world.time.set(9, 59, 3, 9, 2);
        f.loadShowAndTick();
        QCOMPARE(f.slot("Time_Base2")->pos(), QPoint(29, 8));

        f.world.time.set(10, 0, 3, 9, 2);
        f.clock->tick();
        QVERIFY(f.slot("Time_Base1")->isVisible());
        QCOMPARE(f.slot("Time_Base2")->pos(), QPoint(47, 8));
        QCOMPARE(f.slot("Time_Break")->pos(), QPoint(82, 8));
        QCOMPARE(f.sprite("Time_Base1"), QString("Time_Count_1"));

        f.world.time.set(0, 0, 3, 10, 3);
        f.clock->tick();
        QVERIFY(!f.slot("Time_Base1")->isVisible());
        QCOMPARE(f.slot("Time_Base4")->pos(), QPoint(120, 8));
    }

    void faceIsBlankUntilTheFirstTick() {
        Clock_Fixture f;
        f.world.time.set(10, 7, 3, 9, 2);
        Frm_Base& clock = f.load();

        const QStringList blank = {"Time_no", "Time_no",     "Time_no", "Time_no", "Time_Break",
                                   "Days_0",  "Days_Break2", "Days_0",  "Week_no"};
        for (int i = 0; i < 9; ++i)
            QCOMPARE(f.sprite(slotNames[i]), blank[i]);
        QVERIFY(f.slot("Time_Break")->isVisibleTo(&clock));
        QVERIFY(f.slot("Days_Break")->isVisibleTo(&clock));
        // Each slot takes the size of its sprite.
        QCOMPARE(f.slot("Time_Base2")->size(), QSize(35, 55));
        QCOMPARE(f.slot("Time_Break")->size(), QSize(15, 55));
        QCOMPARE(f.slot("Days_Base1")->size(), QSize(20, 20));
        QCOMPARE(f.slot("Week_Base")->size(), QSize(30, 20));

        clock.tick();
        const QStringList painted = {"Time_Count_1", "Time_Count_0", "Time_Count_0",
                                     "Time_Count_7", "Time_Break",   "Days_3",
                                     "Days_Break2",  "Days_9",       "Week_Count_1"};
        for (int i = 0; i < 9; ++i)
            QCOMPARE(f.sprite(slotNames[i]), painted[i]);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(f.slot("Time_Base1"))->text(QAccessible::Name),
            QString("Time_Count_1"));
        QCOMPARE(clock.accessibleDescription(), QString("10:07, 3/9, Mon"));
    }

    // What screen readers read for the face: the time with the minute in two digits, the month
    // and day, the weekday.
    void descriptionReadsTheTime_data() {
        QTest::addColumn<QList<int>>("now"); // hour, minute, month, day, weekday
        QTest::addColumn<QString>("description");
        QTest::newRow("midnight, Sunday 1 January")
            << QList<int>{0, 0, 1, 1, 1} << "0:00, 1/1, Sun";
        QTest::newRow("9:05 on Saturday 31 December")
            << QList<int>{9, 5, 12, 31, 7} << "9:05, 12/31, Sat";
        QTest::newRow("23:59 on Wednesday 10 June")
            << QList<int>{23, 59, 6, 10, 4} << "23:59, 6/10, Wed";
    }
    void descriptionReadsTheTime() {
        QFETCH(QList<int>, now);
        QFETCH(QString, description);
        Clock_Fixture f;
        f.world.time.set(now[0], now[1], now[2], now[3], now[4]);
        f.load();
        f.clock->tick();
        QCOMPARE(f.clock->accessibleDescription(), description);
    }

    // A tick puts the slots whose sprite changed, and only those, on the screen before it
    // returns: the face needs no second pass through the event loop, and nothing is left to
    // paint after it.
    void aTickPaintsWhatChangedAtOnce_data() {
        QTest::addColumn<QList<int>>("before"); // hour, minute, month, day, weekday
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("7:04 to 7:05: the minute units")
            << QList<int>{7, 4, 3, 9, 2} << QList<int>{7, 5, 3, 9, 2} << QStringList{"Time_Base4"};
        QTest::newRow("7:09 to 7:10: both minute digits")
            << QList<int>{7, 9, 3, 9, 2} << QList<int>{7, 10, 3, 9, 2}
            << QStringList{"Time_Base3", "Time_Base4"};
        QTest::newRow("12:59 to 13:00: the hour units and both minute digits")
            << QList<int>{12, 59, 3, 9, 2} << QList<int>{13, 0, 3, 9, 2}
            << QStringList{"Time_Base2", "Time_Base3", "Time_Base4"};
        QTest::newRow("the 9th to the 10th: the day, its slash and the weekday")
            << QList<int>{12, 0, 3, 9, 2} << QList<int>{12, 0, 3, 10, 3}
            << QStringList{"Days_Base2", "Days_Break", "Week_Base"};
        QTest::newRow("the same minute again: nothing")
            << QList<int>{12, 0, 3, 9, 2} << QList<int>{12, 0, 3, 9, 2} << QStringList{};
    }
    void aTickPaintsWhatChangedAtOnce() {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QStringList, changed);
        Clock_Fixture f;
        f.world.time.set(before[0], before[1], before[2], before[3], before[4]);
        f.loadShowAndTick();
        QCoreApplication::processEvents();
        const QImage earlier = shownPixels(*f.clock);
        Paint_Counter counter;
        f.clock->installEventFilter(&counter);
        for (const char* name : slotNames)
            f.slot(name)->installEventFilter(&counter);

        f.world.time.set(after[0], after[1], after[2], after[3], after[4]);
        f.clock->tick();
        const QImage atOnce = shownPixels(*f.clock);
        QStringList differing;
        for (const char* name : slotNames) {
            const QRect area = f.slot(name)->geometry();
            if (atOnce.copy(area) != earlier.copy(area))
                differing << name;
        }
        differing.sort();
        changed.sort();
        QCOMPARE(differing, changed);
        QCoreApplication::processEvents();
        QCOMPARE(counter.painted, QStringList());
        QCOMPARE(shownPixels(*f.clock), atOnce);
        // What the window holds is the face itself, as a full repaint draws it.
        f.clock->removeEventFilter(&counter);
        QCOMPARE(atOnce, f.clock->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // After a full tick, the minutes up to the next one that does more than change its digits
    // (none here: up to the hour's end) are a quiet run: the window paint gets the changed
    // digits' drawings for each, at their slots, and the wake source sleeps through them, while
    // the window and the face's state stay at the tick's minute. The next event the program
    // handles ends the run and brings the slots, the backing store and the description up to
    // the minute the screen reached; the next tick is a full one and starts a new run.
    void aQuietRunPutsTheDigitsOfTheMinutesAfterAFullTick() {
        Clock_Fixture f;
        f.paintQuietMinutes();
        f.world.time.set(10, 14, 3, 9, 2);
        f.loadUntilQuiet();
        const QImage before = shownPixels(*f.clock);

        QCOMPARE(f.paint.runs.size(), 2);
        const Window_Paint::Quiet_Run& run = f.paint.runs[1];
        QCOMPARE(run.window, f.clock->windowHandle()->winId());
        QCOMPARE(run.day, 9);
        QCOMPARE(run.hour, 10);
        QCOMPARE(run.minutes.size(), 45U);
        const QPoint tens = f.slot("Time_Base3")->mapTo(f.clock.get(), QPoint(0, 0));
        const QPoint ones = f.slot("Time_Base4")->mapTo(f.clock.get(), QPoint(0, 0));
        int minute = 14;
        for (const Window_Paint::Minute& each : run.minutes) {
            QCOMPARE(each.minute, ++minute);
            QCOMPARE(each.pictures.size(), minute % 10 == 0 ? 2U : 1U);
            QCOMPARE(each.pictures[0].picture, digitDrawing(minute % 10));
            QCOMPARE(each.pictures[0].at, ones);
            QCOMPARE(each.pictures[0].picture.format(), QImage::Format_RGB32); // the server's own
            if (minute % 10 == 0) {
                QCOMPARE(each.pictures[1].picture, digitDrawing(minute / 10));
                QCOMPARE(each.pictures[1].at, tens);
            }
        }
        QCOMPARE(f.world.wake.skipping, 45);
        QCOMPARE(f.shownTime(), QString("10:14"));
        QCOMPARE(shownPixels(*f.clock), before);

        f.world.time.set(10, 21, 3, 9, 2);
        f.paint.reach(21);
        Clock_Fixture::handleAnEvent();
        QVERIFY(!f.paint.putting);
        QCOMPARE(f.world.wake.skipping, 0);
        QCOMPARE(f.shownTime(), QString("10:21"));
        QCOMPARE(f.m.Prev_Minute, 21);
        QCOMPARE(f.clock->accessibleDescription(), QString("10:21, 3/9, Mon"));
        QCOMPARE(shownPixels(*f.clock),
                 f.clock->grab().toImage().convertToFormat(QImage::Format_RGB32));

        f.world.time.set(10, 22, 3, 9, 2);
        f.world.wake.fire();
        QCOMPARE(f.shownTime(), QString("10:22"));
        QCOMPARE(f.paint.runs.size(), 3);
        QCOMPARE(f.paint.runs[2].minutes.front().minute, 23);
        QCOMPARE(f.world.wake.skipping, 37);
    }

    // After a full tick at 10:14 with timer 1 set for 10:30, a run up to 10:28 (10:29 decodes
    // the sound) whose screen reached 10:20. The tick that ends it, whatever brings it, is a full
    // one, through the slots: a boundary after the run, a clock set, a zone change, a settings
    // change.
    void theTickThatEndsARunIsAFullOne_data() {
        QTest::addColumn<QTime>("then");
        QTest::addColumn<QList<int>>("date"); // month, day, weekday
        QTest::addColumn<bool>("newTimer");   // timer 1 set for 10:16 in the options dialog first
        QTest::addColumn<QString>("held");    // what timer 1's player holds after the tick
        const QList<int> monday{3, 9, 2};
        QTest::newRow("10:29 decodes timer 1's sound")
            << QTime(10, 29) << monday << false << timerSound;
        QTest::newRow("a clock set past the run, onto the alarm")
            << QTime(10, 30) << monday << false << timerSound;
        QTest::newRow("a clock set back before the run") << QTime(10, 10) << monday << false << "";
        QTest::newRow("a zone change into another hour") << QTime(11, 15) << monday << false << "";
        QTest::newRow("the same time a day later")
            << QTime(10, 20) << QList<int>{3, 10, 3} << false << "";
        QTest::newRow("the same time a month later")
            << QTime(10, 20) << QList<int>{4, 9, 5} << false << "";
        QTest::newRow("timer 1 set for 10:16 in the options dialog")
            << QTime(10, 15) << monday << true << timerSound;
    }
    void theTickThatEndsARunIsAFullOne() {
        QFETCH(QTime, then);
        QFETCH(QList<int>, date);
        QFETCH(bool, newTimer);
        QFETCH(QString, held);
        Clock_Fixture f;
        f.saveTimer1(10, 30, timerSound);
        f.paintQuietMinutes();
        f.world.time.set(10, 14, 3, 9, 2);
        f.loadUntilQuiet();
        QCOMPARE(f.paint.runs.last().minutes.back().minute, 28);
        QCOMPARE(f.world.wake.skipping, 14);
        f.paint.reach(20);
        // Settings change only in the event loop: the dialog's OK is an event.
        if (newTimer) {
            QMetaObject::invokeMethod(
                qApp, [&f] { f.m.settings.Tmr_Minute[0] = 16; }, Qt::QueuedConnection);
            QTRY_COMPARE(f.m.settings.Tmr_Minute[0], 16);
            QVERIFY(!f.paint.putting);
            QCOMPARE(f.shownTime(), QString("10:20"));
        }

        f.world.time.set(then.hour(), then.minute(), date[0], date[1], date[2]);
        f.world.wake.fire();
        QCOMPARE(f.shownTime(), then.toString("H:mm"));
        QCOMPARE(f.sprite("Days_Base1"), QString("Days_%1").arg(date[0]));
        QCOMPARE(f.sprite("Days_Base2"), QString("Days_%1").arg(date[1]));
        QCOMPARE(f.world.players[0].openFile, held);
    }

    // No run where the window paint could not keep the screen right: the minutes then tick
    // through the slots, each at its boundary.
    void noQuietRunWhereTheScreenCannotTakeIt_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("the window paint refuses the window") << "refuses";
        QTest::newRow("the ones digit has the keyboard focus, and its mark") << "focus";
        QTest::newRow("the next minute decodes timer 1's sound") << "alarm";
    }
    void noQuietRunWhereTheScreenCannotTakeIt() {
        QFETCH(QString, obstacle);
        Clock_Fixture f;
        f.paintQuietMinutes();
        f.paint.refuses = obstacle == QLatin1String("refuses");
        if (obstacle == QLatin1String("alarm"))
            f.saveTimer1(10, 16, timerSound);
        f.world.time.set(10, 14, 3, 9, 2);
        f.loadShowAndTick();
        QTRY_COMPARE(f.paint.prepared, f.clock->winId());
        if (obstacle == QLatin1String("focus")) {
            f.slot("Time_Base4")->setFocus();
            QTRY_VERIFY(f.slot("Time_Base4")->hasFocus());
        }
        f.clock->tick();
        QVERIFY(!f.paint.putting);
        QCOMPARE(f.world.wake.skipping, 0);

        f.world.time.set(10, 15, 3, 9, 2);
        f.world.wake.fire();
        QCOMPARE(f.shownTime(), QString("10:15"));
    }

    void slashForTheStartDay_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("slash");
        QTest::newRow("the 9th has one digit: Days_Break2") << 9 << "Days_Break2";
        QTest::newRow("the 10th has two digits: Days_Break1") << 10 << "Days_Break1";
    }
    void slashForTheStartDay() {
        QFETCH(int, day);
        QFETCH(QString, slash);
        Clock_Fixture f;
        f.world.time.set(12, 0, 3, day, 2);
        f.load();
        QCOMPARE(f.sprite("Days_Break"), slash);
        QCOMPARE(f.m.Now_Day, day);
        QCOMPARE(f.m.Now_Hour, 12);
    }

    void loadSequenceResetsTheState() {
        Clock_Fixture f;
        Settings_Record saved;
        saved.Wave_File = {"/sounds/one.wav", "/sounds/two.wav", "", "/sounds/signal.wav"};
        saved.TimeSig_On_Flag = 1; // due at the next minute: only its sound is decoded now
        f.saveSettings(saved);
        f.world.time.set(8, 59, 1, 1, 5);
        // Left from an earlier run of the same program state: the load sets them all anew.
        f.m.Prev_Hour = 3;
        f.m.Prev_Minute = 4;
        f.m.Opt_Pos_Left = 500;
        f.m.Opt_Pos_Top = 600;
        f.m.Signal_Armed = 1;

        f.load();
        QCOMPARE(f.m.settings.Wave_File, saved.Wave_File);
        QCOMPARE(f.m.App_Folder, appFolder(f.folder.path()));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.world.players[i].calls, QStringList());
        QCOMPARE(f.world.players[3].calls,
                 QStringList({"Stop", "Close", "File /sounds/signal.wav", "Open"}));
        QCOMPARE(f.m.Sound_Held, (std::array<std::uint8_t, 4>{0, 0, 0, 1}));
        QCOMPARE(f.m.Prev_Hour, 255);
        QCOMPARE(f.m.Prev_Minute, 255);
        QCOMPARE(f.m.Opt_Pos_Left, 100000);
        QCOMPARE(f.m.Opt_Pos_Top, 100000);
        QCOMPARE(f.m.Signal_Armed, 0);
        QVERIFY(f.world.messages.shown.isEmpty());
    }

    void placedAtLoad_data() {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QPoint>("pixels");
        QTest::newRow("no settings file: top left corner") << false << QPoint(0, 0);
        QTest::newRow("saved on a smaller screen: scaled") << true << QPoint(640, 512);
    }
    void placedAtLoad() {
        QFETCH(bool, withFile);
        QFETCH(QPoint, pixels);
        Clock_Fixture f;
        f.world.screen.width = 19200;
        f.world.screen.height = 15360;
        if (withFile) {
            Settings_Record saved;
            saved.Pos_Left = 7680;
            saved.Pos_Top = 5760;
            saved.Scr_Width = 15360;
            saved.Scr_Height = 11520;
            f.saveSettings(saved);
        }
        Frm_Base& clock = f.load();
        QCOMPARE(clock.pos(), pixels);
        QCOMPARE(clock.positionTwips(), pixels * 15);
        QVERIFY(QFile::exists(f.folder.filePath("TN.sav")));
    }

    // The wake source stands in for Timer1: started after the load, it ticks the clock at once
    // when it fires, and the clock stops it when it goes.
    void theWakeSourceTicksTheClock() {
        Clock_Fixture f;
        f.world.time.set(8, 15, 3, 9, 2);
        f.loadShowAndTick();
        QVERIFY(f.world.wake.wake);

        f.world.time.set(8, 16, 3, 9, 2);
        f.world.wake.fire();
        QCOMPARE(f.shownTime(), QString("8:16"));

        f.clock.reset();
        QVERIFY(!f.world.wake.wake);
    }

    // Showing the clock paints the time at once, without waiting for the wake source.
    void showingTheClockTicksAtOnce() {
        Clock_Fixture f;
        f.world.time.set(10, 7, 3, 9, 2);
        Frm_Base& clock = f.load();
        QCOMPARE(f.sprite("Time_Base4"), QString("Time_no"));
        clock.show();
        QTRY_COMPARE(f.sprite("Time_Base4"), QString("Time_Count_7"));
        QCOMPARE(f.sprite("Week_Base"), QString("Week_Count_1"));
    }

    // Timer 1's box stays open across two minute boundaries: each wakes a tick nested in the
    // box, the first announces timer 2 (at 7:31), the second shows 7:32; nothing comes twice.
    void aBoxOpenAcrossTwoBoundaries() {
        Clock_Fixture f;
        f.world.time.set(7, 29, 3, 9, 2);
        f.loadShowAndTick();
        for (int n : {1, 2}) {
            f.m.settings.Tmr_On[n - 1] = 1;
            f.m.settings.Tmr_Hour[n - 1] = 7;
            f.m.settings.Tmr_Minute[n - 1] = static_cast<std::int16_t>(29 + n);
            f.m.settings.Msg_On[n - 1] = 1;
        }
        QStringList faceInTimer1Box;
        f.world.messages.whileOpen = [&](const Fake_Message_Box::Shown& box) {
            if (box.prompt != QStringLiteral("Timer(1): 7時30分"))
                return;
            for (int minute : {31, 32}) {
                f.world.time.set(7, minute, 3, 9, 2);
                f.world.wake.fire();
                faceInTimer1Box << f.shownTime();
            }
        };

        f.world.time.set(7, 30, 3, 9, 2);
        f.world.wake.fire();
        f.world.wake.deliverSoon();

        QCOMPARE(f.world.messages.prompts(),
                 QStringList({"Timer(1): 7時30分", "Timer(2): 7時31分"}));
        QCOMPARE(faceInTimer1Box, QStringList({"7:31", "7:32"}));
        QCOMPARE(f.shownTime(), QString("7:32"));
        for (int i : {0, 1})
            QCOMPARE(f.world.players[i].calls.count("Sound"), 1);
    }

    // Clock sets, resumes and zone changes, each followed by the wake source's call: the face
    // follows at once, timer 1 (7:30) announces only when the shown time becomes its time, the
    // time signal only when a full hour is entered at its minute 0.
    void clockChanges_data() {
        QTest::addColumn<QList<QTime>>("moments"); // the first is the start
        QTest::addColumn<QStringList>("prompts");
        QTest::newRow("set forward past the alarm's minute, then back over it")
            << QList<QTime>{QTime(7, 29), QTime(7, 45), QTime(7, 20)} << QStringList{};
        QTest::newRow("set onto the alarm's minute")
            << QList<QTime>{QTime(7, 20), QTime(7, 30)} << QStringList{"Timer(1): 7時30分"};
        QTest::newRow("a zone change of whole hours onto the alarm's time")
            << QList<QTime>{QTime(5, 30), QTime(7, 30)} << QStringList{"Timer(1): 7時30分"};
        QTest::newRow("a zone change into another hour's minute 30: no signal")
            << QList<QTime>{QTime(9, 30), QTime(10, 30)} << QStringList{};
        QTest::newRow("a resume at a full hour sounds the signal")
            << QList<QTime>{QTime(6, 40), QTime(8, 0)} << QStringList{"Timer signal: 8時00分"};
        QTest::newRow("a resume into the middle of an hour")
            << QList<QTime>{QTime(6, 40), QTime(8, 1)} << QStringList{};
    }
    void clockChanges() {
        QFETCH(QList<QTime>, moments);
        QFETCH(QStringList, prompts);
        Clock_Fixture f;
        f.world.time.set(moments[0].hour(), moments[0].minute(), 3, 9, 2);
        f.loadShowAndTick();
        f.m.settings.Tmr_On[0] = 1;
        f.m.settings.Tmr_Hour[0] = 7;
        f.m.settings.Tmr_Minute[0] = 30;
        f.m.settings.Msg_On[0] = 1;
        f.m.settings.TimeSig_On_Flag = 1;
        f.m.settings.Msg_On[3] = 1;
        f.m.settings.Wave_File = {"/sounds/one.wav", "", "", "/sounds/signal.wav"};

        for (const QTime& moment : moments.mid(1)) {
            f.world.time.set(moment.hour(), moment.minute(), 3, 9, 2);
            f.world.wake.fire();
            QCOMPARE(f.shownTime(), moment.toString("H:mm"));
        }
        QCOMPARE(f.world.messages.prompts(), prompts);
        // What was announced plays on: the tick that announced it does not take it back.
        for (const Fake_Sound_Player& player : f.world.players)
            QCOMPARE(player.playing(), player.calls.contains("Sound"));
    }

    // Through the clock's own ticks: timer 1's sound (7:30) is decoded at 7:29 and given back at
    // the first tick after it played; a long one is still held while it plays.
    void aSoundIsGivenBackAfterItPlayed_data() {
        QTest::addColumn<int>("endsBefore");   // the minute of the first tick after its end
        QTest::addColumn<QStringList>("held"); // what the player holds after 7:29 to 7:34
        const QString file = QStringLiteral("/sounds/long.wav");
        QTest::newRow("a short sound, ended by 7:31")
            << 31 << QStringList({file, file, "", "", "", ""});
        QTest::newRow("a long sound, playing at 7:31 and 7:32")
            << 33 << QStringList({file, file, file, file, "", ""});
    }
    void aSoundIsGivenBackAfterItPlayed() {
        QFETCH(int, endsBefore);
        QFETCH(QStringList, held);
        Clock_Fixture f;
        f.saveTimer1(7, 30, QStringLiteral("/sounds/long.wav"));
        f.world.time.set(7, 28, 3, 9, 2);
        f.loadShowAndTick();
        QCOMPARE(f.world.players[0].openFile, QString());

        QStringList heldAfterTicks;
        for (int minute = 29; minute <= 34; ++minute) {
            if (minute == endsBefore)
                f.world.players[0].sounding = false;
            f.world.time.set(7, minute, 3, 9, 2);
            f.world.wake.fire();
            heldAfterTicks << f.world.players[0].openFile;
        }
        QCOMPARE(heldAfterTicks, held);
        QCOMPARE(f.world.players[0].calls.count("Sound"), 1);
    }

    // An announcement brings the clock to the front, away from whatever window was active.
    void takeFocusActivatesTheClock() {
        Clock_Fixture f;
        Frm_Base& clock = f.loadShowAndTick();
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        clock.takeFocus();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&clock));
        QVERIFY(clock.hasFocus());
    }

    void leftPressHidesThePanelBeforeTakingTheAnchor_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("background") << QString() << QPoint(3, 4);
        QTest::newRow("Time_Base3") << "Time_Base3" << QPoint(10, 20);
        QTest::newRow("Week_Base") << "Week_Base" << QPoint(29, 19);
    }
    void leftPressHidesThePanelBeforeTakingTheAnchor() {
        QFETCH(QString, element);
        QFETCH(QPoint, at);
        Clock_Fixture f;
        Frm_Base& clock = f.loadShowAndTick();
        QWidget* target = element.isEmpty() ? &clock : clock.findChild<QWidget*>(element);
        f.drag().press(Qt::LeftButton, clock, {-1, -1}, {});
        QList<QPoint> anchorWhenHidden;
        connect(&clock, &Frm_Base::panelHideRequested, this,
                [&] { anchorWhenHidden << f.drag().anchor(); });
        QSignalSpy panelRequests(&clock, &Frm_Base::panelRequested);

        press(target, Qt::LeftButton, at);
        QCOMPARE(anchorWhenHidden, QList<QPoint>{QPoint(-1, -1)});
        QCOMPARE(f.drag().anchor(), at * 15);
        QCOMPARE(panelRequests.size(), 0);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    }

    void rightPressRequestsThePanel_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QPoint>("clockAt"); // twips
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QPoint>("at"); // pixels inside the element
        // At the pointer, pushed inside the screen. The time row stands 1500 / 12 = 125 twips
        // down, on the screen 8 pixels (120 twips).
        QTest::addColumn<QPoint>("panelAt");
        QTest::newRow("background near the bottom: flush bottom, left at the pointer")
            << QString() << QPoint(1500, 10020) << QTime(12, 0) << QPoint(5, 90)
            << QPoint(1500 + 75, 11520 - 1650);
        QTest::newRow("Week_Base, clock flush right: flush right")
            << "Week_Base" << QPoint(12660, 1500) << QTime(12, 0) << QPoint(29, 10)
            << QPoint(15360 - 1500, 1500 + 1050 + 150);
        QTest::newRow("background, clock flush right: flush right")
            << QString() << QPoint(12660, 1500) << QTime(12, 0) << QPoint(170, 10)
            << QPoint(15360 - 1500, 1500 + 150);
        QTest::newRow("Days_Base1 past the right edge: no right check")
            << "Days_Base1" << QPoint(14505, 1500) << QTime(12, 0) << QPoint(10, 10)
            << QPoint(14505 + 165 + 150, 1500 + 1050 + 150);
        QTest::newRow("Time_Base2 past the right edge: no right check")
            << "Time_Base2" << QPoint(14505, 1500) << QTime(12, 0) << QPoint(1, 1)
            << QPoint(14505 + 705 + 15, 1500 + 120 + 15);
        QTest::newRow("Time_Break at 9:59 uses n = 66")
            << "Time_Break" << QPoint(0, 0) << QTime(9, 59) << QPoint(5, 5)
            << QPoint(990 + 75, 120 + 75);
        QTest::newRow("Time_Break at 10:00 uses n = 82")
            << "Time_Break" << QPoint(0, 0) << QTime(10, 0) << QPoint(5, 5)
            << QPoint(1230 + 75, 120 + 75);
        QTest::newRow("Time_Base4 at 10:00, clock flush right: flush right")
            << "Time_Base4" << QPoint(12660, 0) << QTime(10, 0) << QPoint(30, 50)
            << QPoint(15360 - 1500, 120 + 750);
    }
    void rightPressRequestsThePanel() {
        QFETCH(QString, element);
        QFETCH(QPoint, clockAt);
        QFETCH(QTime, time);
        QFETCH(QPoint, at);
        QFETCH(QPoint, panelAt);
        Clock_Fixture f;
        f.world.time.set(time.hour(), time.minute(), 3, 9, 2);
        Frm_Base& clock = f.loadShowAndTick();
        clock.moveTwips(clockAt);
        QCOMPARE(clock.positionTwips(), clockAt);
        QWidget* target = element.isEmpty() ? &clock : clock.findChild<QWidget*>(element);
        QSignalSpy hides(&clock, &Frm_Base::panelHideRequested);
        QSignalSpy panelRequests(&clock, &Frm_Base::panelRequested);
        const QPoint anchor = f.drag().anchor();

        press(target, Qt::RightButton, at);
        QCOMPARE(panelRequests.size(), 1);
        QCOMPARE(panelRequests[0][0].toPoint(), panelAt);
        QCOMPARE(panelRequests[0][1].toBool(), false); // not from the keyboard
        QCOMPARE(hides.size(), 0);
        QCOMPARE(f.drag().anchor(), anchor);
        QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, at);
    }

    // The Menu key and Shift+F10 ask for the panel at the middle of the clock, as a right press
    // there would, and say that the keyboard asked.
    void menuKeyRequestsThePanel_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menuKeyRequestsThePanel() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Clock_Fixture f;
        Frm_Base& clock = f.loadShowAndTick();
        clock.moveTwips({3000, 3000});
        QSignalSpy panelRequests(&clock, &Frm_Base::panelRequested);
        QTest::keyClick(&clock, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(panelRequests.size(), 1);
        QCOMPARE(panelRequests[0][0].toPoint(), QPoint(3000 + 1350, 3000 + 750));
        QCOMPARE(panelRequests[0][1].toBool(), true);
    }

    void bothButtonsHideFirstThenRequest() {
        Clock_Fixture f;
        Frm_Base& clock = f.loadShowAndTick();
        QStringList order;
        connect(&clock, &Frm_Base::panelHideRequested, this, [&] { order << "hide"; });
        connect(&clock, &Frm_Base::panelRequested, this, [&](QPoint) { order << "panel"; });
        QWidget* digit = f.slot("Time_Base2");

        press(digit, Qt::LeftButton, {5, 5});
        press(digit, Qt::RightButton, {5, 5});
        QCOMPARE(order, QStringList({"hide", "hide", "panel"}));
        QTest::mouseRelease(digit, Qt::RightButton, Qt::NoModifier, {5, 5});
        QTest::mouseRelease(digit, Qt::LeftButton, Qt::NoModifier, {5, 5});
    }

    void otherButtonsAndKeysDoNothing() {
        Clock_Fixture f;
        Frm_Base& clock = f.loadShowAndTick();
        clock.moveTwips({3000, 3000});
        QSignalSpy hides(&clock, &Frm_Base::panelHideRequested);
        QSignalSpy panelRequests(&clock, &Frm_Base::panelRequested);
        f.drag().press(Qt::LeftButton, clock, {7, 8}, {});

        for (QWidget* target :
             {static_cast<QWidget*>(&clock), static_cast<QWidget*>(f.slot("Days_Base2"))}) {
            press(target, Qt::MiddleButton, {5, 5});
            QTest::mouseMove(target, {40, 30});
            QTest::mouseRelease(target, Qt::MiddleButton, Qt::NoModifier, {40, 30});
        }
        QTest::keyClick(&clock, Qt::Key_Escape);
        QTest::keyClick(&clock, Qt::Key_Space);
        QCOMPARE(hides.size(), 0);
        QCOMPARE(panelRequests.size(), 0);
        QCOMPARE(f.drag().anchor(), QPoint(7, 8));
        QCOMPARE(clock.positionTwips(), QPoint(3000, 3000));
        QVERIFY(clock.isVisible());
    }
};

QTEST_MAIN(Tst_Frm_Base)
#include "tst_frm_base.moc"
