#pragma once

#include <functional>

// Tells the clock when to tick. Its face, its alarms and its time signal can change only when
// the local time crosses a minute boundary, when the system clock is set or the machine resumes,
// and when the time zone changes; the clock sleeps in between. Tests bind a fake that fires on
// demand.
class Wake_Source {
public:
    virtual ~Wake_Source() = default;

    // From now on calls wake at each of those moments, from the event loop, also from one that
    // runs inside a modal message box; the moment is already dealt with when wake runs, so a box
    // that wake opens does not bring the same moment back.
    virtual void start(std::function<void()> wake) = 0;
    // No more calls.
    virtual void stop() = 0;
    // One more call as soon as the event loop runs (never from inside this call): a tick about
    // to wait in a message box leaves the steps it has not reached yet to a tick nested inside
    // the box.
    virtual void wakeSoon() = 0;
    // The next `count` minute boundaries pass without a call; a clock set, a resume and a zone
    // change still call. 0 calls at each boundary again, and keeps the call for a boundary
    // already reached.
    virtual void skipBoundaries(int count) = 0;
};
