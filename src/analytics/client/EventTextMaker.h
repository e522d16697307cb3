// Makes events' JSON texts, and gives their reserved debug-log lines those texts, on a thread of its
// own, so that the game's thread only captures an event's values. The thread looks for jobs every
// 10 ms, and at once when someone waits for one (Collect, or the log waiting for a line); handing a
// job over wakes nothing, as waking a sleeping thread costs the caller more than the rest of the
// call. Jobs are made in the order they were handed over; the game's thread takes the finished texts back in that order (Collect), waiting
// for the ones still being made when it must see them all. Its end makes every job handed over
// first, so that no reserved log line is left without its text.
#pragma once

#include "analytics/client/Value.h"
#include "engine/Log.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orrivex::analytics {

class EventTextMaker {
public:
    // What an event's text is made of: its "type" and "time", the members every event shares written
    // once (a text that stays unchanged until the jobs are collected), the event's own parameters and
    // those set over them.
    struct Job {
        std::string type;
        int64_t timeMs = 0;
        const std::string* shared = nullptr;
        Parameters parameters;
        Parameters more;
        bool hasMore = false;
        // Set over both, made by lateFill from lateData on the maker's thread (none: null).
        LateParameters::Fill lateFill = nullptr;
        std::vector<unsigned char> lateData;
        engine::Log::Ticket line = 0;
        std::string text; // the result
    };
    using Make = void (*)(Job&);

    explicit EventTextMaker(Make make);
    ~EventTextMaker();
    EventTextMaker(const EventTextMaker&) = delete;
    EventTextMaker& operator=(const EventTextMaker&) = delete;

    // The game's thread's side. Next gives an entry to fill (one used before, whose strings and maps
    // keep their room), Submit hands it over.
    Job& Next();
    void Submit();
    // Has the thread look for jobs now; the second form is the log's call for a reserved line.
    void Hurry();
    static void Hurry(void* maker);
    // Jobs handed over whose texts have not been collected yet.
    size_t Outstanding() const { return submitted_ - collected_; }
    // Hands the finished texts to `take` oldest first; with `wait`, all of them, after waiting for
    // those still being made.
    template <class Take>
    void Collect(bool wait, Take&& take) {
        if (Outstanding() == 0) return;
        TakeMade(wait);
        for (Job* job : taken_) {
            take(std::move(job->text));
            free_.push_back(job);
        }
        collected_ += taken_.size();
        taken_.clear();
    }

private:
    void TakeMade(bool wait);
    void Run();

    Make make_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable made_;
    std::vector<Job*> queue_; // handed over, not yet taken by the thread
    std::vector<Job*> done_;  // made, not yet collected
    bool waiting_ = false;    // the game's thread waits for done_
    bool hurry_ = false;      // someone waits: look at once
    bool stop_ = false;

    // The game's thread's own.
    std::vector<std::unique_ptr<Job>> jobs_;
    std::vector<Job*> free_;
    std::vector<Job*> taken_;
    Job* next_ = nullptr;
    size_t submitted_ = 0;
    size_t collected_ = 0;

    std::thread thread_; // last: it starts once everything above is made
};

} // namespace orrivex::analytics
