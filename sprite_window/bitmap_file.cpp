/*
 * Turns the bytes of a Windows bitmap into a QImage, either by copying the pixels or by wrapping
 * them where they lie. Both public functions first have layoutOf check the header and work out
 * where the rows are, then index by its numbers with no bounds checks of their own. bitmapInPlace
 * falls back to decodeBitmap whenever the bytes are not already what Format_RGB32 needs.
 */
#include "sprite_window/bitmap_file.h"

#include <QSysInfo>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// The offset needs no alignment, but nothing checks it: the caller must know that sizeof(T) bytes
// follow.
template <typename T> T fieldAt(QByteArrayView file, qsizetype offset) {
    return qFromLittleEndian<T>(file.data() + offset);
}

// Where a readable file keeps its pixels and how.
struct Layout {
    int width;
    int height;
    int bytesPerPixel; // 3 or 4
    bool bottomUp;
    qint64 pixelsAt;
    qint64 rowBytes;
};

std::optional<Layout> layoutOf(QByteArrayView file) {
    // The file header (14 bytes) and a BITMAPINFOHEADER (40) or a later, longer one.
    constexpr qsizetype headersSize = 14 + 40;
    // The size test has to come first, since the field reads after it reach up to byte 33.
    if (file.size() < headersSize || !file.startsWith("BM") ||
        fieldAt<std::uint32_t>(file, 14) < 40 || fieldAt<std::uint16_t>(file, 26) != 1 ||
        fieldAt<std::uint32_t>(file, 30) != 0)
        return std::nullopt;
    const std::uint16_t bits = fieldAt<std::uint16_t>(file, 28);
    if (bits != 24 && bits != 32)
        return std::nullopt;
    const std::int32_t width = fieldAt<std::int32_t>(file, 18);
    const std::int32_t storedHeight = fieldAt<std::int32_t>(file, 22);
    // Widened before abs(), because the smallest 32-bit value has no positive counterpart in 32
    // bits.
    const qint64 height = std::abs(qint64(storedHeight));
    constexpr std::int32_t largestSide = 1 << 14;
    if (width <= 0 || width > largestSide || height == 0 || height > largestSide)
        return std::nullopt;
    // rowBytes is filled in below: 5 pixels of 3 bytes take (15 + 3) / 4 * 4 = 16 bytes.
    Layout layout{width, int(height), bits / 8, storedHeight > 0, fieldAt<std::uint32_t>(file, 10),
                  0};
    // Each row is padded to a multiple of four bytes.
    layout.rowBytes = (qint64(width) * layout.bytesPerPixel + 3) / 4 * 4;
    // Summed in 64 bits, so a huge offset in the header cannot wrap round and pass.
    if (layout.pixelsAt < headersSize || layout.pixelsAt + layout.rowBytes * height > file.size())
        return std::nullopt;
    return layout;
}

} // namespace

QImage decodeBitmap(QByteArrayView file) {
    const std::optional<Layout> layout = layoutOf(file);
    if (!layout)
        return {};
    QImage image(layout->width, layout->height, QImage::Format_RGB32);
    for (int y = 0; y < layout->height; ++y) {
        // A bottom-up file stores its last row first: with a height of 3, y = 0 reads stored row
        // 2.
        const auto* in = reinterpret_cast<const uchar*>(file.data()) + layout->pixelsAt +
                         layout->rowBytes * (layout->bottomUp ? layout->height - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < layout->width; ++x, in += layout->bytesPerPixel)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

QImage bitmapInPlace(QByteArrayView file) {
    const std::optional<Layout> layout = layoutOf(file);
    if (!layout)
        return {};
    const auto* pixels = reinterpret_cast<const uchar*>(file.data()) + layout->pixelsAt;
    // Format_RGB32 holds 0xffRRGGBB words, little-endian, on 4-byte boundaries.
    const bool asDrawn = layout->bytesPerPixel == 4 && !layout->bottomUp &&
                         QSysInfo::ByteOrder == QSysInfo::LittleEndian &&
                         reinterpret_cast<quintptr>(pixels) % 4 == 0;
    if (!asDrawn)
        return decodeBitmap(file);
    // This image only refers to the bytes, so they must outlive it and the copies that share them.
    const QImage inPlace(pixels, layout->width, layout->height, layout->rowBytes,
                         QImage::Format_RGB32);
    // A pixel whose unused byte is not 0xff would not be Format_RGB32's: such a file is decoded.
    for (int y = 0; y < layout->height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(inPlace.constScanLine(y));
        for (int x = 0; x < layout->width; ++x)
            if (qAlpha(row[x]) != 0xff)
                return decodeBitmap(file);
    }
    return inPlace;
}
