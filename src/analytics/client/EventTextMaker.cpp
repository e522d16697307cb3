#include "analytics/client/EventTextMaker.h"

#include <chrono>
#include <utility>

namespace orrivex::analytics {

namespace {

// How long a job may wait for the thread to look: waking a sleeping thread costs the caller more than
// the rest of the call, so a job is left for the thread's next look unless someone waits for it.
constexpr auto LookEvery = std::chrono::milliseconds(10);

} // namespace

EventTextMaker::EventTextMaker(Make make) : make_(make), thread_([this] { Run(); }) {}

EventTextMaker::~EventTextMaker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    thread_.join(); // the jobs it was handed are made first
}

EventTextMaker::Job& EventTextMaker::Next() {
    if (!next_) {
        if (free_.empty()) {
            jobs_.push_back(std::make_unique<Job>());
            next_ = jobs_.back().get();
        } else {
            next_ = free_.back();
            free_.pop_back();
        }
    }
    return *next_;
}

void EventTextMaker::Submit() {
    Job* job = std::exchange(next_, nullptr);
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    ++submitted_;
}

void EventTextMaker::Hurry() {
    {
        std::lock_guard lock(mutex_);
        hurry_ = true;
    }
    work_.notify_one();
}

void EventTextMaker::Hurry(void* maker) { static_cast<EventTextMaker*>(maker)->Hurry(); }

void EventTextMaker::TakeMade(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait && done_.size() != Outstanding()) {
        hurry_ = true;
        work_.notify_one();
        waiting_ = true;
        made_.wait(lock, [&] { return done_.size() == Outstanding(); });
        waiting_ = false;
    }
    taken_.swap(done_);
}

void EventTextMaker::Run() {
    std::vector<Job*> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait_for(lock, LookEvery, [&] { return stop_ || hurry_; });
        hurry_ = false;
        if (queue_.empty()) {
            if (stop_) return; // nothing is left
            continue;
        }
        batch.swap(queue_);
        lock.unlock();
        for (Job* job : batch) {
            make_(*job);
            // The line after it in the log waits for this one: it gets its text whatever happened.
            engine::Log::FillReserved(std::exchange(job->line, 0), job->text);
        }
        lock.lock();
        done_.insert(done_.end(), batch.begin(), batch.end());
        batch.clear();
        if (waiting_) made_.notify_all();
    }
}

} // namespace orrivex::analytics
