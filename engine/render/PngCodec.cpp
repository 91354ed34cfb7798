/*
 * Converts between PNG bytes and RGBA bitmaps with libpng's simplified API, where one png_image
 * struct carries the state and error message through a begin and a finish call. WriteFile builds
 * on Encode, whose empty result means failure.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace Engine {

namespace {
// The largest image we decode: keeps a hostile header from asking for gigabytes.
constexpr uint32_t kMaxSide = 16384;
}  // namespace

std::optional<Bitmap> PngCodec::Decode(const std::string& bytes, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Callers build the message before this runs, so image.message is read before the struct is
    // freed.
    auto fail = [&](const std::string& why) -> std::optional<Bitmap> {
        if (error) *error = why;
        png_image_free(&image);
        return std::nullopt;
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return fail(std::string("not a PNG: ") + image.message);
    // Checked between header and pixels, before the bitmap is allocated; the largest size allowed
    // still takes 16384 * 16384 * 4 bytes, 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) return fail("PNG size out of range");
    // Set after the header is read, which fills in the file's own format; this makes libpng
    // convert to RGBA.
    image.format = PNG_FORMAT_RGBA;
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.Data(), 0, nullptr)) return fail(std::string("broken PNG: ") + image.message);
    return out;
}

std::string PngCodec::Encode(const Bitmap& bitmap) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output buffer this call only reports the size needed; the second one writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.Data(), 0, nullptr)) return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.Data(), 0, nullptr)) return {};
    // The second call stores the number of bytes written in size, so any excess is cut off.
    out.resize(size);
    return out;
}

bool PngCodec::WriteFile(const Bitmap& image, const std::string& path, std::string* error) {
    std::string bytes = Encode(image);
    if (bytes.empty()) {
        if (error) *error = "the image could not be encoded";
        return false;
    }
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, so the finished file is what
        // replaces the target.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            if (error) *error = "can not write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "can not rename " + temp + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace Engine
