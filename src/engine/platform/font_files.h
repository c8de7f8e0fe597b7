// The fonts of the assets folder: fonts/text.ttf, fonts/bold.ttf, and fonts/fallback.ttf for what they lack.
#pragma once

#include "engine/core/platform.h"

namespace Engine {

/// A file is read when it is first needed, and throws then if it is missing.
class FontFiles final : public Fonts {
public:
    explicit FontFiles(const AssetFiles& assets);
    ~FontFiles() override;

    Line Metrics(FontWeight weight, int size) override;
    float Advance(char32_t character, char32_t next, FontWeight weight, int size) override;
    Glyph Rasterise(char32_t character, FontWeight weight, int size, int outline) override;

private:
    class Face;

    Face& Main(FontWeight weight) { return weight == FontWeight::Bold ? *bold_ : *regular_; }
    Face& FaceFor(char32_t character, FontWeight weight);

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    std::unique_ptr<Face> fallback_;
};

}  // namespace Engine
