/*
 * Pixel operations on RgbaImage that turn a large rendering into icon sizes. coveredBox finds
 * where alpha is above zero. coverDisc and edgeCovered add opacity behind and around the shape.
 * shrink averages whole blocks into single pixels. The functions share no state, and edgeCovered
 * reads from a copy so that the edge it paints does not grow from itself.
 */
#include "tools/icon_image.h"

#include <algorithm>

PixelBox coveredBox(const RgbaImage& image) {
    // The box starts inside out (left at the width, right at 0), so the first covered pixel sets
    // all four sides. With no covered pixel it stays empty, and a zero box is returned.
    PixelBox box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y)[3] > 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.empty() ? PixelBox{} : box;
}

void coverDisc(RgbaImage& image, float centreX, float centreY, float radius) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Tests the pixel's centre, hence the 0.5. With the circle centred at 2 and radius 1,
            // pixel 1 (centre 1.5) is inside, while pixel 0 (centre 0.5, dx = -1.5) is not.
            const float dx = x + 0.5f - centreX;
            const float dy = y + 0.5f - centreY;
            if (dx * dx + dy * dy <= radius * radius)
                image.at(x, y)[3] = 255;
        }
}

namespace {

// Scans the square of reach pixels around (x, y), clipped to the image, but accepts only covered
// pixels within a circle of radius width.
bool coveredNear(const RgbaImage& image, int x, int y, int reach, float width) {
    for (int v = std::max(0, y - reach); v <= std::min(image.height - 1, y + reach); ++v)
        for (int u = std::max(0, x - reach); u <= std::min(image.width - 1, x + reach); ++u) {
            const float dx = float(u - x), dy = float(v - y);
            if (image.at(u, v)[3] > 0 && dx * dx + dy * dy <= width * width)
                return true;
        }
    return false;
}

} // namespace

void edgeCovered(RgbaImage& image, float width, const std::uint8_t colour[3]) {
    const RgbaImage shape = image; // the edge grows from the shape as it was, not from itself
    // Truncates the width, so a width of 8.5 scans 8 pixels each way while the circle test still
    // uses 8.5.
    const int reach = int(width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.at(x, y);
            // Covered pixels keep their own colour. Only transparent pixels near the original
            // shape become edge.
            if (p[3] > 0 || !coveredNear(shape, x, y, reach, width))
                continue;
            std::copy_n(colour, 3, p);
            p[3] = 255;
        }
}

RgbaImage shrink(const RgbaImage& image, int factor) {
    // Sizes are truncated, so the rows and columns beyond a multiple of factor are never read: 100
    // wide with factor 3 gives 33 and skips the last column.
    RgbaImage small(image.width / factor, image.height / factor);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            unsigned long weighted[3] = {0, 0, 0};
            unsigned long alpha = 0;
            for (int v = 0; v < factor; ++v)
                for (int u = 0; u < factor; ++u) {
                    const std::uint8_t* p = image.at(x * factor + u, y * factor + v);
                    for (int c = 0; c < 3; ++c)
                        weighted[c] += static_cast<unsigned long>(p[c]) * p[3];
                    alpha += p[3];
                }
            std::uint8_t* out = small.at(x, y);
            for (int c = 0; c < 3; ++c)
                out[c] = alpha ? std::uint8_t((weighted[c] + alpha / 2) / alpha) : 0;
            const unsigned long count = static_cast<unsigned long>(factor) * factor;
            // Alpha is the plain mean over factor × factor pixels. A 2 × 2 block with one opaque
            // pixel gives (255 + 2) / 4 = 64.
            out[3] = std::uint8_t((alpha + count / 2) / count);
        }
    return small;
}
