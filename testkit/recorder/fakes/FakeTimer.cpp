/*
 * A repeating test timer that registers with its scheduler for its lifetime.
 */
#include "fakes/FakeTimer.h"

namespace tavrin::test {

FakeTimer::FakeTimer(FakeScheduler& scheduler, int32_t intervalMs)
    : scheduler_(scheduler), intervalMs_(intervalMs) {
    scheduler_.add(this);
}

FakeTimer::~FakeTimer() { scheduler_.remove(this); }

void FakeTimer::start() {
    // Starting an active timer keeps its due time and count.
    if (active_) return;
    active_ = true;
    dueMs_ = scheduler_.nowMs() + intervalMs_;
    ++startCount_;
}

void FakeTimer::fire() {
    // The next due time moves forward first.
    dueMs_ += intervalMs_;
    if (onTimeout_) onTimeout_();
}

}  // namespace tavrin::test
