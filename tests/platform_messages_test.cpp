// Messages that need no display: a captured message box, and messages the program posts itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/events.h"
#include "platform/messages/message_box.h"

TEST(PlatformMessageBox, CaptureTakesTheMessageAndNothingReachesStandardError) {
    std::vector<std::string> captured;
    // The callback joins caption and text with "|", so the second call's expected "|" shows that
    // null caption and text reach it as empty strings.
    platform::setMessageCapture([&](const char* caption, const char* text) {
        captured.push_back(std::string(caption) + "|" + text);
    });
    testing::internal::CaptureStderr();
    platform::messageBox("Error!", "Error setting up OpenGL...");
    platform::messageBox(nullptr, nullptr);
    std::string printed = testing::internal::GetCapturedStderr();
    // The capture is removed before any assertion, so a failing ASSERT cannot leave a callback
    // that refers to the destroyed `captured` vector.
    platform::setMessageCapture(nullptr);

    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0], "Error!|Error setting up OpenGL...");
    EXPECT_EQ(captured[1], "|");
    EXPECT_EQ(printed, "");
}

TEST(PlatformMessageBox, WithoutCaptureTheTextGoesToStandardError) {
    // No display here: only the line on standard error, and no box to block the test.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty DISPLAY or WAYLAND_DISPLAY counts as no display, just like an unset one.
    if ((display && *display) || (wayland && *wayland))
        GTEST_SKIP() << "a display is available; a box would wait for a click";
    testing::internal::CaptureStderr();
    platform::messageBox("Error", "Cannot open ship_tex.bmp");
    // Without capture, the text is printed as "caption: text" plus a newline.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Cannot open ship_tex.bmp\n");
}

TEST(PlatformEvents, PostedMessagesComeBackInOrderThenTheQueueIsEmpty) {
    platform::WindowMessage message;
    // Messages left over from earlier tests are drained first, so the queue starts empty.
    while (platform::peekMessage(&message)) {
    }
    platform::WindowMessage key;
    key.type = platform::MessageType::KeyDown;
    key.wParam = platform::vk::Escape;
    platform::WindowMessage close;
    close.type = platform::MessageType::Close;
    // Posted first, so it must come back first: peekMessage hands messages out in posting order
    // and returns false once none remain.
    platform::postMessage(key);
    platform::postMessage(close);

    ASSERT_TRUE(platform::peekMessage(&message));
    EXPECT_EQ(message.type, platform::MessageType::KeyDown);
    EXPECT_EQ(message.wParam, platform::vk::Escape);
    ASSERT_TRUE(platform::peekMessage(&message));
    EXPECT_EQ(message.type, platform::MessageType::Close);
    EXPECT_FALSE(platform::peekMessage(&message));
}
