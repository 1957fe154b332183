#pragma once

#include <QIconEngine>
#include <QPixmap>

// The program's icon in its two drawings, handed out as they are. Qt's own engine files every
// pixmap it hands out (the window manager's icon sizes at each show) in QPixmapCache, whose
// flush timer then wakes the idle program half a minute later.
class Program_Icon_Engine : public QIconEngine {
public:
    Program_Icon_Engine();

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    const QPixmap& drawingFor(const QSize& size) const; // the smallest that covers size

    QPixmap plain_;
    QPixmap fine_;
};
