// Only a regular file, or a link to one, counts as a file to read and replace; a FIFO, a device,
// a socket or a folder in its place (or a link to one) is never opened for reading, so nothing
// waits on it; a link that leads nowhere is not missing, so nothing is made through it.
#include "platform/session/regular_file.h"

#include <QDir>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>

Q_DECLARE_METATYPE(File_Kind)

namespace {

// Makes what the row names at dir/name; a device node, which needs root, is made by the test.
void make(const QTemporaryDir& dir, const QString& what, QLocalServer& server) {
    const QString path = dir.filePath("name");
    if (what == "regular file" || what == "link to a regular file") {
        QFile file(dir.filePath("target"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("contents");
    } else if (what == "FIFO" || what == "link to a FIFO") {
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("target")).constData(), 0600), 0);
    } else if (what == "folder" || what == "link to a folder") {
        QVERIFY(QDir(dir.path()).mkdir("target"));
    } else if (what == "socket") {
        QVERIFY(server.listen(dir.filePath("target")));
    }
    if (what == "link to nothing")
        QVERIFY(QFile::link(dir.filePath("gone"), path));
    else if (what == "link loop")
        QVERIFY(QFile::link(path, path));
    else if (what.startsWith("link to"))
        QVERIFY(QFile::link(dir.filePath("target"), path));
    else if (what != "nothing")
        QVERIFY(QFile::rename(dir.filePath("target"), path));
}

} // namespace

class Tst_Regular_File : public QObject {
    Q_OBJECT
private slots:
    void kinds_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<File_Kind>("kind");
        QTest::newRow("a regular file is read") << "regular file" << File_Kind::Regular;
        QTest::newRow("a link to a regular file is read through")
            << "link to a regular file" << File_Kind::Regular;
        QTest::newRow("nothing is missing") << "nothing" << File_Kind::Missing;
        QTest::newRow("a link to nothing is no file to make")
            << "link to nothing" << File_Kind::Other;
        QTest::newRow("a link loop is no file to make") << "link loop" << File_Kind::Other;
        QTest::newRow("a FIFO is not read") << "FIFO" << File_Kind::Other;
        QTest::newRow("a link to a FIFO is not read") << "link to a FIFO" << File_Kind::Other;
        QTest::newRow("a link to a device is not read") << "link to a device" << File_Kind::Other;
        QTest::newRow("a socket is not read") << "socket" << File_Kind::Other;
        QTest::newRow("a folder is not read") << "folder" << File_Kind::Other;
        QTest::newRow("a link to a folder is not read") << "link to a folder" << File_Kind::Other;
    }
    void kinds() {
        QFETCH(QString, what);
        QFETCH(File_Kind, kind);
        QTemporaryDir dir;
        QLocalServer server;
        // A node of its own: should the rule fail, a save through a link to a real device would
        // replace that device for everyone (as root, /dev/null).
        if (what == "link to a device" &&
            mknod(QFile::encodeName(dir.filePath("target")).constData(), S_IFCHR | 0600,
                  makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
        make(dir, what, server);
        const QString path = dir.filePath("name");

        QCOMPARE(fileKind(path), kind);
        QFile file;
        QCOMPARE(openRegularForReading(file, path), kind == File_Kind::Regular);
        if (kind == File_Kind::Regular)
            QCOMPARE(file.readAll(), QByteArray("contents"));
    }
};

QTEST_MAIN(Tst_Regular_File)
#include "tst_regular_file.moc"
