// The base of the save records. Each is stored as one JSON text under its class name and its primary key.
#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "framework/core/json_record.h"
#include "framework/core/payload.h"

namespace Kestrune {

class BaseData : public Engine::Object {
public:
    /// Writes the record to the store now.
    virtual void SaveData();
    virtual void SaveData(const Payload& /*obj*/) { SaveData(); }

    /// Puts the record on the list of the automatic writer.
    void AutoSave();
    void Saved() { modify_ = false; }
    bool IsModify() const { return modify_; }

    /// A record without one cannot be stored.
    virtual std::optional<int> PrimaryKey() const { return std::nullopt; }
    /// The stored fields, in their stored order.
    virtual JsonMembers Members() { return {}; }

private:
    bool modify_ = false;
};

}  // namespace Kestrune
