/*
 * Checks what is read from a sound file's header before the sound is decoded: how many bytes it
 * would take in the device format, and whether its rate, channels and sample size are within the
 * limits for playing. The files are sine waves made in memory, and some are then damaged by
 * overwriting header fields at fixed offsets. Those offsets hold for the plain layout: a 12-byte
 * RIFF header, a 24-byte format chunk, then the data chunk at 36 with its samples from 44.
 */
#include "platform/sound/wave_header.h"
#include "wav_fixture.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

using wav_fixture::Encoding;
using wav_fixture::Tone;

namespace {

constexpr int device_rate = 44100;
constexpr int device_frame_bytes = 4; // 16-bit stereo

// Makes a sine wave file in the given encoding. The QByteArray constructor copies the bytes, so
// the result outlives the fixture's local buffer.
QByteArray wave(Encoding encoding, int rate, int milliseconds) {
    Tone tone;
    tone.encoding = encoding;
    tone.sampleRate = rate;
    tone.milliseconds = milliseconds;
    const wav_fixture::Bytes bytes = wav_fixture::sineWave(tone);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// What a second of sound takes in the device format.
constexpr qint64 device_second = qint64(device_rate) * device_frame_bytes;

} // namespace

class Tst_Wave_Header : public QObject {
    Q_OBJECT

private slots:
    void estimate_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("tolerance");
        // The samples take 44100 x 2 s x 2 bytes = 176400 bytes. A second channel makes that
        // 352800, which is 2 * device_second.
        const QByteArray pcm16 = wave(Encoding::Pcm16, 44100, 2000);
        QTest::newRow("16-bit mono at the device rate doubles for stereo")
            << pcm16 << 2 * device_second << qint64(0);
        // 44100 bytes of samples: twice for the rate, twice for 16 bits and twice for stereo give
        // 352800.
        QTest::newRow("8-bit mono at half the rate grows eightfold")
            << wave(Encoding::Pcm8, 22050, 2000) << 2 * device_second << qint64(0);
        // 44100 samples at half a byte are 22050 bytes, and sixteen times that is 352800. Block
        // headers in the ADPCM data shift the real size a little, so 17640 bytes either way are
        // accepted.
        QTest::newRow("IMA ADPCM counts four bits a sample, near enough")
            << wave(Encoding::Ima_Adpcm, 22050, 2000) << 2 * device_second << device_second / 10;
        QByteArray promised = pcm16;
        // Offset 40 is the size field of the data chunk. Calling data() detaches the copy, so
        // pcm16 stays intact for the rows below.
        qToLittleEndian<quint32>(0x7fff'fff0, promised.data() + 40);
        QTest::newRow("a data chunk longer than the file counts as far as the file goes")
            << promised << 2 * device_second << qint64(0);
        // Another chunk between the format and the samples is stepped over, padding byte too.
        QByteArray listed = pcm16.left(36) +
                            QByteArray("LIST\x03\x00\x00\x00"
                                       "abc\x00",
                                       12) +
                            pcm16.mid(36);
        // The inserted chunk claims 3 bytes but occupies 4 after its 8-byte head, since RIFF
        // chunks start at even offsets. A reader that skipped just 3 would miss the data chunk.
        // The literal is split before abc because the hex escape would otherwise swallow those
        // letters.
        QTest::newRow("an odd-sized chunk before the data")
            << listed << 2 * device_second << qint64(0);
        // The four letters of the format chunk's name are at 12. Its size field is kept, so the
        // chunks after it can still be found.
        QByteArray noFormat = pcm16;
        noFormat.replace(12, 4, "junk");
        QTest::newRow("a wave file without a format chunk") << noFormat << qint64(0) << qint64(0);
        // The channel count is the 16-bit field at 22.
        QByteArray mute = pcm16;
        mute.replace(22, 2, QByteArray(2, '\0'));
        QTest::newRow("a wave file of zero channels") << mute << qint64(0) << qint64(0);
        // 17 characters repeated 40 times are 680 bytes, with no RIFF header in front; the
        // estimate is that size times the fixed ratio.
        const QByteArray text = QByteArray("Alarm at seven.\r\n").repeated(40);
        QTest::newRow("anything else counts as compressed")
            << text << text.size() * qint64(wave_compressed_ratio) << qint64(0);
    }
    void estimate() {
        QFETCH(QByteArray, file);
        QFETCH(qint64, expected);
        QFETCH(qint64, tolerance);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // The rows with a tolerance of 0 demand the exact number of bytes.
        const qint64 estimated = decodedBytesEstimate(buffer, device_rate, device_frame_bytes);
        QVERIFY2(qAbs(estimated - expected) <= tolerance,
                 qPrintable(QStringLiteral("%1, not %2").arg(estimated).arg(expected)));
    }

