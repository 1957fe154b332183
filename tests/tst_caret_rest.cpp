// The caret of a window's fields rests after ten quiet seconds and blinks again on a key or a
// click in that window, not in another; the desktop's blinking is back when the rest ends.
#include "fakes/fake_idle_timer.h"
#include "options_dialog/caret_rest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int desktop_flash = 1000;

// A window with two fields, its caret rest on a fake timer, and another window beside it.
struct Fixture {
    Fixture() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        auto timer = std::make_unique<Fake_Idle_Timer>();
        idle = timer.get();
        rest = std::make_unique<Caret_Rest>(window, std::move(timer));
        window.show();
        other.show();
    }

    QWidget window;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QLineEdit other;
    Fake_Idle_Timer* idle = nullptr;
    std::unique_ptr<Caret_Rest> rest;
};

using Action = std::function<void(Fixture&)>;

} // namespace

class Tst_Caret_Rest : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setCursorFlashTime(desktop_flash); }

    void restsAfterTheQuietSpell() {
        Fixture f;
        QVERIFY(f.idle->running());
        QCOMPARE(f.idle->lastQuiet, Caret_Rest::quiet);
        QCOMPARE(QApplication::cursorFlashTime(), desktop_flash);
        f.idle->fire();
        QCOMPARE(QApplication::cursorFlashTime(), 0);
    }

    void wakesOnWhatTheUserDoesInTheWindow_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("blinks");
        QTest::newRow("a key in a field")
            << Action([](Fixture& f) { QTest::keyClick(f.first, Qt::Key_5); }) << true;
        QTest::newRow("a click on another field of the window")
            << Action([](Fixture& f) { QTest::mouseClick(f.second, Qt::LeftButton); }) << true;
        QTest::newRow("a key in another window")
            << Action([](Fixture& f) { QTest::keyClick(&f.other, Qt::Key_5); }) << false;
        QTest::newRow("the pointer moving over the window")
            << Action([](Fixture& f) { QTest::mouseMove(f.first, QPoint(3, 3)); }) << false;
    }
    // After a rest: blinking again, and resting again once the new spell has passed.
    void wakesOnWhatTheUserDoesInTheWindow() {
        QFETCH(Action, action);
        QFETCH(bool, blinks);
        Fixture f;
        f.idle->fire();
        const int startsBefore = f.idle->starts;
        action(f);
        QCOMPARE(QApplication::cursorFlashTime(), blinks ? desktop_flash : 0);
        QCOMPARE(f.idle->running(), blinks);
        QCOMPARE(f.idle->starts, startsBefore + (blinks ? 1 : 0));
        f.idle->fire();
        QCOMPARE(QApplication::cursorFlashTime(), 0);
    }

    // Typing before the spell is over starts the spell again instead of leaving the first one.
    void typingStartsTheSpellAgain() {
        Fixture f;
        QTest::keyClick(f.first, Qt::Key_1);
        QTest::keyClick(f.first, Qt::Key_2);
        QCOMPARE(f.idle->starts, 3);
        QCOMPARE(QApplication::cursorFlashTime(), desktop_flash);
    }

    void theDesktopsBlinkingComesBackWithTheWindowsEnd() {
        {
            Fixture f;
            f.idle->fire();
            QCOMPARE(QApplication::cursorFlashTime(), 0);
        }
        QCOMPARE(QApplication::cursorFlashTime(), desktop_flash);
    }
};

QTEST_MAIN(Tst_Caret_Rest)
#include "tst_caret_rest.moc"
