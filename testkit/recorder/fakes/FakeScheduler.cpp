/*
 * Runs timers against a virtual clock. Each advance fires due timers in time order, and the clock
 * only moves forward.
 */
#include "fakes/FakeScheduler.h"

#include <algorithm>

#include "fakes/FakeTimer.h"

namespace tavrin::test {

void FakeScheduler::remove(FakeTimer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

void FakeScheduler::advance(int64_t ms) {
    const int64_t end = nowMs_ + ms;
    // Each pass picks the earliest active timer due by the end. On a tie, the timer added first
    // wins because the comparison is strict. The clock is set to that due time before the timer
    // fires.
    for (;;) {
        FakeTimer* next = nullptr;
        for (FakeTimer* t : timers_)
            if (t->isActive() && t->dueMs() <= end && (next == nullptr || t->dueMs() < next->dueMs()))
                next = t;
        // A timer whose fire moves its due time later within the window is picked again in the
        // same advance.
        if (next == nullptr) break;
        nowMs_ = next->dueMs();
        next->fire();
    }
    nowMs_ = end;
}

}  // namespace tavrin::test
