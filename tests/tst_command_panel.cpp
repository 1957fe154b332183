/*
 * Tests the panel of six commands and what its commands lead to: moving the clock to a corner of a
 * monitor, and ending the program. Mouse, keyboard and screen reader events go to the panel's
 * slots, which change their highlight sprite and make the panel emit commandChosen. cornerPosition
 * works out the corner from the monitors and the clock's rectangle. endCommand closes the players,
 * stores the position and screen size in the settings and writes TN.sav, which loadSettings and
 * startPlacement use at the next start. Screen positions are in twips, 15 to a pixel unless a test
 * says otherwise, while mouse positions inside a widget are in pixels.
 */
#include "app/panel_commands.h"
#include "clock_window/placement.h"
#include "command_panel/frm_com.h"
#include "fakes/fake_world.h"
#include "monitor_layouts.h"
#include "settings_example.h"
#include "sprite_window/sprite_slot.h"
#include "timekeeping/settings_file.h"

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>
#include <stdexcept>

namespace {

// The slots from top to bottom, the last two side by side. An index into this list is what the
// tests call the highlighted slot.
const QStringList slotNames = {"Com_Base1", "Com_Base2", "Com_Base3",
                               "Com_Base4", "Com_Base5", "Com_Base6"};
// Must keep the order of slotNames, since the expected and the shown sprites are compared place by
// place.
const QStringList spriteArrays = {"Left_Upper",  "Left_Lower", "Right_Upper",
                                  "Right_Lower", "Com_Opt",    "Com_End"};

// The clock window is 18 x 10 units of 10 pixels.
const QSize clockTwips(2700, 1500);

// A world of fakes and a panel created in it, as the coordinator creates it.
struct Panel_Fixture {
    // The screen is 1024 x 768 pixels whatever the resolution, so its twips grow with
    // twipsPerPixel: 15360 x 11520 at 15. It is set before the panel is created from it.
    explicit Panel_Fixture(int twipsPerPixel = 15) {
        world.screen.perPixel = twipsPerPixel;
        world.screen.width = 1024 * twipsPerPixel;
        world.screen.height = 768 * twipsPerPixel;
        panel = std::make_unique<Frm_Com>(world.screen);
    }

    // Gives null for a name that no slot has, and the callers use the result at once, so the names
    // must match exactly.
    Sprite_Slot* slot(const QString& name) const { return panel->findChild<Sprite_Slot*>(name); }

    QStringList shownSprites() const {
        QStringList names;
        for (const QString& s : slotNames)
            names << slot(s)->spriteName();
        return names;
    }

    // Declared before the panel, so it is destroyed after it; the panel was created from
    // world.screen.
    Fake_World world;
    std::unique_ptr<Frm_Com> panel;
};

// Every slot normal, except the one at `highlighted` (-1: none).
QStringList spritesWithHighlight(int highlighted) {
    // A sprite name is the slot's array plus _1 when highlighted or _0 when normal. With -1 no
    // index matches, so each slot is normal.
    QStringList names;
    for (int i = 0; i < spriteArrays.size(); ++i)
        names << spriteArrays[i] + (i == highlighted ? "_1" : "_0");
    return names;
}

// In the widget's own coordinates, as QTest::mouseMove expects. A slot of 90 x 20 pixels gives 44,
// 9.
QPoint centreOf(const QWidget* w) {
    return w->rect().center();
}

// A player that writes what it was told into a log shared by all four.
class Logging_Player : public Sound_Player {
public:
    // Keeps a reference to the log, which therefore has to outlive the player.
    Logging_Player(QStringList& log, int index) : log_(log), index_(index) {}
    void setFileName(const QString&) override {}
    void command(Command c) override {
        // Throws before writing to the log, so a player that fails leaves no entry.
        if (failOnClose && c == Command::Close)
            throw std::runtime_error("device gone");
        log_ << QStringLiteral("MMControl(%1) %2")
                    .arg(index_)
                    .arg(c == Command::Close ? "Close" : "other");
    }
    bool playing() const override { return false; }
    bool failOnClose = false;

private:
    QStringList& log_;
    int index_;
};

// End's world: four players logging into one list, and a settings folder of its own.
struct End_Fixture {
    // Starts from the fake services and swaps in the four logging players before Mdl1 is built
    // with them.
    End_Fixture() {
        Services services = world.services();
        for (int i = 0; i < 4; ++i)
            services.MMControl[i] = &players[i];
        m = std::make_unique<Mdl1>(services);
        // The folder ends with a slash, and TN.sav is then found directly inside it.
        m->App_Folder = dir.path() + '/';
    }

