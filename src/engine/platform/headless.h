// Services for a run with no window, no sound and no real time.
#pragma once

#include <map>

#include "engine/core/platform.h"

namespace Engine {

/// Draws nothing: a capture is flat grey.
class BlankDisplay final : public Display {
public:
    float pixelScale = 1;
    Rect safeArea = kScreenRect;

    float PixelScale() const override { return pixelScale; }
    Rect SafeArea() const override { return safeArea; }
    Pixels Capture(const DrawList& list, int width, int height) override;
};

class SilentSpeakers final : public Speakers {
public:
    Voice Play(const std::string& /*file*/, Repeat /*repeat*/, float /*volume*/) override { return 0; }
    void Stop(Voice /*voice*/) override {}
    void Pause(Voice /*voice*/) override {}
    void Resume(Voice /*voice*/) override {}
    void SetVolume(Voice /*voice*/, float /*volume*/) override {}
};

/// A calendar that moves only when told to, starting at noon on 1 March 2025. Odd jobs are only noted.
class VirtualSystem final : public System {
public:
    std::chrono::seconds utcOffset{};
    std::map<std::string, std::string, std::less<>> environment;
    Hardware hardware{.megahertz = 3000, .processors = 8, .memoryMegabytes = 8192};
    std::vector<std::string> openedUrls;
    std::vector<Seconds> vibrations;

    void Advance(Seconds length) { elapsed_ += length; }
    /// Local time, as "2025-03-01 18:30:00"; the seconds, or the whole time of day, may be left out.
    void SetDate(std::string_view text);

    UtcTime Now() const override { return start_ + std::chrono::round<UtcTime::duration>(elapsed_); }
    std::chrono::seconds UtcOffset() const override { return utcOffset; }
    std::optional<std::string> Environment(std::string_view name) const override;
    Hardware GetHardware() const override { return hardware; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void Vibrate(Seconds length) override { vibrations.push_back(length); }

private:
    UtcTime start_ = std::chrono::sys_days{2025y / 3 / 1} + 12h;
    Seconds elapsed_{};
};

}  // namespace Engine
