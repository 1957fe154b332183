/*
 * Builds small FLAC, AIFF and Ogg headers in memory and checks the rate, channels and frame count
 * read from them, and whether such a sound stays within a byte limit. The helpers write only the
 * bytes a header needs, with filler for the audio, so a claim of hours costs a few dozen bytes.
 * Each data row goes through readSoundClaims, and only a header that was read goes on to
 * claimsFit. A second test does the same with files on disk, so buffer and file devices are both
 * covered.
 */
#include "platform/sound/sound_claims.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {

// 134,217,728 bytes: at 44.1 kHz and 4 bytes a frame, about 760 seconds of sound.
constexpr qint64 max_bytes = 128 * 1024 * 1024;

QByteArray bigEndian32(quint32 value) {
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

// "fLaC" and a STREAMINFO block of the given rate, channels and frames.
QByteArray flac(quint64 rate, int channels, quint64 frames) {
    // 0x80 marks the last metadata block, of type 0, and 0x22 is its length: the 10 filler bytes,
    // 8 packed bytes and 16 checksum bytes make those 34.
    QByteArray out = QByteArray("fLaC\x80\x00\x00\x22", 8) + QByteArray(10, '\x10');
    // From the top: 20 bits of rate, 3 of channels less one, 5 of sample bits less one (15 for
    // 16-bit), 36 of frames. A larger value would spill into its neighbour.
    const quint64 fields = rate << 44 | quint64(channels - 1) << 41 | quint64(15) << 36 | frames;
    QByteArray packed(8, '\0');
    qToBigEndian(fields, packed.data());
    return out + packed + QByteArray(16, '\0');
}

// An 80-bit IEEE extended number, as AIFF writes its rate.
QByteArray extended(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    QByteArray out(10, '\0');
    // frexp gives a fraction from 0.5 up to 1, while the format counts from 1 up to 2, hence the
    // exponent less one. 44100 is about 0.673 * 2^16, so 15 + 16383 = 16398 is stored. Only
    // positive values work here.
    qToBigEndian(quint16(exponent - 1 + 16383), out.data());
    qToBigEndian(quint64(std::ldexp(fraction, 64)), out.data() + 2);
    return out;
}

// FORM AIFF with a chunk before COMM, as files carry names and comments.
QByteArray aiff(quint16 channels, quint32 frames, const QByteArray& rate) {
    QByteArray common(2, '\0');
    qToBigEndian(channels, common.data());
    common += bigEndian32(frames) + QByteArray("\x00\x10", 2) + rate;
    // The three-byte name is followed by a zero because chunks are padded to an even length; the
    // pad is not in the count. A reader that forgets it looks for COMM one byte early.
    return "FORM" + bigEndian32(100) + "AIFF" + "NAME" + bigEndian32(3) + "abc" + '\0' + "COMM" +
           bigEndian32(18) + common + "SSND" + bigEndian32(8) + QByteArray(8, '\0');
}

// An Ogg page holding one packet, with the given granule position.
QByteArray oggPage(const QByteArray& packet, qint64 granule) {
    QByteArray page = QByteArray("OggS\x00\x02", 6);
    QByteArray position(8, '\0');
    qToLittleEndian(granule, position.data());
    // The 12 filler bytes stand where serial number, page number and checksum go, so the checksum
    // is not a real one. One segment holds the packet, which must stay under 255 bytes: 255 would
    // mean that it continues.
    page += position + QByteArray(12, '\x01') + char(1) + char(packet.size()) + packet;
    return page;
}

QByteArray vorbisIdentification(int channels, quint32 rate) {
    QByteArray packet = QByteArray("\x01vorbis\x00\x00\x00\x00", 11) + char(channels);
    QByteArray rateBytes(4, '\0');
    qToLittleEndian(rate, rateBytes.data());
    return packet + rateBytes + QByteArray(14, '\0');
}

// The last 7 bytes, input rate, gain and channel mapping, stay zero.
QByteArray opusHead(int channels, quint16 preSkip) {
    QByteArray packet = QByteArray("OpusHead\x01", 9) + char(channels);
    QByteArray skip(2, '\0');
    qToLittleEndian(preSkip, skip.data());
    return packet + skip + QByteArray(7, '\0');
}

} // namespace

