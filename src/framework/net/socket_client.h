// A client for binary messages over one TCP connection. A message that arrives is a 32-bit id, a 32-bit body
// length (both signed, little-endian) and the body; what is sent goes out as it is.
//
// Invariants: the socket is served once a frame and never blocks, so every callback runs on the main thread.
// A callback may close, reconnect or destroy the client. Nothing is heard of a connection once it is closed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/callback.h"

namespace Kestrune {

enum class SocketStatus { None, CONNECTING, CONNECTED, FAILED, CLOSE };

class SocketClient final : public Engine::Object {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr int kHeaderSize = 8;
    static constexpr std::size_t BUFFER_SIZE = 1024;

    /// A header is read once `headLength` bytes, and no fewer than its own size, have arrived.
    explicit SocketClient(std::string name, int headLength = kHeaderSize);
    /// Closes without a callback.
    ~SocketClient() override;

    Engine::Callback<> onOpen;
    /// By `disConnect`, by the peer, or after a fault on an open connection.
    Engine::Callback<> onClose;
    /// The connection could not be made.
    Engine::Callback<> onError;
    Engine::Callback<int, const Bytes&> onMessage;
    /// A header that announces more, or less than nothing, closes the connection.
    int maxBodyLength = 1 << 20;

    /// `ipStr` is an IPv4 address. The outcome comes in a later frame.
    void connect(const std::string& ipStr, int port);
    /// Bytes that the system has not yet taken are dropped.
    void disConnect();
    /// Does nothing unless connected.
    void sendMsg(Bytes bytes);
    void onReceiveMessage(const Bytes& bytes) const { onMessage(msgId, bytes); }

    SocketStatus Status() const { return status; }
    bool isConnected() const { return status == SocketStatus::CONNECTED; }
    std::string Describe() const override { return name; }

private:
    struct Connection;

    void setStatus(SocketStatus type, std::string_view str);
    void resetData();
    void DropConnection();
    void Poll();
    void Flush();
    void connectCallback(std::error_code error);
    void receive();
    void receiveCallabck(std::error_code error, std::size_t count);
    void DeliverMessages(Connection& connection);

    std::string name;
    std::size_t headLength;
    SocketStatus status = SocketStatus::None;
    /// Of the header whose body is awaited; -1 without one.
    int msgId = -1;
    int msgLength = -1;
    /// Shared only with a `Poll` that is under way.
    std::shared_ptr<Connection> connection_;
};

}  // namespace Kestrune
