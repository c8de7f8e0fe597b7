// The marks for a right and a wrong answer. Each plays the clip of its own node.
#pragma once

#include "engine/scene/component.h"

namespace Kestrune {

class AnswerMark : public Engine::Component {
protected:
    void Appear();
    /// Each call runs the latest callback once.
    void ReportAfter(Engine::Seconds delay, Engine::Callback<> ac);

private:
    void WaitForAni() { cb(); }

    Engine::Callback<> cb;
};

class RightItem final : public AnswerMark {
public:
    void OnShow() { Appear(); }
    /// With its sound; `ac` runs when the mark has been seen.
    void OnShow(Engine::Callback<> ac);
};

class WrongItem final : public AnswerMark {
public:
    void OnShow();
    /// Pops in; `ac` runs when the mark has been seen.
    void OnShow(Engine::Callback<> ac);
};

}  // namespace Kestrune
