// The log: plain lines at four levels. An error line means a fault, and fails any test that did not expect
// it.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <stdexcept>
#include <string_view>

namespace Engine {

/// What the engine throws when it is misused: a dead object, a bad path, a broken file.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

namespace Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view line);

/// Takes every line for as long as it lives; the innermost wins. Without one, lines from `Info` up go to
/// stderr.
class Sink {
public:
    using Handler = std::function<void(Level, std::string_view)>;

    explicit Sink(Handler handler);
    ~Sink();
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

private:
    friend void Write(Level level, std::string_view line);
    Handler handler_;
    Sink* outer_;
};

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log
}  // namespace Engine
