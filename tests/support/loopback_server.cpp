/*
 * Serves canned HTTP replies over a real socket, so that a client can be tested against proper,
 * broken and endless answers. The constructor binds and listens, then starts a thread that accepts
 * a client, reads its request, records the first line and replies. Test and server threads share
 * only the list of requests, guarded by a mutex, with a condition variable to announce arrivals.
 * Every wait on a socket also watches the stop token, so the destructor can end the thread in any
 * state.
 */
#include "support/loopback_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "engine/core/log.h"

namespace Testing {
namespace {

/// False if the server is stopped first.
bool WaitFor(int socket, short event, const std::stop_token& stop) {
    // A stop request does not wake poll, so the wait is cut into slices and a stop is noticed
    // after about 10 ms.
    constexpr int kSliceMilliseconds = 10;
    pollfd watched{.fd = socket, .events = event};
    while (!stop.stop_requested()) {
        // A hang-up or socket error also ends the wait with true; the recv or send that follows
        // then finds out.
        if (poll(&watched, 1, kSliceMilliseconds) > 0) return true;
    }
    return false;
}

/// Empty once the client has gone.
std::string Receive(int client, const std::stop_token& stop) {
    std::array<char, 4096> buffer{};
    const ssize_t count = WaitFor(client, POLLIN, stop) ? recv(client, buffer.data(), buffer.size(), 0) : 0;
    return count > 0 ? std::string(buffer.data(), count) : std::string();
}

/// False once the client has gone.
bool SendAll(int client, std::string_view bytes, const std::stop_token& stop) {
    while (WaitFor(client, POLLOUT, stop)) {
        // MSG_NOSIGNAL turns a vanished client into an error instead of a signal that would end
        // the test program, and MSG_DONTWAIT keeps a large body from blocking past a stop.
        const ssize_t count = send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0) return false;
        // The socket may take only part of the bytes; the rest goes in the next round.
        bytes.remove_prefix(count);
        if (bytes.empty()) return true;
    }
    return false;
}

}  // namespace

LoopbackServer::LoopbackServer(LoopbackReply reply)
    : reply_(std::move(reply)), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays zero, so the system picks a free one, and getsockname then reads it back for
    // the URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof(address);
    if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
        getsockname(listener_, generic, &size) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        close(listener_);
        throw Engine::Error("cannot listen on the loopback interface");
    }
    url_ = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    thread_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

LoopbackServer::~LoopbackServer() {
    thread_.request_stop();
    // Joined before the close, so that the thread never polls a closed socket.
    thread_.join();
    close(listener_);
}

std::vector<std::string> LoopbackServer::Requests() const {
    const std::scoped_lock lock(mutex_);
    return requests_;
}

void LoopbackServer::AwaitRequests(std::size_t count) const {
    std::unique_lock lock(mutex_);
    // Requests that came before the call count too. There is no time limit.
    arrived_.wait(lock, [&] { return requests_.size() >= count; });
}

void LoopbackServer::Serve(const std::stop_token& stop) {
    while (WaitFor(listener_, POLLIN, stop)) {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Answer(client, stop);
        close(client);
    }
}

void LoopbackServer::Answer(int client, const std::stop_token& stop) {
    std::string request;
    // The end of the headers may be split between two reads, so the whole text is searched each
    // time.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const std::string more = Receive(client, stop);
        if (more.empty()) return;
        request += more;
    }
    {
        const std::scoped_lock lock(mutex_);
        // Recorded before the reply is sent, so a client that has its answer will find its request
        // in the list.
        requests_.push_back(request.substr(0, request.find('\r')));
    }
    arrived_.notify_all();

    using enum LoopbackReply::Manner;
    if (reply_.manner == Abrupt) return;
    std::string head = fmt::format("HTTP/1.1 {} Reply\r\nConnection: close\r\n", reply_.status);
    // Without a length, the client can tell the end of the body only by the connection closing.
    if (reply_.manner == Proper) head += fmt::format("Content-Length: {}\r\n", reply_.body.size());
    if (!reply_.location.empty()) head += fmt::format("Location: {}\r\n", reply_.location);
    SendAll(client, head + "\r\n" + reply_.body, stop);
    while (reply_.manner == Endless && SendAll(client, reply_.body, stop)) {
    }
    // The client hangs up first.
    while (!Receive(client, stop).empty()) {
    }
}

}  // namespace Testing
