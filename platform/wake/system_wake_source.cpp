#include "platform/wake/system_wake_source.h"

#include "platform/wake/minute_boundary.h"
#include "platform/wake/system_time_source.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

System_Wake_Source::System_Wake_Source(const QString& etcFolder)
    : timer_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)),
      zoneWatch_(etcFolder, [this] { zoneChanged(); }) {
    if (timer_ < 0)
        return;
    timerNotifier_ = std::make_unique<QSocketNotifier>(timer_, QSocketNotifier::Read);
    timerNotifier_->setEnabled(false);
    QObject::connect(timerNotifier_.get(), &QSocketNotifier::activated, [this] { timerExpired(); });
}

System_Wake_Source::~System_Wake_Source() {
    timerNotifier_.reset();
    if (timer_ >= 0)
        close(timer_);
}

void System_Wake_Source::start(std::function<void()> wake) {
    wake_ = std::move(wake);
    arm(0);
    if (timerNotifier_)
        timerNotifier_->setEnabled(true);
}

void System_Wake_Source::stop() {
    wake_ = nullptr;
    if (timerNotifier_)
        timerNotifier_->setEnabled(false);
}

void System_Wake_Source::wakeSoon() {
    QMetaObject::invokeMethod(
        &queuedCalls_,
        [this] {
            if (wake_)
                wake_();
        },
        Qt::QueuedConnection);
}

// The next boundary lies after the one the timer reached, even if the clock were read a little
// behind. The timer then repeats every minute by itself: a minute later is the next boundary
// nearly always, and a minute needs no call to set the timer.
void System_Wake_Source::arm(std::time_t reached) {
    armFor(nextMinuteBoundary(std::max(wallClockSecond(), reached), localUtcOffset));
}

void System_Wake_Source::armFor(std::time_t boundary) {
    if (timer_ < 0)
        return;
    armedFor_ = boundary;
    itimerspec at{};
    at.it_value.tv_sec = armedFor_;
    at.it_interval.tv_sec = 60;
    timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr);
}

// The timer stands at the next boundary, or has just reached one whose expiry waits to be read.
// Skipping goes on from there; the way back sets the timer again only when it stands beyond the
// next boundary, so that an expiry waiting is not lost.
void System_Wake_Source::skipBoundaries(int count) {
    if (count <= 0) {
        if (nextMinuteBoundary(wallClockSecond(), localUtcOffset) < armedFor_)
            arm(0);
        return;
    }
    std::time_t boundary = armedFor_;
    for (int skipped = 0; skipped < count; ++skipped)
        boundary = nextMinuteBoundary(boundary, localUtcOffset);
    armFor(boundary);
}

// The timer is set again only when its next repeat is not the next boundary: at a change of the
// offset by no whole number of minutes, or when this expiry came so late that the repeat has
// passed.
void System_Wake_Source::rearmAfter(std::time_t reached) {
    if (nextMinuteBoundary(std::max(wallClockSecond(), reached), localUtcOffset) == reached + 60)
        armedFor_ = reached + 60;
    else
        arm(reached);
}

// The read clears the expiry; it fails with ECANCELED when the clock was set or the machine
// resumed, which is a reason to tick as well, from wherever the clock now stands.
void System_Wake_Source::timerExpired() {
    std::uint64_t expirations = 0;
    if (read(timer_, &expirations, sizeof expirations) > 0)
        rearmAfter(armedFor_);
    else if (errno == ECANCELED)
        arm(0);
    else
        return;
    if (wake_)
        wake_();
}

// The zone rules are read again only here (with TZ unset the C library then looks at localtime
// afresh), so that the boundary and the tick that follows both go by the new zone; an ordinary
// minute reads no file.
void System_Wake_Source::zoneChanged() {
    tzset();
    if (!wake_)
        return;
    arm(0);
    wake_();
}
