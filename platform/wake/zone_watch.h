#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>

// Watches what sets the system's local time zone, with inotify: the folder's localtime
// (replaced, re-linked or rewritten) and timezone, and the zone file that localtime points to
// (rewritten by an upgrade of the zone data). Calls changed from the event loop, once for each
// batch of such changes; other changes in those folders wake nothing.
class Zone_Watch {
public:
    Zone_Watch(const QString& etcFolder, std::function<void()> changed);
    ~Zone_Watch();
    Zone_Watch(const Zone_Watch&) = delete;
    Zone_Watch& operator=(const Zone_Watch&) = delete;

private:
    void watchZoneFile();
    void readEvents();

    QString etc_;
    std::function<void()> changed_;
    int fd_ = -1;
    int etcWatch_ = -1;
    int zoneFolderWatch_ = -1;
    QByteArray zoneFileName_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