    // The order of the members matters: the log exists before the players that refer to it, and m,
    // which is given pointers to the players, is destroyed first.
    QTemporaryDir dir;
    Fake_World world;
    QStringList log;
    std::array<Logging_Player, 4> players{Logging_Player(log, 0), Logging_Player(log, 1),
                                          Logging_Player(log, 2), Logging_Player(log, 3)};
    std::unique_ptr<Mdl1> m;
};

// A file that can't be opened gives empty bytes, so a missing TN.sav shows up as a failed
// comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

class Tst_Command_Panel : public QObject {
    Q_OBJECT
private slots:
    // Works in twips and without a window. In a panel 1500 wide, slots of 1350 leave 150, so they
    // start at 75, and the rows are 300 apart. The bottom pair meets at the middle, 750, so the
    // left one of 675 starts at 75 too.
    void slotFormulas_data() {
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<int>("wideWidth");
        QTest::addColumn<int>("narrowWidth");
        QTest::addColumn<QList<QPoint>>("expected");
        QTest::newRow("96 dpi: 1500 x 1650 twips, the pixel layout times 15")
            << QSize(1500, 1650) << 1350 << 675
            << QList<QPoint>{{75, 75}, {75, 375}, {75, 675}, {75, 975}, {75, 1275}, {750, 1275}};
        QTest::newRow("120 dpi: 1200 x 1320 twips, the pixel layout times 12")
            << QSize(1200, 1320) << 1080 << 540
            << QList<QPoint>{{60, 60}, {60, 300}, {60, 540}, {60, 780}, {60, 1020}, {600, 1020}};
        // 1501 - 1350 = 151, and half of that is cut to 75; half of 1501 is cut to 750. The
        // positions stay those of the even size.
        QTest::newRow("odd sizes truncate the divisions instead of rounding")
            << QSize(1501, 1651) << 1350 << 675
            << QList<QPoint>{{75, 75}, {75, 375}, {75, 675}, {75, 975}, {75, 1275}, {750, 1275}};
        // The right slot still starts at the middle, 750, and the left one ends there: 750 - 600 =
        // 150.
        QTest::newRow("a narrower bottom pair still meets at the middle")
            << QSize(1500, 1650) << 1350 << 600
            << QList<QPoint>{{75, 75}, {75, 375}, {75, 675}, {75, 975}, {150, 1275}, {750, 1275}};
    }
    void slotFormulas() {
        QFETCH(QSize, panel);
        QFETCH(int, wideWidth);
        QFETCH(int, narrowWidth);
        QFETCH(QList<QPoint>, expected);
        // One width for each slot in the order of slotNames: four wide ones, then the two that
        // share the bottom row.
        const std::array<int, 6> widths{wideWidth, wideWidth,   wideWidth,
                                        wideWidth, narrowWidth, narrowWidth};
        const std::array<QPoint, 6> positions = comSlotPositions(panel, widths);
        QCOMPARE(QList<QPoint>(positions.begin(), positions.end()), expected);
    }

