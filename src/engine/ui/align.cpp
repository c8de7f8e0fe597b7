/*
 * Reads an axis or an alignment from a field by its name, through a table of the accepted names.
 */
#include "engine/ui/align.h"

#include "engine/scene/fields.h"

namespace Engine {

void ReadAxis(Fields& fields, std::string_view name, Axis& axis) {
    fields.Read(name, axis, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
}

void ReadAlign(Fields& fields, std::string_view name, Align& align) {
    using enum Align;
    // Rows may be reordered here, but not in the enum: `LeadingShare` turns `Right`, number 5,
    // into (1, 0.5).
    fields.Read(name, align,
                {{"TopLeft", TopLeft},
                 {"Top", Top},
                 {"TopRight", TopRight},
                 {"Left", Left},
                 {"Centre", Centre},
                 {"Right", Right},
                 {"BottomLeft", BottomLeft},
                 {"Bottom", Bottom},
                 {"BottomRight", BottomRight}});
}

}  // namespace Engine
