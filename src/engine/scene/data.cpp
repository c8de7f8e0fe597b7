/*
 * Turns YAML text into a tree of values that know their file and line, and reads them back as
 * typed ones. ParseYaml goes through YamlReader, which makes one Value for each YAML node; the
 * accessors then check the kind and end in Fail, which throws with the place. A value is not
 * changed once it is made: With builds a new one at the same place, so copies can share their
 * contents.
 */
#include "engine/scene/data.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <variant>

#include "engine/core/log.h"

namespace Engine {

// The file name is shared by all values of one parse. It is null for a value made from nothing,
// whose line is then 0.
struct Data::Value {
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::variant<std::monostate, std::string, List, Map> content;
};

class YamlReader {
public:
    // For the path ui/shop/card the file is ui/shop/card.yaml and the folder ui/shop/. Without a
    // slash rfind gives npos, npos + 1 wraps to 0 and the folder is empty.
    explicit YamlReader(const std::string& path)
        : file_(std::make_shared<const std::string>(path + ".yaml")),
          folder_(path.substr(0, path.rfind('/') + 1)) {}

    Data Read(const std::string& text) const {
        try {
            const YAML::Node root = YAML::Load(text);
            return Convert(root, root.Mark());
        } catch (const YAML::Exception& exception) {
            throw Error("{}:{}: {}", *file_, exception.mark.line + 1, exception.msg);
        }
    }

private:
    /// A map's value is placed at its key, which is where a reader would look.
    Data Convert(const YAML::Node& node, const YAML::Mark& place) const {
        // YAML marks count lines from 0, people from 1. A null node matches no branch below and
        // keeps the empty content that IsNull looks for.
        Data::Value value{file_, place.line + 1};
        if (node.IsScalar()) {
            const std::string& text = node.Scalar();
            value.content = text.starts_with("./") ? folder_ + text.substr(2) : text;
        } else if (node.IsSequence()) {
            auto& items = value.content.emplace<Data::List>();
            for (const auto& item : node) items.push_back(Convert(item, item.Mark()));
        } else if (node.IsMap()) {
            auto& entries = value.content.emplace<Data::Map>();
            for (const auto& entry : node)
                entries.emplace_back(entry.first.Scalar(), Convert(entry.second, entry.first.Mark()));
        }
        return Data{std::make_shared<const Data::Value>(std::move(value))};
    }

    std::shared_ptr<const std::string> file_;
    std::string folder_;
};

namespace {

template <class Number, class... Base>
std::optional<Number> Parse(std::string_view text, Base... base) {
    Number number{};
    // The whole text must be used up, so 12px gives nothing, as does an empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

}  // namespace

Data Data::ParseYaml(const std::string& text, const std::string& path) {
    return YamlReader(path).Read(text);
}

template <class Content>
Data Data::Replace(Content content) const {
    Value value{value_ ? value_->file : nullptr, value_ ? value_->line : 0, std::move(content)};
    return Data{std::make_shared<const Value>(std::move(value))};
}

Data Data::With(std::string scalar) const {
    return Replace(std::move(scalar));
}
Data Data::With(List items) const {
    return Replace(std::move(items));
}
Data Data::With(Map entries) const {
    return Replace(std::move(entries));
}

// Null has two forms: no value at all, and a value with a place but no content, as for a missing
// key.
bool Data::IsNull() const {
    return !value_ || std::holds_alternative<std::monostate>(value_->content);
}
bool Data::IsScalar() const {
    return value_ && std::holds_alternative<std::string>(value_->content);
}
bool Data::IsList() const {
    return value_ && std::holds_alternative<List>(value_->content);
}
bool Data::IsMap() const {
    return value_ && std::holds_alternative<Map>(value_->content);
}

const std::string& Data::AsString() const {
    if (!IsScalar()) Fail("expected a single value");
    return std::get<std::string>(value_->content);
}

bool Data::AsBool() const {
    if (AsString() != "true" && AsString() != "false")
        Fail("expected true or false, not '" + AsString() + "'");
    return AsString() == "true";
}

int Data::AsInt() const {
    if (const auto number = Parse<int>(AsString())) return *number;
    Fail("expected a whole number, not '" + AsString() + "'");
}

float Data::AsFloat() const {
    // from_chars also reads inf and nan, which isfinite turns away.
    if (const auto number = Parse<float>(AsString()); number && std::isfinite(*number)) return *number;
    Fail("expected a number, not '" + AsString() + "'");
}

std::vector<float> Data::AsFloats(std::size_t count) const {
    std::vector<float> numbers;
    for (const Data& item : Items()) numbers.push_back(item.AsFloat());
    if (numbers.size() != count) Fail(fmt::format("expected {} numbers", count));
    return numbers;
}

Vec2 Data::AsVec2() const {
    if (IsScalar()) return {AsFloat(), AsFloat()};
    const auto numbers = AsFloats(2);
    return {numbers[0], numbers[1]};
}

Color Data::AsColor() const {
    if (IsList()) {
        const auto numbers = AsFloats(4);
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    // Alpha is optional: #ff8000 becomes #ff8000ff, which gives 1, 128 / 255, 0 and 1.
    const std::string text = AsString().size() == 7 ? AsString() + "ff" : AsString();
    const auto bits =
        text.size() == 9 && text[0] == '#' ? Parse<std::uint32_t>(text.substr(1), 16) : std::nullopt;
    if (!bits) Fail("expected a colour, not '" + AsString() + "'");
    const auto channel = [&](int shift) { return static_cast<float>(*bits >> shift & 0xFF) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

Data::List Data::Items() const {
    if (IsList()) return std::get<List>(value_->content);
    return IsNull() ? List{} : List{*this};
}

const Data::Map& Data::Entries() const {
    // The result is a reference and null has no map to refer to, so it needs an empty one that
    // outlives the call.
    static const Map kNone;
    if (IsNull()) return kNone;
    if (!IsMap()) Fail("expected a map");
    return std::get<Map>(value_->content);
}

Data Data::operator[](std::string_view key) const {
    const auto found = std::ranges::find(Entries(), key, &Map::value_type::first);
    // The null for a missing key carries the map's place, so a later complaint can name it, and a
    // further lookup in it gives null again.
    return found != Entries().end() ? found->second : Replace(std::monostate{});
}

void Data::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Entries()) {
        if (std::ranges::find(keys, key) == keys.end()) value.Fail("unknown key '" + key + "'");
    }
}

void Data::Fail(std::string_view message) const {
    if (!value_ || !value_->file) throw Error("{}", message);
    throw Error("{}:{}: {}", *value_->file, value_->line, message);
}

}  // namespace Engine