    void createdHiddenAsABorderlessToolWindow() {
        Panel_Fixture f;
        Frm_Com& p = *f.panel;
        QVERIFY(p.isWindow());
        QVERIFY(!p.isVisible());
        QVERIFY(p.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Qt's window types share bits, so a single flag test could also match another type. The
        // masked value has to equal Qt::Tool as a whole.
        QCOMPARE(p.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(p.windowTitle(), QStringLiteral("Tessellon"));
        QVERIFY(!p.windowIcon().isNull());
        QCOMPARE(f.shownSprites(), spritesWithHighlight(-1));
    }

    // The two resolutions must give the same pixels, since the sprites are measured in pixels.
    void slotsStandAtTheirPixels_data() {
        QTest::addColumn<int>("twipsPerPixel");
        QTest::newRow("96 dpi, 15 twips a pixel") << 15;
        QTest::newRow("120 dpi, 12 twips a pixel") << 12;
    }
    void slotsStandAtTheirPixels() {
        QFETCH(int, twipsPerPixel);
        Panel_Fixture f(twipsPerPixel);
        // Ten by eleven units of the 10-pixel Base sprite, at any resolution.
        QCOMPARE(f.panel->size(), QSize(100, 110));
        // The same panel in twips: 1500 x 1650 at 15 a pixel, 1200 x 1320 at 12, the sizes used in
        // slotFormulas.
        QCOMPARE(f.panel->sizeTwips(), QSize(100 * twipsPerPixel, 110 * twipsPerPixel));
        // The twips of slotFormulas divided by the twips per pixel: 75 / 15 and 60 / 12 both give
        // 5. Each slot begins where the one above ends, and a margin of 5 pixels stays all round.
        const QList<QRect> expected = {{5, 5, 90, 20},  {5, 25, 90, 20}, {5, 45, 90, 20},
                                       {5, 65, 90, 20}, {5, 85, 45, 20}, {50, 85, 45, 20}};
        for (int i = 0; i < slotNames.size(); ++i)
            QCOMPARE(f.slot(slotNames[i])->geometry(), expected[i]);
    }

    // showAt takes twips and the window's position is in pixels: 1500 / 15 = 100 and 3000 / 15 =
    // 200.
    void showAtMovesAndShows() {
        Panel_Fixture f;
        f.panel->showAt({1500, 3000});
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        QCOMPARE(f.panel->pos(), QPoint(100, 200));
        // Shown again while open: it only moves.
        f.panel->showAt({7500, 4500});
        // The panel must not close on the second call; 7500, 4500 twips are pixel 500, 300.
        QVERIFY(f.panel->isVisible());
        QCOMPARE(f.panel->pos(), QPoint(500, 300));
    }

    // At most one slot may be highlighted. Entering another slot, entering the margin and becoming
    // active each take the highlight from the slot that had it.
    void hover_data() {
        QTest::addColumn<QStringList>("moves"); // slot names, "margin" or "activate"
        QTest::addColumn<int>("highlighted");
        QTest::newRow("Upper left then End leaves only End highlighted")
            << QStringList{"Com_Base1", "Com_Base6"} << 5;
        QTest::newRow("End then Opt moves the highlight to Opt")
            << QStringList{"Com_Base6", "Com_Base5"} << 4;
        QTest::newRow("Upper left, End, then the margin clears both")
            << QStringList{"Com_Base1", "Com_Base6", "margin"} << -1;
        QTest::newRow("becoming active clears the highlight")
            << QStringList{"Com_Base3", "activate"} << -1;
        QTest::newRow("after activation a slot lights up again")
            << QStringList{"Com_Base3", "activate", "Com_Base4"} << 3;
    }
    void hover() {
        QFETCH(QStringList, moves);
        QFETCH(int, highlighted);
        Panel_Fixture f;
        Frm_Com& p = *f.panel;
        // The events are sent to a window that is really on the screen, so the test waits until it
        // is exposed.
        p.showAt({1500, 1500});
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QWidget other; // something else to be active, so that the panel can become active again
        other.setGeometry(600, 400, 50, 50);
        for (const QString& move : moves) {
            if (move == "margin") {
                // Pixel 2 from the left lies in the 5-pixel margin, on the panel itself and on no
                // slot.
                QTest::mouseMove(&p, QPoint(2, 50));
            } else if (move == "activate") {
                other.show();
                other.activateWindow();
                // Activation is up to the window system and comes later, so each change is waited
                // for. Without the first wait the panel might never have been inactive.
                QVERIFY(QTest::qWaitForWindowActive(&other));
                p.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&p));
            } else {
                QTest::mouseMove(f.slot(move), centreOf(f.slot(move)));
            }
        }
        QCOMPARE(f.shownSprites(), spritesWithHighlight(highlighted));
    }

