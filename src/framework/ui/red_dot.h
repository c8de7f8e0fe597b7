// Notification dots. Their ids form a tree, and a dot shows while its own flag or any flag below it is set.
// The id 0 stands for no dot.
#pragma once

#include <map>
#include <vector>

#include "framework/core/singleton.h"

namespace Kestrune {

/// One edge of the tree; a `ParentID` of 0 makes a root.
struct RedDotData {
    int ID = 0;
    int ParentID = 0;
};

/// Shows and hides its own node.
class ARedDot final : public Engine::Component {
public:
    int RedDotId() const { return DotId; }
    void SetRedDotId(int value);
    void RefreshActive() const;

    void Load(Engine::Fields& fields) override;

private:
    void OnStart() override { SetRedDotId(DotId); }
    void OnDestroy() override;

    int DotId = 0;
};

class RedDotManager final : public Singleton<RedDotManager> {
public:
    /// Starts afresh with the built-in tree, without flags or dots.
    void Init();
    void InitRegister();
    void CreateRegister(RedDotData temp);

    void RegisterRedDot(int dotId, ARedDot& reddot);
    void UnRegisterRedDot(int dotId, const ARedDot& redDot);

    bool IsActive(int dotId) const;
    void SetAcive(int dotId, bool show);
    /// Refreshes the dots of this id and of each id above it.
    void RefreshRedDot(int dotId) const;

private:
    std::map<int, std::vector<int>> childDic;
    std::map<int, int> parentDic;
    std::map<int, bool> boolDic;
    std::map<int, std::vector<Engine::Ref<ARedDot>>> cpDic;
};

}  // namespace Kestrune
