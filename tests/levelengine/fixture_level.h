// Level 9001, the only one on the list, made of the shared pieces and played through the whole game.
#pragma once

#include <gmock/gmock.h>

#include "levelengine/story_scene.h"
#include "support/game_under_test.h"

namespace Kestrune {

/// A scene with no story of its own, whose vocabulary a test speaks from outside.
class Puppet : public StoryScene {
public:
    using StoryScene::Ask, StoryScene::chooser, StoryScene::ClipTime, StoryScene::Collect, StoryScene::Fail,
        StoryScene::FailDirectly, StoryScene::FailDirectlyWithScare, StoryScene::FailWithScare,
        StoryScene::Line, StoryScene::OnSwipe, StoryScene::Prop, StoryScene::Reveal, StoryScene::Conceal,
        StoryScene::ReviveForm, StoryScene::reviveForm, StoryScene::Say, StoryScene::switchDelay,
        StoryScene::Win, StoryScene::WireBubble, StoryScene::WireChooser, StoryScene::WireScare;

    int restores = 0;
    bool isPlaying = false;

private:
    void OnFinishDes() override { isPlaying = true; }
    void Restore() override { ++restores; }
};

/// Constructed before the game, which draws on it.
struct WithPreparingDisplay {
    Testing::PreparingDisplay display;
};

class FixtureLevel : public testing::Test,
                     public Engine::Object,
                     protected WithPreparingDisplay,
                     public Testing::GameUnderTest {
protected:
    FixtureLevel();

    /// Three scenes with a script each: a story, a room with a zoom window, and one without clues.
    void PutStory();
    /// `Puppet` scenes with the clues "Key" and "Coat" and the hidden "Ring". `first` is more keys for scene
    /// "One", and `host` the host's fields.
    void PutPuppets(std::string_view first = "", std::string_view host = "{}");
    /// Opens the level, and waits until its first intro is over.
    Puppet& Start();

    static Puppet& Scene();
    static Ref<Node> Find(std::string_view path);
    void Pass(Seconds length);
    /// How many seconds pass until `condition` holds; a failure after 20.
    double SecondsUntil(const std::function<bool()>& condition);
    /// How often the event has been delivered.
    int Count(std::string_view event) const;
    int TimesPlayed(std::string_view sound) const;

private:
    std::vector<std::string> events_;
};

}  // namespace Kestrune
