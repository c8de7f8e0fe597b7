/*
 * Tests HTTP requests, the heartbeat and the socket client. HttpManager runs once against real
 * loopback servers and otherwise against the run's fake network, where requests can be inspected.
 * The Socket fixture plays the server itself: Open connects the two sides, Say sends raw bytes,
 * and Await ticks until the client's callbacks have filled the trail. Messages on that stream are
 * an id and a body length, four bytes each, and then the body.
 */
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <numeric>

#include "framework/framework_test.h"
#include "framework/net/http_manager.h"
#include "framework/net/socket_client.h"
#include "framework/net/socket_hear_beat.h"
#include "framework/net/url.h"
#include "support/loopback_server.h"

namespace Kestrune {
namespace {

using Testing::LoopbackReply;
using Testing::LoopbackServer;

TEST(Url, LosesItsSecretsForTheLog) {
    // Login, query and fragment are dropped. The login ends at the last @ before the path, so a
    // password may hold one, while an @ in the path stays and one in the query goes with the
    // query. An address without a scheme is treated alike.
    for (const auto& [url, shown] : {std::pair{"https://ann:p@ss@host/a?token=1", "https://host/a"},
                                     {"http://host/a@b#part", "http://host/a@b"},
                                     {"http://host?mail=a@b", "http://host"},
                                     {"ann:pass@host", "host"}}) {
        EXPECT_EQ(LoggableUrl(url), shown);
    }
}

TEST(HttpManager, AnswersWithTheTextOrWithNothingAfterAnyFailure) {
    Testing::TestRun run({.realNetwork = true});
    const LoopbackServer good({.body = "hello"});
    const LoopbackServer empty({});
    const LoopbackServer refusing({.status = 503, .body = "busy"});
    const LoopbackServer abrupt({.manner = LoopbackReply::Manner::Abrupt});
    const LoopbackServer stalling({.body = "half", .manner = LoopbackReply::Manner::Stalling});
    Object owner;
    // A multimap keeps a second answer under the same name, so a request that replied twice would
    // show.
    std::multimap<std::string, std::optional<std::string>> answers;
    const auto as = [&](std::string name) -> HttpData::Reply {
        // The name is copied because the reply runs after this function has returned; the map
        // outlives the wait and can be captured by reference.
        return {&owner, [&, name](const auto& text) { answers.emplace(name, text); }};
    };

    HttpManager& manager = HttpManager::instance();
    manager.SendGet(good.Url() + "/a?token=secret", as("good"));
    manager.SendGet(empty.Url(), as("empty"));
    manager.SendGet(refusing.Url(), as("refusing"));
    manager.SendGet(abrupt.Url(), as("abrupt"));
    manager.SendPost(stalling.Url(), Json::object(), as("stalling"), 0.1s);
    ASSERT_TRUE(run.WaitUntil([&] { return answers.size() == 5; }));

    // An empty body is still an answer, an empty text; having no value is kept for failures.
    // Status 503 counts as one even though it came with a body.
    EXPECT_EQ(answers, (decltype(answers){{"good", "hello"},
                                          {"empty", ""},
                                          {"refusing", std::nullopt},
                                          {"abrupt", std::nullopt},
                                          {"stalling", std::nullopt}}));
    EXPECT_THAT(good.Requests(), ElementsAre("GET /a?token=secret HTTP/1.1"));
    // The query reaches the server in full but must not appear in the log.
    EXPECT_FALSE(run.log.Has("secret"));
    EXPECT_EQ(run.log.Count("api异常="), 3);
    run.log.ExpectError("api异常=");
}

using Network = FrameworkTest;

TEST_F(Network, PostsJsonAndLeavesNothingOfItInThePooledRequest) {
    HttpManager::instance().SendPost("http://host/score", {{"best", 7}}, {&owner, Note("posted")}, 9s);
    http.ReplyOk("");
    Tick();
    // This request has no body, timeout or callback of its own, so whatever the post left behind
    // would show: its JSON, its 9 seconds, a second content type or another entry in the trail.
    HttpManager::instance().SendGet("http://host/score", {});
    http.ReplyOk("");
    Tick();

    EXPECT_THAT(trail, ElementsAre("posted"));
    ASSERT_EQ(http.requests.size(), 2);
    EXPECT_EQ(http.requests[0].method, HttpRequest::Method::Post);
    EXPECT_EQ(http.requests[0].body, R"({"best":7})");
    EXPECT_EQ(http.requests[0].timeout.count(), 9);
    EXPECT_EQ(http.requests[1].method, HttpRequest::Method::Get);
    EXPECT_EQ(http.requests[1].body, "");
    EXPECT_EQ(http.requests[1].timeout.count(), 5);
    EXPECT_THAT(http.requests[1].headers,
                ElementsAre(testing::Pair("Content-Type", "application/json;charset=UTF-8")));
}

TEST_F(Network, HeartbeatTimesOutAtTheThirdBeatAfterTheLastAnswer) {
    // With a beat every 5 seconds and two allowed without an answer, beats fall at 0 and 5. The
    // answer at 9.9 clears the tally, beats follow at 10 and 15, and the one due at 20 reports the
    // timeout instead. After that the heartbeat is silent, so the last minute adds a single entry.
    SocketHearBeat heartbeat({&owner, Note("beat")}, {&owner, Note("dead")}, 5s, 2);
    heartbeat.start();
    Wait(9.9s);
    EXPECT_THAT(TakeTrail(), ElementsAre("beat", "beat"));
    heartbeat.receive();
    Wait(10s);
    EXPECT_THAT(TakeTrail(), ElementsAre("beat", "beat"));
    Wait(60s);
    EXPECT_THAT(trail, ElementsAre("dead"));
    log.ExpectError("心跳超时");
}

std::string Header(int id, int length) {
    std::string bytes;
    for (const int value : {id, length}) {
        // The lowest byte goes first: a length of 10 becomes 0a 00 00 00, and an id of -2 becomes
        // fe ff ff ff.
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
    }
    return bytes;
}

std::string Message(int id, const std::string& body) {
    return Header(id, static_cast<int>(body.size())) + body;
}

/// A client, and a server on loopback that the test works by hand.
struct Socket : FrameworkTest {
    Socket() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof(address);
        EXPECT_EQ(bind(listener, generic, size) + getsockname(listener, generic, &size), 0);
        port = ntohs(address.sin_port);

