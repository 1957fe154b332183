// The options dialog as built from the record: its window, the place, size, art and tooltip of
// every control, its drawing, and its fields and keys (typing, pasting, stepping, focus, screen
// readers).

#include "options_dialog/frm_opt.h"

#include "opt_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString stepTip = QStringLiteral("左ｸﾘｯｸで､+1。右ｸﾘｯｸで､+5");

} // namespace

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
        const int hc = f.field("Cmb_Hur1")->height() * 15;
        QVERIFY(hc > 0);
        const int rowStep = 768 + hc;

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
                const QPoint expected(px(at.left), px(at.top + (row - 1) * rowStep));
                QWidget* control = d.findChild<QWidget*>(name);
                QVERIFY2(control, qPrintable(name));
                QVERIFY2(control->pos() == expected, qPrintable(name));
            }
        }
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

        QCOMPARE(f.field("Cmb_Hur2")->width(), px(480));
        QCOMPARE(f.field("Cmb_Min3")->width(), px(480));
        QCOMPARE(f.field("Cmb_File1")->width(), px(3750));
        QCOMPARE(f.field("Cmb_File4")->width(), px(5994));
        QCOMPARE(d.size(), QSize(px(8310), px(3750 + 4 * hc)));
        QCOMPARE(d.layoutTwips().rows[3].darkFrame, QRect(150, 2730 + 3 * hc, 7860, 270 + hc));
        QCOMPARE(d.layoutTwips().rows[3].lightFrame, QRect(300, 2790 + 3 * hc, 7860, 270 + hc));
    }

    // The images take the size of their bitmaps, as catalogued.
    void imageSizes_data() {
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
        QVERIFY2(!f.slot(name)->pixmap().isNull(), "the art is there");
    }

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
        const QImage image = d.grab().toImage();
        const int hc = f.field("Cmb_Hur1")->height() * 15;
        const auto at = [&](int xTwips, int yTwips) {
            return QColor(image.pixel(xTwips / 15, yTwips / 15));
        };
        const QColor dark(64, 64, 64), light(224, 224, 224), mid(128, 128, 128),
            white(255, 255, 255);
        QCOMPARE(at(150, 426), dark);              // Shp_Up(0), top left corner
        QCOMPARE(at(150, 600), dark);              // its left edge
        QCOMPARE(at(150 + 7860 - 15, 600), dark);  // its right edge
        QCOMPARE(at(1500, 486), light);            // Shp(0), top edge
        QCOMPARE(at(300 + 7860 - 15, 600), light); // its right edge
        QCOMPARE(at(1500, 2790 + 3 * hc), light);  // Shp(3), top edge
        QCOMPARE(at(100, 100), QColor(192, 192, 192));
        QCOMPARE(at(3000, 0), mid);           // Lin1
        QCOMPARE(at(0, 3000), mid);           // Lin2
        QCOMPARE(at(8310 - 12, 1000), light); // Lin3
        const int clientHeight = 3750 + 4 * hc;
        QCOMPARE(at(3000, clientHeight - 12), light); // Lin4
        const int buttonTop = 3225 + 4 * hc;
        QCOMPARE(at(5000, buttonTop - 12), dark);          // Lin5
        QCOMPARE(at(4431 - 12, buttonTop + 100), dark);    // Lin6
        QCOMPARE(at(6873 + 1125, buttonTop + 100), white); // Lin7
        QCOMPARE(at(5000, buttonTop + 375), white);        // Lin8
    }

    void loadsTheRecord() {
        Opt_Fixture f;
        Settings_Record& r = f.m.settings;
        r.Tmr_On = {0, 1, 0};
        r.TimeSig_On_Flag = 2;
        r.Msg_On = {1, 0, 2, 1};
        r.Tmr_Hour = {7, 23, 24};
        r.Tmr_Minute = {5, 0, -1};
        r.Wave_File = {"/s/a.wav", "", "/s/Ä ü.WAV", "/s/chime.wav"};
        const Settings_Record before = r;
        Frm_Opt& d = f.open();

        QCOMPARE(f.shows("Chk2_On"), QStringLiteral("Chk_Up"));
        QCOMPARE(f.shows("Chk2_Off"), QStringLiteral("Chk_Dw"));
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
        const std::array<std::uint8_t, 4> on{0, 1, 0, 0}, msg{1, 0, 0, 1};
        QCOMPARE(d.state().Dlg_On, on);
        QCOMPARE(d.state().Dlg_Msg, msg);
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
        QVERIFY(f.m.settings == before);
        for (const Fake_Sound_Player& p : f.world.players)
            QVERIFY(p.calls.isEmpty());
    }

    void fields() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        const QList<QComboBox*> combos = d.findChildren<QComboBox*>();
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
        QTest::keyClick(f.field("Cmb_Hur1"), Qt::Key_Return);
        QTest::keyClicks(f.field("Cmb_File1"), "x");
        QTest::keyClick(f.field("Cmb_File1"), Qt::Key_Return);
        QCOMPARE(f.field("Cmb_Hur1")->count(), 0);
        QCOMPARE(f.field("Cmb_File1")->count(), 0);
    }

    // Tab: the ten fields, then each row's switches and buttons, then OK, Cancel and Version.
    void focusOrder() {
        Opt_Fixture f;
        Frm_Opt& d = f.open();
        QStringList order{"Cmb_Min1", "Cmb_File1", "Cmb_Hur2",  "Cmb_Min2", "Cmb_File2",
                          "Cmb_Hur3", "Cmb_Min3",  "Cmb_File3", "Cmb_File4"};
        for (int row = 1; row <= 4; ++row)
            for (const char* control :
                 {"Chk%1_On", "Chk%1_Off", "Opt%1_Base", "Input_Base%1", "Test_Base%1"})
                order << QString::fromLatin1(control).arg(row);
        order << "Opt_Com1"
              << "Opt_Com2"
              << "Opt_Com3"
              << "Cmb_Hur1";
        for (Sprite_Slot* slot : d.findChildren<Sprite_Slot*>())
            QVERIFY2((slot->focusPolicy() == Qt::NoFocus) != order.contains(slot->objectName()),
                     qPrintable(slot->objectName()));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), f.field("Cmb_Hur1"));

        for (const QString& next : order) {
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
        f.slot("Chk1_On")->setFocus();
        QTest::keyClick(f.slot("Chk1_On"), Qt::Key_Space);
        QCOMPARE(f.dialog->state().Dlg_On[0], 1);
        f.slot("Chk1_Off")->setFocus();
        QTest::keyClick(f.slot("Chk1_Off"), Qt::Key_Space);
        QCOMPARE(f.dialog->state().Dlg_On[0], 0);
        f.slot("Opt2_Base")->setFocus();
        QTest::keyClick(f.slot("Opt2_Base"), Qt::Key_Space);
        QCOMPARE(f.dialog->state().Dlg_Msg[1], 1);
        QTest::keyClick(f.slot("Opt2_Base"), Qt::Key_Space);
        QCOMPARE(f.dialog->state().Dlg_Msg[1], 0);
        f.slot("Opt_Com3")->setFocus();
        QTest::keyClick(f.slot("Opt_Com3"), Qt::Key_Space);
        QCOMPARE(version.count(), 1);
    }

    // Screen readers: switches are check boxes with their state, buttons push buttons, both
    // named by their tooltips; the captions stay pictures.
    void accessibility() {
        Opt_Fixture f;
        f.m.settings.Tmr_On[0] = 1;
        Frm_Opt& d = f.open();
        const auto role = [&](const char* name) {
            return QAccessible::queryAccessibleInterface(f.slot(QString::fromLatin1(name)))->role();
        };
        const auto checked = [&](const char* name) {
            return QAccessible::queryAccessibleInterface(f.slot(QString::fromLatin1(name)))
                ->state()
                .checked;
        };
        QCOMPARE(role("Chk1_On"), QAccessible::CheckBox);
        QCOMPARE(role("Opt1_Base"), QAccessible::CheckBox);
        QCOMPARE(role("Opt_Com1"), QAccessible::Button);
        QCOMPARE(role("Input_Base1"), QAccessible::Button);
        QCOMPARE(role("Tmr1_On"), QAccessible::Graphic);
        QAccessibleInterface* on = QAccessible::queryAccessibleInterface(f.slot("Chk1_On"));
        QCOMPARE(on->text(QAccessible::Name), f.slot("Chk1_On")->toolTip());
        QVERIFY(on->state().checkable);
        QVERIFY(checked("Chk1_On"));
        QVERIFY(!checked("Chk1_Off"));
        QVERIFY(!checked("Opt1_Base"));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        f.slot("Chk1_Off")->setFocus();
        QTest::keyClick(f.slot("Chk1_Off"), Qt::Key_Space);
        press(f.slot("Opt1_Base"));
        QVERIFY(!checked("Chk1_On"));
        QVERIFY(checked("Chk1_Off"));
        QVERIFY(checked("Opt1_Base"));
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
        QTest::newRow("letters and blanks insert nothing") << "Cmb_Hur2"
                                                           << ""
                                                           << "1a 2"
                                                           << "12";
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
        QTest::newRow("minute 60 becomes 0") << "Cmb_Min3"
                                             << ""
                                             << "60"
                                             << "0";
        QTest::newRow("a letter leaves a valid text") << "Cmb_Min1"
                                                      << "7"
                                                      << "x"
                                                      << "7";
        QTest::newRow("a stored 24 becomes 0 at the next key") << "Cmb_Hur1"
                                                               << "24"
                                                               << "q"
                                                               << "0";
        QTest::newRow("a minus sign is swallowed") << "Cmb_Min2"
                                                   << ""
                                                   << "-5"
                                                   << "5";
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
        f.setText(field, initial);
        QTest::keyClicks(f.field(field), keys);
        QCOMPARE(f.text(field), expected);
    }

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
        QCOMPARE(hour->lineEdit()->cursorPosition(), 1);
    }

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
        const QString field = (hour ? "Cmb_Hur" : "Cmb_Min") + label.right(1);
        const QString otherField = (hour ? "Cmb_Min" : "Cmb_Hur") + label.right(1);
        f.setText(field, initial);
        press(f.slot(label), Qt::MouseButton(button));
        QCOMPARE(f.text(field), expected);
        QCOMPARE(f.text(otherField), QStringLiteral("0"));
    }

    // A click on a label does not take the focus from the field that has it.
    void steppingKeepsTheFocus() {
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

QTEST_MAIN(Tst_Opt_Fields)
#include "tst_opt_fields.moc"
