#pragma once

#include "platform/wake/zone_watch.h"
#include "platform/wake_source.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <ctime>
#include <memory>

// The wake source of the running system. An absolute timer on the wall clock (a timerfd on
// CLOCK_REALTIME) expires at the next local minute boundary and is cancelled by the kernel when
// the clock is set or the machine resumes; a Zone_Watch sees the time zone change. Both are
// watched by socket notifiers, which also fire inside a message box's event loop. Before each
// call of wake the timer stands at the next boundary; the zone rules are read again when the
// zone changed.
class System_Wake_Source : public Wake_Source {
public:
    explicit System_Wake_Source(const QString& etcFolder = QStringLiteral("/etc"));
    ~System_Wake_Source() override;
    System_Wake_Source(const System_Wake_Source&) = delete;
    System_Wake_Source& operator=(const System_Wake_Source&) = delete;

    void start(std::function<void()> wake) override;
    void stop() override;
    void wakeSoon() override;
    void skipBoundaries(int count) override;

private:
    void arm(std::time_t reached);
    void armFor(std::time_t boundary);
    void rearmAfter(std::time_t reached);
    void timerExpired();
    void zoneChanged();

    std::function<void()> wake_;
    QObject queuedCalls_; // the context of wakeSoon's calls, which go with this source
    int timer_ = -1;
    std::time_t armedFor_ = 0;
    std::unique_ptr<QSocketNotifier> timerNotifier_;
    Zone_Watch zoneWatch_;
};
