// Run by the build on each sprite a start draws: the same picture as a bitmap stored the way
// the program draws it, 32 bits a pixel (0xffRRGGBB, as QImage::Format_RGB32 holds it in a
// little-endian machine's memory), rows top-down, the pixels at byte 64. Embedded uncompressed,
// such a file is drawn where it lies in the program (bitmapInPlace), with nothing decoded or
// copied. It stays a BMP any reader opens.
//   sprite_pack IN.bmp OUT.bmp
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>

namespace {

constexpr int pixelsAt = 64;

template <typename T> void put(QByteArray& file, int offset, T value) {
    qToLittleEndian(value, file.data() + offset);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.bmp OUT.bmp\n", argv[0]);
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1]), "BMP").convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "sprite_pack: cannot read %s\n", argv[1]);
        return 1;
    }
    const int rowBytes = image.width() * 4;
    QByteArray file(pixelsAt, '\0');
    file[0] = 'B';
    file[1] = 'M';
    put<quint32>(file, 2, quint32(pixelsAt + rowBytes * image.height()));
    put<quint32>(file, 10, pixelsAt);
    put<quint32>(file, 14, 40); // BITMAPINFOHEADER
    put<qint32>(file, 18, image.width());
    put<qint32>(file, 22, -image.height()); // top-down
    put<quint16>(file, 26, 1);              // one plane
    put<quint16>(file, 28, 32);
    put<quint32>(file, 30, 0); // BI_RGB
    put<quint32>(file, 34, quint32(rowBytes * image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QByteArray pixel(4, '\0');
            qToLittleEndian<quint32>(image.pixel(x, y) | 0xff000000u, pixel.data());
            file += pixel;
        }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
        std::fprintf(stderr, "sprite_pack: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
