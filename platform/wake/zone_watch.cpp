#include "platform/wake/zone_watch.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A file rewritten in place is closed after writing; one removed or renamed over loses a link
// (an attribute change of its inode), and its watch ends.
constexpr std::uint32_t file_changes =
    IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW;

// How localtime comes back into a folder that lacks it.
constexpr std::uint32_t arrivals = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

} // namespace

Zone_Watch::Zone_Watch(const QString& etcFolder, std::function<void()> changed)
    : etc_(etcFolder), changed_(std::move(changed)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return;
    watchZoneFiles();
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
}

Zone_Watch::~Zone_Watch() {
    notifier_.reset();
    if (fd_ >= 0)
        close(fd_);
}

// Watched afresh after every change: a replaced file is another inode.
void Zone_Watch::watchZoneFiles() {
    for (const int watch : fileWatches_)
        inotify_rm_watch(fd_, watch);
    fileWatches_.clear();
    const QString localtime = etc_ + QStringLiteral("/localtime");
    const QString zoneFile = QFileInfo(localtime).canonicalFilePath();
    for (const QString& path : {localtime, etc_ + QStringLiteral("/timezone"), zoneFile}) {
        const int watch =
            path.isEmpty() ? -1 : inotify_add_watch(fd_, QFile::encodeName(path), file_changes);
        if (watch >= 0)
            fileWatches_.push_back(watch);
    }
    const bool localtimeMissing = !QFileInfo(localtime).isSymLink() && zoneFile.isEmpty();
    if (localtimeMissing && folderWatch_ < 0)
        folderWatch_ = inotify_add_watch(fd_, QFile::encodeName(etc_), arrivals);
    else if (!localtimeMissing && folderWatch_ >= 0) {
        inotify_rm_watch(fd_, folderWatch_);
        folderWatch_ = -1;
    }
}

void Zone_Watch::readEvents() {
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    bool zone = false;
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) // events were lost: any of them may have counted
                zone = true;
            else if (event->mask & IN_IGNORED) // the end of a watch, told after its last event
                continue;
            else if (event->wd == folderWatch_)
                zone = zone || (event->len && qstrcmp(event->name, "localtime") == 0);
            else if (std::find(fileWatches_.begin(), fileWatches_.end(), event->wd) !=
                     fileWatches_.end())
                zone = true;
        }
    }
    if (!zone)
        return;
    watchZoneFiles();
    changed_();
}
