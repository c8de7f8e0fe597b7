// Maps plain records to and from JSON by member name. A record lists its members once, for both directions:
//
//     JsonMembers Members() { return {{"name", &name}, {"day", &day, {.min = 1}}}; }
#pragma once

#include <limits>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kestrune {

using Json = nlohmann::json;

/// What the ints of a member, at any depth, can be.
struct IntRange {
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
};

struct JsonMember {
    std::string_view name;
    std::variant<bool*, int*, float*, double*, std::string*, std::optional<std::string>*, std::vector<int>*,
                 std::vector<std::string>*, std::map<std::string, int>*,
                 std::map<std::string, std::map<std::string, int>>*>
        value;
    IntRange range = {};
};
using JsonMembers = std::vector<JsonMember>;

inline constexpr int kMaxJsonDepth = 64;

/// Throws `Engine::Error` for a text that is not JSON or nests deeper than `kMaxJsonDepth`.
Json ParseJson(std::string_view text);

/// Assigns the members that `object` has. One that is of the wrong type or out of range keeps its value, and
/// its name is in the result; a list or map loses only its bad items. Throws if `object` is not an object.
std::vector<std::string_view> ReadMembers(const Json& object, const JsonMembers& members);
/// The names that `ReadMembers` would give, with nothing assigned.
std::vector<std::string_view> CheckMembers(const Json& object, const JsonMembers& members);

/// An indented JSON object with the members in the order given.
std::string WriteMembers(const JsonMembers& members);

}  // namespace Kestrune
