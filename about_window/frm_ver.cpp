#include "about_window/frm_ver.h"

#include "clock_window/sprite_art.h"
#include "platform/screen.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr int widthUnits = 18;
constexpr int heightUnits = 6;

} // namespace

QPoint verOkPosition(QSize windowTwips) {
    return {windowTwips.width() * 25 / 36, windowTwips.height() * 41 / 60};
}

QPoint centredPosition(QSize screenTwips, QSize windowTwips) {
    return {(screenTwips.width() - windowTwips.width()) / 2,
            (screenTwips.height() - windowTwips.height()) / 2};
}

Frm_Ver::Frm_Ver(Mdl1& m)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      twipsPerPixel_(m.services.screen->twipsPerPixel()), drag_(m, *this) {
    setObjectName(QStringLiteral("Frm_Ver"));
    setWindowTitle(QStringLiteral("Tessellon"));
    setWindowIcon(QIcon(QStringLiteral(":/art/icon.bmp")));
    // Only the background carries a drag: the OK slot takes its own presses and moves.
    drag_.addSurface(this);

    // The layout unit is the size of the Base sprite, whatever the screen's resolution.
    const QPixmap base = store_.get(QStringLiteral("Base")).pixmap;
    const int unitWidth = twips::fromPixels(base.width(), twipsPerPixel_);
    const int unitHeight = twips::fromPixels(base.height(), twipsPerPixel_);
    setFixedSize(twips::toPixels(widthUnits * unitWidth, twipsPerPixel_),
                 twips::toPixels(heightUnits * unitHeight, twipsPerPixel_));
    background_ = store_.get(QStringLiteral("background"));

    auto* slot = new Sprite_Slot(this, QStringLiteral("Ver_Base"), twipsPerPixel_);
    const QPoint okAt = verOkPosition(sizeTwips());
    slot->moveTwips(okAt.x(), okAt.y());
    ok_ = new Press_Button(slot, store_.get(QStringLiteral("Ver_Ok"), 0),
                           store_.get(QStringLiteral("Ver_Ok"), 1));
    ok_->showUp();
    connect(ok_, &Press_Button::triggered, this, &QWidget::close);

    const Screen_Info& screen = *m.services.screen;
    const QPoint topLeft =
        centredPosition({screen.widthTwips(), screen.heightTwips()}, sizeTwips());
    move(twips::toPixels(topLeft.x(), twipsPerPixel_),
         twips::toPixels(topLeft.y(), twipsPerPixel_));
}

QSize Frm_Ver::sizeTwips() const {
    return {twips::fromPixels(width(), twipsPerPixel_),
            twips::fromPixels(height(), twipsPerPixel_)};
}

bool Frm_Ver::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        ok_->showUp();
    return QWidget::event(event);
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

void Frm_Ver::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    drawSprite(painter, QPoint(0, 0), background_);
}

void Frm_Ver::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    emit backgroundPressed();
    drag_.press(event->button(), toTwips(event->position()));
}

QPoint Frm_Ver::toTwips(QPointF pixels) const {
    return {static_cast<int>(std::lround(pixels.x() * twipsPerPixel_)),
            static_cast<int>(std::lround(pixels.y() * twipsPerPixel_))};
}
