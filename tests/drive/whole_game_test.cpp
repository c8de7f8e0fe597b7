#include <gmock/gmock.h>

#include <filesystem>

#include "drive/level_list.h"
#include "drive/sitting.h"
#include "game/game_manager.h"
#include "support/game_under_test.h"

namespace Kestrune::Drive {
namespace {

TEST(WholeGame, ANewPlayerCompletesEveryLevelInOneSittingAndItIsAllSaved) {
    Testing::GameUnderTest game;
    std::vector<int> completed;
    PlayEveryLevel(game.driver, KESTRUNE_PLAYTHROUGHS, [&](int level) { completed.push_back(level); });

    ASSERT_TRUE(game.Play("restart \n await EventId_HideLoading"));
    EXPECT_EQ(completed, ListedLevels());
    const LevelController& controller = GameManager::Instance()->levelController();
    for (const LevelPtr& level : controller.GetLevelList(controller.CurrentPackData())) {
        EXPECT_EQ(level->levelState, LevelState::Complete) << level->Cfg().prefabPath;
    }
}

std::vector<int> LevelsWithPlaythroughs() {
    std::set<int> levels;
    for (const auto& file : std::filesystem::directory_iterator(KESTRUNE_PLAYTHROUGHS)) {
        if (file.path().extension() == ".play") levels.insert(std::stoi(file.path().stem().string()));
    }
    return {levels.begin(), levels.end()};
}

/// Leaves a level right after a gesture, with its tweens, waits and loads still under way. One game takes
/// every such cut in turn, so each also shows that the level starts afresh after the last.
class LeavingALevel : public testing::TestWithParam<int> {
protected:
    /// The lengths of the playthrough's beginnings that end with a step that `isCut` accepts.
    std::vector<std::size_t> Cuts(const std::function<bool(const Step&)>& isCut) const {
        std::vector<std::size_t> cuts;
        for (std::size_t i = 0; i < script_.size(); ++i) {
            if (isCut(script_[i])) cuts.push_back(i + 1);
        }
        return cuts;
    }

    std::vector<std::size_t> Gestures() const {
        return Cuts([](const Step& step) {
            const std::string verb = Words(step.text).Next("a step");
            return (verb == "tap" || verb == "drag" || verb == "collect") && step.text != "tap BtnRetry";
        });
    }

    void PlayFirst(std::size_t steps) {
        game_.driver.Run(Script(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(steps)));
    }

    Testing::GameUnderTest game_;
    const Script script_ = LoadPlaythrough(KESTRUNE_PLAYTHROUGHS, GetParam());
};

TEST_P(LeavingALevel, ByReturnLeadsBackToTheList) {
    constexpr std::size_t kCuts = 4;
    const std::vector<std::size_t> gestures = Gestures();
    for (std::size_t i = 1; i <= kCuts; ++i) {
        // Never the last gesture, which may bring up the completion popup at once.
        const std::size_t cut = gestures.at((gestures.size() - 2) * i / kCuts);
        SCOPED_TRACE(script_[cut - 1].place);
        game_.driver.OpenLevel(GetParam());
        PlayFirst(cut);
        ASSERT_TRUE(game_.Play("tap BtnReturn \n wait 12 \n expect UILevelSelectPage shown within 0"));
    }
}

TEST_P(LeavingALevel, ByGivingUpStartsItAfresh) {
    game_.driver.OpenLevel(GetParam());
    for (const std::size_t cut :
         Cuts([](const Step& step) { return step.text == "await EventId_LevelFail"; })) {
        SCOPED_TRACE(script_[cut - 1].place);
        PlayFirst(cut);
        ASSERT_TRUE(game_.Play("tap PopupLevelFail/BtnNo \n await EventId_GameLevelLoadComplete"));
    }
    PlayFirst(Gestures().front());
    ASSERT_TRUE(game_.Play(
        "await EventId_TimeNotEnough within 3600 \n tap BtnClose2 \n await EventId_GameLevelLoadComplete"));
    game_.driver.Run(script_);
}

INSTANTIATE_TEST_SUITE_P(Every, LeavingALevel, testing::ValuesIn(LevelsWithPlaythroughs()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace Kestrune::Drive
