/*
 * Plays a group of lines one after another: the words go out as events for the scene's dialogue
 * box, and the clip is played directly. `Load` builds the groups, `PlayDia` starts a routine for
 * one of them, and the `StopDiaLogCor` event stops the routine started last.
 */
#include "levelengine/play_dialog.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "framework/core/parse_int.h"
#include "levelengine/dialogue.h"

namespace Kestrune {

using namespace Engine;

namespace {

// A key that is absent or null leaves the member's default: no words, no clip, or a stay of zero.
DialogObject ReadLine(const Fields& fields, const Data& values) {
    values.AllowOnly({"content", "clip", "time"});
    DialogObject line;
    const auto read = [&](std::string_view name, auto& member) {
        if (!values[name].IsNull()) fields.Convert(values[name], member);
    };
    read("content", line.content);
    read("clip", line.clip);
    read("time", line.time);
    return line;
}

}  // namespace

REGISTER_COMPONENT(PlayDialog)
    .Method("PlayDia", &PlayDialog::PlayGroupOf)
    .Method("StopCor", &PlayDialog::StopCor);

void PlayDialog::Load(Fields& fields) {
    for (const Data& lines : fields.Take("dialogObjects").Items()) {
        // An empty list still makes a group, so that indices match the places in the template.
        DialogGroup& group = dialogObjects.emplace_back();
        for (const Data& line : lines.Items()) group.dialogObjects.push_back(ReadLine(fields, line));
    }
}

void PlayDialog::InitEvent() {
    Subscribe(StopDiaLogCor, &PlayDialog::StopCor);
}

void PlayDialog::PlayDia(int index) {
    if (index < 0 || index >= std::ssize(dialogObjects)) throw Error("there is no group of lines {}", index);
    DiaCor = StartRoutine(StartDiaLog(dialogObjects[static_cast<std::size_t>(index)]));
}

void PlayDialog::PlayGroupOf(const std::string& index) {
    // Text that is not a number becomes -1, which `PlayDia` rejects with its error.
    PlayDia(ParseInt(index).value_or(-1));
}

void PlayDialog::PlayAudio(const Handle<AudioClip>& clip) {
    PlayVoice(clip);
}

Routine PlayDialog::StartDiaLog(DialogGroup group) {
    for (const DialogObject& line : group.dialogObjects) {
        Publish(EventId_ForceOpenDesTextObj, true);
        Publish(RefreshDesTextObj, line.content);
        PlayAudio(line.clip);
        // The clip's length wins over `time`: a 3 s clip with `time: 2` stays for 3 s.
        const Seconds stay = line.clip ? line.clip->length : line.time;
        co_await stay;
    }
    Publish(EventId_ForceOpenDesTextObj, false);
}

}  // namespace Kestrune
