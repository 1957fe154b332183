/*
 * Serves the icon from two pixmaps read once, at construction. The sizing and painting methods
 * choose between them through drawingFor, and the result is handed out as it is or scaled to fit.
 * Mode and state are ignored, so a disabled icon looks like a normal one.
 */
#include "sprite_window/program_icon_engine.h"

#include <QImage>
#include <QPainter>

Program_Icon_Engine::Program_Icon_Engine()
    : plain_(QPixmap::fromImage(QImage(QStringLiteral(":/art/icon.bmp")))),
      fine_(QPixmap::fromImage(QImage(QStringLiteral(":/art/icon@2x.bmp")))) {
    // Qt gives an image named @2x a ratio of 2, while the sizes here are compared in real pixels.
    fine_.setDevicePixelRatio(1);
}

const QPixmap& Program_Icon_Engine::drawingFor(const QSize& size) const {
    const bool plainCovers = size.width() <= plain_.width() && size.height() <= plain_.height();
    return plainCovers || fine_.isNull() ? plain_ : fine_;
}

QPixmap Program_Icon_Engine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    const QPixmap& drawing = drawingFor(size);
    if (drawing.size() == size)
        return drawing;
    // The result can be smaller than asked: a square drawing wanted at 48x20 comes out 20x20.
    return drawing.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
}

QSize Program_Icon_Engine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    return drawingFor(size).size().scaled(size, Qt::KeepAspectRatio).boundedTo(size);
}

QList<QSize> Program_Icon_Engine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes{plain_.size()};
    if (!fine_.isNull())
        sizes.append(fine_.size());
    return sizes;
}

void Program_Icon_Engine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                QIcon::State state) {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

QIconEngine* Program_Icon_Engine::clone() const {
    return new Program_Icon_Engine(*this);
}
