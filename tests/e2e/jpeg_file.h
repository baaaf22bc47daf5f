// Writing test pictures as JPEG files with libjpeg's compressor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pixels: width * height words 0x00RRGGBB. 1 on success.
int jpeg_file_write(const std::string& path, const std::vector<std::uint32_t>& pixels, int width,
                    int height, int quality);