    // The mouse button makes no difference. End is the one command here that leaves the panel
    // open.
    void releaseInsideRunsTheCommand_data() {
        QTest::addColumn<QString>("slotName");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at"); // pixels in the slot
        QTest::addColumn<Frm_Com::Command>("command");
        QTest::addColumn<bool>("hides");
        QTest::newRow("Upper left, left button") << "Com_Base1" << Qt::LeftButton << QPoint(45, 10)
                                                 << Frm_Com::Command::Upper_Left << true;
        QTest::newRow("Lower left, right button")
            << "Com_Base2" << Qt::RightButton << QPoint(45, 10) << Frm_Com::Command::Lower_Left
            << true;
        QTest::newRow("Upper right, middle button")
            << "Com_Base3" << Qt::MiddleButton << QPoint(45, 10) << Frm_Com::Command::Upper_Right
            << true;
        // A slot is 90 pixels wide, so its last column is 89, yet a release at 90 still counts as
        // inside. The same goes for 20 in a height of 20. One pixel further counts as outside, as
        // releaseOutsideRunsNothing shows.
        QTest::newRow("Lower right, released on the right border")
            << "Com_Base4" << Qt::LeftButton << QPoint(90, 10) << Frm_Com::Command::Lower_Right
            << true;
        QTest::newRow("Opt, released on the bottom border")
            << "Com_Base5" << Qt::LeftButton << QPoint(20, 20) << Frm_Com::Command::Opt << true;
        QTest::newRow("End, released on the top left corner, stays shown")
            << "Com_Base6" << Qt::LeftButton << QPoint(0, 0) << Frm_Com::Command::End << false;
        QTest::newRow("End with the right button stays shown")
            << "Com_Base6" << Qt::RightButton << QPoint(20, 10) << Frm_Com::Command::End << false;
    }
    void releaseInsideRunsTheCommand() {
        QFETCH(QString, slotName);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        QFETCH(Frm_Com::Command, command);
        QFETCH(bool, hides);
        Panel_Fixture f;
        Frm_Com& p = *f.panel;
        p.showAt({0, 0});
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QList<Frm_Com::Command> chosen;
        QList<bool> visibleWhenChosen;
        // Called while the signal is being emitted, so it sees whether the panel was already
        // hidden at that moment.
        connect(&p, &Frm_Com::commandChosen, &p, [&](Frm_Com::Command c) {
            chosen << c;
            visibleWhenChosen << p.isVisible();
        });

        Sprite_Slot* slot = f.slot(slotName);
        QTest::mousePress(slot, button, {}, at);
        QCOMPARE(f.shownSprites(), spritesWithHighlight(-1)); // pressing changes no sprite
        // The press alone must choose nothing; the command belongs to the release.
        QVERIFY(chosen.isEmpty());
        QTest::mouseRelease(slot, button, {}, at);

        QCOMPARE(chosen, QList<Frm_Com::Command>{command});
        // The panel hides before it announces the command, so whoever receives it no longer finds
        // the panel on the screen.
        QCOMPARE(visibleWhenChosen, QList<bool>{!hides});
        QCOMPARE(p.isVisible(), !hides);
    }

