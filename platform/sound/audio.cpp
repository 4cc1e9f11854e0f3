// Sound output over SDL_mixer. Voices 0 to kLoopChannels - 1 play the loops, each through a
// LoopVoice that replaces the voice's samples with the recording at its own pitch (SDL_mixer has no
// pitch of its own); the rest play one-shot sounds. The game never takes the mixer's lock while
// playing: a sound to start goes into a queue that the mixer's thread empties after each mix.
// After each mix the whole of it passes through a master fade: pausing fades out and only then
// holds the voices; going on lets them go and then fades in; volume and mute glide alike.
#include "platform/sound/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/files/input_file.h"
#include "platform/sound/loop_voice.h"
#include "platform/sound/master_fade.h"
#include "platform/sound/sound_budget.h"

namespace platform {
namespace {

constexpr int kSampleRate = kDeviceSampleRate;
// About 23 ms a buffer: short enough for shots to sound with their flash, long enough not to
// starve when software rendering keeps both cores busy.
constexpr int kBufferFrames = 1024;
constexpr Uint32 kBytesPerFrame = 4; // 16-bit stereo
constexpr int kLoopChannels = 4;
constexpr int kOneShotChannels = 28;
constexpr int kOneShotGroup = 1;
constexpr int kMaxSounds = 16;
constexpr unsigned kQueueSize = 64;

struct PlayRequest {
    int sound;
    float volume;
    float pan;
};

bool deviceOpen = false;
// Written before the queue publishes a request that names them; read on the mixer's thread.
Mix_Chunk* sounds[kMaxSounds] = {};
int soundCount = 0;
LoopVoice loops[kLoopChannels];
int loopCount = 0;

// One writer (the game), one reader (the mixer's thread): each index is written by one side only.
PlayRequest queue[kQueueSize];
std::atomic<unsigned> queueRead{0};
std::atomic<unsigned> queueWrite{0};
// Asked for by the game: hold everything (the background, the pause, quitting), and the level.
std::atomic<bool> paused{false};
std::atomic<float> masterVolume{1.0f};
// The mixer thread's own: the fade, and whether it has held the voices (after fading out).
MasterFade masterFade;
bool voicesHeld = false;
// Published for closeAudio, which waits for the fade out before it stops the mixer.
std::atomic<bool> fadedOut{false};
// A fade lasts 15 ms and a buffer 23 ms; a device that has stopped calling is not waited for
// longer than this.
constexpr Uint32 kLongestFadeWaitMs = 200;

// Sound libraries print their own complaints while a device is tried (alsa-lib alone writes eight
// lines when there is no sound card); the player is told once, in our words, instead.
class StandardErrorSilenced {
  public:
    StandardErrorSilenced() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && nowhere >= 0)
            dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            close(nowhere);
    }
    ~StandardErrorSilenced() {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    StandardErrorSilenced(const StandardErrorSilenced&) = delete;
    StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

  private:
    int saved = -1;
};

std::uint8_t speakerLevel(float gain) {
    return static_cast<std::uint8_t>(std::lround(gain * 255.0f));
}

void startOneShot(const PlayRequest& request) {
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0)
            return;
        Mix_HaltChannel(channel);
    }
    float left = 0.0f;
    float right = 0.0f;
    panGains(request.pan, &left, &right);
    // A stopped voice has lost its placement, so each sound sets its own.
    Mix_SetPanning(channel, speakerLevel(left), speakerLevel(right));
    Mix_Volume(channel, static_cast<int>(std::lround(request.volume * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, sounds[request.sound], 0);
}

// Requests wait while paused.
void startQueuedSounds() {
    if (paused.load(std::memory_order_relaxed))
        return;
    unsigned read = queueRead.load(std::memory_order_relaxed);
    const unsigned written = queueWrite.load(std::memory_order_acquire);
    for (; read != written; ++read)
        startOneShot(queue[read % kQueueSize]);
    queueRead.store(read, std::memory_order_release);
}

// Voices are held only once the fade has reached silence, and let go a buffer before the fade in
// starts, so that the fade in never begins over the silence of voices still held.
void fadeAndHold(std::int16_t* frames, std::size_t frameCount) {
    const bool holdWanted = paused.load(std::memory_order_relaxed);
    const bool lettingGo = voicesHeld && !holdWanted;
    if (lettingGo) {
        Mix_Resume(-1);
        voicesHeld = false;
    }
    const float target =
        holdWanted || lettingGo ? 0.0f : masterVolume.load(std::memory_order_relaxed);
    masterFade.apply(frames, frameCount, target);
    if (holdWanted && !voicesHeld && masterFade.silent()) {
        Mix_Pause(-1);
        voicesHeld = true;
    }
    fadedOut.store(voicesHeld, std::memory_order_release);
}

// Runs on the mixer's thread after each mix, holding the mixer's lock, so the voices can be
// held and started here without the game ever waiting for that lock.
void afterMix(void*, Uint8* stream, int length) {
    fadeAndHold(reinterpret_cast<std::int16_t*>(stream), std::size_t(length) / kBytesPerFrame);
    startQueuedSounds();
}

void renderLoop(int, void* stream, int length, void* voice) {
    static_cast<LoopVoice*>(voice)->render(static_cast<std::int16_t*>(stream),
                                           static_cast<std::size_t>(length) / kBytesPerFrame);
}

// Quitting fades out like any other stop; the device's thread does the fade.
void fadeOutAndWait() {
    paused.store(true);
    const Uint32 start = SDL_GetTicks();
    while (!fadedOut.load(std::memory_order_acquire) && SDL_GetTicks() - start < kLongestFadeWaitMs)
        SDL_Delay(1);
}

bool playsNothing(const char* driver) {
    return driver && std::strcmp(driver, "dummy") == 0;
}

bool openDevice(std::string* reason) {
    StandardErrorSilenced quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = SDL_GetError();
        return false;
    }
    if (playsNothing(SDL_GetCurrentAudioDriver())) {
        *reason = "the audio driver \"dummy\" plays nothing";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // No format changes allowed: SDL converts for the device, so the loops always see 16-bit
    // stereo frames at our rate.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        *reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The whole file, read by us rather than by SDL_mixer: like every other input file it may be a
// pipe, which is never waited on, and it is judged against the sound budget (its size before it is
// read, its header before the mixer decodes anything).
bool readSoundFile(const char* fileName, std::vector<std::uint8_t>* bytes, std::string* reason) {
    WholeInputFile input = readWholeInputFile(fileName, kMaxSoundFileBytes);
    if (input.status != InputFileStatus::Ok)
        *reason = describeInputFileStatus(input.status);
    else if (input.tooLarge)
        *reason = soundFileTooLarge(input.size);
    else if (!input.complete)
        *reason = "it could not be read whole";
    else
        *reason = soundOverBudget(input.bytes.data(), input.bytes.size());
    *bytes = std::move(input.bytes);
    return reason->empty();
}

} // namespace

bool openAudio(std::string* reason) {
    if (deviceOpen)
        return true;
    if (!openDevice(reason))
        return false;
    Mix_AllocateChannels(kLoopChannels + kOneShotChannels);
    Mix_ReserveChannels(kLoopChannels);
    Mix_GroupChannels(kLoopChannels, kLoopChannels + kOneShotChannels - 1, kOneShotGroup);
    paused.store(false);
    masterFade.reset();
    voicesHeld = false;
    fadedOut.store(false);
    Mix_SetPostMix(afterMix, nullptr);
    deviceOpen = true;
    return true;
}

bool audioOpen() {
    return deviceOpen;
}

void closeAudio() {
    if (!deviceOpen)
        return;
    fadeOutAndWait();
    // Halts every voice and stops the mixer's thread after its current buffer.
    Mix_CloseAudio();
    for (int i = 0; i < soundCount; ++i)
        Mix_FreeChunk(sounds[i]);
    soundCount = 0;
    for (LoopVoice& loop : loops)
        loop.setRecording(nullptr, 0);
    loopCount = 0;
    queueRead.store(0);
    queueWrite.store(0);
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void pauseAudio(bool pause) {
    if (!deviceOpen)
        return;
    paused.store(pause);
}

void setMasterVolume(float volume) {
    // Written so that a NaN is silence.
    masterVolume.store(volume > 0.0f ? std::min(volume, 1.0f) : 0.0f);
}

int loadSound(const char* fileName, std::string* reason) {
    if (!deviceOpen) {
        *reason = "no sound device";
        return -1;
    }
    if (soundCount == kMaxSounds) {
        *reason = "too many sounds";
        return -1;
    }
    std::vector<std::uint8_t> bytes;
    if (!readSoundFile(fileName, &bytes, reason))
        return -1;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!chunk) {
        *reason = Mix_GetError();
        return -1;
    }
    // SDL_mixer loops an endless voice by refilling it from the sound: with nothing to refill
    // from, its thread would spin for ever holding the lock that closing the device needs.
    if (chunk->alen < kBytesPerFrame) {
        Mix_FreeChunk(chunk);
        *reason = "it holds no sound";
        return -1;
    }
    sounds[soundCount] = chunk;
    return soundCount++;
}

void playSound(int sound, float volume, float pan) {
    if (!deviceOpen || sound < 0 || sound >= soundCount || !(volume > 0.0f))
        return;
    const unsigned written = queueWrite.load(std::memory_order_relaxed);
    if (written - queueRead.load(std::memory_order_acquire) >= kQueueSize)
        return;
    queue[written % kQueueSize] = {sound, std::min(volume, 1.0f), pan};
    queueWrite.store(written + 1, std::memory_order_release);
}

int startLoop(int sound) {
    if (!deviceOpen || sound < 0 || sound >= soundCount || loopCount == kLoopChannels)
        return -1;
    const int loop = loopCount;
    Mix_Chunk* chunk = sounds[sound];
    LoopVoice& voice = loops[loop];
    voice.setRecording(reinterpret_cast<const std::int16_t*>(chunk->abuf),
                       chunk->alen / kBytesPerFrame);
    voice.setTarget(0.0f, 0.0f, 1.0f);
    // The voice plays the recording endlessly so that SDL_mixer keeps it running; what is heard
    // is the LoopVoice's own rendering in its place.
    if (Mix_RegisterEffect(loop, renderLoop, nullptr, &voice) == 0 ||
        Mix_PlayChannel(loop, chunk, -1) < 0) {
        voice.setRecording(nullptr, 0);
        return -1;
    }
    ++loopCount;
    return loop;
}

void setLoop(int loop, float volume, float pan, float pitch) {
    if (loop < 0 || loop >= loopCount)
        return;
    loops[loop].setTarget(volume, pan, pitch);
}

} // namespace platform
