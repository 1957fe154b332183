/*
 * Pins down the byte layout of the settings file and what loading and saving do to the disk around
 * it. The codec tests compare encodeSettings and decodeSettings with fixed bytes, including data
 * cut short. The file tests work in a fresh temporary folder: loadSettings fills App_Folder and
 * settings in an Mdl1, and saveSettings then builds its path from App_Folder, so a test either
 * loads first or sets App_Folder by hand. After a save the tests look at the returned Save_Result,
 * the file's bytes and the folder's entries, because a failed save must leave the old state and no
 * stray file behind.
 */
#include "fakes/fake_world.h"
#include "settings_example.h"
#include "timekeeping/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

// Lets a record travel in a QVariant, which the test tables need to hold it as a column and QFETCH
// to read it back.
Q_DECLARE_METATYPE(Settings_Record)

namespace {

// What the first 20 bytes of the example hold: the positions and the first four switches.
Settings_Record twentyByteRecord() {
    Settings_Record r = exampleRecord();
    // Byte 20 is where Msg_On starts: four 4-byte numbers take 16 bytes, the three Tmr_On switches
    // and TimeSig_On_Flag one byte each. What lies from there on must decode as zero or empty.
    r.Msg_On = {};
    r.Tmr_Hour = {};
    r.Tmr_Minute = {};
    r.Wave_File = {};
    return r;
}

// A record with every field set, so that a test can tell "read as zero" from "left alone".
Settings_Record busyRecord() {
    Settings_Record r = exampleRecord();
    r.Tmr_On = {1, 1, 1};
    r.Msg_On = {1, 1, 1, 1};
    r.Tmr_Hour = {1, 2, 3};
    r.Tmr_Minute = {4, 5, 6};
    r.Wave_File = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                   QStringLiteral("d")};
    return r;
}

// Returns a marker instead of empty data when the file cannot be opened, so that a comparison with
// an empty QByteArray passes for an empty file but not for a missing one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Must return void, because QVERIFY and QCOMPARE leave a function by a plain return. A failure
// here marks the test as failed but ends this helper, not its caller.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// Hidden entries count too, so a leftover temporary file with a leading dot would show. Without
// QDir::System the list omits FIFOs, device nodes and dangling links; a regular file put in the
// place of one would appear as a new entry.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class Tst_Settings_File : public QObject {
    Q_OBJECT
