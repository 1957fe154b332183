// The options dialog as built from the record: its window, the place, size, art and tooltip of
// every control, its drawing, and its fields and keys (typing, pasting, stepping, focus, screen
// readers).

#include "options_dialog/frm_opt.h"

#include "english_texts.h"
#include "opt_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace {

// Says that a left click adds 1 and a right click adds 5, the steps labelStepping checks. Hour and
// minute labels share the text.
const QString stepTip = QStringLiteral("左ｸﾘｯｸで､+1。右ｸﾘｯｸで､+5");

} // namespace

// Checks the dialog as open() builds it from the settings record, then its fields under typing,
// pasting, label clicks, Tab and accessibility calls. Controls are found by object name, and
// pictures are compared by sprite name. Positions are worked out in twips, 15 to a pixel, from the
// combo box height found at run time. Tests that depend on the focus show the dialog and wait
// until it is active; others send events straight to a control of a dialog that was never shown.
// English texts are in force only while an English_Texts object lives, and it has to exist before
// the dialog is built.
class Tst_Opt_Fields : public QObject {
    Q_OBJECT
private slots:
    void window() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        QCOMPARE(d.windowTitle(), QStringLiteral("Option (Tessellon)"));
        QVERIFY(d.isWindow());
        QVERIFY(d.windowFlags() & Qt::WindowTitleHint);
        QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(d.windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QCOMPARE(d.windowModality(), Qt::NonModal);
        QVERIFY(!d.windowIcon().isNull());
        QCOMPARE(d.palette().color(QPalette::Window), QColor(192, 192, 192));
        QVERIFY(d.autoFillBackground());
    }

    // Every control of the built dialog at 96 dpi, in twips, for the combo box height Hc the
    // system gives: the unit is 150, a row is 768 + Hc lower than the one above.
    void layoutOfTheBuiltDialog() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        // The height in twips of a real combo box. With a box of 20 pixels hc is 300 and a row
        // step is 1068, so Chk2_On stands at 150 + 1068 = 1218 and Chk3_On at 2286.
        const int hc = f.field("Cmb_Hur1")->height() * 15;
        QVERIFY(hc > 0);
        const int rowStep = 768 + hc;

        // One expected place in twips. In row1 the name holds %1 for the row number; in row4 it is
        // complete.
        struct At {
            const char* name;
            int left, top;
        };
        // Row 1; rows 2 and 3 are the same one and two row steps lower.
        const At row1[] = {
            {"Chk%1_On", 150, 150},    {"Tmr%1_On", 330, 150},      {"Chk%1_Off", 2250, 150},
            {"Tmr%1_Off", 2430, 150},  {"Opt%1_Base", 4500, 150},   {"Message%1", 4680, 150},
            {"Tmr%1_Base", 7440, 150}, {"Cmb_Hur%1", 525, 576},     {"Cmb_Min%1", 1557, 576},
            {"Cmb_File%1", 3225, 576}, {"Input_Base%1", 7011, 576}, {"Test_Base%1", 7455, 576},
            {"Hour%1", 1005, 636},     {"Minute%1", 2037, 636},     {"File%1", 2769, 636},
        };
        for (int row = 1; row <= 3; ++row) {
            for (const At& at : row1) {
                const QString name = QString::fromLatin1(at.name).arg(row);
                // The twips are summed first and turned into pixels once, so that rounding does
                // not build up from row to row.
                const QPoint expected(px(at.left), px(at.top + (row - 1) * rowStep));
                QWidget* control = d.findChild<QWidget*>(name);
                // Stops before a missing control is used, and names it, since the loop alone would
                // not tell which one failed.
                QVERIFY2(control, qPrintable(name));
                QVERIFY2(control->pos() == expected, qPrintable(name));
            }
        }
        // The fourth row follows the same step: 150 + 3 * (768 + hc) = 2454 + 3 * hc. It has no
        // hour and minute fields, so its file label and field start further left and the field is
        // wider. The commit buttons hang on a fourth hc.
        const At row4[] = {
            {"Chk4_On", 150, 2454 + 3 * hc},       {"TimeSig_On", 330, 2454 + 3 * hc},
            {"Chk4_Off", 2250, 2454 + 3 * hc},     {"TimeSig_Off", 2430, 2454 + 3 * hc},
            {"Opt4_Base", 4500, 2454 + 3 * hc},    {"Message4", 4680, 2454 + 3 * hc},
            {"TimeSig_Base", 7260, 2454 + 3 * hc}, {"File4", 525, 2940 + 3 * hc},
            {"Cmb_File4", 981, 2880 + 3 * hc},     {"Input_Base4", 7011, 2880 + 3 * hc},
            {"Test_Base4", 7455, 2880 + 3 * hc},   {"Opt_Com1", 4431, 3225 + 4 * hc},
            {"Opt_Com2", 5652, 3225 + 4 * hc},     {"Opt_Com3", 6873, 3225 + 4 * hc},
        };
        for (const At& at : row4) {
            QWidget* control = d.findChild<QWidget*>(at.name);
            QVERIFY2(control, at.name);
            QVERIFY2(control->pos() == QPoint(px(at.left), px(at.top)), at.name);
        }

