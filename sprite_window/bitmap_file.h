#pragma once

#include <QByteArrayView>
#include <QImage>

// The pixels of a Windows bitmap file of the one kind the art is drawn in (tools/art): 24 bits a
// pixel, uncompressed, rows bottom-up or top-down, as a QImage::Format_RGB32. Any other file, or
// one cut short, gives a null image.
QImage decodeBitmap(QByteArrayView file);