    // What the header may claim before anything is converted: the edges of each range, and the
    // claims that crashed SDL's converter (1 to 3 Hz) or took gigabytes (7 Hz).
    void deviceLimits_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("playable");
        QTest::newRow("CD quality") << 44100 << 2 << 16 << true;
        QTest::newRow("1 Hz") << 1 << 1 << 16 << false;
        QTest::newRow("2 Hz") << 2 << 1 << 16 << false;
        QTest::newRow("3 Hz") << 3 << 1 << 16 << false;
        QTest::newRow("7 Hz stereo") << 7 << 2 << 16 << false;
        QTest::newRow("just below the lowest rate") << 7999 << 1 << 16 << false;
        QTest::newRow("the lowest rate") << 8000 << 1 << 8 << true;
        QTest::newRow("the highest rate") << 192000 << 2 << 24 << true;
        QTest::newRow("just above the highest rate") << 192001 << 2 << 16 << false;
        QTest::newRow("the largest rate a header holds") << INT_MAX << 2 << 16 << false;
        QTest::newRow("zero channels") << 44100 << 0 << 16 << false;
        QTest::newRow("7.1 sound") << 48000 << 8 << 16 << true;
        QTest::newRow("nine channels") << 48000 << 9 << 16 << false;
        QTest::newRow("the most channels a header holds") << 48000 << 65535 << 16 << false;
        QTest::newRow("4-bit ADPCM") << 22050 << 1 << 4 << true;
        QTest::newRow("32-bit") << 96000 << 2 << 32 << true;
        QTest::newRow("64-bit floating point") << 48000 << 2 << 64 << true;
        QTest::newRow("zero bits") << 44100 << 1 << 0 << false;
        QTest::newRow("12 bits") << 44100 << 1 << 12 << false;
        QTest::newRow("the most bits a header holds") << 44100 << 1 << 65535 << false;
    }
    // Fills in a header by hand, so each row tests the limits without the file reader. The format
    // tag and data size are the same for every row, which leaves rate, channels and bits to decide
    // the result.
    void deviceLimits() {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(bool, playable);
        Wave_Header header;
        header.formatTag = 1;
        header.rate = rate;
        header.channels = channels;
        header.bitsPerSample = bits;
        header.dataBytes = 1400;
        QCOMPARE(withinDeviceLimits(header), playable);
    }

    // The limits apply to the header as read from a file, whatever it claims.
    void headerAsReadFromTheFile_data() {
        QTest::addColumn<quint32>("rate");
        QTest::addColumn<bool>("playable");
        QTest::newRow("2 Hz as written") << quint32(2) << false;
        QTest::newRow("a rate past the largest int") << quint32(0xffff'ffff) << false;
        QTest::newRow("22050 Hz") << quint32(22050) << true;
    }
    void headerAsReadFromTheFile() {
        QFETCH(quint32, rate);
        QFETCH(bool, playable);
        // An intact file whose rate field, at offset 24, is then overwritten. The 22050 Hz row
        // writes back the rate the file already had and shows that the patching itself spoils
        // nothing.
        QByteArray file = wave(Encoding::Pcm16, 22050, 100);
        qToLittleEndian<quint32>(rate, file.data() + 24);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const std::optional<Wave_Header> header = readWaveHeader(buffer);
        // Reading must succeed even for an absurd rate: the refusal is expected from the limits
        // check, not from a missing header.
        QVERIFY(header.has_value());
        QCOMPARE(withinDeviceLimits(*header), playable);
    }
};

QTEST_GUILESS_MAIN(Tst_Wave_Header)
#include "tst_wave_header.moc"
