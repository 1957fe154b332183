// The options dialog's four sound rows: the switches, the message boxes, the headings that reset
// a row, browsing for a file, the file label and the test button.

#include "options_dialog/frm_opt.h"

#include "opt_fixture.h"

#include <QSignalSpy>
#include <QTest>

// Each test builds its own Opt_Fixture, prepares the record or the fakes in world, opens the
// dialog, drives its image slots with press, release and click, and reads back the shown images,
// the field texts and the dialog's state(). Rows count from 1 in image names and test data but
// from 0 in state(), the settings arrays and world.players, hence the row - 1 throughout. Record
// values that a test depends on are set before open().
class Tst_Opt_Sound_Rows : public QObject {
    Q_OBJECT
private slots:
    // Between them the data rows turn all four sound rows on and off, use all three mouse buttons
    // and press captions as well as check images. The two rows where wasOn equals isOn hold the
    // rule that these images set a state and do not toggle it.
    void switches_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("wasOn");
        QTest::addColumn<bool>("isOn");
        // The button column is declared as int, and QTest rejects a streamed value whose type
        // differs from its column, so the enumerators are converted first.
        const int left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton;
        QTest::newRow("left on Chk1_On") << "Chk1_On" << left << 1 << false << true;
        QTest::newRow("right on the caption Tmr2_On") << "Tmr2_On" << right << 2 << false << true;
        QTest::newRow("middle on Chk3_On") << "Chk3_On" << middle << 3 << false << true;
        QTest::newRow("left on TimeSig_On") << "TimeSig_On" << left << 4 << false << true;
        QTest::newRow("Chk1_On on a row already on") << "Chk1_On" << left << 1 << true << true;
        QTest::newRow("left on Chk1_Off") << "Chk1_Off" << left << 1 << true << false;
        QTest::newRow("right on the caption Tmr3_Off") << "Tmr3_Off" << right << 3 << true << false;
        QTest::newRow("middle on Chk2_Off") << "Chk2_Off" << middle << 2 << true << false;
        QTest::newRow("left on TimeSig_Off") << "TimeSig_Off" << left << 4 << true << false;
        QTest::newRow("Chk4_Off on a row already off") << "Chk4_Off" << left << 4 << false << false;
    }
    // A press is enough, any button; the row's three images and Dlg_On agree; no other row
    // changes.
    void switches() {
        QFETCH(QString, image);
        QFETCH(int, button);
        QFETCH(int, row);
        QFETCH(bool, wasOn);
        QFETCH(bool, isOn);
        Opt_Fixture f;
        f.fillRecord();
        // The time signal's switch has a field of its own. Row 3 writes Tmr_On[2], the last timer,
        // so row 4 must not be taken through the array.
        if (row < 4)
            f.m.settings.Tmr_On[row - 1] = wasOn;
        else
            f.m.settings.TimeSig_On_Flag = wasOn;
        f.open();
        // The empty list for the pressed row keeps the positions aligned, so row 4 is found at
        // others[3] whichever row is under test.
        QList<QStringList> others;
        for (int other = 1; other <= 4; ++other)
            others << (other == row ? QStringList() : f.rowView(other));

        press(f.slot(image), Qt::MouseButton(button));

        const QString n = QString::number(row);
        const QString heading = row < 4 ? "Tmr" + n + "_Base" : QStringLiteral("TimeSig_Base");
        const QString dark = row < 4 ? "Tmr" + n + "_For" : QStringLiteral("TimeSig_For");
        const QString grey = row < 4 ? "Tmr" + n + "_Los" : QStringLiteral("TimeSig_Los");
        // Chk_Up marks the chosen image of the pair and Chk_Dw the other one. A row that is on
        // therefore shows Chk_Up on its _On image and Chk_Dw on its _Off image.
        QCOMPARE(f.shows("Chk" + n + "_On"), isOn ? "Chk_Up" : "Chk_Dw");
        QCOMPARE(f.shows("Chk" + n + "_Off"), isOn ? "Chk_Dw" : "Chk_Up");
        QCOMPARE(f.shows(heading), isOn ? dark : grey);
        QCOMPARE(f.dialog->state().Dlg_On[row - 1], isOn ? 1 : 0);
        // The filled record has the message on, and switching the sound in either direction must
        // not clear it.
        QCOMPARE(f.dialog->state().Dlg_Msg[row - 1], 1);
        for (int other = 1; other <= 4; ++other)
            if (other != row)
                QCOMPARE(f.rowView(other), others[other - 1]);
    }

    void messageToggle_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("row");
        QTest::newRow("left on Opt1_Base") << "Opt1_Base" << int(Qt::LeftButton) << 1;
        QTest::newRow("right on the caption Message2") << "Message2" << int(Qt::RightButton) << 2;
        QTest::newRow("middle on Opt3_Base") << "Opt3_Base" << int(Qt::MiddleButton) << 3;
        QTest::newRow("left on the caption Message4") << "Message4" << int(Qt::LeftButton) << 4;
    }
    void messageToggle() {
        QFETCH(QString, image);
        QFETCH(int, button);
        QFETCH(int, row);
        // There is no fillRecord here, so the dialog opens with the messages off: the first press
        // has to turn the box on and the second has to turn it off again.
        Opt_Fixture f;
        f.open();
        const QString box = "Opt" + QString::number(row) + "_Base";
        const QStringList switchBefore = f.rowView(row).mid(0, 3);
        press(f.slot(image), Qt::MouseButton(button));
        QCOMPARE(f.shows(box), QStringLiteral("Opt_Up"));
        QCOMPARE(f.dialog->state().Dlg_Msg[row - 1], 1);
        press(f.slot(image), Qt::MouseButton(button));
        QCOMPARE(f.shows(box), QStringLiteral("Opt_Dw"));
        QCOMPARE(f.dialog->state().Dlg_Msg[row - 1], 0);
        QCOMPARE(f.rowView(row).mid(0, 3), switchBefore);
        // The row's own flag is back at 0, so a neighbour's flag set by mistake would show up in
        // this comparison of all four.
        const std::array<std::uint8_t, 4> none{};
        QCOMPARE(f.dialog->state().Dlg_Msg, none);
    }

    // The last data row resets a row that is already off. Its message and fields still have to be
    // cleared, so the reset must not depend on the switch.
    void timerReset_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("wasOn");
        QTest::newRow("left on Tmr1_Base") << 1 << int(Qt::LeftButton) << true;
        QTest::newRow("right on Tmr2_Base") << 2 << int(Qt::RightButton) << true;
        QTest::newRow("middle on Tmr3_Base") << 3 << int(Qt::MiddleButton) << true;
        QTest::newRow("Tmr2_Base on a row already off") << 2 << int(Qt::LeftButton) << false;
    }
    // The timer headings reset their row as soon as the button goes down.
    void timerReset() {
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(bool, wasOn);
        Opt_Fixture f;
        f.fillRecord();
        f.m.settings.Tmr_On[row - 1] = wasOn;
        f.open();
        const QString n = QString::number(row);
        // A file is browsed first so that the dialog's path and the player's call list hold
        // something. Without it, the checks that both survive the reset would prove little.
        f.world.files.nextAnswer = QStringLiteral("/w/browsed.wav");
        click(f.slot("Input_Base" + n));
        const QStringList playerCalls = f.world.players[row - 1].calls;
        QList<QStringList> others;
        for (int other = 1; other <= 4; ++other)
            others << (other == row ? QStringList() : f.rowView(other));

        press(f.slot("Tmr" + n + "_Base"), Qt::MouseButton(button));

        QCOMPARE(f.shows("Chk" + n + "_On"), QStringLiteral("Chk_Dw"));
        QCOMPARE(f.shows("Chk" + n + "_Off"), QStringLiteral("Chk_Up"));
        QCOMPARE(f.shows("Opt" + n + "_Base"), QStringLiteral("Opt_Dw"));
        QCOMPARE(f.shows("Tmr" + n + "_Base"), "Tmr" + n + "_Los");
        QCOMPARE(f.text("Cmb_Hur" + n), QStringLiteral("0"));
        QCOMPARE(f.text("Cmb_Min" + n), QStringLiteral("0"));
        // The field is emptied while Dlg_Path keeps the browsed path, so after a reset the two
        // differ and neither can stand in for the other.
        QCOMPARE(f.text("Cmb_File" + n), QString());
        QCOMPARE(f.dialog->state().Dlg_On[row - 1], 0);
        QCOMPARE(f.dialog->state().Dlg_Msg[row - 1], 0);
        // The browsed path and the player are left as they were.
        QCOMPARE(f.dialog->state().Dlg_Path[row - 1], QStringLiteral("/w/browsed.wav"));
        QCOMPARE(f.world.players[row - 1].calls, playerCalls);
        for (int other = 1; other <= 4; ++other)
            if (other != row)
                QCOMPARE(f.rowView(other), others[other - 1]);
    }

    // The time-signal heading resets only on a whole left click over it.
    void timeSignalReset() {
        Opt_Fixture f;
        f.fillRecord();
        f.open();
        QList<QStringList> before;
        for (int row = 1; row <= 4; ++row)
            before << f.rowView(row);
        Sprite_Slot* heading = f.slot("TimeSig_Base");

        // A press alone, and then a release at (-2, 3), just left of the heading, must leave row 4
        // as it was. The timer headings differ here, since their press already resets.
        press(heading);
        QCOMPARE(f.rowView(4), before[3]);
        release(heading, QPoint(-2, 3));
        QCOMPARE(f.rowView(4), before[3]);
        // One check after both clicks is enough, because a reset by either button would still be
        // visible.
        click(heading, Qt::RightButton);
        click(heading, Qt::MiddleButton);
        QCOMPARE(f.rowView(4), before[3]);

        click(heading);
        QCOMPARE(f.shows("Chk4_On"), QStringLiteral("Chk_Dw"));
        QCOMPARE(f.shows("Chk4_Off"), QStringLiteral("Chk_Up"));
        QCOMPARE(f.shows("Opt4_Base"), QStringLiteral("Opt_Dw"));
        QCOMPARE(f.shows("TimeSig_Base"), QStringLiteral("TimeSig_Los"));
        QCOMPARE(f.text("Cmb_File4"), QString());
        QCOMPARE(f.dialog->state().Dlg_On[3], 0);
        QCOMPARE(f.dialog->state().Dlg_Msg[3], 0);
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(f.rowView(row), before[row - 1]);
    }

    // No nextAnswer is set, so the fake file dialog answers as if it had been cancelled, and the
    // row must come out exactly as it was.
    void browseCancelled() {
        Opt_Fixture f;
        f.fillRecord();
        f.open();
        const QStringList before = f.rowView(3);
        press(f.slot("Input_Base3"));
        QCOMPARE(f.shows("Input_Base3"), QStringLiteral("Input_Dw"));
        release(f.slot("Input_Base3"), QPoint(3, 3));
        // Comparing the whole list also proves that the file dialog was asked for only once.
        QCOMPARE(f.world.files.asked, QStringList{"Wave File|Wave File(*.WAV)"});
        QCOMPARE(f.shows("Input_Base3"), QStringLiteral("Input_Up"));
        QCOMPARE(f.rowView(3), before);
    }

    void browseChosen_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("timer 1") << 1;
        QTest::newRow("timer 2") << 2;
        QTest::newRow("the time signal") << 4;
    }
    // Only the row's field, path and player change; the player opens the file at once.
    void browseChosen() {
        QFETCH(int, row);
        Opt_Fixture f;
        f.fillRecord();
        // The copy is compared at the end: choosing a file changes the dialog's own state and must
        // not write through to the settings record.
        const Settings_Record record = f.m.settings;
        f.open();
        QList<QStringList> before;
        for (int other = 1; other <= 4; ++other)
            before << f.rowView(other);
        const QString n = QString::number(row);
        // The space and the letter outside ASCII check that the path reaches the field, the state
        // and the player unaltered.
        const QString path = QStringLiteral("/home/u/Sounds/ring ü.wav");
        f.world.files.nextAnswer = path;
        press(f.slot("Input_Base" + n));
        release(f.slot("Input_Base" + n), QPoint(5, 5));

        QCOMPARE(f.text("Cmb_File" + n), path);
        QCOMPARE(f.dialog->state().Dlg_Path[row - 1], path);
        QCOMPARE(f.shows("Input_Base" + n), QStringLiteral("Input_Up"));
        // The order matters: the old sound is stopped and closed before the new name is set, and
        // the player is opened only once it has that name. An extra or missing call fails too.
        QCOMPARE(f.world.players[row - 1].calls,
                 QStringList({"Stop", "Close", "File " + path, "Open"}));
        for (int other = 1; other <= 4; ++other)
            if (other != row)
                QCOMPARE(f.rowView(other), before[other - 1]);
        QVERIFY(f.m.settings == record);
    }

    void fileLabelClears() {
        Opt_Fixture f;
        f.fillRecord();
        f.open();
        f.world.files.nextAnswer = QStringLiteral("/w/x.wav");
        click(f.slot("Input_Base3"));
        // The calls made by browsing are dropped, so that the list checked below holds only what
        // the label causes.
        f.world.players[2].calls.clear();
        const QStringList row2 = f.rowView(2);

        // The press leaves the text alone; clearing comes with the release over the label. The
        // player is closed before it gets the empty name, and Dlg_Path keeps the browsed path.
        press(f.slot("File3"));
        QCOMPARE(f.text("Cmb_File3"), QStringLiteral("/w/x.wav"));
        release(f.slot("File3"), centre(f.slot("File3")));
        QCOMPARE(f.text("Cmb_File3"), QString());
        QCOMPARE(f.world.players[2].calls, QStringList({"Close", "File "}));
        QCOMPARE(f.world.players[2].fileName, QString());
        QCOMPARE(f.dialog->state().Dlg_Path[2], QStringLiteral("/w/x.wav"));
        QCOMPARE(f.rowView(2), row2);

        // The field is filled directly, without browsing, so this player has no calls yet and an
        // empty list afterwards shows that the right click did not reach it.
        f.setText("Cmb_File4", "/s/keep.wav");
        click(f.slot("File4"), Qt::RightButton);
        QCOMPARE(f.text("Cmb_File4"), QStringLiteral("/s/keep.wav"));
        QVERIFY(f.world.players[3].calls.isEmpty());
    }

    void testButton_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("timer 1 without a message") << 1 << false << "";
        QTest::newRow("timer 2 with a message") << 2 << true << "Timer(2)";
        QTest::newRow("timer 3 with a message") << 3 << true << "Timer(3)";
        QTest::newRow("the time signal with a message") << 4 << true << "Time signal";
    }
    void testButton() {
        QFETCH(int, row);
        QFETCH(bool, message);
        QFETCH(QString, prompt);
        Opt_Fixture f;
        f.m.settings.Msg_On[row - 1] = message;
        f.m.settings.Tmr_On = {0, 0, 0}; // the switch plays no part
        f.open();
        const QString button = "Test_Base" + QString::number(row);
        QString shownWhileOpen;
        QStringList callsWhileOpen;
        // The callback runs while the fake box is open, the one moment to see that the sound has
        // already started and the button is still drawn pressed. Once click returns, the button is
        // up again.
        f.world.messages.whileOpen = [&](const Fake_Message_Box::Shown&) {
            shownWhileOpen = f.shows(button);
            callsWhileOpen = f.world.players[row - 1].calls;
        };
        click(f.slot(button));
        QCOMPARE(f.world.players[row - 1].calls, QStringList{"Sound"});
        QCOMPARE(f.shows(button), QStringLiteral("Test_Up"));
        if (message) {
            // QCOMPARE leaves the test function when it fails, so shown[0] is read only when there
            // is exactly one box.
            QCOMPARE(f.world.messages.shown.size(), 1);
            QCOMPARE(f.world.messages.shown[0].prompt, prompt);
            QCOMPARE(f.world.messages.shown[0].style, Message_Style::Information);
            QCOMPARE(f.world.messages.shown[0].title, QStringLiteral("Tessellon"));
            QCOMPARE(shownWhileOpen, QStringLiteral("Test_Dw"));
            QCOMPARE(callsWhileOpen, QStringList{"Sound"});
        } else {
            QVERIFY(f.world.messages.shown.isEmpty());
        }
        for (int other = 0; other < 4; ++other)
            if (other != row - 1)
                QVERIFY(f.world.players[other].calls.isEmpty());
    }

    // The test button must follow the dialog's present message choice and not the record. The
    // record has the message on, the heading's reset turns it off, and Message2 turns it on again,
    // with nothing saved in between.
    void testAfterResetShowsNoBox() {
        Opt_Fixture f;
        f.fillRecord();
        f.open();
        press(f.slot("Tmr2_Base"));
        click(f.slot("Test_Base2"));
        QCOMPARE(f.world.players[1].calls, QStringList{"Sound"});
        QVERIFY(f.world.messages.shown.isEmpty());
        press(f.slot("Message2"));
        click(f.slot("Test_Base2"));
        QCOMPARE(f.world.messages.prompts(), QStringList{"Timer(2)"});
    }
};

// QTEST_MAIN creates the application object that the dialog needs. The moc include below it is
// required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(Tst_Opt_Sound_Rows)
#include "tst_opt_sound_rows.moc"
