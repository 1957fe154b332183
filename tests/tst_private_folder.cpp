// The socket's folder is one only its user can reach: the runtime folder when it is a real
// folder of the user's own with mode 0700, else tessellon-<uid> in the shared temporary folder,
// made so and looked at again; anything else there (another user's, a link, a file) is refused.
#include "platform/session/private_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

class Tst_Private_Folder : public QObject {
    Q_OBJECT
private slots:
    // Each mode carries the file type and the permission bits together, as st_mode does. The user
    // asking is 1000 in every row.
    void whatCountsAsPrivate_data() {
        QTest::addColumn<uint>("mode");
        QTest::addColumn<uint>("owner");
        QTest::addColumn<bool>("isPrivate");
        QTest::newRow("the user's folder, 0700") << uint(S_IFDIR | 0700) << 1000u << true;
        QTest::newRow("another user's folder, 0700") << uint(S_IFDIR | 0700) << 1001u << false;
        QTest::newRow("readable by the group") << uint(S_IFDIR | 0750) << 1000u << false;
        QTest::newRow("searchable by all") << uint(S_IFDIR | 0701) << 1000u << false;
        // The sticky bit counts too: 01700 is not 0700, although group and others still have no
        // access.
        QTest::newRow("sticky") << uint(S_IFDIR | 01700) << 1000u << false;
        // Shutting others out is not enough; the owner's own read, write and search bits must be
        // set.
        QTest::newRow("closed even to its owner") << uint(S_IFDIR | 0000) << 1000u << false;
        // This mode can come only from lstat, since stat would follow the link and report its
        // target.
        QTest::newRow("a link") << uint(S_IFLNK | 0700) << 1000u << false;
        QTest::newRow("a file") << uint(S_IFREG | 0700) << 1000u << false;
    }
    void whatCountsAsPrivate() {
        QFETCH(uint, mode);
        QFETCH(uint, owner);
        QFETCH(bool, isPrivate);
        QCOMPARE(isPrivateFolder(mode, owner, 1000), isPrivate);
    }

    // The words in the first two columns say what stands at each path before the call. "unset",
    // "relative" and "missing" make nothing there, and "none" means that no folder is accepted.
    void theRuntimeFolderOrTheFallback_data() {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a private runtime folder") << "private"
                                                  << "missing"
                                                  << "runtime";
        QTest::newRow("no runtime folder: the fallback is made") << "unset"
                                                                 << "missing"
                                                                 << "fallback";
        QTest::newRow("a runtime folder open to others") << "0755"
                                                         << "missing"
                                                         << "fallback";
        QTest::newRow("a relative runtime folder") << "relative"
                                                   << "missing"
                                                   << "fallback";
        QTest::newRow("a runtime folder through a link") << "link"
                                                         << "missing"
                                                         << "fallback";
        QTest::newRow("a fallback of the user's own is taken again") << "unset"
                                                                     << "private"
                                                                     << "fallback";
        // A folder already in the fallback's place is judged as it stands: mode 0755 gives no
        // folder at all, not a third choice.
        QTest::newRow("a fallback open to others is refused") << "unset"
                                                              << "0755"
                                                              << "none";
        QTest::newRow("a link in the fallback's place is refused") << "unset"
                                                                   << "link"
                                                                   << "none";
        QTest::newRow("a file in the fallback's place is refused") << "unset"
                                                                   << "file"
                                                                   << "none";
        QTest::newRow("another user's fallback is refused") << "unset"
                                                            << "other user's"
                                                            << "none";
    }
    void theRuntimeFolderOrTheFallback() {
        QFETCH(QString, runtime);
        QFETCH(QString, fallback);
        QFETCH(QString, chosen);
        QTemporaryDir dir; // made 0700
        // New files belong to the effective user, so this is the id that the folders made below
        // will carry.
        const uid_t user = geteuid();
        const QString runtimePath = dir.filePath("runtime");
        const QString shared = dir.filePath("tmp");
        // Spells out the name the function has to arrive at: for user 1000 it ends in
        // tmp/tessellon-1000.
        const QString fallbackPath = shared + "/tessellon-" + QString::number(user);
        QVERIFY(QDir().mkdir(shared));
        QVERIFY(QDir().mkdir(dir.filePath("elsewhere")));
        // The links point here, so the target must itself be private. With a looser mode a link
        // could be refused for its target's permissions, and the link rule would go untested.
        QCOMPARE(chmod(QFile::encodeName(dir.filePath("elsewhere")).constData(), 0700), 0);

        auto make = [&](const QString& how, const QString& path) {
            if (how == "private" || how == "0755" || how == "other user's") {
                QVERIFY(QDir().mkdir(path));
                // Sets the mode outright because what mkdir gives depends on the umask; a umask of
                // 077, for one, would turn the 0755 folder into a private one.
                QCOMPARE(chmod(QFile::encodeName(path).constData(), how == "0755" ? 0755 : 0700),
                         0);
            }
            if (how == "link")
                QVERIFY(QFile::link(dir.filePath("elsewhere"), path));
            if (how == "file") {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
            // The chown is tried only for this row. Run as root, user 0 gives the folder to user 1
            // with its mode still 0700, so the owner is the only ground for refusing it.
            if (how == "other user's" &&
                chown(QFile::encodeName(path).constData(), user + 1, user + 1) != 0)
                QSKIP("giving a folder away needs root");
        };
        make(runtime, runtimePath);
        make(fallback, fallbackPath);
        // The relative case passes the bare name, without the temporary folder in front. An unset
        // variable is passed as a null string.
        const QString given = runtime == "unset"      ? QString()
                              : runtime == "relative" ? QStringLiteral("runtime")
                                                      : runtimePath;

        // For "none" the expected path is a null string, which is how the function reports that it
        // found no folder to use.
        const QString expected = chosen == "runtime"    ? runtimePath
                                 : chosen == "fallback" ? fallbackPath
                                                        : QString();
        QCOMPARE(privateSocketFolder(given, shared, user), expected);
        // Looks at the disk as well as the returned path, since the right name could come back for
        // a folder made with the wrong mode. lstat keeps a link from passing as its target.
        if (chosen == "fallback") {
            struct stat info {};
            QCOMPARE(lstat(QFile::encodeName(fallbackPath).constData(), &info), 0);
            QVERIFY(isPrivateFolder(info.st_mode, info.st_uid, user));
        }
        // Refusing the link must also leave its target alone: nothing may have been made through
        // it.
        if (fallback == "link")
            QVERIFY(QDir(dir.filePath("elsewhere")).isEmpty());
    }
};

QTEST_APPLESS_MAIN(Tst_Private_Folder)
#include "tst_private_folder.moc"
