/*
 * Fits images and labels to the language and font weight held by Locale. An image picks its sprite
 * once, as its component is created; a label takes its string from a StringLoad, either directly
 * or through a routine that polls the load frame by frame.
 */
#include "framework/ui/localize_components.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/localize_utils.h"

namespace Kestrune {

using namespace Engine;
using LocalizeUtils::Language;

REGISTER_COMPONENT(ImageLocalize);
REGISTER_COMPONENT(TextLocalize);

void ImageLocalize::UpdateSprite() {
    const Ref<Image> image = GetNode().TryGet<Image>();
    if (!image) return;
    const Language language = Locale::instance().curLanguage;
    // A language without a field here, or with an empty one, leaves the layout's own sprite in
    // place.
    if (language == Language::EN && spriteEN) image->sprite = spriteEN;
    if (language == Language::JP && spriteJP) image->sprite = spriteJP;
    if (language == Language::KR && spriteKR) image->sprite = spriteKR;
    if (needNativeSize) image->SetNativeSize();
}

void ImageLocalize::Load(Fields& fields) {
    fields.Read("spriteEN", spriteEN);
    fields.Read("spriteJP", spriteJP);
    fields.Read("spriteKR", spriteKR);
    fields.Read("needNativeSize", needNativeSize);
}

void TextLocalize::OnCheckFont() {
    GetNode().Get<Text>()->bold = Locale::instance().curFont == FontWeight::Bold;
}

void TextLocalize::SetString(const StringLoad& handle) {
    if (handle.status != StringLoad::Status::Succeeded) return Log::Error("Failed to load string");
    // An empty translation keeps the text that the label already has.
    if (!handle.text.empty()) GetNode().Get<Text>()->SetText(handle.text);
}

// Taking the handle by value makes the routine a co-owner, so the load's state lives as long as
// the wait.
Routine TextLocalize::LoadStringWithCoroutine(std::shared_ptr<const StringLoad> handle) {
    while (handle->status == StringLoad::Status::Loading) co_await kNextFrame;
    SetString(*handle);
}

}  // namespace Kestrune
