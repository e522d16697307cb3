/*
 * Runs a Python collector as a child process and lets tests steer it and read what it received.
 * Both sides talk through files in a temporary folder: the child announces its port and
 * certificate in ready.json, SetMode writes the mode file, and Requests reads received.jsonl. When
 * the start fails, the constructor does not throw but leaves the cause in reason_. The destructor
 * stops the child before it deletes the folder.
 */
#include "tools/LoopbackCollector.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace orrivex::tools::test {
namespace fs = std::filesystem;

bool LoopbackCollector::OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // An unset PATH is treated as empty, so the program counts as not found.
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

LoopbackCollector::LoopbackCollector() {
    for (const char* program : {"python3", "openssl"}) {
        if (!OnPath(program)) {
            reason_ = std::string(program) + " is not installed";
            return;
        }
    }
    // mkdtemp writes the final name into this array, so it must be modifiable and can't be a
    // string literal.
    char pattern[] = "/tmp/brackenly-collector-XXXXXX";
    if (!::mkdtemp(pattern)) {
        reason_ = "cannot make a temporary folder";
        return;
    }
    dir_ = pattern;
    std::string script = std::string(BRACKENLY_SOURCE_DIR) + "/tests/tools/loopback_collector.py";
    std::string dir = dir_.string();

    pid_ = ::fork();
    if (pid_ == 0) {
        execlp("python3", "python3", script.c_str(), "--dir", dir.c_str(), "--lifetime", "120", (char*)nullptr);
        // Reached only if execlp fails. _exit ends the child without running the exit handlers it
        // inherited from the test process.
        _exit(127);
    }
    if (pid_ < 0) {
        reason_ = "cannot start python3";
        return;
    }

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child has been reaped, so the destructor must not signal or wait for this id
            // again.
            pid_ = -1;
            // This is the raw wait status, so an exit code of 127 shows up as 32512 (127 times
            // 256).
            reason_ = "the collector exited at start (status " + std::to_string(status) + ")";
            return;
        }
        std::ifstream ready(dir_ / "ready.json");
        if (ready) {
            // Parsing without exceptions turns a half-written file into a non-object, and the loop
            // tries again 10 ms later.
            auto info = nlohmann::json::parse(ready, nullptr, false);
            if (info.is_object()) {
                port_ = info.value("port", 0);
                caFile_ = info.value("cert", std::string());
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reason_ = "the collector did not come up";
}

LoopbackCollector::~LoopbackCollector() {
    // The check matters because kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (!dir_.empty()) {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

void LoopbackCollector::SetMode(Mode mode) {
    const char* text = mode == Mode::Fail ? "fail" : mode == Mode::Drop ? "drop" : mode == Mode::Stall ? "stall" : "ok";
    // The temporary stream closes at the end of the statement, so the mode is on disk when the
    // method returns.
    std::ofstream(dir_ / "mode", std::ios::trunc) << text;
}

std::vector<LoopbackCollector::Received> LoopbackCollector::Requests() const {
    std::vector<Received> out;
    std::ifstream in(dir_ / "received.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        // Skips a line that does not parse, such as one the collector is still writing.
        if (!record.is_object()) continue;
        Received r;
        r.path = record.value("path", std::string());
        r.contentType = record.value("contentType", std::string());
        // A missing key reads as null here, so hasDatas tells an absent value from an empty one.
        if (record["datas"].is_string()) {
            r.hasDatas = true;
            r.datas = record["datas"].get<std::string>();
        }
        for (auto& f : record["fields"]) r.fields.push_back(f.get<std::string>());
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace orrivex::tools::test