private slots:
    void encodesTheExampleByteForByte() {
        QCOMPARE(exampleFile.size(), 57);
        // Compared as spaced hex so that a mismatch prints as readable bytes.
        QCOMPARE(encodeSettings(exampleRecord()).toHex(' '), exampleFile.toHex(' '));
    }

    void decodesTheExample() { QCOMPARE(decodeSettings(exampleFile), exampleRecord()); }

    // The smallest file: 36 bytes of fixed fields plus four 2-byte string counts of zero, 36 + 8 =
    // 44.
    void emptyRecordIs44Bytes() {
        const QByteArray bytes = encodeSettings(Settings_Record{});
        QCOMPARE(bytes, QByteArray(44, '\0'));
    }

    void everyFieldKeepsItsPlace() {
        Settings_Record r;
        // The values differ from field to field and include negative ones, so that swapped fields,
        // a wrong width or a wrong byte order change the result. For example 65500 is 0xffdc and
        // must come out as dc ff 00 00, low byte first.
        r.Pos_Left = -2;
        r.Pos_Top = 0x01020304;
        r.Scr_Width = 65500;
        r.Scr_Height = -65536;
        r.Tmr_On = {1, 2, 255};
        r.TimeSig_On_Flag = 7;
        r.Msg_On = {4, 3, 2, 1};
        r.Tmr_Hour = {23, -1, 300};
        // The hours and minutes are signed 16-bit numbers stored without a range check: 300 in
        // Tmr_Hour is 2c 01 and -300 here is d4 fe.
        r.Tmr_Minute = {59, 0, -300};
        r.Wave_File = {QStringLiteral("one"), QString(), QStringLiteral("/three/3.wav"),
                       QStringLiteral("four")};
        const QByteArray bytes = encodeSettings(r);
        QCOMPARE(bytes.left(36).toHex(' '), QByteArray("fe ff ff ff 04 03 02 01 dc ff 00 00 "
                                                       "00 00 ff ff 01 02 ff 07 04 03 02 01 "
                                                       "17 00 ff ff 2c 01 3b 00 00 00 d4 fe"));
        // Each string is a 2-byte count followed by its bytes, with no terminator. The length is
        // passed explicitly because the literal contains zero bytes, and "four" stands in a
        // literal of its own because its f would otherwise be read as another hex digit of \x00.
        QCOMPARE(bytes.mid(36), QByteArray("\x03\x00one\x00\x00\x0c\x00/three/3.wav\x04\x00"
                                           "four",
                                           2 + 3 + 2 + 2 + 12 + 2 + 4));
        QCOMPARE(decodeSettings(bytes), r);
    }

    void japanesePathCountsBytes() {
#ifdef Q_OS_WIN
        QSKIP("the fixture holds the UTF-8 bytes of the Linux code page");
#endif
        Settings_Record r;
        r.Wave_File[2] = QStringLiteral("C:/音声/時報.wav");
        // Twelve characters but twenty bytes: eight are ASCII and the four Japanese ones take
        // three bytes each in UTF-8. The count in the file must therefore be 20, which is 14 00 in
        // hex, and not 12.
        QCOMPARE(r.Wave_File[2].size(), 12);
        // The four zero bytes after the fixed 36 are the counts of the two empty strings before
        // this one; the closing 0000 is the count of the empty fourth.
        const QByteArray expected = QByteArray(36 + 4, '\0') +
                                    QByteArray::fromHex("1400"
                                                        "433a2fe99fb3e5a3b02fe69982e5a0b12e776176"
                                                        "0000");
        const QByteArray bytes = encodeSettings(r);
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
        QCOMPARE(decodeSettings(bytes), r);
    }

    void overlongTextIsCutAndLaterFieldsStayInPlace() {
        Settings_Record r;
        // A 2-byte count reaches 65535 at most, so 70000 characters have to be cut to that. Count
        // and text must be cut alike: a count wrapped to 70000 - 65536 = 4464, or text longer than
        // its count, would make the decoder look for the second string in the wrong place.
        r.Wave_File[0] = QString(70000, QLatin1Char('a'));
        r.Wave_File[1] = QStringLiteral("B");
        const QByteArray bytes = encodeSettings(r);
        QCOMPARE(bytes.mid(36, 2), QByteArray("\xff\xff"));
        const Settings_Record back = decodeSettings(bytes);
        QCOMPARE(back.Wave_File[0], QString(65535, QLatin1Char('a')));
        QCOMPARE(back.Wave_File[1], QStringLiteral("B"));
    }

    // Data may end at any point. Whole fields before the end are kept, and the field that is cut
    // and those after it stay zero or empty.
    void shortData_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Settings_Record>("expected");

        QTest::newRow("no data gives the all-zero record") << QByteArray() << Settings_Record{};

        QTest::newRow("20 bytes fill the positions and the first four switches")
            << exampleFile.left(20) << twentyByteRecord();

        // Six bytes hold Pos_Left whole and two of the four bytes of Pos_Top; the half number must
        // not leak into the record.
        Settings_Record half;
        half.Pos_Left = 1500;
        QTest::newRow("a number cut short stays 0, and so does everything after it")
            << exampleFile.left(6) << half;

        // The example has text in its first string alone, so clearing that one gives a record with
        // four empty strings.
        Settings_Record upToStrings = exampleRecord();
        upToStrings.Wave_File[0].clear();
        QTest::newRow("the fixed bytes alone leave the strings empty")
            << exampleFile.left(36) << upToStrings;
        QTest::newRow("half a string count reads as empty") << exampleFile.left(37) << upToStrings;
        // The first string's count says 13, but after 36 + 2 bytes only 7 of the 45 are left. The
        // partial text is dropped, not returned shortened.
        QTest::newRow("a string cut short reads as empty") << exampleFile.left(45) << upToStrings;

        // Byte 51 is where the second count stands (36 + 2 + 13). It claims 5 bytes where 2
        // follow, so that string is empty while the first, already read, survives.
        QByteArray pastEnd = exampleFile.left(51) + QByteArray::fromHex("0500") + "AB";
        QTest::newRow("a count past the end empties that string") << pastEnd << exampleRecord();

        // The count 65535 runs past the end although a well-formed "B" follows. Decoding must stop
        // there instead of resuming after the count, or the "B" would turn up as the second
        // string.
        QByteArray huge = exampleFile.left(36) + QByteArray::fromHex("ffff") +
                          QByteArray::fromHex("0100") + "B" + QByteArray(4, '\0');
        QTest::newRow("a count past the end empties the strings after it, present or not")
            << huge << upToStrings;

        QTest::newRow("bytes after the record are ignored")
            << exampleFile + QByteArray("trailing") << exampleRecord();
    }
    void shortData() {
        QFETCH(QByteArray, data);
        QFETCH(Settings_Record, expected);
        QCOMPARE(decodeSettings(data), expected);
    }

    // File names are appended straight to App_Folder, so it has to end in exactly one separator.
    // An empty folder becomes "./", since a bare "/" would point at the root.
    void appFolderHasOneSeparator_data() {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a folder gets one separator") << "/opt/tessellon"
                                                     << "/opt/tessellon/";
        QTest::newRow("a trailing separator is kept, not doubled") << "/opt/tessellon/"
                                                                   << "/opt/tessellon/";
        QTest::newRow("the root stays the root") << "/"
                                                 << "/";
        QTest::newRow("a drive root keeps its separator") << "C:/"
                                                          << "C:/";
        QTest::newRow("Japanese folder names pass unchanged") << "/home/時計"
                                                              << "/home/時計/";
        QTest::newRow("no folder means the current one, not the root") << ""
                                                                       << "./";
    }
    void appFolderHasOneSeparator() {
        QFETCH(QString, dir);
        QFETCH(QString, expected);
        QCOMPARE(appFolder(dir), expected);
    }

    void load_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Settings_Record>("expected");

        QTest::newRow("the example file") << exampleFile << exampleRecord();
        QTest::newRow("an empty file gives the all-zero record")
            << QByteArray() << Settings_Record{};
        QTest::newRow("a 20-byte file") << exampleFile.left(20) << twentyByteRecord();
    }
    void load() {
        QFETCH(QByteArray, content);
        QFETCH(Settings_Record, expected);
        QTemporaryDir dir;
        writeFile(dir.filePath("TN.sav"), content);
        Fake_World world;
        Mdl1 m(world.services());
        // Starts from a filled record, so that fields the file does not reach are shown to be
        // reset and not left as they were.
        m.settings = busyRecord();

        loadSettings(m, dir.path());

        QCOMPARE(m.App_Folder, dir.path() + "/");
        QCOMPARE(m.settings, expected);
        // Loading must not rewrite the file, not even to bring a short one up to full length.
        QCOMPARE(readFile(dir.filePath("TN.sav")), content);
    }

    // A first start: the record is reset to zero and an empty file appears, not one of 44 zero
    // bytes. The folder is passed with its separator here, and App_Folder must still end in one.
    void loadCreatesAMissingFileEmpty() {
        QTemporaryDir dir;
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = busyRecord();

        loadSettings(m, dir.path() + "/");

        QCOMPARE(m.App_Folder, dir.path() + "/");
        QCOMPARE(m.settings, Settings_Record{});
        QVERIFY(QFile::exists(dir.filePath("TN.sav")));
        QCOMPARE(readFile(dir.filePath("TN.sav")), QByteArray());
    }

    void loadOfAnUnreadableFileGivesZero() {
        QTemporaryDir dir;
        // A folder in the file's place cannot be read as a file, even by root.
        QVERIFY(QDir(dir.path()).mkdir("TN.sav"));
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = busyRecord();

        loadSettings(m, dir.path());

        QCOMPARE(m.settings, Settings_Record{});
        QVERIFY(QFileInfo(dir.filePath("TN.sav")).isDir());
    }

    // Creating the missing file does not extend to creating its folder.
    void loadFromAMissingFolderGivesZeroAndCreatesNothing() {
        QTemporaryDir dir;
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = busyRecord();

        loadSettings(m, dir.filePath("gone"));

        QCOMPARE(m.settings, Settings_Record{});
        QCOMPARE(folderEntries(dir.path()), QStringList());
    }

    void saveWritesTheRecordAndNothingElse() {
        QTemporaryDir dir;
        Fake_World world;
        Mdl1 m(world.services());
        m.App_Folder = dir.path() + "/";
        m.settings = exampleRecord();

        const Save_Result saved = saveSettings(m);

        QVERIFY(saved.written());
        QCOMPARE(saved.path, dir.filePath("TN.sav"));
        QCOMPARE(saved.failure, QString());
        QCOMPARE(readFile(dir.filePath("TN.sav")), exampleFile);
        // A single entry shows that no temporary or backup file stays beside the saved one.
        QCOMPARE(folderEntries(dir.path()), QStringList{"TN.sav"});
    }

    void saveReplacesALongerOldFileWhole() {
        QTemporaryDir dir;
        // The old file has 57 + 300 bytes and the new record, still all zero in a fresh Mdl1, has
        // 44. Bytes of the old file beyond the 44th would mean it was overwritten in place without
        // being shortened.
        writeFile(dir.filePath("TN.sav"), exampleFile + QByteArray(300, '\xaa'));
        Fake_World world;
        Mdl1 m(world.services());
        m.App_Folder = dir.path() + "/";

        saveSettings(m);

        QCOMPARE(readFile(dir.filePath("TN.sav")), QByteArray(44, '\0'));
        QCOMPARE(folderEntries(dir.path()), QStringList{"TN.sav"});
    }

    void savingTwiceGivesTheSameBytes() {
        QTemporaryDir dir;
        Fake_World world;
        Settings_Record japanese = exampleRecord();
        japanese.Wave_File[3] = QStringLiteral("/home/時計/時報.wav");
        {
            Mdl1 first(world.services());
            // Loading comes first because it sets App_Folder, which the save needs; the settings
            // are assigned after it because it resets them.
            loadSettings(first, dir.path());
            first.settings = japanese;
            saveSettings(first);
        }
        const QByteArray once = readFile(dir.filePath("TN.sav"));

        // A separate Mdl1 can get the settings from the file alone, so the second save proves a
        // full round trip through disk, Japanese path included.
        Mdl1 second(world.services());
        loadSettings(second, dir.path());
        QCOMPARE(second.settings, japanese);
        saveSettings(second);

        QCOMPARE(readFile(dir.filePath("TN.sav")), once);
    }

    void saveAndLoadInAJapaneseFolder() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("時計");
        QVERIFY(QDir().mkdir(folder));
        Fake_World world;
        Mdl1 m(world.services());
        m.App_Folder = appFolder(folder);
        m.settings = exampleRecord();
        saveSettings(m);

        Mdl1 next(world.services());
        loadSettings(next, folder);
        QCOMPARE(next.settings, exampleRecord());
    }

    void readOnlyFileIsReadButNeverChanged() {
        QTemporaryDir dir;
        const QString path = dir.filePath("TN.sav");
        // The tail is ignored by the load but would vanish in any rewrite, so it shows that the
        // file was not touched.
        writeFile(path, exampleFile + QByteArray("old tail"));
        const QFile::Permissions readOnly =
            QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(path, readOnly));
        Fake_World world;

        Mdl1 m(world.services());
        loadSettings(m, dir.path());
        QCOMPARE(m.settings, exampleRecord());
        m.settings.Pos_Left = 4500;
        const Save_Result saved = saveSettings(m);

        // The refusal has to come from the read-only mark itself: root is not stopped by
        // permission bits, and swapping in a new file needs write access to the folder, not to the
        // old file.
        QCOMPARE(saved.failure, QString("the file is marked read-only"));
        QCOMPARE(readFile(path), exampleFile + QByteArray("old tail"));
        const QFile::Permissions writeBits =
            QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        // Saving must not clear the mark either.
        QCOMPARE(QFile::permissions(path) & writeBits, QFile::Permissions());
        QCOMPARE(folderEntries(dir.path()), QStringList{"TN.sav"});
        Mdl1 next(world.services());
        loadSettings(next, dir.path());
        QCOMPARE(next.settings, exampleRecord());
    }

