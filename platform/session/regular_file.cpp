#include "platform/session/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

File_Kind fileKind(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return File_Kind::Missing;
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
