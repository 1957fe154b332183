// Where TN.sav lives: beside the executable for a copy run from its own folder, in the user's
// configuration folder for an installed copy.
#include "platform/session/system_settings_folder.h"
#include "scoped_env.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Needed for the facts to be a column of the test table.
Q_DECLARE_METATYPE(Settings_Folder_Facts)

namespace {

// Builds the input of the decision with fixed executable and home folders, so the rows vary just
// in what decides: a file beside the executable, a writable folder, and XDG_CONFIG_HOME.
Settings_Folder_Facts facts(bool fileBeside, bool writable, const QString& xdgConfigHome) {
    Settings_Folder_Facts f;
    f.executableDir = QStringLiteral("/usr/bin");
    f.fileBesideExecutable = fileBeside;
    f.executableDirWritable = writable;
    f.xdgConfigHome = xdgConfigHome;
    f.home = QStringLiteral("/home/ayumi");
    return f;
}

} // namespace

class Tst_Settings_Folder : public QObject {
    Q_OBJECT
private slots:
    void chooseSettingsFolder_data() {
        QTest::addColumn<Settings_Folder_Facts>("facts");
        QTest::addColumn<QString>("expected");
        const QString xdg = QStringLiteral("/home/ayumi/settings");
        // An existing TN.sav decides on its own, even where it cannot be replaced; either fact is
        // enough to stay beside the executable.
        QTest::newRow("TN.sav beside a folder that cannot be written: beside it")
            << facts(true, false, QString()) << "/usr/bin";
        QTest::newRow("a writable folder without TN.sav: beside it")
            << facts(false, true, QString()) << "/usr/bin";
        // XDG_CONFIG_HOME is set here and must still lose to the executable's folder.
        QTest::newRow("TN.sav in a writable folder: beside it")
            << facts(true, true, xdg) << "/usr/bin";
        QTest::newRow("neither, XDG_CONFIG_HOME unset: ~/.config/tessellon")
            << facts(false, false, QString()) << "/home/ayumi/.config/tessellon";
        QTest::newRow("neither, XDG_CONFIG_HOME set: its tessellon folder")
            << facts(false, false, xdg) << "/home/ayumi/settings/tessellon";
        QTest::newRow("neither, XDG_CONFIG_HOME with a trailing slash: one separator")
            << facts(false, false, xdg + "/") << "/home/ayumi/settings/tessellon";
        // Falls back to .config under the home folder, since a relative path would depend on the
        // current folder.
        QTest::newRow("neither, a relative XDG_CONFIG_HOME counts as unset")
            << facts(false, false, QStringLiteral("settings")) << "/home/ayumi/.config/tessellon";
    }
    void chooseSettingsFolder() {
        QFETCH(Settings_Folder_Facts, facts);
        QFETCH(QString, expected);
        // The :: reaches the free function; without it the name would mean this test slot.
        QCOMPARE(::chooseSettingsFolder(facts), expected);
    }

    // The real decision, on real folders; no probe file is left behind.
    void aWritableFolderKeepsTheSettingsBesideTheExecutable() {
        QTemporaryDir executable;
        QTemporaryDir config;
        // Points the configuration folder at an empty temporary one, so the user's own is left
        // alone and a wrong choice would show there.
        Scoped_Env xdg("XDG_CONFIG_HOME", config.path().toLocal8Bit());

        QCOMPARE(System_Settings_Folder(executable.path()).path(), executable.path());

        // Hidden entries are listed too, so a dot-named probe would be found.
        QCOMPARE(QDir(executable.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(!QFileInfo::exists(config.filePath("tessellon")));
    }

    // A folder that cannot be made into (here one that does not exist, which refuses root too).
    void aFolderThatCannotBeWrittenSendsTheSettingsToTheConfigurationFolder() {
        QTemporaryDir config;
        Scoped_Env xdg("XDG_CONFIG_HOME", config.path().toLocal8Bit());

        // The missing folder makes the write test fail for root as well, whom permission bits
        // would not stop.
        const QString chosen = System_Settings_Folder(config.filePath("no/such/bin")).path();

        QCOMPARE(chosen, config.filePath("tessellon"));
        // The tessellon folder did not exist before, so choosing it must also create it;
        // saveSettings does not make a missing folder.
        QVERIFY(QFileInfo(chosen).isDir());
    }
};

QTEST_APPLESS_MAIN(Tst_Settings_Folder)
#include "tst_settings_folder.moc"
