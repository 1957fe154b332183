#include "platform/wake/zone_watch.h"

#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Links are replaced by renaming a new one over them, or by removing and creating them;
// files are rewritten in place or renamed into place.
constexpr std::uint32_t entry_changes =
    IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM;

} // namespace

Zone_Watch::Zone_Watch(const QString& etcFolder, std::function<void()> changed)
    : etc_(etcFolder), changed_(std::move(changed)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return;
    etcWatch_ = inotify_add_watch(fd_, etc_.toLocal8Bit().constData(), entry_changes | IN_ONLYDIR);
    watchZoneFile();
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
}

Zone_Watch::~Zone_Watch() {
    notifier_.reset();
    if (fd_ >= 0)
        close(fd_);
}

// The folder of the file that localtime resolves to; nothing more when localtime is a plain
// file in the watched folder itself, or missing.
void Zone_Watch::watchZoneFile() {
    if (zoneFolderWatch_ >= 0)
        inotify_rm_watch(fd_, zoneFolderWatch_);
    zoneFolderWatch_ = -1;
    const QFileInfo zoneFile(QFileInfo(etc_ + QStringLiteral("/localtime")).canonicalFilePath());
    if (zoneFile.filePath().isEmpty() || zoneFile.path() == QFileInfo(etc_).canonicalFilePath())
        return;
    zoneFileName_ = zoneFile.fileName().toLocal8Bit();
    zoneFolderWatch_ = inotify_add_watch(fd_, zoneFile.path().toLocal8Bit().constData(),
                                         entry_changes | IN_ONLYDIR);
}

void Zone_Watch::readEvents() {
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    bool zone = false;
    bool relinked = false;
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const QByteArray name = event->len ? QByteArray(event->name) : QByteArray();
            if (event->mask & IN_Q_OVERFLOW) { // events were lost: any of them may have counted
                zone = true;
                relinked = true;
            } else if (event->wd == etcWatch_ && (name == "localtime" || name == "timezone")) {
                zone = true;
                relinked = relinked || name == "localtime";
            } else if (event->wd == zoneFolderWatch_ && name == zoneFileName_) {
                zone = true;
            }
        }
    }
    if (relinked)
        watchZoneFile();
    if (zone)
        changed_();
}
