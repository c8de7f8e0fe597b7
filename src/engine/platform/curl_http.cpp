/*
 * Runs each HTTP request on a worker thread and hands its reply over on the thread that polls.
 * `Send` starts a worker that drives one transfer to its end, and the reply travels back through a
 * future. `Poll` collects the futures that are ready and runs their callbacks. An exchange
 * destroyed while still open stops its worker and joins it, and its callback is not run.
 */
#include "engine/platform/curl_http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <future>
#include <thread>

namespace Engine {
namespace {

using Result = HttpResponse::Result;

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr int kFirstErrorStatus = 400;
constexpr int kStopCheckMilliseconds = 20;

// Holds the request by reference, and curl keeps bare pointers to its body and to the header list:
// the request must outlive this object, and the list is freed only after the handle that uses it.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : request_(request) {
        for (const auto& [name, value] : request.headers) {
            headers_ = curl_slist_append(headers_, fmt::format("{}: {}", name, value).c_str());
        }
        // Rounded up, so that 1.2 ms becomes 2 ms and is not cut short.
        const long timeout = std::chrono::ceil<std::chrono::milliseconds>(request.timeout).count();
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        Set(CURLOPT_TIMEOUT_MS, std::max(timeout, 1L));  // To curl, 0 is no limit.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // Do not wait for a name lookup that hangs.
        Set(CURLOPT_HTTPHEADER, headers_);
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        if (request.method == HttpRequest::Method::Post) {
            // With its size given apart, the body may hold zero bytes.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(CURLOPT_POSTFIELDS, request.body.data());
        }
        curl_multi_add_handle(multi_, easy_);
    }

    ~Transfer() {
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
        curl_slist_free_all(headers_);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpResponse Run(const std::stop_token& stop) {
        int count = 0;
        // Each poll waits 20 ms at most, so a stop is noticed soon even if the server is silent.
        // The loop also ends when no transfer is running any more.
        while (!stop.stop_requested() && curl_multi_perform(multi_, &count) == CURLM_OK && count > 0) {
            curl_multi_poll(multi_, nullptr, 0, kStopCheckMilliseconds, nullptr);
        }
        // There is no message if the loop was stopped before the transfer ended, which is then
        // reported as aborted.
        const CURLMsg* end = curl_multi_info_read(multi_, &count);
        return ResponseFor(end ? end->data.result : CURLE_ABORTED_BY_CALLBACK);
    }

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(easy_, option, value); }

    static std::size_t Receive(char* bytes, std::size_t /*one*/, std::size_t count, void* context) {
        Transfer& self = *static_cast<Transfer*>(context);
        // Taking fewer bytes than offered makes curl end the transfer with a write error, which
        // `ResponseFor` reports as too large. With a limit of 100 and 90 held, 10 more are taken
        // but 20 are refused.
        if (self.body_.size() + count > self.request_.maxBodyBytes) return 0;
        self.body_.append(bytes, count);
        return count;
    }

    // The status stays 0 if no response came. A 204 is a success; a 404 is a protocol error that
    // keeps its body.
    HttpResponse ResponseFor(CURLcode code) {
        long longStatus = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &longStatus);
        const int status = static_cast<int>(longStatus);
        if (code == CURLE_WRITE_ERROR) return {Result::DataError, status, "", "The reply is too large"};
        if (code != CURLE_OK) return {Result::ConnectionError, status, "", curl_easy_strerror(code)};
        if (status < kFirstErrorStatus) return {Result::Success, status, std::move(body_)};
        return {Result::ProtocolError, status, std::move(body_), "HTTP status " + std::to_string(status)};
    }

    const HttpRequest& request_;
    CURL* easy_ = curl_easy_init();
    CURLM* multi_ = curl_multi_init();
    curl_slist* headers_ = nullptr;
    std::string body_;
};

}  // namespace

// The worker is declared last, so it is stopped and joined before the rest goes.
struct CurlHttp::Exchange {
    std::function<void(const HttpResponse&)> done;
    std::future<HttpResponse> response;
    std::jthread worker;
};

CurlHttp::CurlHttp() = default;
CurlHttp::~CurlHttp() = default;

void CurlHttp::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    std::packaged_task<HttpResponse(std::stop_token)> task(
        [request = std::move(request)](const std::stop_token& stop) {
            // The first worker to get here starts curl, and any other waits for it, as a static
            // local is set up once.
            [[maybe_unused]] static const CURLcode kStartedOnce = curl_global_init(CURL_GLOBAL_DEFAULT);
            return Transfer(request).Run(stop);
        });
    std::future<HttpResponse> response = task.get_future();
    open_.push_back(
        std::make_unique<Exchange>(std::move(done), std::move(response), std::jthread(std::move(task))));
}

void CurlHttp::Poll() {
    // A callback may send another request, so the finished ones are taken out first.
    std::vector<std::unique_ptr<Exchange>> finished;
    for (auto& exchange : open_) {
        if (exchange->response.wait_for(0s) == std::future_status::ready)
            finished.push_back(std::move(exchange));
    }
    // Those moved out above left null pointers behind; the rest keep their order.
    std::erase(open_, nullptr);
    for (const auto& exchange : finished) exchange->done(exchange->response.get());
}

// Waits for the oldest open request only, and runs no callback: that is left to `Poll`.
void CurlHttp::WaitForReply(Seconds limit) const {
    if (!open_.empty()) open_.front()->response.wait_for(limit);
}

}  // namespace Engine
