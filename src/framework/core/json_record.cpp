/*
 * Parses JSON text and moves values between a tree and the members that a record lists. `Judge`
 * does the work of both `ReadMembers` and `CheckMembers`: it visits the typed pointer of each
 * member and lets `ValueReader` decide whether the value fits. Writing goes the other way through
 * `ToJson`. A bad value is reported by name, while a bad text or a tree that is no object throws.
 */
#include "framework/core/json_record.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Kestrune {
namespace {

/// Copying and printing a tree recurse, so a deep one is refused before it is built.
void CheckDepth(std::string_view text) {
    // Only brackets outside strings count. 64 open brackets pass and the 65th throws.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char character = text[i];
        if (character == '"') {
            inString = !inString;
        } else if (inString) {
            // Skips the escaped character, so that the quote in \" does not end the string.
            if (character == '\\') ++i;
        } else if (character == '[' || character == '{') {
            if (++depth > kMaxJsonDepth) throw Engine::Error("JSON nests deeper than {}", kMaxJsonDepth);
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
}

/// Each `Read` says whether the value was sound throughout.
class ValueReader {
public:
    explicit ValueReader(IntRange range) : range_(range) {}

    static bool Read(const Json& value, bool& out) { return Assign(value.is_boolean(), value, out); }
    static bool Read(const Json& value, std::string& out) { return Assign(value.is_string(), value, out); }

    static bool Read(const Json& value, std::optional<std::string>& out) {
        if (value.is_string()) out = value.get<std::string>();
        return value.is_string() || value.is_null();
    }

    bool Read(const Json& value, int& out) const {
        // The comparison is made in double, before narrowing: 3000000000 exceeds the largest int
        // and is refused instead of wrapping. 3.0 is refused too, as it is not stored as an
        // integer.
        const bool fits = value.is_number_integer() && value.get<double>() >= range_.min &&
                          value.get<double>() <= range_.max;
        return Assign(fits, value, out);
    }

    template <std::floating_point Real>
    static bool Read(const Json& value, Real& out) {
        // Integers are accepted here. For a float, 1e39 is refused because it exceeds the type's
        // largest finite value.
        const bool fits =
            value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<Real>::max();
        return Assign(fits, value, out);
    }

    template <class Item>
    bool Read(const Json& value, std::vector<Item>& out) const {
        if (!value.is_array()) return false;
        // Cleared only once the value is known to be an array, so a value of another type leaves
        // the old list alone. [1, "a", 3] then gives {1, 3} and false, as the sizes differ.
        out.clear();
        for (const Json& each : value) {
            if (Item item{}; Read(each, item)) out.push_back(std::move(item));
        }
        return out.size() == value.size();
    }

    template <class Item>
    bool Read(const Json& value, std::map<std::string, Item>& out) const {
        if (!value.is_object()) return false;
        out.clear();
        bool allSound = true;
        for (const auto& [key, each] : value.items()) {
            Item item{};
            // A refused int leaves `item` at 0, so {"a": 1, "b": "x"} keeps only "a" and the
            // result is false.
            const bool sound = Read(each, item);
            // A nested map that lost some of its items keeps the rest.
            if (sound || item != Item{}) out.emplace(key, std::move(item));
            allSound &= sound;
        }
        return allSound;
    }

private:
    template <class T>
    static bool Assign(bool fits, const Json& value, T& out) {
        if (fits) out = value.get<T>();
        return fits;
    }

    IntRange range_;
};

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    return value;
}

// Chosen over the template for this type. An absent text becomes null, so its name still appears
// in the output.
nlohmann::ordered_json ToJson(const std::optional<std::string>& value) {
    return value ? ToJson(*value) : nullptr;
}

std::vector<std::string_view> Judge(const Json& object, const JsonMembers& members, bool isAssigned) {
    if (!object.is_object()) throw Engine::Error("expected a JSON object, found {}", object.type_name());
    std::vector<std::string_view> rejected;
    for (const JsonMember& member : members) {
        // A member that the object lacks keeps its value and is not reported.
        const auto found = object.find(member.name);
        if (found == object.end()) continue;
        const auto read = [&](auto* target) {
            if (isAssigned) return ValueReader(member.range).Read(*found, *target);
            // Reading into a copy applies the same rules as a real read and leaves the record
            // untouched.
            auto scratch = *target;
            return ValueReader(member.range).Read(*found, scratch);
        };
        // The result holds views, so the text behind the member names must outlive it.
        if (!std::visit(read, member.value)) rejected.push_back(member.name);
    }
    return rejected;
}

}  // namespace

Json ParseJson(std::string_view text) {
    CheckDepth(text);
    try {
        // Library exceptions become `Engine::Error`, the one type that callers such as
        // `PlayerprefsDataService` catch.
        return Json::parse(text);
    } catch (const Json::exception& exception) {
        throw Engine::Error("{}", exception.what());
    }
}

std::vector<std::string_view> ReadMembers(const Json& object, const JsonMembers& members) {
    return Judge(object, members, true);
}

std::vector<std::string_view> CheckMembers(const Json& object, const JsonMembers& members) {
    return Judge(object, members, false);
}

std::string WriteMembers(const JsonMembers& members) {
    // The ordered object keeps insertion order; plain `Json` would sort the names.
    auto object = nlohmann::ordered_json::object();
    for (const JsonMember& member : members) {
        object[std::string(member.name)] =
            std::visit([](auto* value) { return ToJson(*value); }, member.value);
    }
    // With `replace`, invalid UTF-8 in a string is written as a replacement character; by default
    // `dump` would throw.
    return object.dump(4, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Kestrune
