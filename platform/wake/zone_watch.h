#pragma once

#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Watches what sets the system's local time zone, with inotify: the folder's localtime (the
// link itself: replaced, re-linked or rewritten), timezone, and the zone file that localtime
// points to (rewritten or renamed over by an upgrade of the zone data). Only those files are
// watched, not their folders, so that other programs writing there (ldconfig in /etc) wake
// nothing; the folder is watched only while localtime is missing, to see it come back. Calls
// changed from the event loop, once for each batch of such changes.
class Zone_Watch {
public:
    Zone_Watch(const QString& etcFolder, std::function<void()> changed);
    ~Zone_Watch();
    Zone_Watch(const Zone_Watch&) = delete;
    Zone_Watch& operator=(const Zone_Watch&) = delete;

private:
    void watchZoneFiles();
    void readEvents();

    QString etc_;
    std::function<void()> changed_;
    int fd_ = -1;
    std::vector<int> fileWatches_;
    int folderWatch_ = -1; // only while localtime is missing
    std::unique_ptr<QSocketNotifier> notifier_;
};
