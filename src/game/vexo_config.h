// The remote configuration: a small record of tunables that the game asks a server for at start-up.
//
// Invariant: whatever the server does, the request ends with a usable record installed and
// `EventId_ReceiveVexo` published. Until then the defaults are in force.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routine.h"
#include "framework/core/json_record.h"
#include "framework/core/singleton.h"

namespace Kestrune {

/// The field names are the member names of the reply.
struct VexoConfigData {
    /// Levels that a new player, and a returning one, plays before the first interstitial.
    int interad_newuser_protect = 9999;
    int interad_protect = 9999;
    /// After those, an interstitial every this many levels.
    int interad_perlv = 9999;
    /// Seconds without an interstitial after one, and after a rewarded advert.
    int interad_cd = 9999;
    int rewardad_protect = 9999;
    /// Not 0 enables the gesture that opens the debug page.
    int GM = 0;
    int default_coin = 30;
    /// `skipTime` and `skipCount`, with a comma between them.
    std::string skip_trigger = "10,8";
    int level_time = 180;
    int skipTime = 10;
    int skipCount = 8;
    /// The weights of the four level orders, with commas between them.
    std::string level_order = "1,0,0,0";
    /// The level order drawn from them, 1 to 4.
    int levelRandomIndex = 1;
    /// Completed levels before the game may ask for a rating.
    int rate_show = 9999;
    int RecordingTime = 360;
    std::string ShareInfoTitle = "分享标题";
    std::string ShareInfo = "分享内容";

    JsonMembers Members();
    /// Reads `skip_trigger`. One that is not two numbers is logged and changes nothing.
    void Init();
    /// Draws `levelRandomIndex`. Throws, and leaves it at 1, unless there are four weights and none is
    /// negative.
    void RandomLevel();

    /// Throws for a part that is not a whole number that fits an int.
    static std::vector<int> SplitStrReturnInts(std::string_view str, std::string_view p);
    static Engine::Routine RequestVexo();
};

class VexoConfig final : public Singleton<VexoConfig> {
public:
    static constexpr std::string_view AppId = "tavrelquin";

    /// Installs a record.
    static void Init(VexoConfigData data);

    /// Scheme and host. With none, nothing is sent and the request counts as failed.
    std::string serverUrl;
    VexoConfigData data;
    /// The record has been applied to the player's.
    bool isReceiveVexo = false;
    /// The request did not connect, or its reply could not be used.
    bool isReceiveTimeOut = false;
};

/// The address of the request.
struct ADURLRequest {
    ADURLRequest(std::string_view name, std::string_view appVersion);
    std::string ToURLString() const;

    /// The server's address, then a path with the places {0} and {1}.
    std::string url;
    std::string appName;
    std::string version;
};

}  // namespace Kestrune
