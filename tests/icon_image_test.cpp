// The menu icon's picture operations: the framing box and the shrinking that smooths its edges.
#include <gtest/gtest.h>

#include "tools/icon_image.h"

namespace {

void setPixel(RgbaImage& image, int x, int y, int r, int g, int b, int a) {
    std::uint8_t* p = image.at(x, y);
    p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b), p[3] = std::uint8_t(a);
}

} // namespace

TEST(IconImage, CoveredBoxHoldsEveryVisiblePixelAndNothingElse) {
    RgbaImage image(8, 6);
    EXPECT_TRUE(coveredBox(image).empty());
    setPixel(image, 2, 1, 255, 255, 255, 1);
    setPixel(image, 6, 4, 0, 0, 0, 255);
    const PixelBox box = coveredBox(image);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 5);
}

TEST(IconImage, ShrinkingKeepsEdgeColoursAndAveragesCoverage) {
    // One opaque red pixel among transparent white ones: the edge pixel stays red (a plain average
    // would turn it pink) and a quarter covered.
    RgbaImage image(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            setPixel(image, x, y, 255, 255, 255, 0);
    setPixel(image, 1, 1, 200, 0, 0, 255);
    // The right block: two half-covered pixels of different colours.
    setPixel(image, 2, 0, 100, 0, 0, 128);
    setPixel(image, 3, 1, 0, 0, 100, 128);
    const RgbaImage small = shrink(image, 2);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    const std::uint8_t* edge = small.at(0, 0);
    EXPECT_EQ(edge[0], 200);
    EXPECT_EQ(edge[1], 0);
    EXPECT_EQ(edge[2], 0);
    EXPECT_EQ(edge[3], 64);
    const std::uint8_t* mixed = small.at(1, 0);
    EXPECT_EQ(mixed[0], 50);
    EXPECT_EQ(mixed[2], 50);
    EXPECT_EQ(mixed[3], 64);
}
