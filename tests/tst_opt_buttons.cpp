// The options dialog's buttons and how it closes: pressing, OK's commit (and a wrong time),
// Cancel, the title bar, Enter and Escape, Version, the remembered place and activation.

#include "options_dialog/frm_opt.h"

#include "opt_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

// Drives the dialog's buttons with simulated mouse and key events and checks what reaches the
// settings record, the fake files, messages and players, and the dialog's signals. Every test
// builds its own Opt_Fixture, so nothing carries over from one test to the next. Settings go into
// f.m before f.open(), because opening loads them into the controls; spies are attached after it.
// Edits live in the dialog until OK copies them to f.m.settings, while Cancel, Escape and the
// title bar leave the record as it was. Qt Test calls a function ending in _data first and then
// runs its partner once per row.
class Tst_Opt_Buttons : public QObject {
    Q_OBJECT
private slots:
    void pressButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        QTest::newRow("OK") << "Opt_Com1"
                            << "Ok_0"
                            << "Ok_1";
        QTest::newRow("Cancel") << "Opt_Com2"
                                << "Cancel_0"
                                << "Cancel_1";
        QTest::newRow("Version") << "Opt_Com3"
                                 << "Version_0"
                                 << "Version_1";
        QTest::newRow("browse, timer 1") << "Input_Base1"
                                         << "Input_Up"
                                         << "Input_Dw";
        QTest::newRow("browse, time signal") << "Input_Base4"
                                             << "Input_Up"
                                             << "Input_Dw";
        QTest::newRow("test, timer 3") << "Test_Base3"
                                       << "Test_Up"
                                       << "Test_Dw";
    }
    // Press, off, back on, release inside runs the command once; a release outside or any
    // other button runs nothing.
    void pressButtons() {
        QFETCH(QString, button);
        QFETCH(QString, up);
        QFETCH(QString, down);
        Opt_Fixture f;
        // Switches on the message of timer 3 (index 2), so that its Test button shows the prompt
        // "Timer(3)" checked at the end. It must be set before open(), which reads the record.
        f.m.settings.Msg_On = {0, 0, 1, 0};
        f.open();
        QSignalSpy closed(f.dialog.get(), &Frm_Opt::closed);
        QSignalSpy version(f.dialog.get(), &Frm_Opt::versionRequested);
        // Adds up the traces a button command can leave here: a close, a version request, a file
        // question, a message and a call on the third player. A sum of 0 therefore proves that
        // none of them happened, whichever button the row is about.
        const auto commandsRun = [&] {
            return closed.count() + version.count() + f.world.files.asked.size() +
                   f.world.messages.shown.size() + f.world.players[2].calls.size();
        };
        Sprite_Slot* s = f.slot(button);
        // The first points that count as outside. A position equal to the width is still inside,
        // so the right one needs width + 1: for an OK button of 75 by 25 pixels that is x = 76,
        // while (75, 25) still counts as a hit.
        const QPoint outsideRight(s->width() + 1, 2), outsideAbove(2, -1);

        // The right button neither changes the picture nor runs the command.
        press(s, Qt::RightButton);
        QCOMPARE(f.shows(button), up);
        release(s, centre(s), Qt::RightButton);
        QCOMPARE(commandsRun(), 0);

        // Dragging off shows the up picture again, and a release there drops the press without
        // running anything.
        press(s);
        QCOMPARE(f.shows(button), down);
        moveHeld(s, outsideRight);
        QCOMPARE(f.shows(button), up);
        release(s, outsideRight);
        QCOMPARE(f.shows(button), up);
        QCOMPARE(commandsRun(), 0);

        // This time the pointer leaves over the top edge and comes back with the button still
        // held, so the press is alive again and the final release counts.
        press(s);
        moveHeld(s, outsideAbove);
        QCOMPARE(f.shows(button), up);
        sendMouse(s, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centre(s));
        QCOMPARE(f.shows(button), up); // moves without the left button change nothing
        moveHeld(s, centre(s));
        QCOMPARE(f.shows(button), down);
        // The bottom right corner counts as inside.
        release(s, QPoint(s->width(), s->height()));
        // At least 1 and not exactly 1, because a test button leaves two traces: the message and
        // the "Sound" call.
        QVERIFY(commandsRun() >= 1);
        // OK and Cancel must close exactly once. The other buttons leave the dialog open, so their
        // picture has to be back up, ready for the next press.
        if (button == "Opt_Com1" || button == "Opt_Com2")
            QCOMPARE(closed.count(), 1);
        else
            QCOMPARE(f.shows(button), up);
        if (button == "Opt_Com3")
            QCOMPARE(version.count(), 1);
        if (button.startsWith("Input"))
            QCOMPARE(f.world.files.asked.size(), 1);
        if (button == "Test_Base3") {
            QCOMPARE(f.world.players[2].calls, QStringList{"Sound"});
            QCOMPARE(f.world.messages.prompts(), QStringList{"Timer(3)"});
        }
    }

    // The lambda reads the picture at the moment the signal arrives, which fixes the order:
    // versionRequested is emitted while the button still shows Version_1, and only afterwards does
    // it return to Version_0.
    void versionLeavesTheDialogOpen() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QSignalSpy version(&d, &Frm_Opt::versionRequested);
        QSignalSpy closed(&d, &Frm_Opt::closed);
        QString shownWhenAsked;
        connect(&d, &Frm_Opt::versionRequested, this,
                [&] { shownWhenAsked = f.shows("Opt_Com3"); });
        click(f.slot("Opt_Com3"));
        QCOMPARE(version.count(), 1);
        QCOMPARE(shownWhenAsked, QStringLiteral("Version_1"));
        QCOMPARE(f.shows("Opt_Com3"), QStringLiteral("Version_0"));
        QCOMPARE(closed.count(), 0);
        QVERIFY(d.isVisible());
    }

    // Changes each row in a different way so that a mix-up of indexes shows. Timer 2 gets on,
    // 7:30, a message and a browsed file; the time signal is only switched on; timer 1 loses its
    // file; the hour of timer 3 is emptied.
    void okCommits() {
        Opt_Fixture f;
        f.m.settings.Tmr_Hour = {1, 2, 3};
        f.m.settings.Wave_File = {"/s/one.wav", "", "", "/s/chime.wav"};
        f.open();
        QSignalSpy closed(f.dialog.get(), &Frm_Opt::closed);
        press(f.slot("Chk2_On"));
        f.setText("Cmb_Hur2", "7");
        f.setText("Cmb_Min2", "30");
        press(f.slot("Message2"));
        // The answer of the fake file dialog has to be in place before the click that asks for it.
        f.world.files.nextAnswer = QStringLiteral("/w/alarm.wav");
        click(f.slot("Input_Base2"));
        press(f.slot("TimeSig_On"));
        click(f.slot("File1"));
        f.setText("Cmb_Hur3", ""); // empty stands for 0
        click(f.slot("Opt_Com1"));

        QCOMPARE(closed.count(), 1);
        // An empty hour is not a wrong time, so it is committed as 0 without a message.
        QVERIFY(f.world.messages.shown.isEmpty());
        const Settings_Record& r = f.m.settings;
        QCOMPARE(r.Tmr_On, (std::array<std::uint8_t, 3>{0, 1, 0}));
        QCOMPARE(r.TimeSig_On_Flag, 1);
        QCOMPARE(r.Msg_On, (std::array<std::uint8_t, 4>{0, 1, 0, 0}));
        // Hours start as 1, 2, 3: the first is untouched, the second was set to 7, and the empty
        // third becomes 0.
        QCOMPARE(r.Tmr_Hour, (std::array<std::int16_t, 3>{1, 7, 0}));
        QCOMPARE(r.Tmr_Minute, (std::array<std::int16_t, 3>{0, 30, 0}));
        QCOMPARE(r.Wave_File, (std::array<QString, 4>{"", "/w/alarm.wav", "", "/s/chime.wav"}));

        // The next open shows what was committed.
        f.open();
        QCOMPARE(f.shows("Chk2_On"), QStringLiteral("Chk_Up"));
        QCOMPARE(f.text("Cmb_Hur2"), QStringLiteral("7"));
        QCOMPARE(f.text("Cmb_File2"), QStringLiteral("/w/alarm.wav"));
    }

    // OK reports a wrong time, switches its timer off and still commits the rest and closes.
    void okWithAWrongTime() {
        Opt_Fixture f;
        f.m.settings.Tmr_On = {1, 0, 0};
        f.m.settings.Tmr_Hour = {5, 0, 0};
        f.open();
        QSignalSpy closed(f.dialog.get(), &Frm_Opt::closed);
        // "07" is refused although its value 7 is a possible hour, so the check looks at the text
        // and not only at the number. setText puts it there without the check that typing goes
        // through.
        f.setText("Cmb_Hur1", "07");
        f.setText("Cmb_Min3", "45");
        click(f.slot("Opt_Com1"));
        // The message names the timer and the field, and says that the timer will not work.
        QCOMPARE(f.world.messages.prompts(),
                 QStringList{"Timer(1):Hourに入力された数字が間違っています。"
                             "タイマー機能が働きません。"});
        QCOMPARE(f.world.messages.shown[0].style, Message_Style::Plain);
        QCOMPARE(f.m.settings.Tmr_On[0], 0);
        // The refused hour keeps its stored 5, while minute 45 of timer 3, in another row, is
        // still committed.
        QCOMPARE(f.m.settings.Tmr_Hour[0], 5);
        QCOMPARE(f.m.settings.Tmr_Minute[2], 45);
        QCOMPARE(closed.count(), 1);
    }

    // Timer 1 is on in the filled record and is switched off in the dialog first, so a commit by
    // mistake would make the record differ from the copy. Both a left release outside OK and a
    // right click on it must leave the dialog open.
    void okReleasedOutsideCommitsNothing() {
        Opt_Fixture f;
        f.fillRecord();
        const Settings_Record before = f.m.settings;
        Frm_Opt& d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QSignalSpy closed(&d, &Frm_Opt::closed);
        press(f.slot("Chk1_Off"));
        Sprite_Slot* ok = f.slot("Opt_Com1");
        press(ok);
        moveHeld(ok, QPoint(-5, 5));
        release(ok, QPoint(-5, 5));
        click(ok, Qt::RightButton);
        QCOMPARE(closed.count(), 0);
        QVERIFY(d.isVisible());
        QVERIFY(f.m.settings == before);
    }

    // Enter is OK wherever the focus is, also in a field; Escape is Cancel.
    void enterAndEscape_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("commits");
        QTest::newRow("Return is OK") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter is OK") << int(Qt::Key_Enter) << true;
        QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << false;
    }
    void enterAndEscape() {
        QFETCH(int, key);
        QFETCH(bool, commits);
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        QSignalSpy closed(&d, &Frm_Opt::closed);
        d.show();
        // Without an active window there may be no focus widget, and the key below is sent to the
        // focus widget.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        press(f.slot("Chk1_On"));
        f.setText("Cmb_Hur1", "7");
        f.field("Cmb_Hur1")->setFocus();
        // The key goes to the hour field and not to a button, which shows that the dialog handles
        // it from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(closed.count(), 1);
        // A new record has timer 1 off at hour 0, so Escape must leave 0 and 0 where Enter writes
        // 1 and 7.
        QCOMPARE(f.m.settings.Tmr_On[0], commits ? 1 : 0);
        QCOMPARE(f.m.settings.Tmr_Hour[0], commits ? 7 : 0);
    }

    // Edits four things of timer 1 and cancels. The second open must load the record afresh, so
    // hour 6 and not 9 is shown, and the browsed path held in Dlg_Path is dropped too.
    void cancelThenReopenShowsTheRecord() {
        Opt_Fixture f;
        f.fillRecord();
        const Settings_Record before = f.m.settings;
        f.open();
        QSignalSpy closed(f.dialog.get(), &Frm_Opt::closed);
        f.setText("Cmb_Hur1", "9");
        press(f.slot("Chk1_Off"));
        press(f.slot("Opt1_Base"));
        f.world.files.nextAnswer = QStringLiteral("/w/new.wav");
        click(f.slot("Input_Base1"));
        // Shows that the browse did fill Dlg_Path, so that the empty path after reopening means it
        // was cleared.
        QCOMPARE(f.dialog->state().Dlg_Path[0], QStringLiteral("/w/new.wav"));
        click(f.slot("Opt_Com2"));
        QCOMPARE(closed.count(), 1);
        QVERIFY(!f.dialog->isVisible());
        QVERIFY(f.m.settings == before);
        // What the browse did to the player stays.
        QCOMPARE(f.world.players[0].fileName, QStringLiteral("/w/new.wav"));

        f.open();
        QCOMPARE(f.text("Cmb_Hur1"), QStringLiteral("6"));
        QCOMPARE(f.text("Cmb_File1"), QStringLiteral("/s/one.wav"));
        QCOMPARE(f.shows("Chk1_On"), QStringLiteral("Chk_Up"));
        QCOMPARE(f.shows("Opt1_Base"), QStringLiteral("Opt_Up"));
        QCOMPARE(f.dialog->state().Dlg_Path[0], QString());
    }

    void titleBarCloseIsCancel() {
        Opt_Fixture f;
        f.fillRecord();
        const Settings_Record before = f.m.settings;
        Frm_Opt& d = f.open();
        QSignalSpy closed(&d, &Frm_Opt::closed);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        press(f.slot("Chk2_Off"));
        f.setText("Cmb_Min2", "7");
        // Closes through the native window, as the title bar does, and not through the Cancel
        // button. The handle is there because the dialog has been shown.
        d.windowHandle()->close();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!d.isVisible());
        QVERIFY(f.m.settings == before);
        QVERIFY(f.world.messages.shown.isEmpty());
    }

    void centredOnTheFirstOpen() {
        Opt_Fixture f;
        // The starting value lies beyond 65500, the largest left edge that is kept (see
        // rememberedEdgeOffTheScreen), so the first open centres the dialog.
        QCOMPARE(f.m.Opt_Pos_Left, 100000);
        Frm_Opt& d = f.open();
        const int outerHeight = d.height() * 15;
        // Places are reckoned in twips, 15 to a pixel. The screen is 15360 by 11520 twips, or 1024
        // by 768 pixels, which gives a left edge of (15360 - 8310) / 2 = 3525 twips, or 235
        // pixels.
        QCOMPARE(d.pos(), QPoint(px((15360 - 8310) / 2), px((11520 - outerHeight) / 2)));
    }

    void rememberedPosition_data() {
        QTest::addColumn<QString>("closer");
        QTest::newRow("closed by OK") << "Opt_Com1";
        QTest::newRow("closed by Cancel") << "Opt_Com2";
        QTest::newRow("closed by the title bar") << "";
    }
    void rememberedPosition() {
        QFETCH(QString, closer);
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.move(200, 133);
        if (closer.isEmpty())
            d.windowHandle()->close();
        else
            click(f.slot(closer));
        // The place is stored in twips: 200 * 15 = 3000 and 133 * 15 = 1995. The next open turns
        // it back into the same pixels.
        QCOMPARE(f.m.Opt_Pos_Left, 3000);
        QCOMPARE(f.m.Opt_Pos_Top, 1995);
        QCOMPARE(f.open().pos(), QPoint(200, 133));
    }

    // A remembered edge off the screen centres that axis only.
    void rememberedEdgeOffTheScreen_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("leftCentred");
        QTest::addColumn<bool>("topCentred");
        // Edges are in twips. A negative edge is off the screen, and for the left edge so is one
        // above 65500; the rows at 65500 and 65501 pin that limit from both sides.
        QTest::newRow("left dragged off to -300") << -300 << 2000 << true << false;
        QTest::newRow("left 65501") << 65501 << 2000 << true << false;
        QTest::newRow("left 65500 kept") << 65500 << 2000 << false << false;
        QTest::newRow("top off the screen") << 3000 << -15 << false << true;
    }
    void rememberedEdgeOffTheScreen() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(bool, leftCentred);
        QFETCH(bool, topCentred);
        Opt_Fixture f;
        f.m.Opt_Pos_Left = left;
        f.m.Opt_Pos_Top = top;
        Frm_Opt& d = f.open();
        // The height depends on the combo boxes of the system, so the centred top is worked out
        // from the built dialog.
        const int centredTop = (11520 - d.height() * 15) / 2;
        QCOMPARE(d.pos(), QPoint(px(leftCentred ? (15360 - 8310) / 2 : left),
                                 px(topCentred ? centredTop : top)));
    }

    // The signal comes once for each time the dialog becomes the active window. Losing the
    // activation to another window must not emit it, so the count stays 1 until the dialog is
    // activated again.
    void activation() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        QSignalSpy activated(&d, &Frm_Opt::activated);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(activated.count(), 1);

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(activated.count(), 1);
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(activated.count(), 2);
    }
};

// Creates the application object and runs the test slots. The moc include after it is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(Tst_Opt_Buttons)
#include "tst_opt_buttons.moc"
