/*
 * Tells what stands at a path, opens only regular files and writes whole buffers to a descriptor.
 * openRegularForReading asks fileKind first and then checks the opened descriptor, since the path
 * may change in between. The functions that explain a failure return the system's text, empty for
 * none.
 */
#include "platform/session/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

File_Kind fileKind(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // lstat sees a link itself, so one that leads nowhere fails only at stat and is Other, not
    // Missing.
    if (::lstat(name.constData(), &info) != 0)
        return File_Kind::Missing;
    if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0)
        return File_Kind::Other;
    return S_ISREG(info.st_mode) ? File_Kind::Regular : File_Kind::Other;
}

// Non-blocking, so that a FIFO put in the file's place after the look opens at once; the open
// file itself is then asked what it is.
bool openRegularForReading(QFile& file, const QString& path) {
    if (fileKind(path) != File_Kind::Regular)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

QString whyNotWritable(const QString& path) {
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0 || errno == ENOENT)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of nothing sets no errno, so it is reported as a full disk.
        if (written <= 0)
            return QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
        // A write may take only part: of 10000 bytes with 4096 taken, the next starts at 4096 with
        // 5904 left.
        done += written;
    }
    return {};
}
