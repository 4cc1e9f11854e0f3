// Sound output through SDL_mixer: one device; short sounds played once at a volume and a place
// between the speakers; endless loops whose volume, place and pitch change while they play.
// Nothing here makes the game wait for the device: SDL_mixer mixes on a thread of its own, sounds
// to start are handed to that thread through a queue, and loops read their settings there.
#pragma once

#include <string>

namespace platform {

// Opens the default sound device (SDL_AUDIODRIVER chooses, as for any SDL program). False, with
// the reason, when there is none, when it cannot be opened, or when the driver is "dummy", which
// plays nothing.
bool openAudio(std::string* reason);
bool audioOpen();
// Fades every sound out and closes the device: nothing still playing is waited for beyond the
// fade (15 ms).
void closeAudio();
// Holds every sound where it is, or lets it go on; either way the whole mix fades (15 ms) instead
// of cutting off or starting with a click.
void pauseAudio(bool paused);
// The level of the whole mix, 0 (silent) to 1 (as mixed); a change glides over 15 ms. Kept
// across opening and closing the device.
void setMasterVolume(float volume);

// Loads a WAV file converted for the device. -1, with the reason, when the device is not open, the
// file cannot be read, or it is not a WAV file within the sound budget (short, small: see
// sound_budget.h), which is judged before anything is decoded.
int loadSound(const char* fileName, std::string* reason);
// Plays a loaded sound once: volume 0 to 1, pan -1 (left) to 1 (right). When every voice is busy
// the oldest gives way; when the queue to the mixer is full the sound is dropped.
void playSound(int sound, float volume, float pan);
// Starts an endless loop of a loaded sound, silent until setLoop; -1 when none can start.
int startLoop(int sound);
// The loop's volume, place and pitch (playback rate; 1 as recorded), glided to in the next buffer.
void setLoop(int loop, float volume, float pan, float pitch);

} // namespace platform
