/*
 * Turns script text into a flat list of steps, and cuts a step into words. `Append` takes a line
 * at a time, drops comments and blank lines, and puts an included file's steps where its include
 * stood. `Words` is a cursor: each read takes from the front of `rest_` and leaves it trimmed, so
 * the next can start straight on a word. Bad input throws `StepError`.
 */
#include "drive/script.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace Kestrune::Drive {
namespace {

// The carriage return is here because `getline` leaves it on lines that end in CR LF.
constexpr std::string_view kBlanks = " \t\r";
constexpr int kMaxIncludeDepth = 16;

bool IsBlank(char letter) {
    return kBlanks.find(letter) != std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view WithoutComment(std::string_view line) {
    bool isQuoted = false;
    for (size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '"') isQuoted = !isQuoted;
        // A `#` inside quotes or within a word is part of the step: `tap A#2 # twice` keeps `tap
        // A#2`.
        if (line[at] == '#' && !isQuoted && (at == 0 || IsBlank(line[at - 1]))) return line.substr(0, at);
    }
    return line;
}

std::string ReadScript(const std::string& path) {
    std::ifstream file(path);
    // On some platforms a folder opens like a file, so it is asked about separately.
    if (!file || std::filesystem::is_directory(path)) throw StepError("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where a text came from. `includedFrom` is put after each place, as in `b.txt:3 (from a.txt:7)`,
// and names only the nearest including file.
struct Source {
    std::string name;
    std::string includedFrom;
    int depth = 0;
};

void Append(Script& script, std::string_view text, const Source& source) {
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string place = fmt::format("{}:{}{}", source.name, ++number, source.includedFrom);
        const std::string_view step = Trimmed(WithoutComment(line));
        Words words(step);
        if (!words.Accept("include")) {
            if (!step.empty()) script.push_back({std::string(step), place});
            continue;
        }

        std::string path;
        std::string included;
        // Covers only this line's own failures. The call to `Append` below stays outside, because
        // errors in the included text already carry their own place.
        try {
            // The first text has depth 0, so a file that includes itself is read 16 more times
            // before this stops it.
            if (source.depth == kMaxIncludeDepth) throw StepError("the includes go round in a circle");
            // Relative to the including file: `steps/a.txt` including `b.txt` reads `steps/b.txt`.
            // An absolute path replaces the folder.
            path = std::filesystem::path(source.name).parent_path() / words.Rest("a file");
            included = ReadScript(path);
        } catch (const StepError& error) {
            throw StepError(fmt::format("{}: {}: {}", place, step, error.what()));
        }
        Append(script, included, {path, fmt::format(" (from {}:{})", source.name, number), source.depth + 1});
    }
}

[[noreturn]] void ThrowMissing(std::string_view what) {
    throw StepError(fmt::format("expected {}", what));
}

}  // namespace

Script ParseScript(std::string_view text, const std::string& name) {
    Script script;
    Append(script, text, {name});
    return script;
}

Script LoadScript(const std::string& path) {
    return ParseScript(ReadScript(path), path);
}

Words::Words(std::string_view text) : rest_(Trimmed(text)) {}

void Words::ExpectEnd() const {
    if (!AtEnd()) throw StepError(fmt::format("unexpected '{}' (quote a path that holds spaces)", rest_));
}

std::string Words::Next(std::string_view what) {
    if (AtEnd()) ThrowMissing(what);
    const bool isQuoted = rest_.front() == '"';
    const size_t start = isQuoted ? 1 : 0;
    // For a last word without quotes `find_first_of` finds nothing, and `min` turns that into the
    // end of the text. What is left of `npos` can then only mean a missing quote.
    const size_t end = isQuoted ? rest_.find('"', 1) : std::min(rest_.find_first_of(kBlanks), rest_.size());
    if (end == std::string_view::npos) ThrowMissing("a closing quote");
    std::string word(rest_.substr(start, end - start));
    // `start` also skips the closing quote: in `"My Node" 5` it stands at 8, so the rest begins at
    // 9 and is trimmed to `5`.
    rest_ = Trimmed(rest_.substr(end + start));
    return word;
}

float Words::Number(std::string_view what) {
    const std::string word = Next(what);
    const char* const end = word.data() + word.size();
    float number = 0;
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    // The whole word must be a number, so `12px` is refused, and so are `nan` and `inf`, which
    // `from_chars` would read.
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        throw StepError(fmt::format("expected {}, not '{}'", what, word));
    }
    return number;
}

bool Words::Accept(std::string_view keyword) {
    // Compares the whole first word, so `shots` is not taken for `shot`. On a mismatch nothing is
    // consumed, and another keyword can be tried.
    if (rest_.substr(0, rest_.find_first_of(kBlanks)) != keyword) return false;
    rest_ = Trimmed(rest_.substr(keyword.size()));
    return true;
}

std::string Words::Rest(std::string_view what) {
    if (AtEnd()) ThrowMissing(what);
    // Takes everything left, inner blanks included, so a path that comes last needs no quotes.
    std::string_view rest = std::exchange(rest_, {});
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

std::vector<std::string> Words::List(std::string_view what) {
    if (AtEnd()) ThrowMissing(what);
    std::istringstream parts{std::string(std::exchange(rest_, {}))};
    std::vector<std::string> list;
    // `a, b c` gives `a` and `b c`. An empty part, as in `a,,b`, throws, but a single comma at the
    // end adds no part.
    for (std::string part; std::getline(parts, part, ',');) list.push_back(Words(part).Rest(what));
    return list;
}

}  // namespace Kestrune::Drive