#ifdef Q_OS_UNIX
    // A FIFO would hold the start with no window until something wrote into it; a device would
    // be read, and replaced by a regular file at the save (as root, the device node itself).
    void somethingElseThanAFileIsNeitherReadNorReplaced_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("a FIFO") << "FIFO";
        QTest::newRow("a link to a FIFO") << "link to a FIFO";
        QTest::newRow("a link to a device") << "link to a device";
        QTest::newRow("a link that leads nowhere") << "dangling link";
        QTest::newRow("a link to itself") << "link loop";
    }
    void somethingElseThanAFileIsNeitherReadNorReplaced() {
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString path = dir.filePath("TN.sav");
        // In the plain FIFO case TN.sav is the FIFO itself; otherwise the FIFO has its own name
        // and TN.sav links to it.
        const QString fifo = what == "FIFO" ? path : dir.filePath("fifo");
        if (what == "dangling link")
            QVERIFY(QFile::link(dir.filePath("gone"), path));
        if (what == "link loop")
            QVERIFY(QFile::link(path, path));
        if (what == "FIFO" || what == "link to a FIFO")
            QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (what == "link to a FIFO")
            QVERIFY(QFile::link(fifo, path));
        if (what == "link to a device") {
            // A node of its own: should the rule fail, a save through a link to a real device
            // would replace that device for everyone (as root, /dev/null).
            const QString device = dir.filePath("device");
            if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("making a device node needs root");
            QVERIFY(QFile::link(device, path));
        }
        // The state before the load is the reference: neither the load nor the save may add,
        // remove or redirect anything. The link target is empty when TN.sav is not a link.
        const QStringList entries = folderEntries(dir.path());
        const QString linkTarget = QFileInfo(path).symLinkTarget();
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = busyRecord();

        loadSettings(m, dir.path());
        // Zero, not the busy record: what cannot be read counts as an empty file. The links that
        // lead nowhere must not get a file created at their target.
        QCOMPARE(m.settings, Settings_Record{});
        m.settings = exampleRecord();
        const Save_Result saved = saveSettings(m);

        QCOMPARE(saved.failure, QString("not a regular file"));
        QCOMPARE(folderEntries(dir.path()), entries);
        QCOMPARE(QFileInfo(path).symLinkTarget(), linkTarget);
        QVERIFY(!QFileInfo(path).isFile());
    }
