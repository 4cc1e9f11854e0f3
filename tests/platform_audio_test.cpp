// The sound device layer: the engine hum's loop at a changing pitch, volume and place, rendered
// as the mixer's thread renders it; and the device itself through SDL's disk driver writing to
// nowhere, which opens like a sound card on any machine.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/sound_board.h"
#include "platform/sound/audio.h"
#include "platform/sound/loop_voice.h"
#include "platform/sound/master_fade.h"
#include "tests/support/sound_bombs.h"
#include "tools/wav_writer.h"

namespace {

// A whole number of periods of a sine, as interleaved stereo frames, so it loops without a seam.
std::vector<std::int16_t> sineRecording(int periods, int framesPerPeriod) {
    std::vector<std::int16_t> frames;
    for (int i = 0; i < periods * framesPerPeriod; ++i) {
        const auto v = static_cast<std::int16_t>(
            std::lround(20000.0 * std::sin(6.2831853 * i / framesPerPeriod)));
        frames.push_back(v);
        frames.push_back(v);
    }
    return frames;
}

struct Rendered {
    std::vector<std::int16_t> left, right;
};

// Renders `buffers` buffers of 512 frames, as the mixer would call for them.
Rendered render(platform::LoopVoice& voice, int buffers) {
    Rendered out;
    std::vector<std::int16_t> buffer(2 * 512);
    for (int b = 0; b < buffers; ++b) {
        voice.render(buffer.data(), 512);
        for (std::size_t i = 0; i < buffer.size(); i += 2) {
            out.left.push_back(buffer[i]);
            out.right.push_back(buffer[i + 1]);
        }
    }
    return out;
}

int signChanges(const std::vector<std::int16_t>& samples, std::size_t from) {
    int changes = 0;
    for (std::size_t i = from + 1; i < samples.size(); ++i)
        changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

TEST(PlatformLoopVoice, playsFasterAtAHigherPitchOnTheSideItIsPannedToWithoutJumps) {
    const std::vector<std::int16_t> recording = sineRecording(10, 100);
    platform::LoopVoice voice;
    voice.setRecording(recording.data(), recording.size() / 2);

    voice.setTarget(1.0f, 0.0f, 1.0f);
    const Rendered asRecorded = render(voice, 8);
    voice.setTarget(1.0f, 0.0f, 2.0f);
    render(voice, 1); // the glide to the new pitch
    const Rendered octaveUp = render(voice, 8);
    // 4096 frames of a 100-frame period: about 82 sign changes, twice as many an octave up.
    EXPECT_NEAR(signChanges(asRecorded.left, 512), 72, 2);
    EXPECT_NEAR(signChanges(octaveUp.left, 0), 164, 3);

    voice.setTarget(1.0f, -1.0f, 1.0f);
    render(voice, 1);
    const Rendered onTheLeft = render(voice, 2);
    EXPECT_GT(*std::max_element(onTheLeft.left.begin(), onTheLeft.left.end()), 10000);
    EXPECT_EQ(*std::max_element(onTheLeft.right.begin(), onTheLeft.right.end()), 0);

    // From silence to full volume across one buffer: no step larger than the sine's own.
    voice.setTarget(0.0f, 0.0f, 1.0f);
    render(voice, 1);
    voice.setTarget(1.0f, 0.0f, 1.0f);
    const Rendered rising = render(voice, 1);
    int largestStep = 0;
    for (std::size_t i = 1; i < rising.left.size(); ++i)
        largestStep = std::max(largestStep, std::abs(rising.left[i] - rising.left[i - 1]));
    EXPECT_LT(largestStep, 1300) << "a volume change must glide, not click";
}

TEST(PlatformLoopVoice, wrapsRoundTinyRecordingsAtAnyPitchAndIsSilentWithout) {
    const std::int16_t twoFrames[] = {1000, 1000, -1000, -1000};
    platform::LoopVoice voice;
    voice.setRecording(twoFrames, 2);
    for (float pitch : {0.01f, 1.0f, 3.7f, 100.0f, NAN}) {
        voice.setTarget(1.0f, 0.0f, pitch);
        render(voice, 3); // reading outside the two frames would stop the sanitizers here
    }
    platform::LoopVoice unset;
    unset.setTarget(1.0f, 0.0f, 1.0f);
    const Rendered nothing = render(unset, 1);
    EXPECT_EQ(*std::max_element(nothing.left.begin(), nothing.left.end()), 0);
}

// A steady signal of 10000 through the fade towards `target`, `frames` frames; the left channel.
std::vector<int> throughFade(platform::MasterFade& fade, std::size_t frames, float target) {
    std::vector<std::int16_t> buffer(2 * frames, 10000);
    fade.apply(buffer.data(), frames, target);
    std::vector<int> left;
    for (std::size_t i = 0; i < buffer.size(); i += 2)
        left.push_back(buffer[i]);
    return left;
}

int largestStep(const std::vector<int>& samples) {
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// Every stop and start of the whole mix glides over 15 ms (662 frames) instead of cutting, and a
// fade turned round midway, or a change of volume, never jumps. (How quiet its tail is, the sound
// script measures on the real stream.)
TEST(PlatformMasterFade, stopsAndStartsOfTheMixFadeInsteadOfCutting) {
    platform::MasterFade fade;
    fade.reset();
    const std::vector<int> start = throughFade(fade, 1024, 1.0f);
    EXPECT_LT(start.front(), 100);
    EXPECT_LT(start[platform::MasterFade::kFadeFrames - 100], 10000);
    EXPECT_EQ(start[platform::MasterFade::kFadeFrames], 10000);
    EXPECT_LT(largestStep(start), 50);

    const std::vector<int> stop = throughFade(fade, 1024, 0.0f);
    std::size_t end = 0;
    for (std::size_t i = 0; i < stop.size(); ++i)
        if (stop[i] != 0)
            end = i + 1;
    // Nearly all of the 15 ms audible (the very tail rounds to 0), and not a frame longer.
    EXPECT_GT(end, 600u);
    EXPECT_LE(end, platform::MasterFade::kFadeFrames);
    EXPECT_GT(stop.front(), 9900);
    EXPECT_LT(largestStep(stop), 50);
    EXPECT_TRUE(fade.silent());

    // Turned round halfway up, then a change to 60%: each from where the level stands.
    std::vector<int> turned = throughFade(fade, 331, 1.0f);
    EXPECT_FALSE(fade.silent());
    for (float target : {0.0f, 0.6f}) {
        const std::vector<int> more = throughFade(fade, 1024, target);
        turned.insert(turned.end(), more.begin(), more.end());
    }
    EXPECT_LT(largestStep(turned), 50);
    EXPECT_EQ(turned.back(), 6000);
}

// The device through SDL's disk driver, writing to nowhere; the driver in force before is put back.
class PlatformAudioDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
            previousDriver = driver;
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    void TearDown() override {
        platform::closeAudio();
        if (previousDriver.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    std::string previousDriver;
};

TEST_F(PlatformAudioDevice, loadsEveryGeneratedSoundAndRefusesWhatIsNoSound) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    std::string reason;
    ASSERT_TRUE(platform::openAudio(&reason)) << reason;

    for (int s = 0; s < int(Sound::Count); ++s) {
        const std::string path = std::string(KAVO_DATA_DIR) + "/" + soundFile(Sound(s));
        EXPECT_GE(platform::loadSound(path.c_str(), &reason), 0) << path << ": " << reason;
    }
    const std::string missing = std::string(KAVO_DATA_DIR) + "/no-such-sound.wav";
    EXPECT_EQ(platform::loadSound(missing.c_str(), &reason), -1);
    EXPECT_EQ(reason, "no such file");

    const std::string notASound = ::testing::TempDir() + "kavo-not-a-sound.wav";
    std::ofstream(notASound) << "RIFF, but nothing else";
    EXPECT_EQ(platform::loadSound(notASound.c_str(), &reason), -1);
    std::remove(notASound.c_str());

    // A well-formed file without a single sample would hang the mixer as an endless loop.
    const std::string empty = ::testing::TempDir() + "kavo-empty.wav";
    ASSERT_TRUE(writeWav(Waveform(0.0f), empty));
    EXPECT_EQ(platform::loadSound(empty.c_str(), &reason), -1);
    std::remove(empty.c_str());
}

// Every bomb is refused from its size or its header, before the mixer decodes a byte of it (a
// decoded one would take gigabytes and minutes here), with the reason; a pipe is never waited on.
// Ten seconds of plain sound still load.
TEST_F(PlatformAudioDevice, soundBombsAreRefusedBeforeDecodingAndSayWhy) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    std::string reason;
    ASSERT_TRUE(platform::openAudio(&reason)) << reason;
    const std::string path = ::testing::TempDir() + "kavo-bomb.wav";

    for (const sound_bombs::Bomb& bomb : sound_bombs::bombs()) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bomb.bytes.data()), long(bomb.bytes.size()));
        reason.clear();
        EXPECT_EQ(platform::loadSound(path.c_str(), &reason), -1) << bomb.name;
        EXPECT_NE(reason.find(bomb.why), std::string::npos) << bomb.name << ": " << reason;
    }

    sound_bombs::Wav tenSeconds;
    tenSeconds.dataBytes = 10 * 8000 * 2;
    const sound_bombs::Bytes plain = sound_bombs::wavFile(tenSeconds);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(plain.data()), long(plain.size()));
    EXPECT_GE(platform::loadSound(path.c_str(), &reason), 0) << reason;

    ASSERT_EQ(truncate(path.c_str(), 2L << 30), 0); // sparse: costs no disk
    EXPECT_EQ(platform::loadSound(path.c_str(), &reason), -1);
    EXPECT_NE(reason.find("2147483648 bytes"), std::string::npos) << reason;
    std::remove(path.c_str());

    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(platform::loadSound(path.c_str(), &reason), -1);
    EXPECT_EQ(reason, "not a regular file");
    std::remove(path.c_str());
}

TEST_F(PlatformAudioDevice, theDummyDriverAndAnUnopenableDeviceAreNoSoundAndSaySo) {
    std::string reason;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(platform::openAudio(&reason));
    EXPECT_NE(reason.find("dummy"), std::string::npos) << reason;

    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent/folder/stream.raw", 1);
    reason.clear();
    EXPECT_FALSE(platform::openAudio(&reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(platform::audioOpen());
    // Without a device every call is a silent no-op.
    platform::playSound(0, 1.0f, 0.0f);
    platform::setLoop(0, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(platform::startLoop(0), -1);
}

} // namespace
