// Where a picture drawn at the size res.cfg asks for goes on a screen that cannot switch to it.
#include <gtest/gtest.h>

#include "platform/display/scaled_picture.h"

TEST(ScaledPicture, FillsTheShorterSideAndCentresWithBars) {
    struct Case {
        int pictureWidth, pictureHeight, drawableWidth, drawableHeight;
        platform::PictureArea expected;
    };
    const Case cases[] = {
        {800, 600, 1024, 768, {0, 0, 1024, 768}},     // same shape: no bars
        {800, 600, 1920, 1080, {240, 0, 1440, 1080}}, // a wider screen: bars left and right
        {1280, 720, 1024, 768, {0, 96, 1024, 576}},   // a wider picture: bars above and below
        {640, 480, 1023, 767, {0, 0, 1022, 767}},     // odd sizes round down, never past the edge
        {0, 600, 1024, 768, {0, 0, 1024, 768}},       // no picture: the whole drawable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " in "
                                        << c.drawableWidth << "x" << c.drawableHeight);
        const platform::PictureArea area = platform::fitPicture(c.pictureWidth, c.pictureHeight,
                                                                c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(area.x, c.expected.x);
        EXPECT_EQ(area.y, c.expected.y);
        EXPECT_EQ(area.width, c.expected.width);
        EXPECT_EQ(area.height, c.expected.height);
    }
}
