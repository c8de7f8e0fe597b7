/*
 * Gathers distinct characters in memory and moves them to and from one file. ReadFile sets both
 * the path and the starting collection, so it has to come before the calls that write. CheckWord
 * then grows the collection, and SaveFile puts it in place of the file's old content.
 */
#include "framework/core/txt_file_manager.h"

#include "engine/ui/utf8.h"
#include "framework/core/localize_utils.h"

namespace Kestrune {
namespace {

Engine::DataFiles& Files() {
    return Engine::Runtime::Current().GetPlatform().data;
}

}  // namespace

std::string TxtFileManager::ReadFile(std::string path) {
    curPath = std::move(path);
    fileContent = Files().Read(curPath).value_or("");
    return fileContent;
}

void TxtFileManager::WriteFile(const std::string& content) const {
    Files().Write(curPath, content + '\n');
}

void TxtFileManager::AppendFile(const std::string& content) const {
    Files().Append(curPath, content + '\n');
}

void TxtFileManager::SaveFile() const {
    if (!fileContent.empty()) WriteFile(fileContent);
}

void TxtFileManager::CheckWord(std::string_view str) {
    if (!LanguageUtil::ContainsChinese(str)) return;
    for (const std::string& character : Engine::Utf8::Split(str)) {
        // Searching the growing collection also drops repeats within the same text.
        if (fileContent.find(character) == std::string::npos) fileContent += character;
    }
}

}  // namespace Kestrune
