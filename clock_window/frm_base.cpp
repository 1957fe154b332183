#include "clock_window/frm_base.h"

#include "clock_window/face_layout.h"
#include "clock_window/placement.h"
#include "platform/screen.h"
#include "platform/wake_source.h"
#include "platform/window_paint.h"
#include "sprite_window/sprite_art.h"
#include "sprite_window/window_drag.h"
#include "timekeeping/clock_tick.h"
#include "timekeeping/sound_due.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <charconv>
#include <utility>

namespace {

const char* const weekdayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Long enough after the window is shown for its first face to be on the screen.
constexpr int digitsReadAheadAfter = 1000; // ms

} // namespace

Frm_Base::Frm_Base(Mdl1& m)
    : Sprite_Window(Qt::Window, m.services.screen->twipsPerPixel(), QStringLiteral("clock_window"),
                    {18, 10}),
      m_(m), drag_(new Window_Drag(*m.services.screen, *this)), digitsReadAhead_(new QTimer(this)) {
    drag_->addSurface(this);
    // A timer of the window's own: a single-shot timer's end is an event of its own, which would
    // end the quiet run that the read ahead starts.
    digitsReadAhead_->setSingleShot(true);
    digitsReadAhead_->setInterval(digitsReadAheadAfter);
    connect(digitsReadAhead_, &QTimer::timeout, this, &Frm_Base::readDigitsAhead);
    connect(drag_, &Window_Drag::dropped, this, &Frm_Base::dragFinished);
    createSlots();
}

// Timer1: the wake source ticks the clock whenever its face can change, and only then.
void Frm_Base::startTicking() {
    if (m_.services.wake)
        m_.services.wake->start([this] { tick(); });
    if (m_.services.windowPaint)
        QCoreApplication::instance()->installEventFilter(this);
}

Frm_Base::~Frm_Base() {
    if (quietRun_)
        m_.services.windowPaint->stopPutting();
    if (m_.services.wake)
        m_.services.wake->stop();
    QCoreApplication::instance()->removeEventFilter(this);
}

void Frm_Base::createSlots() {
    for (Face_Slot which : face_layout::allSlots) {
        auto* s = new Sprite_Slot(this, face_layout::slotName(which), twipsPerPixel());
        slots_[static_cast<int>(which)] = s;
        connect(s, &Sprite_Slot::mousePressed, this,
                [this, which](Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at,
                              QPointF screenPixels) {
                    pressed(which, button, buttons, at, screenPixels);
                });
        drag_->addSurface(s);
    }
    // The colon is the slot's own picture; the tick never changes it. The slash starts black.
    setSlot(Face_Slot::Time_Break, QStringLiteral("Time_Break"));
    setSlot(Face_Slot::Days_Break, QStringLiteral("Days_Break"));
    // The date row stands the same in both layouts; the time row waits for applyLayout.
    for (Face_Slot which : face_layout::allSlots) {
        if (!face_layout::isTimeRow(which)) {
            const QPoint at = face_layout::slotPosition(which, Time_Row_Layout::Wide, sizeTwips());
            slot(which)->moveTwips(at.x(), at.y());
        }
    }
}

void Frm_Base::showBlankFace() {
    for (Face_Slot digit : {Face_Slot::Time_Base1, Face_Slot::Time_Base2, Face_Slot::Time_Base3,
                            Face_Slot::Time_Base4})
        setSlot(digit, QStringLiteral("Time_no"));
    setSlot(Face_Slot::Days_Base1, QStringLiteral("Days_0"));
    setSlot(Face_Slot::Days_Base2, QStringLiteral("Days_0"));
    setSlot(Face_Slot::Week_Base, QStringLiteral("Week_no"));

    slot(Face_Slot::Time_Break)->setVisible(true);
}

// After the tick, the players hold the sounds due within a minute and those still playing, and
// only those: a sound is given back at the first tick after it played.
void Frm_Base::tick() {
    endQuietRun();
    clockTick(m_, *this);
    holdSoundsDue(m_, m_.Now_Hour, m_.Now_Minute);
    describeFace();
    startQuietRun();
}

// Most minutes change nothing but the minute digits. After a full tick, those up to the next
// one that sounds, decodes or gives back a sound are quiet: the window paint puts their digits
// on the screen at each of them, from a thread of its own, and the program sleeps through them,
// with nothing to wake for and its caches left cold. Only while no screen reader listens: one
// would miss the new descriptions.
void Frm_Base::startQuietRun() {
    endQuietRun();
    Window_Paint* paint = m_.services.windowPaint;
    if (!paint || !m_.services.wake || QAccessible::isActive())
        return;
    const int last = lastQuietMinute(m_, m_.Prev_Hour, m_.Prev_Minute);
    const std::optional<QPoint> tens = digitCorner(Face_Slot::Time_Base3);
    const std::optional<QPoint> ones = digitCorner(Face_Slot::Time_Base4);
    if (last <= m_.Prev_Minute || !tens || !ones)
        return;
    Window_Paint::Quiet_Run run{winId(), m_.Prev_Day, m_.Prev_Hour, {}};
    for (int minute = m_.Prev_Minute + 1; minute <= last; ++minute) {
        Window_Paint::Minute each{minute, {{digitPictures_[minute % 10], *ones}}};
        if (minute % 10 == 0)
            each.pictures.push_back({digitPictures_[minute / 10], *tens});
        run.minutes.push_back(std::move(each));
    }
    if (!paint->putEachMinute(run))
        return;
    m_.services.wake->skipBoundaries(last - m_.Prev_Minute);
    quietRun_ = true;
}

