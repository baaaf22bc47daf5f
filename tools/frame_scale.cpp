// Whole-number enlargement over the presenter's row kernel: each line widened once, then
// copied to the factor lines it covers.
#include "tools/frame_scale.h"

#include <algorithm>

#include "platform/present/scale.h"

std::vector<Pixel> frame_scale_up(const Pixel* frame, int width, int height, int factor)
{
    const std::size_t wide_w = static_cast<std::size_t>(width) * factor;
    std::vector<Pixel> out(wide_w * height * factor);
    std::vector<Pixel> line(wide_w + SCALE_SLACK);  // the kernel may write past the line
    const ExpandByFn expand_by = scale_kernels_for(SimdLevel::scalar).expand_by;
    for (int y = 0; y < height; ++y) {
        expand_by(line.data(), frame + static_cast<std::size_t>(y) * width, width, factor);
        for (int k = 0; k < factor; ++k) {
            std::copy_n(line.begin(), wide_w,
                        out.begin() + static_cast<std::ptrdiff_t>((y * factor + k) * wide_w));
        }
    }
    return out;
}
