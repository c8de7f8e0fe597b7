/*
 * Converts text through one OpenCC converter that the running Runtime holds as a service, so a run
 * shares a single set of dictionaries.
 */
#include "framework/core/chinese_string_utility.h"

#include <opencc.h>

#include "engine/scene/runtime.h"

namespace Kestrune::ChineseStringUtility {
namespace {

// The converter loads its dictionaries in its constructor, so building one for each text would
// repeat that load.
struct Dictionaries {
    opencc::SimpleConverter converter{OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD};
};

}  // namespace

std::string ToTraditional(const std::string& source) {
    return Engine::Runtime::Current().Service<Dictionaries>().converter.Convert(source);
}

}  // namespace Kestrune::ChineseStringUtility
