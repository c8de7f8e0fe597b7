// A small JSON-over-HTTP client. Any number of requests may be open at once, and each is answered once, on
// the main thread.
//
//     HttpManager::instance().SendGet(url, {this, &Shop::OnPrices});
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/json_record.h"
#include "framework/core/my_queue.h"
#include "framework/core/singleton.h"

namespace Kestrune {

struct HttpData {
    /// Takes the reply's text; nothing after an error status, a broken connection or a time-out.
    using Reply = Engine::Callback<const std::optional<std::string>&>;
    static constexpr Engine::Seconds kDefaultTimeout{5};

    std::string Url;
    /// The JSON text of a POST's body.
    std::string Param;
    Engine::HttpRequest::Method MethodType = Engine::HttpRequest::Method::Get;
    Reply Cb;
    Engine::Seconds Timeout = kDefaultTimeout;
};

/// One request. It goes back to the manager's pool once it is answered.
class Http final : public Engine::Object {
public:
    void Init(HttpData data);

private:
    void SendMsg();
    void OnResponse(const Engine::HttpResponse& response);
    void Success(const std::string& text) const;
    void IoError(const std::string& error) const;
    void Reset();

    HttpData Data;
};

class HttpManager final : public Singleton<HttpManager> {
public:
    void SendGet(std::string url, HttpData::Reply cb);
    void SendPost(std::string url, const Json& param, HttpData::Reply cb,
                  Engine::Seconds time = HttpData::kDefaultTimeout);

private:
    friend class Http;

    void Send(HttpData data);
    void Recycle(const Http& request);

    MyQueue<Http> HttpQueue;
    std::vector<std::unique_ptr<Http>> inFlight_;
};

}  // namespace Kestrune
