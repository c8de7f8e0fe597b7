// A level's text file: a JSON list of rows, each one text of one scene.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/json_record.h"

namespace Kestrune {

class SceneObjectBase;

struct LevelTextModel {
    std::string levelName;
    /// "scenes1" for the first scene.
    std::string scene;
    /// "clue", "win", "fail", "choosetext" and "specialtext" rows are used in order; of "scenestext",
    /// "failtext", "tiptext", "answertext" and "title" the last counts.
    std::string itemType;
    std::string text1;
    std::string text2;
    std::string audio;

    JsonMembers Members();
};

struct LevelTextModelList {
    std::vector<LevelTextModel> levelTextModels;
};

/// A row that also carries its level's id and its own place among the rows of its kind.
struct LevelDataModel : LevelTextModel {
    int id = 0;
    int index = 0;
};

/// The rows by their `scene`.
using LevelText = std::map<std::string, std::vector<LevelTextModel>>;

/// Throws unless `json` is a list of objects.
LevelText ParseLevelText(std::string_view json);

/// Gives a scene, its clues, its decision panels and its dialogue container their words. What has no row is
/// logged and keeps the words of the template.
void DistributeLevelText(const std::vector<LevelTextModel>& rows, SceneObjectBase& scene);

}  // namespace Kestrune
