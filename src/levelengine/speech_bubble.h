// Speech bubbles, which show a line beside whoever says it.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/assets.h"
#include "framework/core/anodelet.h"

namespace Kestrune {

/// How a bubble shows a line.
struct BubbleStyle {
    /// One character at a time.
    bool isOBO = false;
    /// The side of the tail.
    bool isRight = false;
    /// How long the whole line stays.
    Engine::Seconds duaring{2};
    float width = 350;
};

/// Sits on a placeholder, under which it loads the shared bubble.
class NQiPaoWindow final : public ANodelet {
public:
    void LoadGo(Engine::Node& parent);
    /// `finish` runs when the whole line is there, and `ondisappear` as it goes. A new line drops both.
    void ShowDialogue(std::string str, BubbleStyle style, Engine::Callback<> finish = {},
                      Engine::Callback<> ondisappear = {});
    /// Hides the bubble; the line's callbacks still run.
    void CloseDialogue();

private:
    struct Line {
        std::string words;
        BubbleStyle style;
        Engine::Callback<> finish;
        Engine::Callback<> ondisappear;
    };

    void Show(Line line);
    Engine::Routine ShowText(Line line, int number);
    void LateUpdate() override;

    Engine::Ref<Engine::Node> bubble_;
    /// A line that was asked for before the layout arrived.
    std::optional<Line> waiting_;
    Engine::RoutineHandle typing_;
    int lineNumber_ = 0;
    bool isRight_ = true;
};

/// A bubble that a template lays out by hand, with its words at "Say/SayTmp".
class QiPaoWindow final : public ANodelet {
public:
    void ShowDialogue(std::string str, BubbleStyle style = {});
    void CloseDialogue() const { GetNode().Hide(); }

private:
    Engine::Routine ShowText(std::string str, BubbleStyle style);

    Engine::RoutineHandle typing_;
};

}  // namespace Kestrune
