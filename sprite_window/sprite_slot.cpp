#include "sprite_window/sprite_slot.h"

#include "platform/twips.h"
#include "sprite_window/sprite_art.h"
#include "sprite_window/sprite_slot_accessible.h"

#include <QAccessible>
#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

Sprite_Slot::Sprite_Slot(QWidget* parent, const QString& objectName, int twipsPerPixel)
    : QWidget(parent), twipsPerPixel_(twipsPerPixel) {
    installSpriteSlotAccessibility();
    setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Sprite_Slot::setSprite(const Sprite& sprite, Paint when) {
    // A sprite read again for a high-dpi screen keeps its name but not its pixmaps.
    if (sprite.name == sprite_.name && sprite.pixmap.cacheKey() == sprite_.pixmap.cacheKey() &&
        sprite.fine.cacheKey() == sprite_.fine.cacheKey())
        return;
    const bool resized = sprite.pixmap.size() != sprite_.pixmap.size();
    sprite_ = sprite;
    if (resized)
        setFixedSize(sprite_.pixmap.deviceIndependentSize().toSize());
    // Screen readers read the name through the slot's interface. A hidden slot's new name is
    // news to no one, and before the window is first shown the news would start the screen
    // readers' bridge, a session bus connection the window's first map would wait for.
    if (isVisible()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    if (when == Paint::Later)
        update();
    else if (!paintIntoWindow())
        repaint();
}

// A changed picture goes into the window's backing store and out to the screen at once, without
// Qt's repaint of the widget tree (which looks for every widget under the slot, though nothing
// lies over a slot) and, where the drawing's pixels can be copied as they are, without a
// painter.
bool Sprite_Slot::paintIntoWindow() {
    QWidget* top = window();
    QBackingStore* store = top->backingStore();
    QWindow* handle = top->windowHandle();
    if (!store || !drawsOnlyItsSprite())
        return false;
    const QRect area(mapTo(top, QPoint(0, 0)), size());
    store->beginPaint(area);
    QPaintDevice* device = store->paintDevice();
    // The store's own image: a copy of it (a second reference) would make it detach.
    if (device->devType() != QInternal::Image ||
        !copySprite(*static_cast<QImage*>(device), area.topLeft(), sprite_)) {
        QPainter painter(device);
        painter.setClipRect(area);
        drawSprite(painter, area.topLeft(), sprite_);
    }
    store->endPaint();
    store->flush(area, handle);
    return true;
}

std::optional<QPoint> Sprite_Slot::straightPaintCorner() const {
    const QWidget* top = window();
    if (!drawsOnlyItsSprite() || top->devicePixelRatio() != 1)
        return std::nullopt;
    return mapTo(top, QPoint(0, 0));
}

// Shown in an exposed window, without the focus mark: what is on the screen is the sprite alone.
bool Sprite_Slot::drawsOnlyItsSprite() const {
    const QWindow* handle = window()->windowHandle();
    return handle && handle->isExposed() && isVisible() && updatesEnabled() && !hasFocus();
}

void Sprite_Slot::moveTwips(int left, int top) {
    move(twips::toPixels(left, twipsPerPixel_), twips::toPixels(top, twipsPerPixel_));
}

int Sprite_Slot::widthTwips() const {
    return twips::fromPixels(width(), twipsPerPixel_);
}

int Sprite_Slot::heightTwips() const {
    return twips::fromPixels(height(), twipsPerPixel_);
}

bool Sprite_Slot::containsTwips(QPoint p) const {
    return p.x() >= 0 && p.x() <= widthTwips() && p.y() >= 0 && p.y() <= heightTwips();
}

void Sprite_Slot::makeControl(Control kind, const QString& name) {
    control_ = kind;
    controlName_ = name;
}

void Sprite_Slot::makeFocusable() {
    setFocusPolicy(Qt::TabFocus);
}

void Sprite_Slot::activate() {
    emit activated();
}

void Sprite_Slot::setChecked(bool checked) {
    if (checked == checked_)
        return;
    checked_ = checked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void Sprite_Slot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawSprite(painter, QPoint(0, 0), sprite_);
    // The command panel gives its slots the focus to tell screen readers of its highlight,
    // which is mark enough there.
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        // Black and white dots show on any colour of the art.
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Sprite_Slot::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

QPoint Sprite_Slot::toTwips(QPointF pixels) const {
    return twips::fromPixels(pixels, twipsPerPixel_);
}

void Sprite_Slot::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = true;
    emit mousePressed(event->button(), event->buttons(), toTwips(event->position()),
                      event->globalPosition());
}

void Sprite_Slot::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->buttons(), toTwips(event->position()));
}

void Sprite_Slot::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = toTwips(event->position());
    const bool click = event->button() == Qt::LeftButton && leftPressedInside_ && containsTwips(at);
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = false;
    emit mouseReleased(event->button(), event->buttons(), at);
    if (click)
        emit clicked();
}
