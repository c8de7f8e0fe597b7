/*
 * Turns a level's JSON text into rows grouped by scene, then writes one scene's group into its
 * fields, clues, decision panels and dialogue lines. Clues, panels and lines are matched by
 * position alone: row k of a kind goes to target k, so the order of rows in the file ties words to
 * targets. The clues come from `scene.items`, which `Init` fills, so the text has to be
 * distributed after it.
 */
#include "levelengine/level_text.h"

#include "engine/core/log.h"
#include "framework/core/json_utils.h"
#include "levelengine/choose_window.h"
#include "levelengine/scene_object_base.h"

namespace Kestrune {

using namespace Engine;

namespace {

using Rows = std::vector<LevelTextModel>;

Rows RowsOfKind(const Rows& rows, std::string_view kind) {
    Rows found;
    std::ranges::copy_if(rows, std::back_inserter(found),
                         [&](const auto& row) { return row.itemType == kind; });
    return found;
}

/// Hands row k of a kind to `apply`, for k below `count`.
template <class Apply>
void Deal(const Rows& rows, std::string_view kind, std::size_t count, Apply apply) {
    const Rows dealt = RowsOfKind(rows, kind);
    // Too few rows are logged, and the rest of the targets are left alone: with 5 clues and 3
    // rows, clues 0 to 2 are named. Surplus rows are dropped without a word.
    if (dealt.size() < count)
        Log::Error("the level text has {} '{}' rows where {} are needed", dealt.size(), kind, count);
    for (std::size_t k = 0; k < std::min(count, dealt.size()); ++k) apply(k, dealt[k]);
}

void NameScene(const Rows& rows, SceneObjectBase& scene) {
    for (const LevelTextModel& row : rows) {
        if (row.itemType == "failtext") scene.failDes = row.text1;
        if (row.itemType == "tiptext") scene.tips = row.text1;
        if (row.itemType == "answertext") scene.answer = row.text1;
        if (row.itemType == "title") scene.title = row.text1;
        if (row.itemType == "scenestext") {
            scene.des = row.text1;
            // An empty `audio` does not erase an earlier one, so words and sound may come from
            // different "scenestext" rows.
            if (!row.audio.empty()) scene.audioName = row.audio;
        }
    }
}

void NameClues(const Rows& rows, const SceneObjectBase& scene) {
    Deal(rows, "clue", scene.items.size(), [&](std::size_t k, const LevelTextModel& row) {
        const Node& node = scene.items[k]->GetNode();
        clueItem& clue = node.Get<clueItem>();
        // `front()` needs at least one element. Only the first line is replaced; further lines
        // from the template stay.
        if (clue.dialogueGroup.empty()) clue.dialogueGroup.emplace_back();
        clue.dialogueGroup.front() = row.text2;
        if (!row.audio.empty()) clue.soundTxt = row.audio;
        node.Get<Text>("name")->SetText(row.text1);
    });
}

void LabelPanels(const Rows& rows, const SceneObjectBase& scene) {
    // The "win" rows decide for all three kinds: without one, "fail" and "choosetext" rows are not
    // used either.
    if (RowsOfKind(rows, "win").empty()) return;
    const auto panels = scene.GetNode().GetAllInChildren<ChooseWindow>(Descendants::All);
    for (const auto& [kind, set] : {std::pair{"win", &ChooseWindow::SetWinTxt},
                                    {"fail", &ChooseWindow::SetFailTxt},
                                    {"choosetext", &ChooseWindow::SetShowTxt}}) {
        Deal(rows, kind, panels.size(),
             [&, set = set](std::size_t k, const LevelTextModel& row) { (*panels[k].*set)(row.text1); });
    }
}

void FillLines(const Rows& rows, DialogueContainerItem& lines) {
    lines.SetLoadState(true);
    // The template need not hold a placeholder for each line.
    const std::size_t count = std::max(lines.wordList.size(), RowsOfKind(rows, "specialtext").size());
    lines.wordList.resize(count);
    // Sound names from the template are dropped here, even for a line that gets no row. With 5
    // placeholders and 3 rows, the last two lines keep their words but have no sound.
    lines.audioNameList.assign(count, std::string(kNoAudio));
    Deal(rows, "specialtext", count, [&](std::size_t k, const LevelTextModel& row) {
        lines.wordList[k] = row.text1;
        if (!row.audio.empty()) lines.audioNameList[k] = row.audio;
    });
}

}  // namespace

JsonMembers LevelTextModel::Members() {
    return {{"levelName", &levelName}, {"scene", &scene}, {"itemType", &itemType},
            {"text1", &text1},         {"text2", &text2}, {"audio", &audio}};
}

LevelText ParseLevelText(std::string_view json) {
    const Json rows = ParseJson(json);
    if (!rows.is_array()) throw Error("the level text is not a list of rows");
    LevelText text;
    for (const Json& object : rows) {
        const auto row = Utils::JsonToRecord<LevelTextModel>(object);
        // Appending keeps the file's order within each scene, on which the matching by position
        // rests.
        text[row.scene].push_back(row);
    }
    return text;
}

void DistributeLevelText(const Rows& rows, SceneObjectBase& scene) {
    NameScene(rows, scene);
    NameClues(rows, scene);
    LabelPanels(rows, scene);
    if (const auto lines = scene.GetNode().TryGet<DialogueContainerItem>()) FillLines(rows, lines);
}

}  // namespace Kestrune
