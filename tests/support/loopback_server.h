// A real HTTP server on 127.0.0.1 that gives every request the same reply, one connection at a time.
//
//     LoopbackServer server({.body = R"({"data": {}})"});
//     client.Send({.url = server.Url() + "/path"}, ...);
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

struct LoopbackReply {
    enum class Manner {
        Proper,
        /// Hangs up without a word.
        Abrupt,
        /// Sends the body, promises more, and stays on the line.
        Stalling,
        /// Sends the body over and over.
        Endless,
    };

    int status = 200;
    std::string body;
    Manner manner = Manner::Proper;
    /// Where a redirect leads.
    std::string location;
};

class LoopbackServer {
public:
    explicit LoopbackServer(LoopbackReply reply);
    ~LoopbackServer();

    /// Scheme, host and port.
    const std::string& Url() const { return url_; }
    /// The first line of each request so far: "GET /path HTTP/1.1".
    std::vector<std::string> Requests() const;
    /// Blocks until that many requests have come.
    void AwaitRequests(std::size_t count) const;

private:
    void Serve(const std::stop_token& stop);
    void Answer(int client, const std::stop_token& stop);

    const LoopbackReply reply_;
    int listener_;
    std::string url_;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<std::string> requests_;
    std::jthread thread_;
};

}  // namespace Testing
