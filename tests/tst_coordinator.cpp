// How the four windows meet: the clock asks for the panel, the panel's commands move the clock,
// open the options dialog or end the program, the dialog opens and closes the about window,
// and a press on the about window closes the panel.
#include "app/coordinator.h"

#include "about_window/frm_ver.h"
#include "clock_window/frm_base.h"
#include "fakes/fake_world.h"
#include "monitor_layouts.h"
#include "options_dialog/frm_opt.h"
#include "sprite_window/sprite_slot.h"
#include "timekeeping/settings_file.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir folder;
    Fake_World world;
    Mdl1 m{world.services()};
    std::unique_ptr<App_Coordinator> app;

    Fixture() {
        world.time.set(9, 30, 12, 20, 1);
        world.settingsFolder.folder = folder.path();
        app = std::make_unique<App_Coordinator>(m);
    }
    QString settingsFile() const { return folder.filePath(QStringLiteral("TN.sav")); }
    QByteArray saved() const {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Drags the clock by its background with the left button, by a distance in pixels, in two
    // steps; the pointer is given on the screen, since the window moves under it.
    void drag(QPoint by) {
        Frm_Base& c = app->clock();
        const QPoint grab = c.mapToGlobal(QPoint(5, 5));
        QTest::mousePress(&c, Qt::LeftButton, {}, c.mapFromGlobal(grab));
        QTest::mouseMove(&c, c.mapFromGlobal(grab + by / 2));
        QTest::mouseMove(&c, c.mapFromGlobal(grab + by));
        QTest::mouseRelease(&c, Qt::LeftButton, {}, c.mapFromGlobal(grab + by));
    }
    void pressOk(bool switchTimer2On) {
        app->runCommand(Frm_Com::Command::Opt);
        Frm_Opt* dialog = app->optionsIfOpen();
        if (switchTimer2On)
            QTest::mousePress(child(dialog, "Chk2_On"), Qt::LeftButton);
        QTest::mouseClick(child(dialog, "Opt_Com1"), Qt::LeftButton);
    }
    QWidget* child(QWidget* window, const char* name) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control named %s", name);
        return w;
    }
};

} // namespace

