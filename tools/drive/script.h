// Driver scripts as text: one step a line, with comments dropped and includes expanded.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Drive {

/// Why a step could not be read or done.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Step {
    std::string text;
    std::string place;  ///< "file:line", followed by the lines that included it.
};

using Script = std::vector<Step>;

/// `name` stands for the script in messages, and includes are looked for beside it.
Script ParseScript(std::string_view text, const std::string& name);
Script LoadScript(const std::string& path);

/// Reads a step from left to right. A word may be "quoted" to hold spaces.
class Words {
public:
    explicit Words(std::string_view text);

    bool AtEnd() const { return rest_.empty(); }
    void ExpectEnd() const;

    /// `what` names the word for the message when it is missing.
    std::string Next(std::string_view what);
    float Number(std::string_view what);
    /// Takes the next word if it is this one, unquoted.
    bool Accept(std::string_view keyword);
    /// All that is left, without its quotes if it has them.
    std::string Rest(std::string_view what);
    /// All that is left, split at the commas.
    std::vector<std::string> List(std::string_view what);

private:
    std::string_view rest_;
};

}  // namespace Kestrune::Drive
