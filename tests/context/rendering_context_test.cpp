// The rendering context's set-up and the tear-down, on the fake display: the vertex-buffer switch,
// the fixed GL state, both passes of the multisample search, the start-up failures with their
// tear-down, and the order of shutDown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_window.h"
#include "app/main_loop.h"
#include "app/object_list.h"
#include "app_test_objects.h"
#include "context/fake_display.h"
#include "game/overlay.h"
#include "platform/input/events.h"
#include "platform/messages/message_box.h"
#include "platform/offscreen/offscreen_context.h"
#include "support/gl_test.h"

using apptest::callLog;
using Log = std::vector<std::string>;

namespace {

class RecordingOverlay : public Overlay {
  public:
    // Logging from the destructor lets the shutDown test place the overlay's deletion in the order
    // of calls.
    ~RecordingOverlay() override { callLog().push_back("overlay.destroyed"); }
};

// Runs in a folder of its own, whose "res.cfg" each test writes.
class RenderingContext : public GlTest {
  protected:
    // The display is reset before GlTest::SetUp, so the offscreen context is current when GL
    // set-up runs. mkdtemp replaces the Xs with a unique name, and the chdir confines res.cfg to
    // that folder. The message capture collects message boxes into messages instead of showing
    // them.
    void SetUp() override {
        fake::resetDisplay();
        GlTest::SetUp();
        char previous[PATH_MAX];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        previousDirectory = previous;
        char folder[] = "/tmp/kavo-context-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        directory = folder;
        ASSERT_EQ(chdir(folder), 0);
        platform::setMessageCapture([this](const char* caption, const char* text) {
            messages.push_back(std::string(caption) + ": " + text);
        });
        // These program globals are cleared because an earlier test may have left them set. The
        // log is cleared last so that each test sees only its own calls.
        vboSupported = false;
        glGenBuffersARB = nullptr;
        glBindBufferARB = nullptr;
        glBufferDataARB = nullptr;
        glDeleteBuffersARB = nullptr;
        multisampleOn = false;
        sampleCount = 0;
        chosenPixelFormat = 0;
        renderingContextExists = false;
        isActive = true;
        isRunning = true;
        callLog().clear();
    }

    void TearDown() override {
        // shutDown runs first, while the fake still holds whatever the test made. res.cfg is
        // removed before rmdir, because rmdir only removes an empty folder.
        shutDown();
        platform::setMessageCapture(nullptr);
        std::remove("res.cfg");
        EXPECT_EQ(chdir(previousDirectory.c_str()), 0);
        rmdir(directory.c_str());
        fake::resetDisplay();
        callLog().clear();
    }

    // The vertex-buffer switch goes on the third line and the sample count on the fourth; the
    // other lines are fixed. A failed ASSERT_NE returns from this function only.
    static void writeSettings(int vertexBuffers, int samples) {
        std::FILE* file = std::fopen("res.cfg", "w");
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "1024 768 32\n85\n%d\n%d\n1\n", vertexBuffers, samples);
        std::fclose(file);
    }

    // The two start-up steps of the shell: the window, then its context.
    static bool startUp() { return createAppWindow() && setUpRenderingContext(0); }

    std::vector<std::string> messages;
    std::string previousDirectory;
    std::string directory;
};

bool enabled(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

} // namespace

TEST_F(RenderingContext, VertexBuffersNeedTheSwitchAndAllFourEntryPoints) {
    struct Case {
        int vertexBuffersSwitch;
        const char* missing;
        bool used;
    };
    for (const Case& c :
         {Case{1, "", true}, Case{0, "", false}, Case{1, "glDeleteBuffersARB", false}}) {
        SCOPED_TRACE(testing::Message()
                     << "switch " << c.vertexBuffersSwitch << ", missing '" << c.missing << "'");
        // Each case starts from a torn-down program and a fresh display, since createWindow
        // refuses while a window still exists.
        shutDown();
        fake::resetDisplay();
        // The switch-on case with glDeleteBuffersARB missing shows that one absent entry point is
        // enough to turn vertex buffers off.
        fake::display.missingEntryPoints = {c.missing};
        writeSettings(c.vertexBuffersSwitch, 0);
        ASSERT_TRUE(startUp());
        EXPECT_EQ(vboSupported, c.used);
        if (c.used) {
            EXPECT_NE(glGenBuffersARB, nullptr);
            EXPECT_NE(glBindBufferARB, nullptr);
            EXPECT_NE(glBufferDataARB, nullptr);
            EXPECT_NE(glDeleteBuffersARB, nullptr);
        }
    }
}

