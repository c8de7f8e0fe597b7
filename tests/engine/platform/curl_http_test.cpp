/*
 * Sends requests through CurlHttp, mostly to loopback servers, and checks how replies are sorted,
 * what a request looks like and what is refused. Fetch turns the callback into a return value by
 * polling until an answer has come.
 */
#include "engine/platform/curl_http.h"

#include <gmock/gmock.h>

#include "support/loopback_server.h"

namespace Engine {
namespace {

using Result = HttpResponse::Result;
using Testing::LoopbackReply;
using Testing::LoopbackServer;
using enum LoopbackReply::Manner;

HttpResponse Fetch(HttpRequest request) {
    CurlHttp http;
    std::optional<HttpResponse> response;
    http.Send(std::move(request), [&](const HttpResponse& reply) { response = reply; });
    // Send itself must not call back; the reply comes in the loop below.
    EXPECT_FALSE(response);
    while (!response) {
        http.WaitForReply(1s);
        http.Poll();
    }
    return *response;
}

TEST(CurlHttp, SortsReplies) {
    const struct {
        LoopbackReply reply;
        Result result;
        Seconds timeout = 30s;
    } cases[]{
        {{.body = std::string(100, 'x')}, Result::Success},
        {{.body = std::string(101, 'x')}, Result::DataError},
        {{.body = "more", .manner = Endless}, Result::DataError},
        {{.status = 404}, Result::ProtocolError},
        {{.manner = Abrupt}, Result::ConnectionError},
        {{.body = "some", .manner = Stalling}, Result::ConnectionError, 0.1s},
    };
    for (const auto& [reply, result, timeout] : cases) {
        const LoopbackServer server(reply);
        // With a limit of 100 bytes a body of 100 is accepted and one of 101 is a DataError, as is
        // a body without end.
        const HttpResponse response = Fetch({.url = server.Url(), .timeout = timeout, .maxBodyBytes = 100});
        EXPECT_EQ(response.result, result) << reply.body << ": " << response.error;
        EXPECT_EQ(response.body, result == Result::Success ? reply.body : "");
    }
}

TEST(CurlHttp, Posts) {
    const LoopbackServer server({});
    Fetch({.url = server.Url() + "/form", .method = HttpRequest::Method::Post});
    EXPECT_THAT(server.Requests(), testing::ElementsAre("POST /form HTTP/1.1"));
}

TEST(CurlHttp, SpeaksOnlyHttpEvenWhenRedirected) {
    const LoopbackServer target({.body = "found"});
    const LoopbackServer toHttp({.status = 302, .location = target.Url()});
    EXPECT_EQ(Fetch({toHttp.Url()}).body, "found");

    // Dropping the first four letters, "http", keeps the rest of the address, so the redirect goes
    // to ftp.
    const LoopbackServer toFtp({.status = 302, .location = "ftp" + target.Url().substr(4)});
    for (const std::string& url : {toFtp.Url(), std::string("file:///etc/passwd")}) {
        EXPECT_EQ(Fetch({url}).error, "Unsupported protocol") << url;
    }
}

TEST(CurlHttp, AbandonsAnOpenRequestWhenItIsDestroyed) {
    const LoopbackServer server({.manner = Stalling});
    // Declared after the server and so destroyed first, while the request is open; the timeout of
    // 24 hours keeps it from ending by itself.
    CurlHttp http;
    http.Send({.url = server.Url(), .timeout = 24h},
              [](const HttpResponse&) { ADD_FAILURE() << "answered"; });
    // The request has to arrive before Poll is called at all, so sending may not depend on
    // polling.
    server.AwaitRequests(1);
    http.Poll();
}

}  // namespace
}  // namespace Engine
