// A label that cuts short a text that is too wide, and marks the cut with a suffix.
#pragma once

#include "engine/ui/text.h"

namespace Kestrune {

class AText final : public Engine::Text {
public:
    /// 0 for no limit.
    int MaxWigth = 0;
    std::string Suffix = "...";

    void SetText(std::string text) override;
    /// Whether the last text given was too wide.
    bool IsMaxWidth() const { return MaxWigth != 0 && GetTextLength(oldStr) > MaxWigth; }
    int GetTextLength(std::string_view str) const;
    /// As much of the last text given as leaves room for the suffix.
    std::string GetWidthText() const;

    void Load(Engine::Fields& fields) override;

private:
    std::string oldStr;
};

}  // namespace Kestrune