// Where a digit's drawing goes on the screen, if the slot shows nothing but it.
std::optional<QPoint> Frm_Base::digitCorner(Face_Slot which) const {
    if (digitPictures_[0].size() != slot(which)->size())
        return std::nullopt;
    return slot(which)->straightPaintCorner();
}

// The minute the screen shows becomes the face's first: the slots, the backing store and the
// description follow it, and the wake source ticks at each boundary again.
void Frm_Base::endQuietRun() {
    if (!std::exchange(quietRun_, false))
        return;
    const int shown = m_.services.windowPaint->stopPutting();
    m_.services.wake->skipBoundaries(0);
    if (shown < 0)
        return;
    showMinute(m_, *this, shown);
    describeFace();
}

// Whatever the program handles may change the settings or what the players hold, show the face
// from the slots or the backing store, or read the minute: a quiet run ends first.
bool Frm_Base::eventFilter(QObject*, QEvent*) {
    endQuietRun();
    return false;
}

// Screen readers get the time as text; the face itself is only pictures.
void Frm_Base::describeFace() {
    if (m_.Prev_Minute == describedMinute_ && m_.Prev_Day == describedDay_)
        return;
    describedMinute_ = m_.Prev_Minute;
    describedDay_ = m_.Prev_Day;
    const int week = m_.Now_Week - 1;
    // "10:07, 3/9, Mon", put together by hand: QString::arg's five passes over a pattern cost
    // more than all the rest of the minute's own work, and printf's code is most of the rest.
    char text[48];
    char* at = text;
    const auto number = [&at, &text](int value, bool twoDigits = false) {
        if (twoDigits && value >= 0 && value < 10)
            *at++ = '0';
        at = std::to_chars(at, text + sizeof text, value).ptr;
    };
    const auto put = [&at](const char* part) {
        while (*part)
            *at++ = *part++;
    };
    number(m_.Prev_Hour);
    put(":");
    number(m_.Prev_Minute, true);
    put(", ");
    number(m_.Prev_Month);
    put("/");
    number(m_.Prev_Day);
    put(", ");
    put(week >= 0 && week < 7 ? weekdayNames[week] : "");
    *at = '\0';
    setAccessibleDescription(QString::fromLatin1(text));
}

// Painted at once: the tick then costs one pass through the event loop, not two.
void Frm_Base::setSlot(Face_Slot which, const QString& sprite) {
    slot(which)->setSprite(sprites().get(sprite), Sprite_Slot::Paint::Now);
}

// Each digit would otherwise be read at the first minute that shows it, for the first ten
// minutes or so at rest. Quiet runs put the drawings' own pixels, taken here, and the window
// paint learns here what it needs, so that no quiet run waits for anything; the first run
// follows the minute shown at once.
void Frm_Base::readDigitsAhead() {
    for (int digit = 0; digit <= 9; ++digit)
        digitPictures_[digit] = sprites().get(QStringLiteral("Time_Count"), digit).pixmap.toImage();
    if (m_.services.windowPaint)
        m_.services.windowPaint->prepare(winId());
    startQuietRun();
}

void Frm_Base::applyLayout(Time_Row_Layout layout) {
    for (Face_Slot which : face_layout::allSlots) {
        if (!face_layout::isTimeRow(which))
            continue;
        const QPoint at = face_layout::slotPosition(which, layout, sizeTwips());
        slot(which)->moveTwips(at.x(), at.y());
        slot(which)->setVisible(face_layout::isShown(which, layout));
    }
}

void Frm_Base::takeFocus() {
    raise();
    activateWindow();
    setFocus();
}

// The face shows the time as soon as the window is shown. Posted, so it runs from the event
// loop like the wake source's ticks. The digits are read ahead once the face is up.
void Frm_Base::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QMetaObject::invokeMethod(this, &Frm_Base::tick, Qt::QueuedConnection);
    digitsReadAhead_->start();
}

// The clock leaves only through End: a close from the window manager (Alt+F4, a task bar's
// Close) asks for it instead of hiding the clock and leaving the program running unseen.
void Frm_Base::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closeRequested();
}

void Frm_Base::mousePressEvent(QMouseEvent* event) {
    pressed(std::nullopt, event->button(), event->buttons(), toTwips(event->position()),
            event->globalPosition());
}

void Frm_Base::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        Sprite_Window::keyPressEvent(event);
        return;
    }
    // As a right press in the middle of the clock would.
    const QPoint middle(sizeTwips().width() / 2, sizeTwips().height() / 2);
    requestPanel(std::nullopt, positionTwips() + middle, true);
}

// Only the left and the right button count. With both held, the left's work comes first.
void Frm_Base::pressed(std::optional<Face_Slot> element, Qt::MouseButton button,
                       Qt::MouseButtons buttons, QPoint twips, QPointF screenPixels) {
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    if (buttons & Qt::LeftButton) {
        emit panelHideRequested();
        const QWidget* pressed = this;
        if (element)
            pressed = slot(*element);
        drag_->press(Qt::LeftButton, *pressed, twips, screenPixels);
    }
    // The pointer's screen position, not the press's position in the clock: during a drag the
    // latter is relative to where the window system had the clock, which lags behind.
    if (buttons & Qt::RightButton)
        requestPanel(element, toTwips(screenPixels));
}

// The panel opens with its corner at `desktopTwips`.
void Frm_Base::requestPanel(std::optional<Face_Slot> element, QPoint desktopTwips,
                            bool fromKeyboard) {
    const bool keepInsideRight = element ? face_layout::keepsPanelInsideRight(*element) : true;
    const QSize unit = layoutUnit();
    const QSize panel(unit.width() * 10, unit.height() * 11);
    emit panelRequested(
        panelPosition(desktopTwips, panel, m_.services.screen->monitorsTwips(), keepInsideRight),
        fromKeyboard);
}
