// Internal to platform/: the offscreen frame of a picture that is scaled to the window (see
// pictureScaled). The program draws into it as into the window; each swap scales it into the
// window's drawable, keeping its aspect, with black bars where the shapes differ. It belongs to
// the window's GL context.
#pragma once

struct SDL_Window;

namespace platform {

struct PictureArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a picture of the given size goes in a drawable of the given size: as large as fits with
// the picture's shape, centred, the rest left for the bars.
PictureArea fitPicture(int pictureWidth, int pictureHeight, int drawableWidth, int drawableHeight);

// Makes the frame in the current context, with `samples` samples per pixel (0: none). False, with
// a line on standard error when the size is to blame, when the GL cannot (no framebuffer objects,
// a size or sample count beyond it) or the frame would take more memory than a picture may.
bool createScaledPicture(int width, int height, int samples);
// Drawing goes into the frame from now on.
void drawIntoScaledPicture();
// Drawing goes straight into the window from now on; the frame is kept for the next use.
void drawStraightIntoWindow();
// Scales the frame into the window's back buffer, and drawing goes into the frame again; the caller
// swaps.
void presentScaledPicture(SDL_Window* window);
// The same into a drawable of the given size (the window's, or a benchmark's surface).
void presentScaledPicture(int drawableWidth, int drawableHeight);
// A window's drawable of this size takes the picture pixel for pixel, with the same samples: drawn
// straight into it, the picture is the same, and the frame's copy would only cost time.
bool windowShowsPictureUnscaled(int drawableWidth, int drawableHeight);
bool scaledPictureExists();
// The frame exists and drawing goes into it: each swap must present it.
bool scaledPictureInUse();
// The context that held the frame is gone, and the frame with it.
void forgetScaledPicture();

} // namespace platform