    // Arrow presses from a panel with nothing highlighted, then Enter.
    void keyboard_data() {
        QTest::addColumn<QList<int>>("arrows");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<Frm_Com::Command>("command");
        QTest::newRow("Down highlights the first slot")
            << QList<int>{Qt::Key_Down} << 0 << Frm_Com::Command::Upper_Left;
        // With nothing highlighted the index is not counted back from -1; any arrow goes to slot 0
        // first.
        QTest::newRow("Up from nothing highlights the first slot, not End")
            << QList<int>{Qt::Key_Up} << 0 << Frm_Com::Command::Upper_Left;
        QTest::newRow("Left from nothing highlights the first slot, not End")
            << QList<int>{Qt::Key_Left} << 0 << Frm_Com::Command::Upper_Left;
        QTest::newRow("Down four times: Lower right")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3
            << Frm_Com::Command::Lower_Right;
        QTest::newRow("Right and Left move as Down and Up")
            << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 0
            << Frm_Com::Command::Upper_Left;
        // The first press highlights slot 0, the sixth reaches End at 5 and the seventh comes back
        // to 0.
        QTest::newRow("Down past the last slot wraps round")
            << QList<int>(7, Qt::Key_Down) << 0 << Frm_Com::Command::Upper_Left;
        // Slot 0, then back round to End at 5, then Opt at 4.
        QTest::newRow("Up from the first slot wraps round")
            << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Up} << 4 << Frm_Com::Command::Opt;
    }
    void keyboard() {
        QFETCH(QList<int>, arrows);
        QFETCH(int, highlighted);
        QFETCH(Frm_Com::Command, command);
        Panel_Fixture f;
        f.panel->showAt({0, 0});
        // Keys need the active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
        QSignalSpy chosen(f.panel.get(), &Frm_Com::commandChosen);
        // Enter must do nothing before an arrow has highlighted a slot, rather than run the first
        // command.
        QTest::keyClick(f.panel.get(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 0); // nothing highlighted yet
        for (int key : arrows)
            QTest::keyClick(f.panel.get(), Qt::Key(key));
        QCOMPARE(f.shownSprites(), spritesWithHighlight(highlighted));
        QTest::keyClick(f.panel.get(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        // The spy keeps the arguments of each emission as variants: the first front() is the
        // emission, the second its first argument.
        QCOMPARE(chosen.front().front().value<Frm_Com::Command>(), command);
    }

    // Opened from the keyboard (the Menu key), the panel highlights its first command and gives
    // it the focus, which screen readers announce; the arrows move both.
    void openedFromTheKeyboard() {
        Panel_Fixture f;
        // The second argument tells the panel that it was opened from the keyboard.
        f.panel->showAt({0, 0}, true);
        QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
        QSignalSpy chosen(f.panel.get(), &Frm_Com::commandChosen);
        QCOMPARE(f.shownSprites(), spritesWithHighlight(0));
        // Asks the accessibility interface of the slot, which is what a screen reader sees,
        // instead of Qt's widget focus.
        const auto focused = [&](const char* name) {
            return QAccessible::queryAccessibleInterface(f.slot(name))->state().focused;
        };
        QVERIFY(focused("Com_Base1"));
        QTest::keyClick(f.panel.get(), Qt::Key_Down);
        QCOMPARE(f.shownSprites(), spritesWithHighlight(1));
        QVERIFY(focused("Com_Base2"));
        // The focus has to leave the old slot as well, or a screen reader would find two focused
        // commands.
        QVERIFY(!focused("Com_Base1"));
        QTest::keyClick(f.panel.get(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.front().front().value<Frm_Com::Command>(), Frm_Com::Command::Lower_Left);
    }

    // Opened by the mouse, nothing is highlighted until the pointer or an arrow says so.
    void openedByTheMouseHighlightsNothing() {
        Panel_Fixture f;
        // The first opening leaves Com_Base1 highlighted on purpose. Reopening the same panel
        // without the argument must clear that.
        f.panel->showAt({0, 0}, true);
        QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
        f.panel->hide();
        f.panel->showAt({1500, 1500});
        QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
        QCOMPARE(f.shownSprites(), spritesWithHighlight(-1));
    }

    // Screen readers get six push buttons named for their commands, whatever the pointer
    // highlights, and their Press runs the command as a click does.
    void commandsForScreenReaders_data() {
        // The names are the words to be read out, so Opt is called Options here.
        QTest::addColumn<QString>("slotName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Frm_Com::Command>("command");
        QTest::newRow("Com_Base1") << "Com_Base1"
                                   << "Upper left" << Frm_Com::Command::Upper_Left;
        QTest::newRow("Com_Base2") << "Com_Base2"
                                   << "Lower left" << Frm_Com::Command::Lower_Left;
        QTest::newRow("Com_Base3") << "Com_Base3"
                                   << "Upper right" << Frm_Com::Command::Upper_Right;
        QTest::newRow("Com_Base4") << "Com_Base4"
                                   << "Lower right" << Frm_Com::Command::Lower_Right;
        QTest::newRow("Com_Base5") << "Com_Base5"
                                   << "Options" << Frm_Com::Command::Opt;
        QTest::newRow("Com_Base6") << "Com_Base6"
                                   << "End" << Frm_Com::Command::End;
    }
    void commandsForScreenReaders() {
        QFETCH(QString, slotName);
        QFETCH(QString, name);
        QFETCH(Frm_Com::Command, command);
        Panel_Fixture f;
        f.panel->showAt({0, 0});
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        QSignalSpy chosen(f.panel.get(), &Frm_Com::commandChosen);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.slot(slotName));
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // Highlighting swaps the sprite to its _1 form. The name is compared again afterwards,
        // because it must not follow the sprite.
        QTest::mouseMove(f.slot(slotName), centreOf(f.slot(slotName)));
        QCOMPARE(f.slot(slotName)->spriteName().right(2), QString("_1"));
        QCOMPARE(iface->text(QAccessible::Name), name);
        QAccessibleActionInterface* actions = iface->actionInterface();
        // value(0) gives an empty text if there are no actions, so this fails as a comparison
        // instead of reading past the end.
        QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // Runs the command without any pointer or key event, and it must still be announced
        // exactly once.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.front().front().value<Frm_Com::Command>(), command);
    }

    void escapeClosesThePanel() {
        Panel_Fixture f;
        f.panel->showAt({0, 0});
        QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
        QSignalSpy chosen(f.panel.get(), &Frm_Com::commandChosen);
        // A slot is highlighted first, so the test shows that Escape drops the highlighted command
        // instead of running it.
        QTest::keyClick(f.panel.get(), Qt::Key_Down);
        QTest::keyClick(f.panel.get(), Qt::Key_Escape);
        QVERIFY(!f.panel->isVisible());
        QCOMPARE(chosen.count(), 0);
    }

    // Covers each side of the slot just past its border, and a point beyond the 100 x 110 pixels
    // of the panel.
    void releaseOutsideRunsNothing_data() {
        QTest::addColumn<QPoint>("at"); // pixels relative to Com_Base1, 90 x 20
        QTest::newRow("one pixel right of the slot") << QPoint(91, 10);
        // 21 pixels down in Com_Base1 is already over Com_Base2. Neither the slot pressed nor the
        // slot under the pointer may run its command.
        QTest::newRow("one pixel below, over the next slot") << QPoint(45, 21);
        QTest::newRow("one pixel above") << QPoint(45, -1);
        QTest::newRow("one pixel left") << QPoint(-1, 10);
        QTest::newRow("far outside the panel") << QPoint(300, 300);
    }
    void releaseOutsideRunsNothing() {
        QFETCH(QPoint, at);
        Panel_Fixture f;
        f.panel->showAt({0, 0});
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        QSignalSpy chosen(f.panel.get(), &Frm_Com::commandChosen);
        // The pressed slot keeps the mouse, so it also gets the release outside itself.
        Sprite_Slot* slot = f.slot("Com_Base1");
        QTest::mousePress(slot, Qt::LeftButton, {}, QPoint(45, 10));
        QTest::mouseRelease(slot, Qt::LeftButton, {}, at);
        QCOMPARE(chosen.count(), 0);
        // The panel stays open, so the user can choose again.
        QVERIFY(f.panel->isVisible());
    }

    void corners_data() {
        QTest::addColumn<Frm_Com::Command>("corner");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("expected");
        // 1024 x 768 pixels at 15 twips. The right and lower corners take off the clock's own
        // size: 15360 - 2700 = 12660 and 11520 - 1500 = 10020.
        const QSize vga(15360, 11520);
        QTest::newRow("Upper left") << Frm_Com::Command::Upper_Left << vga << QPoint(0, 0);
        QTest::newRow("Lower left") << Frm_Com::Command::Lower_Left << vga << QPoint(0, 10020);
        QTest::newRow("Upper right") << Frm_Com::Command::Upper_Right << vga << QPoint(12660, 0);
        QTest::newRow("Lower right on 1024 x 768 is pixel 844, 668")
            << Frm_Com::Command::Lower_Right << vga << QPoint(12660, 10020);
        QTest::newRow("Lower right on 1280 x 1024 at 96 dpi")
            << Frm_Com::Command::Lower_Right << QSize(19200, 15360) << QPoint(16500, 13860);
    }
    void corners() {
        QFETCH(Frm_Com::Command, corner);
        QFETCH(QSize, screen);
        QFETCH(QPoint, expected);
        // A single monitor at the origin, with a clock that stands on it, so the choice of the
        // monitor plays no part here.
        QCOMPARE(cornerPosition(corner, Monitors{QRect(QPoint(0, 0), screen)},
                                QRect(QPoint(3000, 3000), clockTwips)),
                 expected);
    }

    // The corners of the monitor the clock (180 x 100 pixels) stands on.
    void cornersOnMonitors_data() {
        using namespace monitor_layouts;
        using Command = Frm_Com::Command;
        QTest::addColumn<Monitors>("monitors");
        QTest::addColumn<QPoint>("clock");
        QTest::addColumn<Frm_Com::Command>("corner");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("on the second monitor: Upper left")
            << sideBySide << px(1500, 300) << Command::Upper_Left << px(1280, 0);
        QTest::newRow("on the second monitor: Lower left")
            << sideBySide << px(1500, 300) << Command::Lower_Left << px(1280, 668);
        QTest::newRow("on the second monitor: Upper right")
            << sideBySide << px(1500, 300) << Command::Upper_Right << px(2124, 0);
        // The second monitor starts at pixel 1280 and is 1024 x 768 in size: 1280 + 1024 - 180 =
        // 2124 and 768 - 100 = 668.
        QTest::newRow("on the second monitor: Lower right")
            << sideBySide << px(1500, 300) << Command::Lower_Right << px(2124, 668);
        QTest::newRow("on the primary: its own Lower right")
            << sideBySide << px(300, 300) << Command::Lower_Right << px(1100, 924);
        // The clock covers pixels 1200 to 1380 across, so its centre is at 1290, just past the
        // edge at 1280.
        QTest::newRow("across the edge: the monitor holding its centre")
            << sideBySide << px(1200, 100) << Command::Upper_Left << px(1280, 0);
        // The centre is at height 780, below the second monitor's 768, but the upper 38 pixels of
        // the clock are still on it.
        QTest::newRow("its centre on no monitor: the one holding most of it")
            << sideBySide << px(1500, 730) << Command::Lower_Right << px(2124, 668);
        // Neither the centre nor any part of the clock is on a monitor, so the primary is the
        // fallback: 1280 - 180 = 1100 and 1024 - 100 = 924.
        QTest::newRow("on no monitor at all: the primary's corner")
            << sideBySide << px(3000, 3000) << Command::Lower_Right << px(1100, 924);
        // The primary doesn't start at 0 here but at 1024, so its upper left corner is not the
        // desktop's.
        QTest::newRow("on a primary right of another monitor: its Upper left")
            << leftOfPrimary << px(1500, 300) << Command::Upper_Left << px(1024, 0);
        QTest::newRow("on the monitor left of the primary: its Lower right")
            << leftOfPrimary << px(100, 300) << Command::Lower_Right << px(844, 668);
        // The lower monitor starts at 1024 and is 768 high: 1024 + 768 - 100 = 1692.
        QTest::newRow("on the monitor below the primary: its Lower left")
            << stacked << px(100, 1200) << Command::Lower_Left << px(0, 1692);
    }
    void cornersOnMonitors() {
        QFETCH(Monitors, monitors);
        QFETCH(QPoint, clock);
        QFETCH(Frm_Com::Command, corner);
        QFETCH(QPoint, expected);
        QCOMPARE(cornerPosition(corner, monitors, QRect(clock, clockTwips)), expected);
    }

    void endClosesPlayersInOrderThenSaves() {
        End_Fixture f;
        QVERIFY(f.dir.isValid());
        Mdl1& m = *f.m;
        m.settings = exampleRecord();
        m.settings.Pos_Left = 9; // stale values from the start of the run
        m.settings.Scr_Width = 1;

        // Takes the clock's rectangle at the moment of ending; the position in the settings may be
        // as old as the start.
        endCommand(m, {QPoint(1500, 3000), clockTwips});

        QCOMPARE(f.log, (QStringList{"MMControl(0) Close", "MMControl(1) Close",
                                     "MMControl(2) Close", "MMControl(3) Close"}));
        QCOMPARE(m.settings.Pos_Left, 1500);
        QCOMPARE(m.settings.Pos_Top, 3000);
        // The screen size comes from the fake screen and replaces the stale 1, so the next start
        // can scale the position by it.
        QCOMPARE(m.settings.Scr_Width, 15360);
        QCOMPARE(m.settings.Scr_Height, 11520);
        // Compared byte for byte, so the position and the screen size must be in the record before
        // it is written.
        QCOMPARE(readAll(f.dir.filePath("TN.sav")), exampleFile);
    }

    // An exception from one player must stop neither the closing of the others nor the saving.
    void endGoesOnPastAFailingPlayer() {
        End_Fixture f;
        QVERIFY(f.dir.isValid());
        f.players[1].failOnClose = true;

        endCommand(*f.m, {QPoint(4500, 600), clockTwips});

        QCOMPARE(f.log,
                 (QStringList{"MMControl(0) Close", "MMControl(2) Close", "MMControl(3) Close"}));
        // Read back from the file, not from m, to show that the save itself took place.
        const Settings_Record saved = decodeSettings(readAll(f.dir.filePath("TN.sav")));
        QCOMPARE(saved.Pos_Left, 4500);
        QCOMPARE(saved.Pos_Top, 600);
    }

    void endInAFolderThatCannotBeWrittenStillStoresThePosition() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Fake_World world;
        Mdl1 m(world.services());
        // A folder that was never created, so writing the file in it fails.
        m.App_Folder = dir.filePath("missing") + '/';

        endCommand(m, {QPoint(4500, 600), clockTwips});

        // The settings in memory are updated although the save fails, and endCommand returns
        // normally.
        QCOMPARE(m.settings.Pos_Left, 4500);
        QCOMPARE(m.settings.Scr_Height, 11520);
        QVERIFY(!QFile::exists(dir.filePath("missing/TN.sav")));
        // The players are closed here too, once each.
        for (const Fake_Sound_Player& player : world.players)
            QCOMPARE(player.calls, QStringList{"Close"});
    }

    // End on some monitors, a start on the same or on others: where the clock comes back.
    void endThenStartAgain_data() {
        using namespace monitor_layouts;
        QTest::addColumn<Monitors>("endMonitors");
        QTest::addColumn<QPoint>("clock");
        QTest::addColumn<Monitors>("nextMonitors");
        QTest::addColumn<QPoint>("placedAt");
        const Monitors vga{QRect(0, 0, 15360, 11520)};
        const Monitors wide{QRect(0, 0, 76800, 11520)}; // 5120 x 768 pixels
        // Each row gives the monitors and the clock's position at the end, then the monitors at
        // the next start and where the clock should appear.
        QTest::newRow("a dragged clock comes back where it was")
            << vga << QPoint(11160, 8520) << vga << QPoint(11160, 8520);
        QTest::newRow("the lower right corner stays the corner")
            << vga << QPoint(12660, 10020) << vga << QPoint(12660, 10020);
        // 7680 of 15360 and 5760 of 11520 are both one half, so the clock returns at half of 19200
        // and half of 15360.
        QTest::newRow("on a larger screen the place scales with it")
            << vga << QPoint(7680, 5760) << Monitors{QRect(0, 0, 19200, 15360)}
            << QPoint(9600, 7680);
        // A left edge of 0 comes back as 1 twip, which is still pixel 0, as 1 / 15 is cut to 0.
        QTest::newRow("flush with the left edge comes back at the left edge, pixel 0")
            << vga << QPoint(0, 5000) << vga << QPoint(1, 5000);
        // 76800 - 2700 = 74100, the largest left position on this desktop.
        QTest::newRow("upper right of a desktop over 65500 twips wide stays there")
            << wide << QPoint(74100, 0) << wide << QPoint(74100, 0);
        // Scaled alone, 74100 would become 14820, and the clock would hang over the right edge of
        // 15360. The largest left position that fits is 15360 - 2700 = 12660.
        QTest::newRow("upper right of a wide desktop is the upper right of a smaller one")
            << wide << QPoint(74100, 0) << vga << QPoint(12660, 0);
        QTest::newRow("on the second monitor it comes back there")
            << sideBySide << px(1500, 300) << sideBySide << px(1500, 300);
        QTest::newRow("in the second monitor's lower right corner it comes back there")
            << sideBySide << px(2124, 668) << sideBySide << px(2124, 668);
        // The desktop shrinks from 2304 to 1280 pixels in width, but the clock's own monitor is
        // unchanged, so its position is not scaled.
        QTest::newRow("on the primary it comes back there with the second monitor gone")
            << sideBySide << px(1100, 924) << primaryAlone << px(1100, 924);
        // 2124 is past the end of the primary, so the left side is drawn in to 1280 - 180 = 1100.
        // The top, 668, fits and is kept.
        QTest::newRow("on the second monitor, gone by the next start: onto the primary")
            << sideBySide << px(2124, 668) << primaryAlone << px(1100, 668);
        QTest::newRow("on the monitor left of the primary it comes back there")
            << leftOfPrimary << px(100, 300) << leftOfPrimary << px(100, 300);
        // The same step to 1 twip as on a single screen, here for a monitor that is not the
        // primary.
        QTest::newRow("flush with that monitor's left edge: back at pixel 0")
            << leftOfPrimary << px(0, 300) << leftOfPrimary << QPoint(1, 4500);
        QTest::newRow("on a primary right of another monitor it comes back there")
            << leftOfPrimary << px(2124, 924) << leftOfPrimary << px(2124, 924);
        QTest::newRow("on the monitor below the primary it comes back there")
            << stacked << px(100, 1692) << stacked << px(100, 1692);
        // 4940 + 180 = 5120 is the right edge of both monitors together; in twips the left
        // position is 74100.
        QTest::newRow("two 2560 x 1440 monitors: far right on the second, over 65500 twips")
            << Monitors{pixels(0, 0, 2560, 1440), pixels(2560, 0, 2560, 1440)} << px(4940, 1340)
            << Monitors{pixels(0, 0, 2560, 1440), pixels(2560, 0, 2560, 1440)} << px(4940, 1340);
    }
    void endThenStartAgain() {
        QFETCH(Monitors, endMonitors);
        QFETCH(QPoint, clock);
        QFETCH(Monitors, nextMonitors);
        QFETCH(QPoint, placedAt);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Fake_World world;
        // Set before endCommand runs, since the layout at the end has to be stored with the
        // position for the next start to tell what has changed.
        world.screen.monitors = endMonitors;
        Mdl1 m(world.services());
        // The folder is still empty, so nothing is read. App_Folder is not set by hand in this
        // test; the loading ties m to the folder in which endCommand saves.
        loadSettings(m, dir.path());
        // Values unlike an empty record, so that the comparison below also shows that the other
        // settings survive the trip through the file.
        m.settings.Tmr_On = {0, 1, 0};
        m.settings.Tmr_Hour = {0, 6, 0};
        m.settings.Wave_File[3] = QStringLiteral("/sounds/chime.wav");

        endCommand(m, {clock, clockTwips});

        // A second world and a second Mdl1 stand for the next run; the file is all that passes
        // between the two.
        Fake_World nextWorld;
        Mdl1 next(nextWorld.services());
        loadSettings(next, dir.path());
        // m.settings already holds the position that endCommand stored, so the whole record has to
        // match, not just the three settings filled in above.
        QCOMPARE(next.settings, m.settings);
        QCOMPARE(startPlacement(next.settings, nextMonitors, clockTwips, {}), placedAt);
    }
};

// Makes a full QApplication, which the panel's widgets and their events need.
QTEST_MAIN(Tst_Command_Panel)
#include "tst_command_panel.moc"
