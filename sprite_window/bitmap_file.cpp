#include "sprite_window/bitmap_file.h"

#include <QtEndian>
#include <cstdint>
#include <cstdlib>

namespace {

template <typename T> T fieldAt(QByteArrayView file, qsizetype offset) {
    return qFromLittleEndian<T>(file.data() + offset);
}

} // namespace

QImage decodeBitmap(QByteArrayView file) {
    // The file header (14 bytes) and the BITMAPINFOHEADER (40) that tools/art writes.
    constexpr qsizetype headersSize = 14 + 40;
    if (file.size() < headersSize || !file.startsWith("BM") ||
        fieldAt<std::uint32_t>(file, 14) < 40 || fieldAt<std::uint16_t>(file, 26) != 1 ||
        fieldAt<std::uint16_t>(file, 28) != 24 || fieldAt<std::uint32_t>(file, 30) != 0)
        return {};
    const std::int32_t width = fieldAt<std::int32_t>(file, 18);
    const std::int32_t storedHeight = fieldAt<std::int32_t>(file, 22);
    const std::uint32_t pixelsAt = fieldAt<std::uint32_t>(file, 10);
    // A negative height stores the rows top-down.
    const bool bottomUp = storedHeight > 0;
    const qint64 height = std::abs(qint64(storedHeight));
    constexpr std::int32_t largestSide = 1 << 14;
    if (width <= 0 || width > largestSide || height == 0 || height > largestSide)
        return {};
    // Each row is padded to a multiple of four bytes.
    const qint64 rowBytes = (qint64(width) * 3 + 3) / 4 * 4;
    if (pixelsAt < headersSize || pixelsAt + rowBytes * height > file.size())
        return {};

    QImage image(width, int(height), QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uchar*>(file.data()) + pixelsAt +
                         rowBytes * (bottomUp ? height - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}
