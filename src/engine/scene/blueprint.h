// A template with its bases, parameters and slots worked out: what is left is plain nodes and fields.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/data.h"

namespace Engine {

struct Blueprint {
    std::string name;
    /// The node's own keys (`art`, `box`, `active` ...), as a map.
    Data properties;
    /// Each class with the map of its fields.
    Data::Map components;
    /// The current sheet here and at the parent; null where there is none.
    Data sheet;
    Data outerSheet;
    std::vector<std::shared_ptr<const Blueprint>> children;
};

/// Gives the parsed file that a `use` names.
using TemplateSource = std::function<Data(const Data& use)>;

/// Throws, with file and line, if the template is broken.
std::shared_ptr<const Blueprint> ResolveTemplate(std::string name, const Data& file,
                                                 const TemplateSource& source);

}  // namespace Engine
