// The project's icon as drawn for one size (data/icons/), in the words that the X server's
// _NET_WM_ICON holds: 0xAARRGGBB, rows top to bottom.
#pragma once

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

// Empty when the file cannot be read.
inline std::vector<unsigned long> icon_of_size(const std::string& data_dir, int side)
{
    const std::string s = std::to_string(side);
    const std::string path = data_dir + "/icons/hicolor/" + s + "x" + s + "/apps/softrender.png";
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_ARGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    std::vector<unsigned long> words;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        words.push_back((static_cast<unsigned long>(bytes[i]) << 24) |
                        (static_cast<unsigned long>(bytes[i + 1]) << 16) |
                        (static_cast<unsigned long>(bytes[i + 2]) << 8) | bytes[i + 3]);
    }
    return words;
}
