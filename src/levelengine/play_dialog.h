// Plays prepared groups of lines into the current scene's dialogue box. A clue's own lines stop it.
//
//     PlayDialog:
//       dialogObjects:
//         - [{content: Who is there?, clip: ./knock}, {content: Nobody., time: 2}]
#pragma once

#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "framework/core/anodelet.h"

namespace Kestrune {

struct DialogObject {
    std::string content;
    Engine::Handle<Engine::AudioClip> clip;
    /// How long a line without a clip stays.
    Engine::Seconds time{};
};

struct DialogGroup {
    std::vector<DialogObject> dialogObjects;
};

class PlayDialog final : public ANodelet {
public:
    std::vector<DialogGroup> dialogObjects;

    /// A group that is playing already plays on, and can no longer be stopped.
    void PlayDia(int index);
    /// For a template: `{call: PlayDialog.PlayDia, text: 1}`.
    void PlayGroupOf(const std::string& index);
    /// Leaves the box as it is.
    void StopCor() { DiaCor.Stop(); }
    /// Stops every effect sound and plays the clip.
    static void PlayAudio(const Engine::Handle<Engine::AudioClip>& clip);

    void InitEvent() override;
    void Load(Engine::Fields& fields) override;

private:
    static Engine::Routine StartDiaLog(DialogGroup group);

    Engine::RoutineHandle DiaCor;
};

}  // namespace Kestrune
