/*
 * Sends requests through pooled Http objects. The manager moves one from the pool to its in-flight
 * list, which owns it while the platform works. The response then goes to the caller's callback,
 * as text or as nothing, after which the object clears itself and returns to the pool.
 */
#include "framework/net/http_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/net/url.h"

namespace Kestrune {

using namespace Engine;

void Http::Init(HttpData data) {
    Data = std::move(data);
    SendMsg();
}

void Http::SendMsg() {
    Log::Debug("api发送={}   {}", LoggableUrl(Data.Url), Data.Param);
    HttpRequest request{.url = Data.Url,
                        .method = Data.MethodType,
                        .headers = {{"Content-Type", "application/json;charset=UTF-8"}},
                        .body = Data.Param,
                        .timeout = Data.Timeout};
    Runtime::Current().GetPlatform().http.Send(std::move(request),
                                               Callback<const HttpResponse&>{this, &Http::OnResponse});
}

void Http::OnResponse(const HttpResponse& response) {
    if (response.result == HttpResponse::Result::Success) {
        Success(response.body);
    } else {
        IoError(response.error);
    }
    // Comes last, so the request stays in flight while its callback runs, and a new request made
    // there uses another object.
    Reset();
}

void Http::Success(const std::string& text) const {
    Log::Debug("api收到={}", text);
    Data.Cb(text);
}

void Http::IoError(const std::string& error) const {
    Log::Error("api异常={}", error);
    Data.Cb(std::nullopt);
}

void Http::Reset() {
    // Drops the callback, with whatever it captured, before the object waits in the pool.
    Data = {};
    HttpManager::instance().Recycle(*this);
}

void HttpManager::SendGet(std::string url, HttpData::Reply cb) {
    Send({.Url = std::move(url), .Cb = std::move(cb)});
}

void HttpManager::SendPost(std::string url, const Json& param, HttpData::Reply cb, Seconds time) {
    // Positional, so the values must keep the field order of HttpData.
    Send({std::move(url), param.dump(), HttpRequest::Method::Post, std::move(cb), time});
}

void HttpManager::Send(HttpData data) {
    inFlight_.emplace_back(HttpQueue.Dequeue())->Init(std::move(data));
}

void HttpManager::Recycle(const Http& request) {
    // Found by address, which stays the same when the list grows because the list holds pointers.
    // The request must be in the list: the result is used unchecked.
    const auto found = std::ranges::find(inFlight_, &request, &std::unique_ptr<Http>::get);
    HttpQueue.Enqueue(std::move(*found));
    inFlight_.erase(found);
}

}  // namespace Kestrune