#endif

    // A save must write to the file the link points at. Replacing TN.sav itself would turn the
    // link into a regular file and leave the target with its old 20 bytes.
    void aLinkToAFileIsReadAndSavedThrough() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        const QString target = dir.filePath("real/TN.sav");
        writeFile(target, exampleFile.left(20));
        QVERIFY(QFile::link(target, dir.filePath("TN.sav")));
        Fake_World world;
        Mdl1 m(world.services());

        loadSettings(m, dir.path());
        QCOMPARE(m.settings, twentyByteRecord());
        m.settings = exampleRecord();
        saveSettings(m);

        QCOMPARE(QFileInfo(dir.filePath("TN.sav")).symLinkTarget(), target);
        QCOMPARE(readFile(target), exampleFile);
    }

    // The setup text picks the branch in the test below, and the reason is the exact text expected
    // in Save_Result::failure.
    void failedSaveKeepsWhatWasThere_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the folder does not exist") << "missing folder"
                                                   << "No such file or directory";
        QTest::newRow("a folder stands where the file goes") << "folder in the way"
                                                             << "not a regular file";
        QTest::newRow("a file stands where the folder goes") << "file for a folder"
                                                             << "Not a directory";
#ifdef Q_OS_UNIX
        QTest::newRow("the disk fills up in mid-write") << "file size limit"
                                                        << "File too large";
