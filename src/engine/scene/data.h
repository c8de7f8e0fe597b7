// A value read from a template. It remembers its file and line, so that every complaint can name them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

/// Null, a scalar, a list or an ordered map; immutable and cheap to copy. Asking for the wrong kind throws.
class Data {
public:
    using List = std::vector<Data>;
    using Map = std::vector<std::pair<std::string, Data>>;

    Data() = default;
    /// `path` is the file's asset path without extension; scalars that begin with "./" are made relative to
    /// it.
    static Data ParseYaml(const std::string& text, const std::string& path);
    // New values that report this one's place.
    Data With(std::string scalar) const;
    Data With(List items) const;
    Data With(Map entries) const;

    bool IsNull() const;
    bool IsScalar() const;
    bool IsList() const;
    bool IsMap() const;

    const std::string& AsString() const;
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    /// `[x, y]`, or one number for both.
    Vec2 AsVec2() const;
    Color AsColor() const;
    /// A list of exactly `count` numbers.
    std::vector<float> AsFloats(std::size_t count) const;
    /// The items of a list; none for null, and a lone value as a list of one.
    List Items() const;
    /// The entries of a map; none for null.
    const Map& Entries() const;
    /// Null when the map has no such key.
    Data operator[](std::string_view key) const;
    /// Throws when the map has a key that is not one of these.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// Throws "file:line: message".
    [[noreturn]] void Fail(std::string_view message) const;

private:
    struct Value;
    friend class YamlReader;
    explicit Data(std::shared_ptr<const Value> value) : value_(std::move(value)) {}
    template <class Content>
    Data Replace(Content content) const;

    std::shared_ptr<const Value> value_;
};

}  // namespace Engine
