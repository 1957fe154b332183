/*
 * Checks the rules behind the hour and minute fields: turning a key press into a character code,
 * filtering that code, judging a finished text and stepping it with a mouse button. The functions
 * take plain values, so no widget or event is built. The tables fit together: codes expected from
 * the first, such as 22 for Ctrl+V, appear in the filter's table with their verdict. The closing
 * test ties stepping to the text check by requiring that each step from a valid number gives a
 * text the check leaves alone.
 */
#include "options_dialog/time_fields.h"
#include "options_dialog/time_text.h"

#include <QTest>

// Keys, modifiers and buttons travel through the tables as int columns and are cast back to their
// Qt types at the call.
class Tst_Time_Fields : public QObject {
    Q_OBJECT
private slots:
    void characterCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("a digit") << "7" << int(Qt::Key_7) << 0 << int('7');
        QTest::newRow("a letter") << "a" << int(Qt::Key_A) << 0 << int('a');
        QTest::newRow("the blank") << " " << int(Qt::Key_Space) << 0 << 32;
        QTest::newRow("Backspace") << "\b" << int(Qt::Key_Backspace) << 0 << 8;
        // A key without text gives 0, a code the filter lets through, so arrows are not blocked as
        // wrong characters.
        QTest::newRow("an arrow types nothing") << "" << int(Qt::Key_Left) << 0 << 0;
        // Ctrl+V may arrive as the control character itself or as the plain letter, and both must
        // give 22, V's place in the alphabet. Ctrl+C gives 3 by the same rule.
        QTest::newRow("Ctrl+V as X11 reports it")
            << "\x16" << int(Qt::Key_V) << int(Qt::ControlModifier) << 22;
        QTest::newRow("Ctrl+V reported with the plain letter")
            << "v" << int(Qt::Key_V) << int(Qt::ControlModifier) << 22;
        QTest::newRow("Ctrl+C") << "c" << int(Qt::Key_C) << int(Qt::ControlModifier) << 3;
        // Ctrl together with Alt must not be folded into a control code: the result is the typed
        // "@", not the 17 that Ctrl+Q would give.
        QTest::newRow("AltGr (Ctrl+Alt) types its character")
            << "@" << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::AltModifier) << int('@');
        // The code keeps its full 16-bit value, so it can't be mistaken for the ASCII 7, which is
        // 55.
        QTest::newRow("a full-width digit is not a digit")
            << QString(QChar(0xFF17)) << int(Qt::Key_unknown) << 0 << 0xFF17;
    }
    void characterCode() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        QCOMPARE(keyCharacterCode(text, key, Qt::KeyboardModifiers(modifiers)), expected);
    }

    // Two groups pass: codes below 32, and the ASCII digits 48 to 57. The rows sit on the edges of
    // both, with 31 passing and 32 not, and with 47 and 58 refused on either side of the digits.
    void filter_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("passes");
        QTest::newRow("0") << int('0') << true;
        QTest::newRow("9") << int('9') << true;
        QTest::newRow("slash, just below 0") << int('/') << false;
        QTest::newRow("colon, just above 9") << int(':') << false;
        QTest::newRow("letter a") << int('a') << false;
        QTest::newRow("letter Z") << int('Z') << false;
        QTest::newRow("the blank") << 32 << false;
        QTest::newRow("minus sign") << int('-') << false;
        QTest::newRow("plus sign") << int('+') << false;
        // Control codes must pass, or editing, pasting and the dialog's keys would stop working in
        // the field.
        QTest::newRow("Backspace") << 8 << true;
        QTest::newRow("Enter") << 13 << true;
        QTest::newRow("Escape") << 27 << true;
        QTest::newRow("Ctrl+V") << 22 << true;
        QTest::newRow("code 31") << 31 << true;
        QTest::newRow("a key that types nothing") << 0 << true;
        // The lower group has no floor: negative codes pass just as 0 does.
        QTest::newRow("a negative code") << -200 << true;
        // Refused although Unicode classes it as a decimal digit, so a test such as QChar::isDigit
        // would be too wide here.
        QTest::newRow("a full-width digit") << 0xFF17 << false;
        QTest::newRow("hiragana a") << 0x3042 << false;
    }
    void filter() {
        QFETCH(int, code);
        QFETCH(bool, passes);
        QCOMPARE(keyPassesTimeFilter(code), passes);
    }

    // Which texts a time field may hold: the rule the key-release check and OK's commit share.
    void validTimeText_data() {
        QTest::addColumn<QString>("text");
        // The largest value is inclusive: 23 for an hour, 59 for a minute.
        QTest::addColumn<int>("largest");
        QTest::addColumn<bool>("valid");
        QTest::newRow("hour 0") << "0" << 23 << true;
        QTest::newRow("hour 12") << "12" << 23 << true;
        QTest::newRow("hour 23") << "23" << 23 << true;
        QTest::newRow("hour 24") << "24" << 23 << false;
        QTest::newRow("hour 30") << "30" << 23 << false;
        QTest::newRow("minute 0") << "0" << 59 << true;
        QTest::newRow("minute 7") << "7" << 59 << true;
        QTest::newRow("minute 59") << "59" << 59 << true;
        QTest::newRow("minute 60") << "60" << 59 << false;
        // An empty field is valid and is left empty, not filled with "0".
        QTest::newRow("the empty text") << "" << 59 << true;
        // Only the plain form of a number is valid, so "07" fails although its value is in range.
        // For the same reason "00" and "-0" fail while "0" passes.
        QTest::newRow("minute 07: a leading zero") << "07" << 59 << false;
        QTest::newRow("00") << "00" << 59 << false;
        QTest::newRow("letters") << "abc" << 23 << false;
        QTest::newRow("a trailing blank") << "7 " << 23 << false;
        QTest::newRow("a leading blank") << " 7" << 23 << false;
        QTest::newRow("a minus sign") << "-1" << 23 << false;
        QTest::newRow("-0") << "-0" << 23 << false;
        QTest::newRow("a plus sign") << "+7" << 23 << false;
        QTest::newRow("a decimal point") << "7.0" << 23 << false;
        QTest::newRow("full-width digits") << "７" << 23 << false;
        QTest::newRow("hexadecimal") << "0x7" << 23 << false;
        // 65566 - 65536 = 30, a valid minute, so a check that narrowed the number before comparing
        // it would wrongly accept this text.
        QTest::newRow("a minute larger than 16 bits, 30 when cut to them")
            << "65566" << 59 << false;
    }
    // The check leaves a valid text and makes anything else "0".
    void validTimeText() {
        QFETCH(QString, text);
        QFETCH(int, largest);
        QFETCH(bool, valid);
        QCOMPARE(isValidTimeText(text, largest), valid);
        // One column drives both functions, so they can't drift apart. A refused text is replaced,
        // not repaired: "07" becomes "0", not "7".
        QCOMPARE(checkedTimeText(text, largest), valid ? text : QStringLiteral("0"));
    }

    // Left adds 1 and right adds 5, and the sum wraps at largest + 1. Right on hour 20 gives 25,
    // and 25 modulo 24 is 1; right on minute 57 gives 62, and 62 modulo 60 is 2.
    void stepping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("largest");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("expected");
        const int left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton;
        QTest::newRow("hour left 23 wraps to 0") << "23" << 23 << left << "0";
        QTest::newRow("hour left 7 to 8") << "7" << 23 << left << "8";
        QTest::newRow("hour left 0 to 1") << "0" << 23 << left << "1";
        QTest::newRow("hour left 22 to 23") << "22" << 23 << left << "23";
        QTest::newRow("hour right 20 to 1") << "20" << 23 << right << "1";
        QTest::newRow("hour right 18 to 23") << "18" << 23 << right << "23";
        // The sum lands exactly on 24, the first value outside the range, and must become 0.
        QTest::newRow("hour right 19 to 0") << "19" << 23 << right << "0";
        QTest::newRow("hour right 23 to 4") << "23" << 23 << right << "4";
        QTest::newRow("hour right 0 to 5") << "0" << 23 << right << "5";
        QTest::newRow("minute left 59 wraps to 0") << "59" << 59 << left << "0";
        QTest::newRow("minute left 58 to 59") << "58" << 59 << left << "59";
        QTest::newRow("minute right 57 to 2") << "57" << 59 << right << "2";
        QTest::newRow("minute right 54 to 59") << "54" << 59 << right << "59";
        QTest::newRow("minute right 55 to 0") << "55" << 59 << right << "0";
        QTest::newRow("middle changes nothing") << "7" << 23 << middle << "7";
        // Other buttons return the text as it stands, even one that a left or right click would
        // treat as 0.
        QTest::newRow("middle leaves a non-number too") << "abc" << 59 << middle << "abc";
        // Stepping reads more freely than the check: "07" is refused there but counts as 7 here,
        // and the result is written without the zero.
        QTest::newRow("a leading zero steps from its value") << "07" << 59 << left << "8";
        QTest::newRow("empty counts as 0, left") << "" << 23 << left << "1";
        QTest::newRow("empty counts as 0, right") << "" << 23 << right << "5";
        QTest::newRow("letters count as 0, left") << "abc" << 23 << left << "1";
        // The text is read as a whole, so the 9 is not picked out of it: 0 + 5 gives 5, not 14.
        QTest::newRow("letters count as 0, right") << "x9" << 59 << right << "5";
        // The number exceeds the range of a 32-bit int, so it is treated like letters: 0 + 1 gives
        // 1.
        QTest::newRow("a number too big to read counts as 0")
            << "99999999999999" << 23 << left << "1";
    }
    void stepping() {
        QFETCH(QString, text);
        QFETCH(int, largest);
        QFETCH(int, button);
        QFETCH(QString, expected);
        QCOMPARE(steppedTimeText(text, largest, Qt::MouseButton(button)), expected);
    }

    // For every text the check leaves, left counts up by one and right by five, each modulo
    // the field's range, and the result is again a text the check leaves.
    void steppingStaysInRange() {
        // Runs through all 24 hours and all 60 minutes, so the wrap is checked from each starting
        // value and not just those in the table.
        for (int largest : {23, 59}) {
            for (int v = 0; v <= largest; ++v) {
                const QString text = QString::number(v);
                const QString up = steppedTimeText(text, largest, Qt::LeftButton);
                const QString five = steppedTimeText(text, largest, Qt::RightButton);
                QCOMPARE(up.toInt(), (v + 1) % (largest + 1));
                QCOMPARE(five.toInt(), (v + 5) % (largest + 1));
                // Needed beside the numeric comparisons, because toInt() reads "08" as 8 and would
                // accept a leading zero. The check would turn such a text into "0", and the
                // comparison would fail.
                QCOMPARE(checkedTimeText(up, largest), up);
                QCOMPARE(checkedTimeText(five, largest), five);
            }
        }
    }
};

// No application object is created; the functions under test work on strings and numbers alone.
QTEST_APPLESS_MAIN(Tst_Time_Fields)
#include "tst_time_fields.moc"
