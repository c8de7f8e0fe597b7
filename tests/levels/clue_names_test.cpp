/*
 * Measures the clue names of the configured levels in the bar's own label and lists those shown
 * too small or over too many lines. One running level supplies the label; the names come from a
 * hidden copy of each level's template and, where the level has one, its text file. Setting each
 * name on the same live label lets its own fitting decide the font size that is then read.
 */
#include <gmock/gmock.h>

#include "drive/inspect.h"
#include "engine/scene/runtime.h"
#include "framework/core/config_data.h"
#include "levelengine/clue_item.h"
#include "levelengine/game_level_4001.h"
#include "levelengine/level_text.h"
#include "support/game_under_test.h"

namespace Kestrune {
namespace {

using namespace Engine;

/// The names that a level's clues take to the bar: from its template, or from its text file.
std::vector<std::string> ClueNames(const std::string& level, Node& bench) {
    Assets& assets = Runtime::Current().GetAssets();
    std::vector<std::string> names;
    const Ref<Node> copy = assets.Load<Template>("levels/" + level + "/level")->Instantiate(bench);
    // Asked before the copy is destroyed, because the file is read after it.
    const bool hasTextFile = copy->Get<GameLevel4001>()->IsLaodCfg();
    for (const Ref<clueItem>& clue : copy->GetAllInChildren<clueItem>(Descendants::All)) {
        const std::string& name = clue->GetNode().Get<Text>("name")->GetText();
        if (!name.empty()) names.push_back(name);
    }
    copy->Destroy();
    if (hasTextFile) {
        const auto text = assets.Load<TextAsset>("Assets/Adr/Config/LevelPrefabConfig/" + level + ".json");
        for (const auto& [scene, rows] : ParseLevelText(text->text)) {
            for (const LevelTextModel& row : rows) {
                if (row.itemType == "clue") names.push_back(row.text1);
            }
        }
    }
    return names;
}

// Text is shown at 24 pixels or more, and a name in the bar may take two lines.
TEST(ClueNames, OfEveryLevelShowInTheBarAt24PixelsOrMore) {
    Testing::GameUnderTest game;
    ASSERT_TRUE(game.Play("level 1072 \n expect GridItem/name shown"));
    Text& label = Drive::FindNodes("GridItem/name").at(0)->Get<Text>();
    // Turns font units into screen pixels: a label 50 units high that covers 40 pixels gives 0.8,
    // so a shown font size of 30 counts as 24 and just passes.
    const float pixelsPerUnit = label.GetNode().WorldBounds().Size().y / label.GetNode().LocalRect().Size().y;
    const Ref<Node> bench = Node::Create("bench");
    bench->Hide();

    // A set, so a name repeated within a level is listed once. The final check is for a subset, so
    // it still holds when one of the names it allows is no longer too small.
    std::set<std::string> tooSmall;
    for (const auto& row : GameConfig::ConfigData::instance().game_level->configDataAdapter) {
        for (const std::string& name : ClueNames(row.prefabPath, *bench)) {
            label.SetText(name);
            if (label.ShownFontSize() * pixelsPerUnit < 24 || label.LineCount() > 2)
                tooSmall.insert(fmt::format("{} ({})", name, row.prefabPath));
        }
    }
    // These wait for shorter names.
    EXPECT_THAT(tooSmall, testing::IsSubsetOf({"Microphone (1081)", "Persimmons (1029)"}));
}

}  // namespace
}  // namespace Kestrune
