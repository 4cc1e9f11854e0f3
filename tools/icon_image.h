// The menu icon as pixels: an RGBA picture with straight (not premultiplied) alpha, top row first
// as PNG stores it, and the few operations that turn a large offscreen rendering into the icon
// sizes: where the picture is covered, a disc laid behind it, an edge around it, and shrinking by a
// whole factor.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // 4 bytes a pixel: r, g, b, a

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h * 4, 0) {}
    std::uint8_t* at(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
};

// The smallest rectangle holding every pixel with alpha above zero; empty when there is none.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};
PixelBox coveredBox(const RgbaImage& image);

// Makes every pixel whose centre lies inside the circle opaque, keeping its colour.
void coverDisc(RgbaImage& image, float centreX, float centreY, float radius);

// Paints every uncovered pixel within `width` of a covered one opaque in `colour`: an edge that
// keeps the shape apart from whatever lies behind the icon.
void edgeCovered(RgbaImage& image, float width, const std::uint8_t colour[3]);

// Each factor x factor block becomes one pixel. Colours are averaged weighted by their alpha, so
// the transparent background (whatever its colour) never darkens or tints the edges.
RgbaImage shrink(const RgbaImage& image, int factor);
