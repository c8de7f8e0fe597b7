// The far side of the SDK bridge. Calls reach it by target and method name, and it answers by sending one of
// the messages of `VelmoraSDKCallBack` to the node `kSdkReceiver`.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kestrune {

inline constexpr const char* kSdkReceiver = "VelmoraSDKCallBack";
/// The target that needs no activity, and so can be called at any time.
inline constexpr std::string_view kSdkCommonClass = "com.velmora.common.CommonSdk";

struct SdkCall {
    using Argument = std::variant<int, std::string>;

    /// The name of a class: the activity's or `kSdkCommonClass`.
    std::string target;
    std::string method;
    std::vector<Argument> arguments;

    bool operator==(const SdkCall&) const = default;
};

class SdkHost {
public:
    virtual ~SdkHost() = default;
    /// The class of the activity that the game runs in.
    virtual std::string CurrentActivity() const = 0;
    /// The method's result; empty for one that has none.
    virtual std::string Call(const SdkCall& call) = 0;
};

}  // namespace Kestrune
