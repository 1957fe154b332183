#include "platform/sound/decode_cancel.h"
#include "platform/sound/sound_decoder.h"
#include "sound_decoder_program.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr Sound_Decoder::Memory plain_memory{std::malloc, std::free};

// A stand-in for the decoding child: a shell script that answers as it is told.
QString writeChild(const QTemporaryDir& dir, const QByteArray& body) {
    const QString path = dir.filePath("child.sh");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/bash\n" + body + "\n") < 0)
        return {};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// printf's escapes for a little-endian byte count.
QByteArray countEscapes(quint64 count) {
    QByteArray out;
    for (int i = 0; i < 8; ++i)
        out += "\\x" + QByteArray::number((count >> (8 * i)) & 0xff, 16).rightJustified(2, '0');
    return out;
}

} // namespace

class Tst_Sound_Decoder : public QObject {
    Q_OBJECT

private slots:
    // The clock takes an answer only when it is whole and within the limits, from a child that
    // ended well; anything else is nothing, and the tone plays.
    void onlyAWholeAnswerCounts_data() {
        QTest::addColumn<QByteArray>("child");
        QTest::addColumn<qint64>("expected"); // bytes, 0 for nothing
        const QByteArray sixteen = "printf '" + countEscapes(16) + "'; ";
        const QByteArray samples = "printf 'ABCDEFGHIJKLMNOP'";
        QTest::newRow("a whole answer") << sixteen + samples << qint64(16);
        QTest::newRow("the child crashes") << QByteArray("kill -SEGV $$") << qint64(0);
        QTest::newRow("the child crashes after its answer")
            << sixteen + samples + "; kill -SEGV $$" << qint64(0);
        QTest::newRow("the child ends with a failure after its answer")
            << sixteen + samples + "; exit 1" << qint64(0);
        QTest::newRow("fewer samples than the count") << sixteen + "printf 'ABCD'" << qint64(0);
        QTest::newRow("more samples than the count") << sixteen + samples + "XYZW" << qint64(0);
        QTest::newRow("a count past the bound")
            << "printf '" + countEscapes(1024 + 4) + "'; head -c 1028 /dev/zero" << qint64(0);
        QTest::newRow("the largest count") << "printf '" + countEscapes(~0ULL) + "'" << qint64(0);
        QTest::newRow("a count of no whole frame")
            << "printf '" + countEscapes(6) + "ABCDEF'" << qint64(0);
        QTest::newRow("a count of zero") << "printf '" + countEscapes(0) + "'" << qint64(0);
        QTest::newRow("the count cut short") << QByteArray("printf 'AB'") << qint64(0);
        QTest::newRow("no answer at all") << QByteArray("exit 0") << qint64(0);
        QTest::newRow("an answer that never ends") << sixteen + "exec sleep 1000" << qint64(0);
        QTest::newRow("a child that never ends after its answer")
            << sixteen + samples + "; exec sleep 1000" << qint64(0);
        QTest::newRow("a child that ends its output but not itself")
            << sixteen + samples + "; exec sleep 1000 >&-" << qint64(0);
    }
    void onlyAWholeAnswerCounts() {
        QFETCH(QByteArray, child);
        QFETCH(qint64, expected);
        QTemporaryDir dir;
        const Sound_Decoder decoder(writeChild(dir, child), {1024, 500ms});
        const std::optional<Sound_Decoder::Samples> samples =
            decoder.decode(dir.filePath("any.wav"), plain_memory);
        QCOMPARE(samples ? qint64(samples->size) : 0, expected);
        if (samples) {
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(samples->bytes), 16),
                     QByteArray("ABCDEFGHIJKLMNOP"));
            std::free(samples->bytes);
        }
    }

    // A file the clock holds open without close-on-exec (a lock, say) is not the child's: it
    // could hold the lock for as long as it decodes.
    void childHoldsNoneOfTheClocksFiles() {
        QTemporaryDir dir;
        const int held = open("/dev/null", O_RDONLY);
        QVERIFY(held > STDERR_FILENO);
        const QByteArray answer = "printf '" + countEscapes(4) + "ABCD'";
        const QString child = writeChild(dir, "[ -e /proc/$$/fd/" + QByteArray::number(held) +
                                                  " ] && exit 1; " + answer);
        const Sound_Decoder decoder(child, {1024, 5000ms});
        const std::optional<Sound_Decoder::Samples> samples =
            decoder.decode(dir.filePath("any.wav"), plain_memory);
        close(held);
        QVERIFY(samples.has_value());
        std::free(samples->bytes);
    }

    // A cancel from another thread ends a decoding that would otherwise run to its deadline.
    void cancelEndsTheDecoding() {
        QTemporaryDir dir;
        const Sound_Decoder decoder(writeChild(dir, "exec sleep 1000"), {1024, 1000s});
        Decode_Cancel cancel;
        std::thread canceller([&cancel] {
            std::this_thread::sleep_for(100ms);
            cancel.cancel();
        });
        const std::optional<Sound_Decoder::Samples> samples =
            decoder.decode(dir.filePath("any.wav"), plain_memory, &cancel);
        canceller.join();
        QVERIFY(!samples.has_value());
    }

    // The real child: the file's samples in the device format, or nothing for a program that
    // cannot be run.
    void realChildDecodes_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("the decoding child") << soundDecoderProgram() << true;
        QTest::newRow("no such program") << QStringLiteral("/nonexistent/decoder") << false;
    }
    void realChildDecodes() {
        QFETCH(QString, program);
        QFETCH(bool, decodes);
        const QString seed =
            qEnvironmentVariable("TESSELLON_SOURCE_DIR") + "/tests/fuzz/sound_corpus/tone_8k.wav";
        QVERIFY(QFile::exists(seed));
        const Sound_Decoder decoder(program, {});
        const std::optional<Sound_Decoder::Samples> samples = decoder.decode(seed, plain_memory);
        QCOMPARE(samples.has_value(), decodes);
        if (samples) {
            // 4000 frames at 8 kHz: half a second at 44.1 kHz, 4 bytes a frame.
            QCOMPARE(qint64(samples->size), qint64(22050 * 4));
            std::free(samples->bytes);
        }
    }
};

QTEST_GUILESS_MAIN(Tst_Sound_Decoder)
#include "tst_sound_decoder.moc"