TEST_F(RenderingContext, EveryContextStartsWithTheFixedState) {
    // The window context is the offscreen context, so this deliberately wrong state carries into
    // startUp. The checks below then prove that set-up sets each value itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDepthFunc(GL_ALWAYS);
    glShadeModel(GL_FLAT);
    writeSettings(1, 0);
    ASSERT_TRUE(startUp());
    for (GLenum capability : {GL_DEPTH_TEST, GL_COLOR_MATERIAL, GL_CULL_FACE, GL_TEXTURE_2D})
        EXPECT_TRUE(enabled(capability)) << "capability " << capability;
    const GLenum settings[][2] = {{GL_DEPTH_FUNC, GL_LEQUAL},
                                  {GL_SHADE_MODEL, GL_SMOOTH},
                                  {GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST},
                                  {GL_POINT_SMOOTH_HINT, GL_NICEST}};
    for (const auto& setting : settings) {
        GLint value = 0;
        glGetIntegerv(setting[0], &value);
        EXPECT_EQ(GLenum(value), setting[1]) << "setting " << setting[0];
    }
    float clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[3], 0.5f);
    EXPECT_TRUE(renderingContextExists);
}

// The first pass searches from the configured count down by halves; a format found means a new
// window with that format and a second set-up on it. Finding none keeps the plain context.
TEST_F(RenderingContext, MultisampleSearchAndTheSecondPass) {
    struct Case {
        int configured;
        int driverMax;
        const char* extensions;
        Log tried;
        int samples; // 0: no multisampling
        const char* multisampleExtension = "GLX_ARB_multisample";
    };
    // Traces: 16 against a maximum of 4 tries 16, 8 and 4, and takes 4. 2 is taken at once. 6
    // against 0 tries 6 and 3 and ends with none. A name that only starts with GLX_ARB_multisample
    // tries nothing, and so does 0 configured. With a null extension name, only the formats
    // decide.
    const Case cases[] = {
        {16, 4, "GLX_ARB_multisample", {"16", "8", "4"}, 4},
        {2, 4, "GLX_EXT_other GLX_ARB_multisample", {"2"}, 2},
        {6, 0, "GLX_ARB_multisample", {"6", "3"}, 0},
        {4, 4, "GLX_ARB_multisample_extra", {}, 0},
        {0, 4, "GLX_ARB_multisample", {}, 0},
        // EGL: multisampling is core, and the formats tell whether there is any.
        {4, 4, "EGL_KHR_other", {"4"}, 4, nullptr},
        {4, 0, "EGL_KHR_other", {}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.configured << " samples, driver up to " << c.driverMax
                                        << ", " << c.extensions);
        shutDown();
        fake::resetDisplay();
        fake::display.maxSamples = c.driverMax;
        fake::display.extensions = c.extensions;
        fake::display.multisampleExtension = c.multisampleExtension;
        multisampleOn = false;
        sampleCount = 0;
        writeSettings(0, c.configured);
        // Cleared after writeSettings, so only this startUp's calls are counted.
        callLog().clear();
        ASSERT_TRUE(startUp());

        Log tried;
        for (const std::string& call : fake::callsStartingWith("chooseMultisampleFormat("))
            tried.push_back(call.substr(24, call.size() - 25));
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(multisampleOn, c.samples != 0);
        // A second window is made for the chosen format; only the one that stays is shown.
        EXPECT_EQ(fake::display.windowsMade, c.samples != 0 ? 2 : 1);
        EXPECT_TRUE(showAppWindow());
        // One show in all means the first, plain window was destroyed without ever being shown.
        EXPECT_EQ(fake::display.windowsShown, 1);
        // Replacing the window must not give the desktop its mode back.
        EXPECT_TRUE(fake::callsStartingWith("restoreDisplayMode").empty());
        EXPECT_TRUE(fake::display.window);
        EXPECT_TRUE(fake::display.context);
        EXPECT_TRUE(fake::display.contextCurrent);
        EXPECT_TRUE(renderingContextExists);
        if (c.samples != 0) {
            EXPECT_EQ(sampleCount, c.samples);
            // The fake numbers multisample formats 100 plus the sample count, so 4 samples means
            // format 104.
            EXPECT_EQ(chosenPixelFormat, 100 + c.samples);
            EXPECT_EQ(fake::display.windowFormat, 100 + c.samples);
            EXPECT_TRUE(enabled(0x809D)) << "GL_MULTISAMPLE_ARB";
        } else {
            // 1 is the fake's plain format, kept when no multisample format is chosen.
            EXPECT_EQ(fake::display.windowFormat, 1);
        }
    }
}

