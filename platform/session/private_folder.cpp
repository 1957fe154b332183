#include "platform/session/private_folder.h"

#include <QFile>
#include <sys/stat.h>

namespace {

bool isPrivate(const QString& path, uid_t user) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
           isPrivateFolder(info.st_mode, info.st_uid, user);
}

} // namespace

bool isPrivateFolder(mode_t mode, uid_t owner, uid_t user) {
    return S_ISDIR(mode) && owner == user && (mode & 07777) == 0700;
}

QString privateSocketFolder(const QString& runtimeFolder, const QString& sharedTemporaryFolder,
                            uid_t user) {
    if (runtimeFolder.startsWith(QLatin1Char('/')) && isPrivate(runtimeFolder, user))
        return runtimeFolder;
    const QString fallback =
        sharedTemporaryFolder + QStringLiteral("/tessellon-") + QString::number(user);
    // Whoever made it, it counts only when it is the user's own: mkdir never follows a link,
    // and what stands there is looked at, not trusted.
    ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    return isPrivate(fallback, user) ? fallback : QString();
}