#endif
    }
    void failedSaveKeepsWhatWasThere() {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        Fake_World world;
        Mdl1 m(world.services());
        m.settings = exampleRecord();
        // Brings the record to 57 + 1000 = 1057 bytes, well over the 512-byte limit set below, so
        // that the write breaks off after it has begun.
        m.settings.Wave_File[1] = QString(1000, QLatin1Char('x'));
        m.App_Folder = dir.path() + "/";
        const QString path = dir.filePath("TN.sav");
        QStringList expectedEntries{"TN.sav"};
        Save_Result saved;

        if (setup == "missing folder") {
            m.App_Folder = dir.filePath("gone") + "/";
            expectedEntries.clear();
            saved = saveSettings(m);
        } else if (setup == "folder in the way") {
            // The inner folder gives the obstacle some content, whose survival is checked after
            // the save.
            QVERIFY(QDir(dir.path()).mkpath("TN.sav/inside"));
            saved = saveSettings(m);
            QVERIFY(QFileInfo(dir.filePath("TN.sav/inside")).isDir());
        } else if (setup == "file for a folder") {
            // As XDG_CONFIG_HOME naming a file leaves it: the settings folder inside a file.
            writeFile(dir.filePath("config"), "a file");
            m.App_Folder = dir.filePath("config/tessellon") + "/";
            expectedEntries = QStringList{"config"};
            saved = saveSettings(m);
            QCOMPARE(readFile(dir.filePath("config")), QByteArray("a file"));
        } else {
#ifdef Q_OS_UNIX
            // A file size limit makes the write fail part way through, for root as well;
            // the limit is lifted again before anything else writes.
            writeFile(path, exampleFile);
            rlimit before{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
            rlimit limited = before;
            // Lowers the soft limit alone; the hard limit stays, so the process may raise the soft
            // one again without privileges.
            limited.rlim_cur = 512;
            // The default action of SIGXFSZ ends the process. With the signal ignored, the write
            // fails with an error that saveSettings can report.
            auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            const int limitSet = setrlimit(RLIMIT_FSIZE, &limited);
            saved = saveSettings(m);
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, oldHandler);
            // Checked after the limit and the handler are restored, because a failing QCOMPARE
            // returns at once and would leave both changed for the rest of the run.
            QCOMPARE(limitSet, 0);
            QCOMPARE(readFile(path), exampleFile);
#endif
        }
        QCOMPARE(folderEntries(dir.path()), expectedEntries);
        QVERIFY(!saved.written());
        // The path is reported for a failed save too, so that a message can name the file.
        QCOMPARE(saved.path, m.App_Folder + "TN.sav");
        QCOMPARE(saved.failure, reason);
    }
};

QTEST_APPLESS_MAIN(Tst_Settings_File)
#include "tst_settings_file.moc"