        // Widths are fixed; only the heights follow the combo box of the system.
        QCOMPARE(f.field("Cmb_Hur2")->width(), px(480));
        QCOMPARE(f.field("Cmb_Min3")->width(), px(480));
        QCOMPARE(f.field("Cmb_File1")->width(), px(3750));
        QCOMPARE(f.field("Cmb_File4")->width(), px(5994));
        // With hc = 300 this is 8310 by 4950 twips, or 554 by 330 pixels.
        QCOMPARE(d.size(), QSize(px(8310), px(3750 + 4 * hc)));
        // The light frame has the size of the dark one, moved 150 twips to the right and 60 down,
        // which gives the etched look that drawing() checks pixel by pixel.
        QCOMPARE(d.layoutTwips().rows[3].darkFrame, QRect(150, 2730 + 3 * hc, 7860, 270 + hc));
        QCOMPARE(d.layoutTwips().rows[3].lightFrame, QRect(300, 2790 + 3 * hc, 7860, 270 + hc));
    }

    // The images take the size of their bitmaps, as catalogued.
    void imageSizes_data() {
        // One or two controls stand for each kind of picture. The sizes are in pixels, not twips.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("on box") << "Chk1_On" << QSize(12, 12);
        QTest::newRow("off box") << "Chk4_Off" << QSize(12, 12);
        QTest::newRow("timer caption") << "Tmr2_Off" << QSize(72, 12);
        QTest::newRow("time signal caption") << "TimeSig_On" << QSize(84, 12);
        QTest::newRow("message checkbox") << "Opt3_Base" << QSize(12, 12);
        QTest::newRow("message caption") << "Message4" << QSize(64, 12);
        QTest::newRow("timer heading") << "Tmr1_Base" << QSize(48, 12);
        QTest::newRow("time signal heading") << "TimeSig_Base" << QSize(60, 12);
        QTest::newRow("hour label") << "Hour2" << QSize(36, 12);
        QTest::newRow("minute label") << "Minute3" << QSize(48, 12);
        QTest::newRow("file label") << "File4" << QSize(28, 12);
        QTest::newRow("browse button") << "Input_Base1" << QSize(28, 14);
        QTest::newRow("test button") << "Test_Base4" << QSize(28, 14);
        QTest::newRow("OK") << "Opt_Com1" << QSize(75, 25);
        QTest::newRow("Version") << "Opt_Com3" << QSize(75, 25);
    }
    void imageSizes() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        Opt_Fixture f;
        f.open();
        QCOMPARE(f.slot(name)->size(), size);
        // The size alone would also pass for a slot that was sized but has no picture.
        QVERIFY2(!f.slot(name)->pixmap().isNull(), "the art is there");
    }

    // A switch and its caption carry the same tip, so both are listed. The texts are compared
    // exactly, half-width katakana included, and are the ones shown when no English_Texts is
    // alive.
    void toolTips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Chk1_On") << "Chk1_On" << QStringLiteral("Timer(1)をｵﾝ");
        QTest::newRow("Tmr1_On") << "Tmr1_On" << QStringLiteral("Timer(1)をｵﾝ");
        QTest::newRow("Chk2_Off") << "Chk2_Off" << QStringLiteral("Timer(2)をｵﾌ");
        QTest::newRow("Tmr3_Off") << "Tmr3_Off" << QStringLiteral("Timer(3)をｵﾌ");
        QTest::newRow("Opt1_Base") << "Opt1_Base" << QStringLiteral("ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示");
        QTest::newRow("Message3") << "Message3" << QStringLiteral("ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示");
        QTest::newRow("Tmr2_Base") << "Tmr2_Base" << QStringLiteral("Timer(2)の設定を初期化");
        QTest::newRow("Hour1") << "Hour1" << stepTip;
        QTest::newRow("Minute3") << "Minute3" << stepTip;
        QTest::newRow("File2") << "File2" << QStringLiteral("左ｸﾘｯｸで､ﾌｧｲﾙ名をｸﾘｱ");
        QTest::newRow("Input_Base3") << "Input_Base3" << QStringLiteral("Timer(3)のﾌｧｲﾙ名を入力");
        QTest::newRow("Test_Base1") << "Test_Base1" << QStringLiteral("Timer(1)のﾃｽﾄ");
        QTest::newRow("Chk4_On") << "Chk4_On" << QStringLiteral("Time signalをｵﾝ");
        QTest::newRow("TimeSig_On") << "TimeSig_On" << QStringLiteral("Time signalをｵﾝ");
        QTest::newRow("Chk4_Off") << "Chk4_Off" << QStringLiteral("Time signalをｵﾌ");
        QTest::newRow("TimeSig_Off") << "TimeSig_Off" << QStringLiteral("Time signalをｵﾌ");
        QTest::newRow("Opt4_Base") << "Opt4_Base" << QStringLiteral("ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示");
        QTest::newRow("Message4") << "Message4" << QStringLiteral("ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示");
        QTest::newRow("TimeSig_Base")
            << "TimeSig_Base" << QStringLiteral("Time signalの設定を初期化");
        QTest::newRow("File4") << "File4" << QStringLiteral("左ｸﾘｯｸで､ﾌｧｲﾙ名をｸﾘｱ");
        QTest::newRow("Input_Base4")
            << "Input_Base4" << QStringLiteral("Time signalのﾌｧｲﾙ名を入力");
        QTest::newRow("Test_Base4") << "Test_Base4" << QStringLiteral("Time signalのﾃｽﾄ");
        QTest::newRow("Opt_Com1") << "Opt_Com1" << QStringLiteral("OK");
        QTest::newRow("Opt_Com2") << "Opt_Com2" << QStringLiteral("Cancel");
        QTest::newRow("Opt_Com3") << "Opt_Com3" << QStringLiteral("Version");
    }
    void toolTips() {
        QFETCH(QString, name);
        QFETCH(QString, tip);
        Opt_Fixture f;
        f.open();
        QCOMPARE(f.slot(name)->toolTip(), tip);
    }

    // The outlines and bevels as they come out on the screen, each in the pixel its twips
    // fall in.
    void drawing() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        // Renders the dialog with its children into an image without showing it on the screen.
        const QImage image = d.grab().toImage();
        const int hc = f.field("Cmb_Hur1")->height() * 15;
        // Whole-number division picks the pixel that a twip position falls in: 426 / 15 gives row
        // 28. Image pixels are taken as dialog pixels, so this needs a scale factor of 1.
        const auto at = [&](int xTwips, int yTwips) {
            return QColor(image.pixel(xTwips / 15, yTwips / 15));
        };
        const QColor dark(64, 64, 64), light(224, 224, 224), mid(128, 128, 128),
            white(255, 255, 255);
        QCOMPARE(at(150, 426), dark);              // Shp_Up(0), top left corner
        QCOMPARE(at(150, 600), dark);              // its left edge
        // The last column inside the frame: 150 + 7860 - 15 = 7995 twips, which is pixel 533,
        // whereas the frame starts at pixel 10 and is 524 wide.
        QCOMPARE(at(150 + 7860 - 15, 600), dark);  // its right edge
        QCOMPARE(at(1500, 486), light);            // Shp(0), top edge
        QCOMPARE(at(300 + 7860 - 15, 600), light); // its right edge
        QCOMPARE(at(1500, 2790 + 3 * hc), light);  // Shp(3), top edge
        QCOMPARE(at(100, 100), QColor(192, 192, 192));
        // The four outer lines make a raised edge, mid grey at the top and left and light at the
        // bottom and right.
        QCOMPARE(at(3000, 0), mid);           // Lin1
        QCOMPARE(at(0, 3000), mid);           // Lin2
        // 8310 - 12 = 8298 twips falls in pixel 553, the last column of a dialog 554 pixels wide.
        QCOMPARE(at(8310 - 12, 1000), light); // Lin3
        const int clientHeight = 3750 + 4 * hc;
        QCOMPARE(at(3000, clientHeight - 12), light); // Lin4
        // The same top as for the commit buttons in layoutOfTheBuiltDialog. The four lines run
        // just outside the group of three buttons, dark above and to the left, white below and to
        // the right, so the group looks sunken.
        const int buttonTop = 3225 + 4 * hc;
        QCOMPARE(at(5000, buttonTop - 12), dark);          // Lin5
        QCOMPARE(at(4431 - 12, buttonTop + 100), dark);    // Lin6
        // Version starts at pixel 458 and is 75 wide, so its last column is 532 and the line is in
        // 533.
        QCOMPARE(at(6873 + 1125, buttonTop + 100), white); // Lin7
        QCOMPARE(at(5000, buttonTop + 375), white);        // Lin8
    }

    void loadsTheRecord() {
        Opt_Fixture f;
        Settings_Record& r = f.m.settings;
        r.Tmr_On = {0, 1, 0};
        // The values of 2 here and in Msg_On check that only a stored 1 counts as on.
        r.TimeSig_On_Flag = 2;
        r.Msg_On = {1, 0, 2, 1};
        // Hour 24 and minute -1 are out of range on purpose: loading shows them as they are
        // stored, and only a later key press corrects them.
        r.Tmr_Hour = {7, 23, 24};
        r.Tmr_Minute = {5, 0, -1};
        r.Wave_File = {"/s/a.wav", "", "/s/Ä ü.WAV", "/s/chime.wav"};
        const Settings_Record before = r;
        Frm_Opt& d = f.open();

        // The sprite names run against expectation: for switches and message boxes the _Up picture
        // is the one that is set and _Dw the one that is clear, while for the browse and test
        // buttons _Up means not pressed.
        QCOMPARE(f.shows("Chk2_On"), QStringLiteral("Chk_Up"));
        QCOMPARE(f.shows("Chk2_Off"), QStringLiteral("Chk_Dw"));
        // The heading follows the switch, with _For for a timer that is on and _Los for one that
        // is off.
        QCOMPARE(f.shows("Tmr2_Base"), QStringLiteral("Tmr2_For"));
        QCOMPARE(f.shows("Opt2_Base"), QStringLiteral("Opt_Dw"));
        QCOMPARE(f.shows("Chk1_On"), QStringLiteral("Chk_Dw"));
        QCOMPARE(f.shows("Chk1_Off"), QStringLiteral("Chk_Up"));
        QCOMPARE(f.shows("Tmr1_Base"), QStringLiteral("Tmr1_Los"));
        QCOMPARE(f.shows("Opt1_Base"), QStringLiteral("Opt_Up"));
        QCOMPARE(f.shows("Opt3_Base"), QStringLiteral("Opt_Dw"));
        // A stored 2 is not 1: off.
        QCOMPARE(f.shows("Chk4_On"), QStringLiteral("Chk_Dw"));
        QCOMPARE(f.shows("Chk4_Off"), QStringLiteral("Chk_Up"));
        QCOMPARE(f.shows("TimeSig_Base"), QStringLiteral("TimeSig_Los"));
        QCOMPARE(f.shows("Opt4_Base"), QStringLiteral("Opt_Up"));
        // The dialog's own state holds clean 0 and 1 values, with the time signal as the fourth
        // entry. The stored 2s have become 0.
        const std::array<std::uint8_t, 4> on{0, 1, 0, 0}, msg{1, 0, 0, 1};
        QCOMPARE(d.state().Dlg_On, on);
        QCOMPARE(d.state().Dlg_Msg, msg);
        // Opening puts the paths into the fields only; Dlg_Path stays empty until a browse fills
        // it.
        QCOMPARE(d.state().Dlg_Path, (std::array<QString, 4>{}));

        QCOMPARE(f.text("Cmb_Hur1"), QStringLiteral("7"));
        QCOMPARE(f.text("Cmb_Min1"), QStringLiteral("5"));
        QCOMPARE(f.text("Cmb_Hur2"), QStringLiteral("23"));
        QCOMPARE(f.text("Cmb_Min2"), QStringLiteral("0"));
        QCOMPARE(f.text("Cmb_Hur3"), QStringLiteral("24"));
        QCOMPARE(f.text("Cmb_Min3"), QStringLiteral("-1"));
        QCOMPARE(f.text("Cmb_File1"), QStringLiteral("/s/a.wav"));
        QCOMPARE(f.text("Cmb_File2"), QString());
        QCOMPARE(f.text("Cmb_File3"), QStringLiteral("/s/Ä ü.WAV"));
        QCOMPARE(f.text("Cmb_File4"), QStringLiteral("/s/chime.wav"));
        QCOMPARE(f.shows("Input_Base2"), QStringLiteral("Input_Up"));
        QCOMPARE(f.shows("Test_Base3"), QStringLiteral("Test_Up"));
        QCOMPARE(f.shows("Opt_Com1"), QStringLiteral("Ok_0"));
        QCOMPARE(f.shows("Opt_Com2"), QStringLiteral("Cancel_0"));
        QCOMPARE(f.shows("Opt_Com3"), QStringLiteral("Version_0"));
        // Opening must not write its corrected flags back, or a later Cancel could no longer leave
        // the record as it was.
        QVERIFY(f.m.settings == before);
        for (const Fake_Sound_Player& p : f.world.players)
            QVERIFY(p.calls.isEmpty());
    }

    void fields() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        const QList<QComboBox*> combos = d.findChildren<QComboBox*>();
        // Hour, minute and file for each of three timers, and one file field for the time signal:
        // 3 * 3 + 1.
        QCOMPARE(combos.size(), 10);
        for (QComboBox* combo : combos) {
            QVERIFY2(combo->isEditable(), qPrintable(combo->objectName()));
            QCOMPARE(combo->count(), 0);
            QVERIFY(combo->toolTip().isEmpty());
            QCOMPARE(combo->lineEdit()->palette().color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(combo->lineEdit()->palette().color(QPalette::Text), QColor(Qt::black));
        }
        // Enter keeps the typed text out of the choice list.
        QTest::keyClicks(f.field("Cmb_Hur1"), "5");
        // By default an editable combo box adds its text to the list on Return, so the count of 0
        // depends on that being switched off.
        QTest::keyClick(f.field("Cmb_Hur1"), Qt::Key_Return);
        QTest::keyClicks(f.field("Cmb_File1"), "x");
        QTest::keyClick(f.field("Cmb_File1"), Qt::Key_Return);
        QCOMPARE(f.field("Cmb_Hur1")->count(), 0);
        QCOMPARE(f.field("Cmb_File1")->count(), 0);
    }

    // Tab: the ten fields, then each row's switches, heading and buttons, then OK, Cancel and
    // Version.
    void focusOrder() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        // Begins with the field after Cmb_Hur1, which has the focus at the start. Cmb_Hur1 is
        // appended last, to show that Tab comes round again.
        QStringList order{"Cmb_Min1", "Cmb_File1", "Cmb_Hur2",  "Cmb_Min2", "Cmb_File2",
                          "Cmb_Hur3", "Cmb_Min3",  "Cmb_File3", "Cmb_File4"};
        // Adds six stops for each row. "heading" is only a placeholder, because that control is
        // Tmr1_Base to Tmr3_Base in the timer rows but TimeSig_Base in the fourth.
        for (int row = 1; row <= 4; ++row)
            for (const char* control :
                 {"Chk%1_On", "Chk%1_Off", "Opt%1_Base", "heading", "Input_Base%1", "Test_Base%1"})
                order << (QLatin1String(control) == QLatin1String("heading")
                              ? (row < 4 ? QString("Tmr%1_Base").arg(row) : QString("TimeSig_Base"))
                              : QString::fromLatin1(control).arg(row));
        order << "Opt_Com1"
              << "Opt_Com2"
              << "Opt_Com3"
              << "Cmb_Hur1";
        // A slot must refuse the focus exactly when it is not in the list. Hour1 is not listed, so
        // it has to have NoFocus; Chk1_On is listed, so it must not.
        for (Sprite_Slot* slot : d.findChildren<Sprite_Slot*>())
            QVERIFY2((slot->focusPolicy() == Qt::NoFocus) != order.contains(slot->objectName()),
                     qPrintable(slot->objectName()));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), f.field("Cmb_Hur1"));

        for (const QString& next : order) {
            // The key goes to whatever holds the focus now, so the loop walks the real chain and
            // stops at the first control out of order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    // Space on a focused switch works as a press on it; on a focused button as a click.
    void spaceOnTheFocusedControl() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        QSignalSpy version(&d, &Frm_Opt::versionRequested);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // On and Off are two controls that set one value, so Space on each of them is tried in
        // turn.
        f.slot("Chk1_On")->setFocus();
        QTest::keyClick(f.slot("Chk1_On"), Qt::Key_Space);
        QCOMPARE(f.dialog->state().Dlg_On[0], 1);
        f.slot("Chk1_Off")->setFocus();
        QTest::keyClick(f.slot("Chk1_Off"), Qt::Key_Space);
        QCOMPARE(f.dialog->state().Dlg_On[0], 0);
        // The message box is a single control that flips its value, hence 1 after the first Space
        // and 0 after the second.
        f.slot("Opt2_Base")->setFocus();
        QTest::keyClick(f.slot("Opt2_Base"), Qt::Key_Space);
        QCOMPARE(f.dialog->state().Dlg_Msg[1], 1);
        QTest::keyClick(f.slot("Opt2_Base"), Qt::Key_Space);
        QCOMPARE(f.dialog->state().Dlg_Msg[1], 0);
        f.slot("Opt_Com3")->setFocus();
        QTest::keyClick(f.slot("Opt_Com3"), Qt::Key_Space);
        QCOMPARE(version.count(), 1);
    }

    // Screen readers: the on/off pairs are radio buttons, the message boxes check boxes, the
    // headings, browse, test and the commit buttons push buttons, each named for its row and
    // with the action a click has; the captions and labels stay pictures named by their sprite,
    // described by their tooltips. English, as under an English locale.
    void accessibleControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // The action expected first in the control's list.
        QTest::addColumn<QString>("action"); // empty: none besides SetFocus
        QTest::addColumn<QString>("description");
        const int radio = QAccessible::RadioButton;
        const int check = QAccessible::CheckBox;
        const int button = QAccessible::Button;
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const QString press = QAccessibleActionInterface::pressAction();
        for (int row = 1; row <= 4; ++row) {
            const QString n = QString::number(row);
            const bool timer = row < 4;
            // The name and the description spell the timer differently: "Timer (1)" with a blank
            // in the name, "Timer(1)" without one in the tooltip text. The time signal also gains
            // an article in the second.
            const QString who = timer ? "Timer (" + n + ")" : QStringLiteral("Time signal");
            const QString tipWho = timer ? "Timer(" + n + ")" : QStringLiteral("the time signal");
            // Adds one row named after the control. For Chk1_On it expects the name "Timer (1):
            // On" and the description "Switch Timer(1) on"; for Chk4_On, "Time signal: On" and
            // "Switch the time signal on".
            const auto add = [&](const QString& control, int role, const QString& what,
                                 const QString& action, const QString& tip) {
                QTest::addRow("%s", qPrintable(control))
                    << control << role << who + what << action << tip;
            };
            add("Chk" + n + "_On", radio, ": On", toggle, "Switch " + tipWho + " on");
            add("Chk" + n + "_Off", radio, ": Off", toggle, "Switch " + tipWho + " off");
            add("Opt" + n + "_Base", check, ": Message box", toggle, "Show a message box");
            add(timer ? "Tmr" + n + "_Base" : QStringLiteral("TimeSig_Base"), button, ": Reset",
                press, "Reset the settings of " + tipWho);
            add("Input_Base" + n, button, ": Browse", press, "Enter the file name of " + tipWho);
            add("Test_Base" + n, button, ": Test", press, "Test " + tipWho);
        }
        QTest::newRow("Opt_Com1") << "Opt_Com1" << button << "OK" << press << "OK";
        QTest::newRow("Opt_Com2") << "Opt_Com2" << button << "Cancel" << press << "Cancel";
        QTest::newRow("Opt_Com3") << "Opt_Com3" << button << "Version" << press << "Version";
        // Captions and labels can be clicked with the mouse but are given to a screen reader as
        // pictures, without a press or toggle action.
        const int picture = QAccessible::Graphic;
        QTest::newRow("Tmr1_On, a caption")
            << "Tmr1_On" << picture << "Tmr1_On" << QString() << "Switch Timer(1) on";
        QTest::newRow("Hour2, a label")
            << "Hour2" << picture << "Hour" << QString() << "Left click adds 1, right click adds 5";
        QTest::newRow("File4, a label")
            << "File4" << picture << "File" << QString() << "Left click clears the file name";
    }
    void accessibleControls() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(QString, description);
        // Declared before the fixture so that the dialog is built with the English texts and is
        // gone before they are taken away.
        English_Texts english;
        Opt_Fixture f;
        f.open();
        // Qt keeps and owns the interface, so the test must not delete it.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.slot(control));
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        const QStringList actions = iface->actionInterface()->actionNames();
        if (action.isEmpty()) {
            QVERIFY(!actions.contains(QAccessibleActionInterface::pressAction()));
            QVERIFY(!actions.contains(QAccessibleActionInterface::toggleAction()));
        } else {
            // The main action has to come first, because accessibleActionsDoWhatAClickDoes runs
            // the first one in the list. value(0) gives an empty string for an empty list, so a
            // missing action fails the comparison and does not crash.
            QCOMPARE(actions.value(0), action);
        }
        // Only the on/off halves and the message boxes can be checked; buttons and pictures must
        // not claim it.
        QCOMPARE(iface->state().checkable,
                 role == QAccessible::RadioButton || role == QAccessible::CheckBox);
    }

    // No two controls of the dialog share a name, in either language.
    void accessibleNamesAreUnique_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("original texts") << false;
        QTest::newRow("English texts") << true;
    }
    void accessibleNamesAreUnique() {
        QFETCH(bool, english);
        // Holds the English texts only in the row that wants them. It stands before the fixture,
        // so it also outlives the dialog.
        std::optional<English_Texts> texts;
        if (english)
            texts.emplace();
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        QStringList names;
        for (QWidget* w : d.findChildren<QWidget*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            const QAccessible::Role role = iface->role();
            // Filtering by role leaves out the line edits inside the combo boxes, which share the
            // names of their boxes on purpose and would count as duplicates.
            if (role == QAccessible::Button || role == QAccessible::RadioButton ||
                role == QAccessible::CheckBox || role == QAccessible::ComboBox)
                names << iface->text(QAccessible::Name);
        }
        // Four rows of six controls, three commit buttons and ten fields make 37. The count guards
        // against the check passing because controls were left out.
        QCOMPARE(names.size(), 4 * 6 + 3 + 10);
        // A set drops repeated names, so it is as large as the list only when no name occurs
        // twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        // A single control without a name would still be unique, so that is checked separately.
        QVERIFY(!names.contains(QString()));
    }

    // A screen reader's Toggle and Press do what a click does, and the state it reads follows.
    void accessibleActionsDoWhatAClickDoes() {
        Opt_Fixture f;
        f.fillRecord();
        // Starts with timer 1 off, so that the first action has something to change and the commit
        // at the end can be told from the filled record.
        f.m.settings.Tmr_On[0] = 0;
        Frm_Opt& d = f.open();
        QSignalSpy version(&d, &Frm_Opt::versionRequested);
        QSignalSpy closed(&d, &Frm_Opt::closed);
        const auto iface = [&](const char* name) {
            return QAccessible::queryAccessibleInterface(f.slot(QString::fromLatin1(name)));
        };
        // Runs the control's first action, which accessibleControls has shown to be its press or
        // toggle. It needs a control that has at least one action, since front() of an empty list
        // is not allowed.
        const auto act = [&](const char* name) {
            QAccessibleInterface* i = iface(name);
            i->actionInterface()->doAction(i->actionInterface()->actionNames().front());
        };
        // Exactly one half of the pair reports being checked, and the two change places when the
        // value does.
        QVERIFY(!iface("Chk1_On")->state().checked);
        QVERIFY(iface("Chk1_Off")->state().checked);
        act("Chk1_On");
        QCOMPARE(d.state().Dlg_On[0], 1);
        QCOMPARE(f.shows("Chk1_On"), QString("Chk_Up"));
        QVERIFY(iface("Chk1_On")->state().checked);
        QVERIFY(!iface("Chk1_Off")->state().checked);
        act("Chk1_On"); // a second press on the selected half changes nothing
        QCOMPARE(d.state().Dlg_On[0], 1);
        act("Chk2_Off");
        QCOMPARE(d.state().Dlg_On[1], 0);
        QVERIFY(iface("Chk2_Off")->state().checked);

        // The filled record has this message on, so the first toggle clears it and the second sets
        // it again.
        act("Opt3_Base");
        QCOMPARE(d.state().Dlg_Msg[2], 0);
        QVERIFY(!iface("Opt3_Base")->state().checked);
        act("Opt3_Base");
        QCOMPARE(d.state().Dlg_Msg[2], 1);
        QVERIFY(iface("Opt3_Base")->state().checked);

        // The heading resets its row: the hour goes to 0, the file is emptied and the message
        // switched off.
        act("Tmr2_Base");
        QCOMPARE(f.text("Cmb_Hur2"), QString("0"));
        QCOMPARE(f.text("Cmb_File2"), QString());
        QCOMPARE(d.state().Dlg_Msg[1], 0);
        act("TimeSig_Base");
        QCOMPARE(f.text("Cmb_File4"), QString());
        QCOMPARE(d.state().Dlg_On[3], 0);

        f.world.files.nextAnswer = QStringLiteral("/s/new.wav");
        act("Input_Base3");
        QCOMPARE(f.text("Cmb_File3"), QString("/s/new.wav"));
        // Drops earlier calls on this player, so that the comparison below sees only what the test
        // button causes.
        f.world.players[0].calls.clear();
        act("Test_Base1");
        QCOMPARE(f.world.players[0].calls, QStringList{"Sound"});
        QCOMPARE(f.world.messages.prompts(), QStringList{"Timer(1)"});

        act("Opt_Com3");
        QCOMPARE(version.count(), 1);
        QCOMPARE(closed.count(), 0);
        // OK comes last because it closes the dialog. The record then holds the toggled switch and
        // the browsed file, which shows that actions by a screen reader are committed like clicks.
        act("Opt_Com1");
        QCOMPARE(closed.count(), 1);
        QCOMPARE(f.m.settings.Tmr_On[0], 1);
        QCOMPARE(f.m.settings.Wave_File[2], QString("/s/new.wav"));
    }

    // The fields are combo boxes named for their row and kind, whose value is their text; the
    // line edit in each, of the same name, takes a screen reader's typing.
    void accessibleFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("original");
        QTest::newRow("Cmb_Hur1") << "Cmb_Hur1"
                                  << "Timer (1) hour"
                                  << "Timer(1) Hour";
        QTest::newRow("Cmb_Min2") << "Cmb_Min2"
                                  << "Timer (2) minute"
                                  << "Timer(2) Minute";
        QTest::newRow("Cmb_File3") << "Cmb_File3"
                                   << "Timer (3) file"
                                   << "Timer(3) File";
        QTest::newRow("Cmb_File4") << "Cmb_File4"
                                   << "Time signal file"
                                   << "Time signal File";
    }
    void accessibleFields() {
        QFETCH(QString, field);
        QFETCH(QString, english);
        QFETCH(QString, original);
        // Runs both languages for each field. The texts and the fixture are local to the loop
        // body, so each pass builds a new dialog and the English texts are gone when the pass
        // ends.
        for (const bool inEnglish : {false, true}) {
            std::optional<English_Texts> texts;
            if (inEnglish)
                texts.emplace();
            Opt_Fixture f;
            f.fillRecord();
            f.open();
            const QString name = inEnglish ? english : original;
            QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(f.field(field));
            QCOMPARE(combo->role(), QAccessible::ComboBox);
            QCOMPARE(combo->text(QAccessible::Name), name);
            QCOMPARE(combo->text(QAccessible::Value), f.text(field));
            // The line edit is the only child that is reported.
            QCOMPARE(combo->childCount(), 1);
            QAccessibleInterface* edit = combo->child(0);
            QCOMPARE(edit->role(), QAccessible::EditableText);
            QCOMPARE(edit->text(QAccessible::Name), name);
            QAccessibleEditableTextInterface* editable = edit->editableTextInterface();
            QVERIFY(editable);
            // Replaces the text from 0 to its full length. "7" is valid as an hour, as a minute
            // and as a file text, so one value serves every row, and the box must report it as its
            // own value too.
            editable->replaceText(0, edit->textInterface()->characterCount(), "7");
            QCOMPARE(f.text(field), QString("7"));
            QCOMPARE(combo->text(QAccessible::Value), QString("7"));
        }
    }

    // The focused control reports the focused state, as it goes round with Tab.
    void focusedStateFollowsTheFocus() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Asks for the state anew each time, because it is a snapshot and does not follow later
        // changes.
        const auto focused = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->state().focused;
        };
        QVERIFY(focused(f.field("Cmb_Hur1")));
        QVERIFY(!focused(f.field("Cmb_Min1")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!focused(f.field("Cmb_Hur1")));
        QVERIFY(focused(f.field("Cmb_Min1")));
        // Jumps past the rest of the fields to the first switch, to show that sprite controls
        // report the focus as the fields do. Tab then moves on to Chk1_Off, as in focusOrder.
        f.slot("Chk1_On")->setFocus(Qt::TabFocusReason);
        QVERIFY(focused(f.slot("Chk1_On")));
        QVERIFY(QAccessible::queryAccessibleInterface(f.slot("Chk1_On"))->state().focusable);
        QTest::keyClick(f.slot("Chk1_On"), Qt::Key_Tab);
        QVERIFY(!focused(f.slot("Chk1_On")));
        QVERIFY(focused(f.slot("Chk1_Off")));
    }

    // The first digit typed into a time field reached by the keyboard, or right after the
    // dialog opens, replaces its text instead of joining it (which the key-release check would
    // then turn into "0").
    void typingReplacesATimeFieldReachedByTheKeyboard_data() {
        QTest::addColumn<QStringList>("tabs"); // the keys that reach the field
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Hour 1 right after the dialog opens") << QStringList() << "Cmb_Hur1"
                                                             << "7"
                                                             << "7";
        QTest::newRow("Minute 1 by Tab") << QStringList{"Tab"} << "Cmb_Min1"
                                         << "5"
                                         << "5";
        // Goes forward and back again, so that the field is entered by Shift+Tab and not by
        // opening the dialog.
        QTest::newRow("Hour 1 by Shift+Tab from Minute 1")
            << QStringList{"Tab", "Backtab"} << "Cmb_Hur1"
            << "12"
            << "12";
        // Three steps, by way of Minute 1 and File 1.
        QTest::newRow("Hour 2 by Tab") << QStringList{"Tab", "Tab", "Tab"} << "Cmb_Hur2"
                                       << "9"
                                       << "9";
    }
    void typingReplacesATimeFieldReachedByTheKeyboard() {
        QFETCH(QStringList, tabs);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Opt_Fixture f;
        // Two digits make joining visible: a 5 added to "30" would give "305" or "530", which the
        // check turns into 0 and not into the expected 5.
        f.m.settings.Tmr_Minute = {30, 30, 30};
        Frm_Opt& d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        for (const QString& key : tabs)
            QTest::keyClick(QApplication::focusWidget(),
                            key == "Tab" ? Qt::Key_Tab : Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.field(field));
        // Replacing works by selection: the whole text is selected on arrival, so the first digit
        // overwrites it. The second digit of "12" finds nothing selected and is added.
        QCOMPARE(f.field(field)->lineEdit()->selectedText(), f.text(field));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(f.text(field), expected);
    }

    // A click puts the caret where it lands: the text stays unselected.
    void aClickInAFieldSelectsNothing() {
        Opt_Fixture f;
        f.m.settings.Tmr_Minute[0] = 30;
        Frm_Opt& d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The click has to go to the line edit, which covers the text part of the box, yet the
        // combo box is the one that reports the focus.
        QLineEdit* minute = f.field("Cmb_Min1")->lineEdit();
        QTest::mouseClick(minute, Qt::LeftButton, {}, minute->rect().center());
        QCOMPARE(QApplication::focusWidget(), f.field("Cmb_Min1"));
        QVERIFY(!minute->hasSelectedText());
    }

    void typing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits into an empty hour field") << "Cmb_Hur1"
                                                         << ""
                                                         << "12"
                                                         << "12";
        // The letter and the blank are dropped as they are typed, so "1a 2" leaves "12".
        QTest::newRow("letters and blanks insert nothing") << "Cmb_Hur2"
                                                           << ""
                                                           << "1a 2"
                                                           << "12";
        // The check runs after each key: "2" passes, then "24" is above 23 and the text becomes
        // "0".
        QTest::newRow("hour 24 becomes 0") << "Cmb_Hur3"
                                           << ""
                                           << "24"
                                           << "0";
        QTest::newRow("a third digit makes it 0") << "Cmb_Hur1"
                                                  << ""
                                                  << "123"
                                                  << "0";
        QTest::newRow("minute 59 stays") << "Cmb_Min2"
                                         << ""
                                         << "59"
                                         << "59";
        // With the row above it this pins the limit for minutes: 59 is kept and 60 becomes 0.
        QTest::newRow("minute 60 becomes 0") << "Cmb_Min3"
                                             << ""
                                             << "60"
                                             << "0";
        QTest::newRow("a letter leaves a valid text") << "Cmb_Min1"
                                                      << "7"
                                                      << "x"
                                                      << "7";
        // The letter itself is swallowed, but releasing the key still runs the check, which finds
        // the stored 24 out of range.
        QTest::newRow("a stored 24 becomes 0 at the next key") << "Cmb_Hur1"
                                                               << "24"
                                                               << "q"
                                                               << "0";
        QTest::newRow("a minus sign is swallowed") << "Cmb_Min2"
                                                   << ""
                                                   << "-5"
                                                   << "5";
        // File fields have neither the digit filter nor the range check.
        QTest::newRow("the file field takes any text") << "Cmb_File1"
                                                       << ""
                                                       << "/a b/c.WAV"
                                                       << "/a b/c.WAV";
    }
    void typing() {
        QFETCH(QString, field);
        QFETCH(QString, initial);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        Opt_Fixture f;
        f.open();
        // Sets the text without running the check, which is what lets the row with a stored 24
        // start from an invalid value.
        f.setText(field, initial);
        QTest::keyClicks(f.field(field), keys);
        QCOMPARE(f.text(field), expected);
    }

    // The digit filter must let editing keys through, or a typed time could not be corrected.
    // Backspace turns "12" into "1".
    void controlKeysPass() {
        Opt_Fixture f;
        f.open();
        QComboBox* hour = f.field("Cmb_Hur1");
        f.setText("Cmb_Hur1", "12");
        QTest::keyClick(hour, Qt::Key_Backspace);
        QCOMPARE(f.text("Cmb_Hur1"), QStringLiteral("1"));

        // Arrow keys move the caret and the check leaves it there.
        QTest::keyClick(hour, Qt::Key_Home);
        QTest::keyClicks(hour, "2");
        QCOMPARE(f.text("Cmb_Hur1"), QStringLiteral("21"));
        // With the caret moved to the front, typing 2 gives "21" and leaves the caret after the 2.
        // If the check wrote a valid text back, the caret would jump to the end.
        QCOMPARE(hour->lineEdit()->cursorPosition(), 1);
    }

    // Pasting gets round the filter for single characters, so the check after the key has to catch
    // it. In this hour field 15 is in range, 30 is above 23, and "abc" is no number.
    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("15 stays") << "15"
                                  << "15";
        QTest::newRow("30 becomes 0") << "30"
                                      << "0";
        QTest::newRow("abc becomes 0") << "abc"
                                       << "0";
    }
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        Opt_Fixture f;
        f.open();
        f.setText("Cmb_Hur2", "");
        QApplication::clipboard()->setText(clipboard);
        // V is a letter, but together with Ctrl it must pass the filter.
        QTest::keyClick(f.field("Cmb_Hur2"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.text("Cmb_Hur2"), expected);
    }

    void labelStepping_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("expected");
        // The stepping itself has its table in tst_time_fields. Here each label steps its own
        // field, in that field's range (each step but the middle one would give another text in
        // the other range), with the button that was pressed.
        const int left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton;
        // Steps wrap round the range of the field: for hours 23 + 1 = 24 gives 0 and 20 + 5 = 25
        // gives 1; for minutes 57 + 5 = 62 gives 2, while 54 + 5 = 59 still fits.
        QTest::newRow("Hour1 left 23 to 0") << "Hour1" << left << "23"
                                            << "0";
        QTest::newRow("Hour2 right 20 to 1") << "Hour2" << right << "20"
                                             << "1";
        QTest::newRow("Hour3 right 19 to 0") << "Hour3" << right << "19"
                                             << "0";
        QTest::newRow("Minute1 left 59 to 0") << "Minute1" << left << "59"
                                              << "0";
        QTest::newRow("Minute2 right 57 to 2") << "Minute2" << right << "57"
                                               << "2";
        QTest::newRow("Minute3 right 54 to 59") << "Minute3" << right << "54"
                                                << "59";
        QTest::newRow("Hour2 middle nothing") << "Hour2" << middle << "7"
                                              << "7";
    }
    void labelStepping() {
        QFETCH(QString, label);
        QFETCH(int, button);
        QFETCH(QString, initial);
        QFETCH(QString, expected);
        Opt_Fixture f;
        f.open();
        const bool hour = label.startsWith(QStringLiteral("Hour"));
        // The last character of the label is the row number, so Hour2 belongs to Cmb_Hur2 and
        // Minute3 to Cmb_Min3.
        const QString field = (hour ? "Cmb_Hur" : "Cmb_Min") + label.right(1);
        const QString otherField = (hour ? "Cmb_Min" : "Cmb_Hur") + label.right(1);
        f.setText(field, initial);
        press(f.slot(label), Qt::MouseButton(button));
        QCOMPARE(f.text(field), expected);
        // The other time field of the same row must keep the 0 it was opened with.
        QCOMPARE(f.text(otherField), QStringLiteral("0"));
    }

    // A click on a label does not take the focus from the field that has it.
    void steppingKeepsTheFocus() {
        // The labels take no focus, so a user can step an hour and go on typing in the file field.
        // The hour going from 0 to 1 shows that the click did arrive.
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        f.field("Cmb_File2")->setFocus();
        QTest::mouseClick(f.slot("Hour1"), Qt::LeftButton);
        QCOMPARE(f.text("Cmb_Hur1"), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), f.field("Cmb_File2"));
    }
};

// Supplies main() with the application object that widgets, focus and clipboard need. This file
// makes its own test program, separate from the button tests.
QTEST_MAIN(Tst_Opt_Fields)
#include "tst_opt_fields.moc"
