#include "game/vexo_config.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "framework/core/json_utils.h"
#include "framework/core/parse_int.h"
#include "framework/core/pub_sub_manager.h"

namespace Kestrune {

using namespace Engine;

namespace {

constexpr int kLevelOrders = 4;
/// Far more than any record needs, and little enough to parse well within a frame.
constexpr std::size_t kMaxReplyBytes = 64 << 10;

/// What has come of the request so far. The client's own time-out sees to it that something does.
using PendingReply = std::shared_ptr<std::optional<HttpResponse>>;

PendingReply SendRequest() {
    const auto reply = std::make_shared<std::optional<HttpResponse>>();
    if (VexoConfig::instance().serverUrl.empty()) {
        *reply = HttpResponse{.error = "no configuration server is set"};
        return reply;
    }
    const ADURLRequest address(VexoConfig::AppId, Runtime::Version());
    Runtime::Current().GetPlatform().http.Send({.url = address.ToURLString(), .maxBodyBytes = kMaxReplyBytes},
                                               [reply](const HttpResponse& response) { *reply = response; });
    return reply;
}

/// Throws for a reply that cannot be used; `config` then keeps whatever was read up to there.
void ReadReply(const HttpResponse& reply, VexoConfigData& config) {
    if (reply.result == HttpResponse::Result::ConnectionError) throw Error("{}", reply.error);
    Log::Debug("Vexo=>{}", reply.body);
    config = Utils::ReadVexoJson<VexoConfigData>(reply.body).value();
    config.RandomLevel();
}

void ReportFailure(const std::exception& failure) {
    VexoConfig& vexo = VexoConfig::instance();
    // Playing without a server is the usual case, and nothing to warn of.
    const Log::Level level = vexo.serverUrl.empty() ? Log::Level::Debug : Log::Level::Warning;
    Log::Write(level, failure.what());
    Log::Write(level, "获取Vexo失败");
    vexo.isReceiveTimeOut = true;
}

}  // namespace

JsonMembers VexoConfigData::Members() {
    return {{"interad_newuser_protect", &interad_newuser_protect},
            {"interad_protect", &interad_protect},
            {"interad_perlv", &interad_perlv},
            {"interad_cd", &interad_cd},
            {"rewardad_protect", &rewardad_protect},
            {"GM", &GM},
            {"default_coin", &default_coin},
            {"skip_trigger", &skip_trigger},
            {"level_time", &level_time},
            {"skipTime", &skipTime},
            {"skipCount", &skipCount},
            {"level_order", &level_order},
            {"levelRandomIndex", &levelRandomIndex},
            {"rate_show", &rate_show},
            {"RecordingTime", &RecordingTime},
            {"ShareInfoTitle", &ShareInfoTitle},
            {"ShareInfo", &ShareInfo}};
}

void VexoConfigData::Init() {
    try {
        const std::vector<int> trigger = SplitStrReturnInts(skip_trigger, ",");
        if (trigger.size() < 2) throw Error("it needs two numbers");
        skipTime = trigger[0];
        skipCount = trigger[1];
    } catch (const Error& error) {
        Log::Warning("skip_trigger is ignored: {}", error.what());
    }
}

void VexoConfigData::RandomLevel() {
    levelRandomIndex = 1;
    const std::vector<int> weights = SplitStrReturnInts(level_order, ",");
    if (std::ssize(weights) < kLevelOrders || std::ranges::min(weights) < 0) {
        throw Error("level_order needs {} weights, none of them negative", kLevelOrders);
    }
    // Weights beyond the fourth count in the sum; a draw that falls on them leaves the first order.
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    double draw = Runtime::Current().GetRandom().Value() * sum;
    for (int order = 1; order <= kLevelOrders; ++order) {
        draw -= weights[order - 1];
        if (draw < 0) {
            levelRandomIndex = order;
            Log::Debug("随机数为：{}", order);
            return;
        }
    }
}

std::vector<int> VexoConfigData::SplitStrReturnInts(std::string_view str, std::string_view p) {
    std::vector<int> numbers;
    while (true) {
        const std::size_t end = str.find(p);
        const std::optional<int> number = ParseInt(str.substr(0, end));
        if (!number) throw Error("a list of whole numbers holds something else");
        numbers.push_back(*number);
        if (end == std::string_view::npos) return numbers;
        str.remove_prefix(end + p.size());
    }
}

Routine VexoConfigData::RequestVexo() {
    VexoConfigData config;
    config.RandomLevel();
    const PendingReply reply = SendRequest();
    // At least one frame, so that the start-up always runs on the defaults.
    do {
        co_await kNextFrame;
    } while (!reply->has_value());

    try {
        ReadReply(**reply, config);
    } catch (const std::exception& failure) {
        ReportFailure(failure);
    }
    VexoConfig::Init(std::move(config));
    Publish(EventId_ReceiveVexo);
}

void VexoConfig::Init(VexoConfigData data) {
    data.Init();
    instance().data = std::move(data);
}

ADURLRequest::ADURLRequest(std::string_view name, std::string_view appVersion)
    : url(VexoConfig::instance().serverUrl), appName(name), version(appVersion) {
    if (url.ends_with('/')) url.pop_back();
    url += "/common/config/info?app_name={0}&version={1}";
}

std::string ADURLRequest::ToURLString() const {
    // The server's address is a setting and may hold braces of its own, so it is no format string.
    const std::size_t query = url.rfind('?');
    return url.substr(0, query) + fmt::format(fmt::runtime(url.substr(query)), appName, version);
}

}  // namespace Kestrune
