#pragma once
// PNG files to and from bitmaps (libpng). Any PNG colour type and depth reads as RGBA8.
#include "engine/render/Bitmap.h"

#include <optional>
#include <string>

namespace Engine {

class PngCodec {
public:
    // Null with `error` set when the bytes are not a readable PNG.
    static std::optional<Bitmap> Decode(const std::string& bytes, std::string* error = nullptr);
    static std::string Encode(const Bitmap& image);
    // Writes atomically (temporary file, then rename); false with `error` set on failure.
    static bool WriteFile(const Bitmap& image, const std::string& path, std::string* error = nullptr);
};

}  // namespace Engine
