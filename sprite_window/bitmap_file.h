#pragma once

#include <QByteArrayView>
#include <QImage>

// The pixels of a Windows bitmap file of the kinds the art comes in, as a QImage::Format_RGB32:
// 24 bits a pixel as tools/art draws it, or 32 as tools/sprite_pack packs it; uncompressed, rows
// bottom-up or top-down. Any other file, or one cut short, gives a null image.
QImage decodeBitmap(QByteArrayView file);

// The same for a file that stays where it is for as long as the program runs (an uncompressed
// resource): one packed as the program draws it (32 bits a pixel, top-down, its pixels on a
// 4-byte boundary) is used in place, read-only and with nothing copied; any other is decoded.
QImage bitmapInPlace(QByteArrayView file);
