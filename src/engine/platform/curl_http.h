// HTTP on libcurl. Only http and https are spoken, in redirects too, and certificates are verified.
#pragma once

#include "engine/core/platform.h"

namespace Engine {

/// Each request has a thread of its own, since even curl's non-blocking calls can take longer than a frame.
class CurlHttp final : public HttpClient {
public:
    CurlHttp();
    /// Abandons the open requests.
    ~CurlHttp() override;

    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done) override;
    void Poll() override;

    /// Blocks while a request is open, for `limit` at most. This keeps a virtual clock from outrunning a
    /// server.
    void WaitForReply(Seconds limit) const;

private:
    struct Exchange;
    std::vector<std::unique_ptr<Exchange>> open_;
};

}  // namespace Engine
