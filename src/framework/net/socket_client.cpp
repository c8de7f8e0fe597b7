/*
 * Runs one TCP connection from a timer that calls Poll each frame. Poll runs the completions that
 * are ready, which connect, read and deliver messages, and then Flush writes what the socket will
 * take. Changes of state go through setStatus, which drops a failed or closed connection before it
 * tells the listener. As a listener may destroy the client, code that follows a callback must
 * first check the connection or touch nothing.
 */
#include "framework/net/socket_client.h"

#include <array>
#include <deque>
#include <span>
#include <utility>

// Asio uses std::exchange without including <utility>, so it comes after. Without its old forms, a call that
// sets an error code no longer returns a copy of it as well, which would only be dropped.
#define ASIO_NO_DEPRECATED
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

#include "engine/core/log.h"
#include "framework/core/timer_manager.h"

namespace Kestrune {

using namespace Engine;

namespace {

/// So that a peer that never pauses cannot hold up the frame.
constexpr int kMaxCompletionsPerFrame = 1024;

// The names follow the order of SocketStatus. A status without a name makes at() throw.
std::string_view NameOf(SocketStatus status) {
    constexpr std::array kNames{"None", "CONNECTING", "CONNECTED", "FAILED", "CLOSE"};
    return kNames.at(static_cast<std::size_t>(status));
}

// Takes the lowest byte first and moves the view past the four bytes: 05 00 00 00 is 5, and FF FF
// FF FF is -1. The caller makes sure that four bytes are there.
int TakeInt32(std::span<const std::uint8_t>& bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < sizeof(value); ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
    bytes = bytes.subspan(sizeof(value));
    return static_cast<std::int32_t>(value);
}

}  // namespace

/// Each connection has a context of its own: stopping that is what silences its pending completions.
struct SocketClient::Connection {
    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context context;
    asio::ip::tcp::socket socket{context};
    std::array<std::uint8_t, BUFFER_SIZE> buffer{};
    /// Received, and not yet delivered.
    Bytes receiveBuffer;
    std::deque<Bytes> outbox;
    /// How much of the first block of the outbox has gone.
    std::size_t sent = 0;