class Tst_Sound_Claims : public QObject {
    Q_OBJECT

private slots:
    // What each header claims, and whether the decoder goes on with it.
    void claims_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<bool>("fits");
        const qint64 minute = 60 * 44100;
        QTest::newRow("FLAC, a minute of CD audio")
            << flac(44100, 2, minute) << true << 44100 << 2 << minute << true;
        // A frame count of 0 means unknown in FLAC; it is reported as -1 and does not count
        // against the limit.
        QTest::newRow("FLAC of unknown length")
            << flac(48000, 2, 0) << true << 48000 << 2 << qint64(-1) << true;
        // 1400 frames last 700 seconds, 123,480,000 bytes at 44.1 kHz and 4 bytes a frame. That is
        // below the limit, so the decoded size alone does not explain the refusal.
        QTest::newRow("FLAC at 2 Hz")
            << flac(2, 1, 1400) << true << 2 << 1 << qint64(1400) << false;
        // As 16-bit mono at its own rate this is 115,200,000 bytes, under the limit; at 44.1 kHz
        // and 4 bytes a frame it is 1,270,080,000.
        QTest::newRow("FLAC of two hours at 8 kHz")
            << flac(8000, 1, 8000LL * 7200) << true << 8000 << 1 << 8000LL * 7200 << false;
        QTest::newRow("FLAC of the most frames a header holds")
            << flac(44100, 2, 0xf'ffff'ffffULL) << true << 44100 << 2 << 0xf'ffff'ffffLL << false;
        QTest::newRow("FLAC whose first block is not STREAMINFO")
            << QByteArray("fLaC\x04\x00\x00\x22", 8) + QByteArray(40, '\0') << false << 0 << 0
            << qint64(0) << false;
        // Twenty bytes end two bytes into the packed fields.
        QTest::newRow("FLAC cut short")
            << flac(44100, 2, minute).left(20) << false << 0 << 0 << qint64(0) << false;
        QTest::newRow("AIFF, a minute at 44.1 kHz")
            << aiff(2, minute, extended(44100)) << true << 44100 << 2 << minute << true;
        QTest::newRow("AIFF at 10 Hz")
            << aiff(1, 24000, extended(10)) << true << 10 << 1 << qint64(24000) << false;
        QTest::newRow("AIFF of no channels")
            << aiff(0, 100, extended(44100)) << true << 44100 << 0 << qint64(100) << false;
        QTest::newRow("AIFF of 200 channels")
            << aiff(200, 100, extended(44100)) << true << 44100 << 200 << qint64(100) << false;
        QByteArray negative = extended(44100);
        // The top bit of the first byte is the sign. The header still counts as read, but its rate
        // becomes 0, which never fits.
        negative[0] = char(negative[0] | 0x80);
        QTest::newRow("AIFF of a negative rate")
            << aiff(2, 100, negative) << true << 0 << 2 << qint64(100) << false;
        QTest::newRow("AIFF of a rate past any number")
            << aiff(2, 100, QByteArray("\x7f\xff\xff\xff\xff\xff\xff\xff\xff\xff", 10)) << true << 0
            << 2 << qint64(100) << false;
        QTest::newRow("AIFF without COMM")
            << "FORM" + bigEndian32(4) + "AIFF" << false << 0 << 0 << qint64(0) << false;
        QTest::newRow("Ogg Vorbis, a minute at 44.1 kHz")
            << oggPage(vorbisIdentification(2, 44100), 0) + oggPage("audio", minute) << true
            << 44100 << 2 << minute << true;
        QTest::newRow("Ogg Vorbis at 1 kHz")
            << oggPage(vorbisIdentification(1, 1000), 0) + oggPage("audio", 3'600'000) << true
            << 1000 << 1 << qint64(3'600'000) << false;
        // The header's 32-bit rate does not fit an int, so INT_MAX is expected rather than a
        // wrapped negative number.
        QTest::newRow("Ogg Vorbis at the largest rate a header holds")
            << oggPage(vorbisIdentification(2, 0xffff'ffff), 0) << true << INT_MAX << 2 << qint64(0)
            << false;
        QTest::newRow("Ogg Vorbis of two hours")
            << oggPage(vorbisIdentification(2, 44100), 0) + oggPage("audio", 7200 * 44100) << true
            << 44100 << 2 << qint64(7200) * 44100 << false;
        // The last granule position, 48312, includes the 312 pre-skipped frames, which leaves
        // 48000. The rate is 48000 though the header's own rate field is zero.
        QTest::newRow("Ogg Opus counts frames at 48 kHz after its pre-skip")
            << oggPage(opusHead(2, 312), 0) + oggPage("audio", 48312) << true << 48000 << 2
            << qint64(48000) << true;
        QTest::newRow("Ogg of another codec")
            << oggPage("\x80theora", 0) << false << 0 << 0 << qint64(0) << false;
        QTest::newRow("a wave file says nothing here")
            << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << false << 0 << 0 << qint64(0)
            << false;
    }
    void claims() {
        QFETCH(QByteArray, file);
        QFETCH(bool, read);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(qint64, frames);
        QFETCH(bool, fits);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const std::optional<Sound_Claims> claims = readSoundClaims(buffer);
        QCOMPARE(claims.has_value(), read);
        // Rows that expect no claims end here, so their zeros and false are only placeholders.
        if (!claims)
            return;
        QCOMPARE(claims->rate, rate);
        QCOMPARE(claims->channels, channels);
        QCOMPARE(claims->frames, frames);
        QCOMPARE(claimsFit(*claims, max_bytes), fits);
    }

    // The files sox wrote for the fuzzing seeds, read as the decoder reads them.
    void seedFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rate");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<bool>("fits");
        QTest::newRow("tone.flac") << "tone.flac" << 22050 << qint64(11025) << true;
        QTest::newRow("tone.ogg") << "tone.ogg" << 22050 << qint64(11025) << true;
        QTest::newRow("tone.aiff") << "tone.aiff" << 22050 << qint64(11025) << true;
        // 7,200,000 frames at 1000 Hz are the two hours of the name; a small file can claim far
        // more sound than its size suggests.
        QTest::newRow("silence_2h.flac") << "silence_2h.flac" << 1000 << qint64(7'200'000) << false;
        QTest::newRow("silence_1h.ogg") << "silence_1h.ogg" << 1000 << qint64(3'600'000) << false;
        QTest::newRow("slow_40min.aiff") << "slow_40min.aiff" << 10 << qint64(24000) << false;
    }
    void seedFiles() {
        QFETCH(QString, name);
        QFETCH(int, rate);
        QFETCH(qint64, frames);
        QFETCH(bool, fits);
        // The variable must name the source folder when the test runs; without it the path starts
        // at /tests and the open below fails.
        QFile file(qEnvironmentVariable("TESSELLON_SOURCE_DIR") + "/tests/fuzz/sound_corpus/" +
                   name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<Sound_Claims> claims = readSoundClaims(file);
        QVERIFY(claims.has_value());
        QCOMPARE(claims->rate, rate);
        QCOMPARE(claims->channels, 1);
        QCOMPARE(claims->frames, frames);
        QCOMPARE(claimsFit(*claims, max_bytes), fits);
    }
};

QTEST_GUILESS_MAIN(Tst_Sound_Claims)
#include "tst_sound_claims.moc"