        // The listener is bound but does not listen yet, so a connect before Open is refused. Some
        // tests rely on that.
        client->onOpen = {&owner, Note("open")};
        client->onClose = {&owner, Note("close")};
        client->onError = {&owner, Note("error")};
        client->onMessage = {
            &owner, [this](int id, const SocketClient::Bytes& body) {
                trail.push_back(std::to_string(id) + ':' + std::string(body.begin(), body.end()));
            }};
    }
    ~Socket() override {
        close(peer);
        close(listener);
        // Every change of status is an error line.
        EXPECT_THAT(log.TakeErrors(), testing::Each(testing::ContainsRegex("_______|socket|接收消息异常")));
    }

    /// Ticks, with real time for the network, until the trail has that many entries, and takes it.
    std::vector<std::string> Await(std::size_t count) {
        // The poll watches no descriptor; it sleeps for a millisecond and returns 0, which makes
        // it a pause within the condition. The two ticks afterwards let surplus entries arrive, so
        // that a callback run too often is noticed.
        EXPECT_TRUE(WaitUntil([&] { return trail.size() >= count || poll(nullptr, 0, 1) != 0; }));
        Tick(2);
        return TakeTrail();
    }
    void Open() {
        ASSERT_EQ(listen(listener, 4), 0);
        client->connect("127.0.0.1", port);
        ASSERT_THAT(Await(1), ElementsAre("open"));
        // The system completes the handshake from the backlog, so the client can report open
        // before accept is called. The exchange stores the new peer and closes the old one; at
        // first that is -1, which close rejects without effect.
        close(std::exchange(peer, accept(listener, nullptr, nullptr)));
    }
    void Say(const std::string& bytes) const {
        // MSG_NOSIGNAL turns a write to a closed connection into a failed assertion; the default
        // signal would end the whole process.
        ASSERT_EQ(send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
    }

    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int peer = -1;
    int port = 0;
    // As a member of the derived fixture it is destroyed before the owner and the trail that its
    // callbacks use.
    std::unique_ptr<SocketClient> client = std::make_unique<SocketClient>("chat");
};

TEST_F(Socket, DeliversEachMessageOnceWhereverTheStreamIsCut) {
    Open();
    // Delivery must not depend on game time, so it is stopped for this test.
    GetRuntime().timeScale = 0;
    const std::string stream = Message(1, "one") + Message(-2, "") + Message(70000, "three");
    // The stream has 8 + 3 + 8 + 8 + 5 = 32 bytes, so the cuts fall inside each header and each
    // body that has more than one byte, and between messages. The ticks let the client read the
    // first part alone.
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        Say(stream.substr(0, cut));
        Tick(2);
        Say(stream.substr(cut));
        ASSERT_THAT(Await(3), ElementsAre("1:one", "-2:", "70000:three")) << cut;
    }
    const std::string body(5000, 'x');
    // A body of exactly the limit is still accepted.
    client->maxBodyLength = 5000;
    Say(Message(4, body));
    EXPECT_THAT(Await(1), ElementsAre("4:" + body));
}

TEST_F(Socket, AHostileLengthClosesAndTheNextConnectionStartsClean) {
    // The largest int matters because adding the header's 8 bytes to it would overflow. Each round
    // also opens a new connection, on which bytes kept from the last one would garble the first
    // message.
    for (const int length : {-1, -2, INT32_MIN, client->maxBodyLength + 1, INT32_MAX}) {
        Open();
        Say(Message(1, "fine") + Header(2, length) + Message(3, "lost"));
        EXPECT_THAT(Await(2), ElementsAre("1:fine", "close"));
        EXPECT_TRUE(log.Has(fmt::format("length of {} ", length)));
    }
}

TEST_F(Socket, ClosesWhenThePeerHangsUpOrResets) {
    for (const int resets : {0, 1}) {
        Open();
        Say(Header(1, 10) + "half");
        // Lingering for zero seconds makes close send a reset, which the client sees as a read
        // error and logs. Without it the stream just ends, and no such line is written. Neither
        // way is the half message delivered.
        const linger manner{.l_onoff = resets, .l_linger = 0};
        setsockopt(peer, SOL_SOCKET, SO_LINGER, &manner, sizeof(manner));
        close(std::exchange(peer, -1));
        EXPECT_THAT(Await(1), ElementsAre("close"));
        EXPECT_FALSE(client->isConnected());
        EXPECT_EQ(log.Count("接收消息异常=="), resets);
    }
}

TEST_F(Socket, FailsOnABadAddressOrARefusalAndCanTryAgain) {
    // In turn: no address at all, an IPv6 one, a port beyond 65535, and a port where nobody
    // listens. Sending while unconnected must not add an entry of its own.
    for (const auto& [address, number] :
         {std::pair{"no address", port}, {"::1", port}, {"127.0.0.1", 70000}, {"127.0.0.1", port}}) {
        client->connect(address, number);
        client->sendMsg({1});
        EXPECT_THAT(Await(1), ElementsAre("error"));
        EXPECT_EQ(client->Status(), SocketStatus::FAILED);
    }
    Open();
    client->connect("127.0.0.1", port);
    EXPECT_TRUE(log.Has("重复连接socket"));
    EXPECT_TRUE(client->isConnected());
}

TEST_F(Socket, SendsAllBytesInOrderThoughThePeerIsSlow) {
    Open();
    // Twelve mebibytes are meant to exceed what the socket buffers hold, so the client has to keep
    // the rest and go on later. The values run through all bytes, so lost or swapped pieces show.
    SocketClient::Bytes sent(12 << 20);
    std::iota(sent.begin(), sent.end(), 0);
    client->sendMsg(sent);
    client->sendMsg({});
    client->sendMsg({7, 7, 7});
    sent.insert(sent.end(), 3, 7);

    SocketClient::Bytes received(sent.size());
    std::size_t count = 0;
    ASSERT_TRUE(WaitUntil([&] {
        poll(nullptr, 0, 1);
        // Without data recv returns -1, which must not lower the count.
        count += std::max<ssize_t>(recv(peer, &received[count], sent.size() - count, MSG_DONTWAIT), 0);
        return count == sent.size();
    }));
    // Compared as a bool, so that a failure does not print millions of bytes.
    EXPECT_TRUE(received == sent);
}

TEST_F(Socket, NothingIsHeardOfAConnectionOnceItIsClosedOrItsClientIsGone) {
    client->connect("127.0.0.1", port);
    client->disConnect();
    EXPECT_THAT(Await(1), ElementsAre("close"));

    Open();
    client->onMessage = {&owner, [this] { client->disConnect(); }};
    Say(Message(1, "a") + Message(2, "b"));
    // Both messages may come in one read, yet the second must be dropped once the first one's
    // callback has disconnected.
    EXPECT_THAT(Await(1), ElementsAre("close"));
    char byte = 0;
    EXPECT_EQ(recv(peer, &byte, 1, 0), 0);

    Open();
    client->onMessage = {&owner, [this] {
                             // The callback destroys the client that is running it. Neither the
                             // second message nor a close may be reported afterwards.
                             client.reset();
                             trail.emplace_back("gone");
                         }};
    Say(Message(1, "a") + Message(2, "b"));
    EXPECT_THAT(Await(1), ElementsAre("gone"));
}

}  // namespace
}  // namespace Kestrune
