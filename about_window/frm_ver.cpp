#include "about_window/frm_ver.h"

#include "platform/screen.h"
#include "sprite_window/sprite_art.h"
#include "sprite_window/window_drag.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QShortcut>

QPoint verOkPosition(QSize windowTwips) {
    return {windowTwips.width() * 25 / 36, windowTwips.height() * 41 / 60};
}

QPoint centredPosition(QRect monitorTwips, QSize windowTwips) {
    return {monitorTwips.x() + (monitorTwips.width() - windowTwips.width()) / 2,
            monitorTwips.y() + (monitorTwips.height() - windowTwips.height()) / 2};
}

// Typed a dialog, which tiling window managers float.
Frm_Ver::Frm_Ver(const Screen_Info& screen)
    : Sprite_Window(Qt::Dialog, screen.twipsPerPixel(), QStringLiteral("about_window"), {18, 6}),
      drag_(new Window_Drag(screen, *this)) {
    setObjectName(QStringLiteral("Frm_Ver"));
    // Only the background carries a drag: the OK slot takes its own presses and moves.
    drag_->addSurface(this);

    auto* slot = new Sprite_Slot(this, QStringLiteral("Ver_Base"), twipsPerPixel());
    const QPoint okAt = verOkPosition(sizeTwips());
    slot->moveTwips(okAt.x(), okAt.y());
    ok_ = new Press_Button(slot, sprites().get(QStringLiteral("Ver_Ok"), 0),
                           sprites().get(QStringLiteral("Ver_Ok"), 1), tr("OK"));
    ok_->showUp();
    connect(ok_, &Press_Button::triggered, this, &QWidget::close);
    // Enter and Escape are OK.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);

    moveTwips(centredPosition(primaryMonitor(screen.monitorsTwips()), sizeTwips()));
}

bool Frm_Ver::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        ok_->showUp();
    return Sprite_Window::event(event);
}

void Frm_Ver::closeEvent(QCloseEvent* event) {
    event->accept();
    // A frameless window can still be closed by the window system (Alt+F4): the owner must
    // hear of every close, but only once.
    if (!closedEmitted_) {
        closedEmitted_ = true;
        emit closed();
    }
}

void Frm_Ver::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    emit backgroundPressed();
    drag_->press(event->button(), *this, toTwips(event->position()), event->globalPosition());
}
