/*
 * Implements the sound, text, device and mesh helpers. The sound calls hold no state: they publish
 * an event and leave the playing to its subscribers. The device rating is kept in one shared
 * record, which InitPhoneType writes and PhoneType and QualityLevel read.
 */
#include "framework/core/utils.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/mesh.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "framework/core/pub_sub_manager.h"

namespace Kestrune::Utils {

using namespace Engine;

namespace {

struct Device final : Singleton<Device> {
    PhoneTypes type = PhoneTypes::high;
};

// Low needs both a slow clock and little memory: 1400 MHz with 2000 MB is medium. High needs all
// three of its limits met, so one weak figure is enough to lose it.
PhoneTypes Rate(const Hardware& hardware) {
    if (hardware.megahertz <= 1500 && hardware.memoryMegabytes <= 1500) return PhoneTypes::low;
    const bool isFast =
        hardware.processors >= 4 && hardware.megahertz >= 1800 && hardware.memoryMegabytes >= 3000;
    return isFast ? PhoneTypes::high : PhoneTypes::medium;
}

}  // namespace

void PlayAudio(std::string_view path) {
    Publish(EventId_PlayAudio, path);
}

void PlayLoopAudio(std::string_view path) {
    Publish(EventId_PlayAudioLoop, path);
}

void PlayAudioOnPrefab(Handle<AudioClip> clip) {
    Publish(EventId_PlayAudioOnPrefab, std::move(clip));
}

void StopAudio() {
    Publish(EventId_StopAudio);
}

void StopBgAudio() {
    Publish(EventId_StopBgAudio);
}

std::string MergeStr(std::string first, const std::vector<std::string>& rest) {
    for (const std::string& each : rest) first += each;
    return first;
}

// For example, "12" becomes "<sprite=1><sprite=2>".
std::string TextToSpriteText(std::string_view text) {
    std::string tags;
    for (const std::string& character : Utf8::Split(text)) tags += "<sprite=" + character + ">";
    return tags;
}

// The text is captured by reference and the tween is tied to it, while the suffix is moved into
// the closure because it is used long after this call returns.
void DoTextNumberRoll(float startValue, float endValue, std::string suffix, Seconds time, Text& text,
                      Callback<> ac) {
    const auto show = [&text, suffix = std::move(suffix)](float value) {
        // Adding 0 turns a negative zero into a plain one.
        const double rounded = std::nearbyint(static_cast<double>(value) * 10) / 10 + 0.0;
        // Fifteen significant digits hide the binary remainder of a decimal and leave out a
        // trailing zero: 12.34 shows as 12.3, and 12.04 as 12.
        text.SetText(fmt::format("{:.15g}{}", rounded, suffix));
    };
    Tween::To(
        text, [=] { return startValue; }, show, endValue, time)
        .Then(std::move(ac));
}

PhoneTypes PhoneType() {
    return Device::instance().type;
}

int QualityLevel() {
    switch (PhoneType()) {
        case PhoneTypes::high: return 4;
        case PhoneTypes::medium: return 2;
        default: return 0;
    }
}

// The frame rate is 60 whatever the rating.
void InitPhoneType(const Hardware& hardware) {
    Device::instance().type = Rate(hardware);
    Runtime::Current().targetFrameRate = 60;
}

void InitPhoneType() {
    InitPhoneType(Runtime::Current().GetPlatform().system.GetHardware());
}

void OpenUrl(const std::string& url) {
    Runtime::Current().GetPlatform().system.OpenUrl(url);
}

Ref<Node> MergeMesh(const Node& parent) {
    Mesh combined;
    for (const auto& filter : parent.GetAllInChildren<MeshFilter>())
        combined.Append(filter->mesh, filter->GetNode());

    const Ref<Node> merged = Node::Create("xxxx");
    // The material comes from the first child, which must have a renderer with at least one
    // material. Without children the new node stays bare, even if the parent itself has a mesh.
    if (parent.ChildCount() > 0) {
        merged->Add<MeshFilter>()->mesh = std::move(combined);
        merged->Add<MeshRenderer>()->materials = {parent.Child(0)->Get<MeshRenderer>()->materials.at(0)};
    }
    return merged;
}

}  // namespace Kestrune::Utils
