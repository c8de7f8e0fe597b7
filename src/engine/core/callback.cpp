#include "engine/core/callback.h"

#include "engine/core/log.h"

namespace Engine {

void ReportException(const Object* owner, const std::exception& exception) {
    Log::Error("{}: {}", owner != nullptr ? owner->Describe() : "a destroyed object", exception.what());
}

CallbackId CallbackId::Unique() {
    static std::uint64_t last = 0;
    CallbackId id;
    // No member pointer has an adjustment of all ones.
    id.bits_ = {++last, ~std::uint64_t{0}};
    return id;
}

}  // namespace Engine
