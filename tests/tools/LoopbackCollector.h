// Runs loopback_collector.py for a test: an HTTPS collector on 127.0.0.1 with a certificate made
// for the occasion. When python3 or openssl is missing, or the collector does not come up within a
// few seconds, Available() is false and Reason() says why, so the test can skip.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orrivex::tools::test {

class LoopbackCollector {
public:
    enum class Mode { Ok, Fail, Drop, Stall };

    struct Received {
        std::string path;
        std::string contentType;
        std::string datas;
        bool hasDatas = false;
        std::vector<std::string> fields;
    };

    LoopbackCollector();
    ~LoopbackCollector();
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    bool Available() const { return pid_ > 0 && port_ > 0; }
    const std::string& Reason() const { return reason_; }

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& CaFile() const { return caFile_; }
    void SetMode(Mode mode);
    std::vector<Received> Requests() const;

private:
    static bool OnPath(const std::string& program);
    std::filesystem::path dir_;
    int pid_ = -1;
    int port_ = 0;
    std::string caFile_;
    std::string reason_;
};

} // namespace orrivex::tools::test