    // Asio also stops a context that runs out of work, so an open connection must always have an
    // operation pending. The read that receive renews provides it.
    bool IsClosed() const { return context.stopped(); }
    void Close() {
        std::error_code nothingToDo;
        // The overload with an error code does not throw, which matters because the destructor
        // closes too.
        socket.close(nothingToDo);
        context.stop();
    }
};

SocketClient::SocketClient(std::string clientName, int headerLength)
    : name(std::move(clientName)),
      headLength(static_cast<std::size_t>(std::max(headerLength, kHeaderSize))) {}

SocketClient::~SocketClient() {
    // A Poll under way may still hold the connection. Stopping it ends that loop before another
    // completion can reach the destroyed client.
    if (connection_) connection_->Close();
}

// The status is set and the connection dropped before the callback, so a listener can connect
// again from inside it. The callback comes last because it may destroy this object.
void SocketClient::setStatus(SocketStatus type, std::string_view str) {
    status = type;
    Log::Error("{}_______{}", NameOf(type), str);
    if (type == SocketStatus::CONNECTED) {
        onOpen();
    } else if (type == SocketStatus::FAILED) {
        DropConnection();
        onError();
    } else if (type == SocketStatus::CLOSE) {
        resetData();
        onClose();
    }
}

void SocketClient::resetData() {
    Log::Error("{}=重置socket数据", name);
    // A length of -1 makes the next bytes be read as a header, not as the rest of an old body.
    msgId = msgLength = -1;
    DropConnection();
}

void SocketClient::DropConnection() {
    if (!connection_) return;
    // The member is emptied first, so that connect sees no connection. The object itself lives on
    // if Poll holds it.
    std::exchange(connection_, nullptr)->Close();
    TimerManager::instance().UnRegister(Id());
}

void SocketClient::connect(const std::string& ipStr, int port) {
    if (connection_) return Log::Error("重复连接socket");
    connection_ = std::make_shared<Connection>();
    setStatus(SocketStatus::CONNECTING, fmt::format("connect{}:{}", ipStr, port));
    // A timer of no length fires in every frame, even while the game is paused.
    TimerManager::instance().Register(0s, this, &SocketClient::Poll, TimerLoop::Repeat);

    std::error_code error;
    const auto address = asio::ip::make_address_v4(ipStr, error);
    // A port such as 70000 would be cut to 16 bits by the cast below.
    if (!std::in_range<std::uint16_t>(port)) error = asio::error::invalid_argument;
    // Posted, not called, so that a bad address is reported from Poll like any other failure,
    // after connect has returned.
    if (error) return asio::post(connection_->context, [this, error] { connectCallback(error); });
    connection_->socket.async_connect({address, static_cast<std::uint16_t>(port)},
                                      [this](std::error_code outcome) { connectCallback(outcome); });
}

void SocketClient::connectCallback(std::error_code error) {
    // Flush writes directly, and on a blocking socket a full send buffer would hold up the frame.
    if (!error) connection_->socket.non_blocking(true, error);
    if (error) return setStatus(SocketStatus::FAILED, error.message());
    // The first read starts before the listener hears of the connection, since onOpen may close it
    // or destroy this client.
    receive();
    setStatus(SocketStatus::CONNECTED, "success");
}

void SocketClient::disConnect() {
    setStatus(SocketStatus::CLOSE, "手动关闭连接");
}

void SocketClient::Poll() {
    // This copy keeps the connection alive when a completion drops it, and the loop uses nothing
    // of the client.
    const std::shared_ptr<Connection> connection = connection_;
    // poll_one does not wait, and returns 0 when nothing is ready or the context is stopped.
    for (int count = 0; count < kMaxCompletionsPerFrame && connection->context.poll_one() > 0; ++count) {
    }
    // Asked of the local copy, because the client may be gone once the connection is closed. While
    // connecting, the outbox is empty and Flush does nothing.
    if (!connection->IsClosed()) Flush();
}

void SocketClient::sendMsg(Bytes bytes) {
    if (!isConnected()) return;
    connection_->outbox.push_back(std::move(bytes));
    // Tries at once instead of waiting for the next frame. Going through the outbox keeps the
    // order behind blocks that are still waiting.
    Flush();
}

void SocketClient::Flush() {
    Connection& connection = *connection_;
    while (!connection.outbox.empty()) {
        const Bytes& block = connection.outbox.front();
        std::error_code error;
        // Continues where the last write stopped: if 1000 of 3000 bytes have gone, the next write
        // starts at byte 1000.
        connection.sent += connection.socket.write_some(asio::buffer(block) + connection.sent, error);
        // The system's buffer is full. The rest stays in the outbox for the next Poll.
        if (error == asio::error::would_block) return;
        if (error) return setStatus(SocketStatus::CLOSE, error.message());
        if (connection.sent == block.size()) {
            connection.outbox.pop_front();
            connection.sent = 0;
        }
    }
}

void SocketClient::receive() {
    connection_->socket.async_read_some(
        asio::buffer(connection_->buffer),
        [this](std::error_code error, std::size_t count) { receiveCallabck(error, count); });
}

void SocketClient::receiveCallabck(std::error_code error, std::size_t count) {
    if (error == asio::error::eof) return setStatus(SocketStatus::CLOSE, "空数据 主动断开连接");
    if (error) {
        Log::Error("接收消息异常=={}", error.message());
        return setStatus(SocketStatus::CLOSE, error.message());
    }
    Connection& connection = *connection_;
    const auto chunk = std::span(connection.buffer).first(count);
    connection.receiveBuffer.insert(connection.receiveBuffer.end(), chunk.begin(), chunk.end());
    // Only after the chunk is copied, as the next read reuses the buffer, and before delivery, as
    // a listener may destroy this client.
    receive();
    DeliverMessages(connection);
}

// Delivers each complete message and keeps the rest. If 10 bytes arrive of a message with a body
// of 5, the header is taken, 2 bytes stay, and msgLength remains 5 until 3 more come.
void SocketClient::DeliverMessages(Connection& connection) {
    Bytes& received = connection.receiveBuffer;
    std::span<const std::uint8_t> unread = received;
    while (msgLength >= 0 || unread.size() >= headLength) {
        if (msgLength < 0) {
            msgId = TakeInt32(unread);
            msgLength = TakeInt32(unread);
            if (msgLength < 0 || msgLength > maxBodyLength) {
                return setStatus(SocketStatus::CLOSE,
                                 fmt::format("a body length of {} is refused", msgLength));
            }
        }
        if (std::ssize(unread) < msgLength) break;
        // The length is cleared before the callback, while msgId stays because onReceiveMessage
        // passes it on. A length of 0 gives an empty body.
        const auto body = unread.first(static_cast<std::size_t>(std::exchange(msgLength, -1)));
        unread = unread.subspan(body.size());
        onReceiveMessage({body.begin(), body.end()});
        // The listener may have closed the connection, or destroyed this client.
        if (connection.IsClosed()) return;
    }
    // Removes everything consumed in one go. The view points into this buffer, so the buffer must
    // not change during the loop.
    received.erase(received.begin(), received.end() - std::ssize(unread));
}

}  // namespace Kestrune
