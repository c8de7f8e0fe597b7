/*
 * Keeps the full text apart from what the label shows, so that measuring and cutting work on the
 * uncut string.
 */
#include "framework/ui/atext.h"

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/utf8.h"

namespace Kestrune {

REGISTER_COMPONENT(AText);

void AText::Load(Engine::Fields& fields) {
    Text::Load(fields);
    fields.Read("MaxWigth", MaxWigth);
    fields.Read("Suffix", Suffix);
}

void AText::SetText(std::string text) {
    oldStr = std::move(text);
    // `oldStr` has to be set by now, as both calls read it.
    Text::SetText(IsMaxWidth() ? GetWidthText() + Suffix : oldStr);
}

int AText::GetTextLength(std::string_view str) const {
    return static_cast<int>(std::lround(Advance(str)));
}

std::string AText::GetWidthText() const {
    const int budget = MaxWigth - GetTextLength(Suffix);
    std::string kept;
    float width = 0;
    for (const std::string& character : Engine::Utf8::Split(oldStr)) {
        width += Advance(character);
        // With a limit of 100 and a suffix 12 wide, characters are kept while their sum rounds to
        // 88 or less.
        if (std::lround(width) > budget) break;
        kept += character;
    }
    return kept;
}

}  // namespace Kestrune
