// An aid to cutting a font down: it collects each character of the Chinese texts that it is shown. Its file
// is in the data folder, by bare name.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/singleton.h"

namespace Kestrune {

class TxtFileManager final : public Singleton<TxtFileManager> {
public:
    /// The collection is saved when the game quits.
    bool NeedCheck = false;

    /// Starts from what the file holds, which is nothing if it is missing. Later writes go to it.
    std::string ReadFile(std::string path);
    // Both add a line end.
    void WriteFile(const std::string& content) const;
    void AppendFile(const std::string& content) const;
    /// Writes the collection, unless it is empty.
    void SaveFile() const;
    /// If `str` has any Chinese, collects all its new characters, Chinese or not.
    void CheckWord(std::string_view str);

private:
    std::string fileContent;
    std::string curPath;
};

}  // namespace Kestrune
