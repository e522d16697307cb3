#include "analytics/client/EventTextMaker.h"

#include <utility>

namespace orrivex::analytics {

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
    work_.notify_one();
}

void EventTextMaker::TakeMade(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) {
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
        work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and nothing is left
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