// Start-up that cannot set up GL tears down whatever it made, then says so; nothing of the world
// is built.
TEST_F(RenderingContext, FailedStartUpTearsDownAndReports) {
    struct Case {
        const char* what;
        bool refuseMode;
        bool refuseContext;
        int windowsAllowed;
        const char* message;
        bool refuseShow = false;
    };
    const char* windowError =
        "Error!: Error creating window. Try to change screen resolution or bitrate.";
    // A sample count of 4 is written, so with windowsAllowed 1 the second-pass window is refused.
    // refuseShow fails the show of a mode the screen does not take.
    const Case cases[] = {
        {"mode refused", true, false, 100, windowError},
        {"no context", false, true, 100, "Error!: Error setting up OpenGL..."},
        {"multisample window refused", false, false, 1, "Error!: Error setting up OpenGL..."},
        {"mode not taken when shown", false, false, 100, windowError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::resetDisplay();
        fake::display.refuseMode = c.refuseMode;
        fake::display.refuseContext = c.refuseContext;
        fake::display.windowsAllowed = c.windowsAllowed;
        fake::display.refuseShow = c.refuseShow;
        writeSettings(1, 4);
        messages.clear();
        bool tornDownBeforeTheMessage = false;
        // This capture replaces SetUp's. It samples the fake at the moment of the message, so
        // tear-down must already have restored the mode, dropped the window and context, and shown
        // the cursor.
        platform::setMessageCapture([&](const char* caption, const char* text) {
            messages.push_back(std::string(caption) + ": " + text);
            tornDownBeforeTheMessage = !fake::display.modeChanged && !fake::display.window &&
                                       !fake::display.context && fake::display.cursorVisible;
        });
        EXPECT_NE(runProgram(), 0);
        EXPECT_EQ(messages, Log{c.message});
        EXPECT_TRUE(tornDownBeforeTheMessage);
        EXPECT_FALSE(renderingContextExists);
        EXPECT_EQ(objectList.head, nullptr);
        EXPECT_EQ(overlay, nullptr);
    }
}

// Tear-down: the overlay first, the desktop's mode and cursor, the font's lists while the
// context is current (made current again when the program is in the background), the context,
// both lists, the window last.
TEST_F(RenderingContext, ShutDownRunsInOrderInTheForegroundAndTheBackground) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "foreground" : "background");
        shutDown();
        fake::resetDisplay();
        writeSettings(1, 0);
        ASSERT_TRUE(startUp());
        // fontBase is copied because shutDown sets it to 0, and the copy is needed to test the
        // lists afterwards.
        buildFont();
        const unsigned int font = fontBase;
        ASSERT_TRUE(glIsList(font));
        overlay = new RecordingOverlay;
        appendObject(new apptest::RecordingObject("o0"));
        appendEffect(new apptest::RecordingEffect("e0"));
        if (!active) {
            platform::WindowMessage focusLost;
            focusLost.type = platform::MessageType::ActivateApp;
            focusLost.wParam = 0;
            // An ActivateApp message with wParam 0 puts the program in the background. The
            // expected order then gains a makeCurrent(1) before the font's lists are deleted.
            windowProc(focusLost);
        }
        // Cleared so the comparison covers shutDown's calls alone.
        callLog().clear();
        shutDown();
        Log expected = {"overlay.destroyed", "restoreDisplayMode", "showCursor(1)"};
        if (!active)
            expected.push_back("makeCurrent(1)");
        expected.insert(expected.end(), {"makeCurrent(0)", "deleteContext", "o0.destroyed",
                                         "e0.destroyed", "destroyWindow"});
        EXPECT_EQ(callLog(), expected);
        EXPECT_EQ(overlay, nullptr);
        EXPECT_EQ(fontBase, 0u);
        // shutDown released the context; making it current again lets glIsList ask whether the
        // lists were deleted.
        platform::makeOffscreenContextCurrent(true);
        EXPECT_FALSE(glIsList(font)) << "the font's lists outlived the context";
        // isActive is set back to true, so the next pass and TearDown start in the foreground.
        isActive = true;
    }
}
