// What a component reads its template values through, in `Component::Load`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/data.h"
#include "engine/scene/node.h"

namespace Engine {

class Fields {
public:
    Fields(Data values, Node& node, std::string sheet, Vec2 sheetSize);

    /// Leaves `member` alone when the template does not set the field.
    template <class T>
    void Read(std::string_view name, T& member) {
        if (const Data value = Take(name); !value.IsNull()) Convert(value, member);
    }
    /// A choice between named values, for enumerations.
    template <class T>
    void Read(std::string_view name, T& member,
              std::initializer_list<std::pair<std::string_view, T>> choices) {
        const Data value = Take(name);
        if (value.IsNull()) return;
        for (const auto& [word, choice] : choices) {
            if (word == value.AsString()) return void(member = choice);
        }
        value.Fail("'" + value.AsString() + "' is not a choice of " + std::string(name));
    }
    /// The raw value, null if unset, for fields with a structure of their own.
    Data Take(std::string_view name);

    void Convert(const Data& value, bool& out) const { out = value.AsBool(); }
    void Convert(const Data& value, int& out) const { out = value.AsInt(); }
    void Convert(const Data& value, float& out) const { out = value.AsFloat(); }
    void Convert(const Data& value, Seconds& out) const { out = Seconds{value.AsFloat()}; }
    void Convert(const Data& value, std::string& out) const { out = value.AsString(); }
    void Convert(const Data& value, Vec2& out) const { out = value.AsVec2(); }
    void Convert(const Data& value, Color& out) const { out = value.AsColor(); }
    /// `[left, top, right, bottom]`, or one number for all.
    void Convert(const Data& value, Insets& out) const;
    // A missing asset or node is an error. A null item of a list stays empty.
    void Convert(const Data& value, Handle<Sprite>& out) const;
    void Convert(const Data& value, Handle<Atlas>& out) const;
    void Convert(const Data& value, Handle<AudioClip>& out) const;
    void Convert(const Data& value, Handle<Template>& out) const;
    void Convert(const Data& value, Ref<Node>& out) const;
    template <std::derived_from<Component> T>
    void Convert(const Data& value, Ref<T>& out) const {
        out = As<Ref<Node>>(value)->template TryGet<T>();
        if (!out) value.Fail("'" + value.AsString() + "' has no " + ClassName(typeid(T)));
    }
    template <class T>
    void Convert(const Data& value, std::optional<T>& out) const {
        out = As<T>(value);
    }
    template <class T>
    void Convert(const Data& value, std::vector<T>& out) const {
        out.clear();
        for (const Data& item : value.Items()) out.push_back(item.IsNull() ? T{} : As<T>(item));
    }
    template <class T>
    T As(const Data& value) const {
        T out{};
        Convert(value, out);
        return out;
    }

    /// Turns `[x, y]` in sheet coordinates into a point from the centre of the sheet, y up.
    Vec2 SheetPoint(const Data& value) const;
    /// The action `{call: Class.Method, on: path, with: path}`, checked now and owned by its target.
    Callback<> BindCall(const Data& action) const;

    /// Throws for the first field that was never read.
    void RejectUnread() const;

private:
    Data values_;
    Node& node_;
    std::string sheet_;
    Vec2 sheetSize_;
    std::vector<std::string> taken_;
};

}  // namespace Engine
