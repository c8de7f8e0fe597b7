/*
 * Maps the names a template may use for `Sound` to the enum, for buttons and toggles alike.
 */
#include "framework/ui/click_callback.h"

#include "engine/scene/fields.h"

namespace Kestrune {

void ReadButtonSound(Engine::Fields& fields, ButtonSound& sound) {
    fields.Read("Sound", sound,
                {{"Empty", ButtonSound::Empty}, {"Open", ButtonSound::Open}, {"Close", ButtonSound::Close}});
}

}  // namespace Kestrune
