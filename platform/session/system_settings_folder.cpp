#include "platform/session/system_settings_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <filesystem>

QString chooseSettingsFolder(const Settings_Folder_Facts& facts) {
    if (facts.fileBesideExecutable || facts.executableDirWritable)
        return facts.executableDir;
    const QString config = QDir::isAbsolutePath(facts.xdgConfigHome)
                               ? facts.xdgConfigHome
                               : facts.home + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/tessellon"));
}

System_Settings_Folder::System_Settings_Folder(const QString& executableDir) {
    Settings_Folder_Facts facts;
    facts.executableDir = executableDir;
    const QFileInfo beside(QDir(executableDir).filePath(QStringLiteral("TN.sav")));
    facts.fileBesideExecutable = beside.exists() || beside.isSymLink();
    // A TN.sav beside the executable decides it; otherwise a probe file, made and removed again
    // at once, tells whether the folder can be written.
    if (!facts.fileBesideExecutable) {
        QTemporaryFile probe(
            QDir(executableDir).filePath(QStringLiteral(".tessellon-probe-XXXXXX")));
        facts.executableDirWritable = probe.open();
    }
    facts.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    facts.home = QDir::homePath();
    path_ = chooseSettingsFolder(facts);
    // A folder that cannot be made is said here; each save then says why it fails.
    std::error_code failure;
    if (path_ != executableDir &&
        !std::filesystem::create_directories(QFile::encodeName(path_).toStdString(), failure) &&
        failure)
        std::fprintf(stderr, "tessellon: cannot make the settings folder %s: %s\n",
                     qPrintable(path_), failure.message().c_str());
}
