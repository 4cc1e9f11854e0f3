// The menu icon's picture operations: the framing box, the small icons' edge and the shrinking
// that smooths the edges.
#include <gtest/gtest.h>

#include <tuple>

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

// The small icons' dark edge: as wide as asked around the shape as it was, never over it.
TEST(IconImage, EdgeSurroundsTheShapeToItsWidthOnly) {
    RgbaImage image(9, 9);
    setPixel(image, 4, 4, 200, 200, 200, 255);
    const std::uint8_t dark[3] = {10, 12, 20};
    edgeCovered(image, 2.0f, dark);
    EXPECT_EQ(image.at(4, 4)[0], 200) << "the shape keeps its colour";
    for (auto [x, y, edged] : {std::tuple{6, 4, true},
                               {4, 2, true},
                               {5, 5, true},
                               {7, 4, false},
                               {6, 6, false},
                               {0, 0, false}}) {
        const std::uint8_t* p = image.at(x, y);
        EXPECT_EQ(p[3], edged ? 255 : 0) << x << "," << y;
        if (edged) {
            EXPECT_EQ(p[2], 20) << x << "," << y;
        }
    }
}