class Tst_Coordinator : public QObject {
    Q_OBJECT
private slots:
    // Building the coordinator loads the clock from TN.sav and hands it a blank face, and only
    // then does the wake source tick it.
    void theClockIsLoadedThenTicked() {
        QTemporaryDir folder;
        Fake_World world;
        world.time.set(9, 30, 12, 20, 1);
        world.settingsFolder.folder = folder.path();
        Settings_Record saved;
        saved.Pos_Left = 3000;
        saved.Pos_Top = 1500;
        saved.Scr_Width = 15360;
        saved.Scr_Height = 11520;
        saved.Wave_File = {"", "", "/sounds/two.wav", ""};
        // Timer 3 at 9:31, the next minute: its sound is decoded at the load.
        saved.Tmr_On[2] = 1;
        saved.Tmr_Hour[2] = 9;
        saved.Tmr_Minute[2] = 31;
        QFile file(folder.filePath(QStringLiteral("TN.sav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encodeSettings(saved));
        file.close();
        Mdl1 m(world.services());

        App_Coordinator app(m);
        QCOMPARE(app.clock().pos(), QPoint(200, 100));
        QCOMPARE(world.players[2].calls,
                 QStringList({"Stop", "Close", "File /sounds/two.wav", "Open"}));
        for (const int other : {0, 1, 3})
            QCOMPARE(world.players[other].calls, QStringList());
        const auto sprite = [&](const char* slot) {
            return app.clock().findChild<Sprite_Slot*>(QLatin1String(slot))->spriteName();
        };
        QCOMPARE(sprite("Time_Base4"), QStringLiteral("Time_no"));
        QCOMPARE(sprite("Days_Break"), QStringLiteral("Days_Break1"));
        QCOMPARE(m.Prev_Minute, 255);

        world.time.set(9, 31, 12, 20, 1);
        world.wake.fire();
        QCOMPARE(sprite("Time_Base4"), QStringLiteral("Time_Count_1"));
    }

    void rightPressOnTheClockShowsThePanelAtThePointer() {
        Fixture f;
        QVERIFY(!f.app->panelIfOpen());
        QTest::mousePress(&f.app->clock(), Qt::RightButton, {}, QPoint(40, 30));
        QVERIFY(f.app->panelIfOpen());
        QVERIFY(f.app->panelIfOpen()->isVisible());
        QCOMPARE(f.app->panelIfOpen()->pos(), QPoint(40, 30));
        QTest::mouseRelease(&f.app->clock(), Qt::RightButton, {}, QPoint(40, 30));
        QTest::mousePress(&f.app->clock(), Qt::LeftButton, {}, QPoint(40, 30));
        QVERIFY(!f.app->panelIfOpen()->isVisible());
    }

    // As a right press in the middle of the clock: the panel at its centre.
    void menuKeyOrShiftF10OnTheClockOpensThePanel_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("F10 alone") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+Shift+F10")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier | Qt::ControlModifier) << false;
    }
    void menuKeyOrShiftF10OnTheClockOpensThePanel() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Fixture f;
        f.app->clock().moveTwips({3000, 1500});
        QTest::keyClick(&f.app->clock(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.app->panelIfOpen() && f.app->panelIfOpen()->isVisible(), opens);
        if (opens)
            QCOMPARE(f.app->panelIfOpen()->pos(), QPoint(200 + 90, 100 + 50));
    }

    void cornerCommandsMoveTheClock() {
        Fixture f;
        f.app->runCommand(Frm_Com::Command::Lower_Right);
        QCOMPARE(f.app->clock().pos(), QPoint(844, 668));
        f.app->runCommand(Frm_Com::Command::Upper_Left);
        QCOMPARE(f.app->clock().pos(), QPoint(0, 0));
    }

    // 1024 x 768 shrunk to 800 x 600 (as undocking a laptop does).
    void aScreenChangeBringsTheClockAndTheOpenPanelBackInside() {
        Fixture f;
        f.app->runCommand(Frm_Com::Command::Lower_Right);
        QTest::mouseClick(&f.app->clock(), Qt::RightButton, {}, QPoint(40, 30));
        QCOMPARE(f.app->panelIfOpen()->pos(), QPoint(884, 658));
        f.world.screen.width = 12000;
        f.world.screen.height = 9000;
        f.app->screenChanged();
        QCOMPARE(f.app->clock().pos(), QPoint(620, 500));
        // Scaled from 884, 658 as a start would, then pulled up inside.
        QCOMPARE(f.app->panelIfOpen()->pos(), QPoint(691, 490));
    }

    void aClockWhollyInsideTheChangedScreenStaysPut() {
        Fixture f;
        f.app->clock().moveTwips({6000, 4500});
        f.world.screen.width = 12000;
        f.world.screen.height = 9000;
        f.app->screenChanged();
        QCOMPARE(f.app->clock().pos(), QPoint(400, 300));
    }

    // A second 1024 x 768 monitor right of the primary: the clock dragged onto it takes that
    // monitor's corner and is saved there; when the monitor goes, the clock and the open panel
    // come onto the primary and the options dialog's place there is forgotten.
    void theClockOnASecondMonitorComesBackWhenItGoes() {
        Fixture f;
        f.world.screen.monitors = {monitor_layouts::pixels(0, 0, 1024, 768),
                                   monitor_layouts::pixels(1024, 0, 1024, 768)};
        f.app->screenChanged();
        f.drag(QPoint(1200, 0));
        QCOMPARE(f.app->clock().pos(), QPoint(1200, 0));
        f.app->runCommand(Frm_Com::Command::Lower_Right);
        QCOMPARE(f.app->clock().pos(), QPoint(1868, 668));
        const Settings_Record saved = decodeSettings(f.saved());
        QCOMPARE(QRect(saved.Pos_Left, saved.Pos_Top, saved.Scr_Width, saved.Scr_Height),
                 QRect(1868 * 15, 668 * 15, 2048 * 15, 768 * 15));
        f.m.Opt_Pos_Left = 1200 * 15;
        f.m.Opt_Pos_Top = 100 * 15;
        // The panel opens inside the second monitor, flush with its bottom.
        QTest::mouseClick(&f.app->clock(), Qt::RightButton, {}, QPoint(40, 30));
        QCOMPARE(f.app->panelIfOpen()->pos(), QPoint(1908, 658));

        f.world.screen.monitors = {};
        f.app->screenChanged();
        // From the gone monitor's lower right corner to the primary's.
        QCOMPARE(f.app->clock().pos(), QPoint(844, 668));
        QCOMPARE(f.app->panelIfOpen()->pos(), QPoint(884, 658));
        QCOMPARE(f.m.Opt_Pos_Left, 100000);
        QCOMPARE(f.m.Opt_Pos_Top, 100000);
    }

    void optOpensOneDialogAndShowsItAgainWithItsEdits() {
        Fixture f;
        f.app->runCommand(Frm_Com::Command::Opt);
        Frm_Opt* dialog = f.app->optionsIfOpen();
        QVERIFY(dialog && dialog->isVisible());
        auto* hour = dialog->findChild<QComboBox*>(QStringLiteral("Cmb_Hur1"));
        hour->setEditText(QStringLiteral("7"));
        f.app->runCommand(Frm_Com::Command::Opt);
        QCOMPARE(f.app->optionsIfOpen(), dialog);
        QCOMPARE(hour->currentText(), QStringLiteral("7"));
    }

    void closingTheDialogDiscardsItAndTheNextOptBuildsANewOne() {
        Fixture f;
        f.m.settings.Tmr_Hour[0] = 6;
        f.app->runCommand(Frm_Com::Command::Opt);
        Frm_Opt* first = f.app->optionsIfOpen();
        first->findChild<QComboBox*>(QStringLiteral("Cmb_Hur1"))->setEditText(QStringLiteral("7"));
        QTest::mouseClick(f.child(first, "Opt_Com2"), Qt::LeftButton); // Cancel
        QTRY_VERIFY(!f.app->optionsIfOpen());
        f.app->runCommand(Frm_Com::Command::Opt);
        QCOMPARE(f.app->optionsIfOpen()
                     ->findChild<QComboBox*>(QStringLiteral("Cmb_Hur1"))
                     ->currentText(),
                 QStringLiteral("6"));
    }

    // While the dialog is open it holds every sound, across the clock's ticks, so a test button
    // plays at any time; a test sound still playing at OK plays on, and the first tick after it
    // ended gives it back.
    void theDialogHoldsTheSoundsAcrossTicks() {
        Fixture f;
        f.m.settings.Wave_File[0] = QStringLiteral("/sounds/one.wav");
        f.app->runCommand(Frm_Com::Command::Opt);
        Frm_Opt* dialog = f.app->optionsIfOpen();
        for (int minute : {31, 32}) {
            f.world.time.set(9, minute, 12, 20, 1);
            f.world.wake.fire();
        }
        QCOMPARE(f.world.players[0].openFile, QStringLiteral("/sounds/one.wav"));
        QTest::mouseClick(f.child(dialog, "Test_Base1"), Qt::LeftButton);
        QVERIFY(f.world.players[0].playing());

        QTest::mouseClick(f.child(dialog, "Opt_Com1"), Qt::LeftButton); // OK
        QTRY_VERIFY(!f.app->optionsIfOpen());
        QVERIFY(f.world.players[0].playing());
        f.world.players[0].sounding = false;
        f.world.time.set(9, 33, 12, 20, 1);
        f.world.wake.fire();
        QCOMPARE(f.world.players[0].openFile, QString());
    }

    void versionOpensTheAboutWindowAndTheDialogClosesItWhenActivated() {
        Fixture f;
        f.app->runCommand(Frm_Com::Command::Opt);
        Frm_Opt* dialog = f.app->optionsIfOpen();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::mouseClick(f.child(dialog, "Opt_Com3"), Qt::LeftButton); // Version
        QVERIFY(f.app->aboutIfOpen());
        QVERIFY(f.app->aboutIfOpen()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(f.app->aboutIfOpen()));
        dialog->activateWindow();
        QTRY_VERIFY(!f.app->aboutIfOpen());
    }

    void aPressOnTheAboutWindowClosesThePanel() {
        Fixture f;
        QTest::mouseClick(&f.app->clock(), Qt::RightButton, {}, QPoint(40, 30));
        QVERIFY(f.app->panelIfOpen());
        f.app->runCommand(Frm_Com::Command::Opt);
        QTest::mouseClick(f.child(f.app->optionsIfOpen(), "Opt_Com3"), Qt::LeftButton);
        QTest::mousePress(f.app->aboutIfOpen(), Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(!f.app->panelIfOpen());
        // The next right press builds the panel again.
        QTest::mousePress(&f.app->clock(), Qt::RightButton, {}, QPoint(40, 30));
        QVERIFY(f.app->panelIfOpen() && f.app->panelIfOpen()->isVisible());
    }

    // Each change reaches TN.sav at once, byte for byte as End would write it at that moment.
    void aChangeIsSavedAsEndSavesIt_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QPoint>("clockAt");
        QTest::newRow("OK in the options dialog") << "ok" << QPoint(0, 0);
        QTest::newRow("a corner command") << "corner" << QPoint(844, 668);
        QTest::newRow("the end of a drag") << "drag" << QPoint(100, 60);
    }
    void aChangeIsSavedAsEndSavesIt() {
        QFETCH(QString, change);
        QFETCH(QPoint, clockAt);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.app->clock()));
        QCOMPARE(f.saved(), QByteArray()); // the empty file a first start leaves

        if (change == "ok")
            f.pressOk(true);
        else if (change == "corner")
            f.app->runCommand(Frm_Com::Command::Lower_Right);
        else
            f.drag({100, 60});

        QTRY_VERIFY(f.saved() != QByteArray());
        QCOMPARE(f.app->clock().pos(), clockAt);
        const QByteArray onChange = f.saved();
        const Settings_Record record = decodeSettings(onChange);
        QCOMPARE(record.Tmr_On[1], std::uint8_t(change == "ok" ? 1 : 0));
        QCOMPARE(record.Pos_Left, clockAt.x() == 0 ? 1 : clockAt.x() * 15);
        QCOMPARE(record.Pos_Top, clockAt.y() * 15);
        QCOMPARE(record.Scr_Width, 15360);
        QCOMPARE(record.Scr_Height, 11520);
        f.app->endProgram();
        QCOMPARE(f.saved(), onChange);
    }

    // TN.sav is taken away after the start: whatever writes it again shows.
    void nothingChangedWritesNothing_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("OK without an edit") << "ok";
        QTest::newRow("Cancel after an edit") << "cancel";
        QTest::newRow("a click on the clock without a move") << "click";
        QTest::newRow("the corner the clock stands in") << "corner";
        QTest::newRow("a corner, then a second time the same") << "corner twice";
    }
    void nothingChangedWritesNothing() {
        QFETCH(QString, action);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.app->clock()));
        if (action == "corner twice") {
            f.app->runCommand(Frm_Com::Command::Lower_Left);
            QVERIFY(f.saved() != QByteArray());
        }
        QVERIFY(QFile::remove(f.settingsFile()));

        if (action == "ok") {
            f.pressOk(false);
        } else if (action == "cancel") {
            f.app->runCommand(Frm_Com::Command::Opt);
            QTest::mousePress(f.child(f.app->optionsIfOpen(), "Chk2_On"), Qt::LeftButton);
            QTest::mouseClick(f.child(f.app->optionsIfOpen(), "Opt_Com2"), Qt::LeftButton);
        } else if (action == "click") {
            QTest::mouseClick(&f.app->clock(), Qt::LeftButton, {}, QPoint(5, 5));
        } else if (action == "corner") {
            f.app->runCommand(Frm_Com::Command::Upper_Left);
        } else {
            f.app->runCommand(Frm_Com::Command::Lower_Left);
        }
        QTRY_VERIFY(!f.app->optionsIfOpen());
        QCoreApplication::processEvents();

        QVERIFY(!QFile::exists(f.settingsFile()));
    }

    // Alt+F4 or a task bar's Close: End's steps, and the clock stays until the program ends.
    void closingTheClockRunsEnd() {
        Fixture f;
        f.app->runCommand(Frm_Com::Command::Lower_Right);
        QVERIFY(QFile::remove(f.settingsFile()));

        QVERIFY(!f.app->clock().close());

        QVERIFY(f.app->clock().isVisible());
        for (const Fake_Sound_Player& player : f.world.players)
            QVERIFY(player.calls.endsWith(QStringLiteral("Close")));
        const Settings_Record saved = decodeSettings(f.saved());
        QCOMPARE(QPoint(saved.Pos_Left, saved.Pos_Top), QPoint(12660, 10020));
    }

    // A folder in TN.sav's place: no save can write it. The user is told once, after a change,
    // and never while the program ends.
    void aFailedSaveIsToldOnceAndNeverAtEnd_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("boxes");
        QTest::newRow("a change") << QStringList{"corner"} << 1;
        QTest::newRow("two changes") << QStringList{"corner", "other corner"} << 1;
        QTest::newRow("End") << QStringList{"end"} << 0;
        QTest::newRow("a change, then End before the box is up")
            << QStringList{"corner", "end"} << 0;
    }
    void aFailedSaveIsToldOnceAndNeverAtEnd() {
        QFETCH(QStringList, steps);
        QFETCH(int, boxes);
        Fixture f;
        QVERIFY(QFile::remove(f.settingsFile()));
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("TN.sav")));

        for (const QString& step : steps) {
            f.app->runCommand(step == "corner"         ? Frm_Com::Command::Lower_Right
                              : step == "other corner" ? Frm_Com::Command::Lower_Left
                                                       : Frm_Com::Command::End);
        }
        QCoreApplication::processEvents(); // the box is posted

        QCOMPARE(f.world.messages.shown.size(), boxes);
        if (boxes == 0)
            return;
        const Fake_Message_Box::Shown& box = f.world.messages.shown.first();
        QVERIFY(box.prompt.contains(f.settingsFile()));
        QVERIFY(box.prompt.contains(QStringLiteral("not a regular file")));
        QCOMPARE(box.style, Message_Style::Plain);
        QCOMPARE(box.title, QStringLiteral("Tessellon"));
    }

    // The failed record stays unsaved: the same corner again, no change since the failed try,
    // still writes it once the file can be written.
    void aFailedSaveIsTriedAgain() {
        Fixture f;
        QVERIFY(QFile::remove(f.settingsFile()));
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("TN.sav")));
        f.app->runCommand(Frm_Com::Command::Lower_Right);
        QTRY_COMPARE(f.world.messages.shown.size(), 1);

        QVERIFY(QDir(f.folder.path()).rmdir(QStringLiteral("TN.sav")));
        f.app->runCommand(Frm_Com::Command::Lower_Right);

        const Settings_Record saved = decodeSettings(f.saved());
        QCOMPARE(QPoint(saved.Pos_Left, saved.Pos_Top), QPoint(12660, 10020));
        QCOMPARE(f.world.messages.shown.size(), 1);
    }

    void okCommitsAndEndWritesTheCommittedRecord() {
        Fixture f;
        f.app->runCommand(Frm_Com::Command::Opt);
        Frm_Opt* dialog = f.app->optionsIfOpen();
        QTest::mousePress(f.child(dialog, "Chk2_On"), Qt::LeftButton);
        dialog->findChild<QComboBox*>(QStringLiteral("Cmb_Hur2"))->setEditText(QStringLiteral("8"));
        dialog->findChild<QComboBox*>(QStringLiteral("Cmb_Min2"))
            ->setEditText(QStringLiteral("15"));
        QTest::mouseClick(f.child(dialog, "Opt_Com1"), Qt::LeftButton); // OK
        QTRY_VERIFY(!f.app->optionsIfOpen());
        QCOMPARE(f.m.settings.Tmr_On[1], std::uint8_t(1));

        f.app->runCommand(Frm_Com::Command::Lower_Left);
        f.app->runCommand(Frm_Com::Command::End);
        QFile file(f.folder.filePath(QStringLiteral("TN.sav")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Settings_Record saved = decodeSettings(file.readAll());
        QCOMPARE(saved.Tmr_On[1], std::uint8_t(1));
        QCOMPARE(saved.Tmr_Hour[1], std::int16_t(8));
        QCOMPARE(saved.Tmr_Minute[1], std::int16_t(15));
        QCOMPARE(saved.Pos_Left, 1); // the left edge, stored so that it reads as a place
        QCOMPARE(saved.Pos_Top, 11520 - 1500);
        QCOMPARE(saved.Scr_Width, 15360);
    }
};

QTEST_MAIN(Tst_Coordinator)
#include "tst_coordinator.moc"
