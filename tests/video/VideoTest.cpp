/*
 * Decodes the packaged videos, first straight through the codecs and then through a VideoPlayer on
 * an object in a stepped runtime. The decoder tests open a byte buffer, pull pictures until none
 * is left, and judge them by their times and by average pixel differences and brightness. The
 * player tests install the codecs for the engine, count the player's events in the fixture and
 * advance time frame by frame. Before each frame they wait for the decoder, so that the results do
 * not hang on how fast its thread runs. The environment must name the asset folder in TW_ASSETS,
 * and TEST_TMPDIR for the missing module.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "platform/desktop/ModuleVideoCodecs.h"
#include "support/SteppedRuntime.h"

namespace tw::engine {
namespace {

// Reads the whole file into memory. A file that cannot be opened gives an empty buffer rather than
// an error, so a wrong path shows up only when the codecs refuse it. TW_ASSETS must be set, since
// a path cannot be built from a null pointer.
std::vector<uint8_t> Packaged(const std::string& path) {
  std::ifstream in(std::filesystem::path(std::getenv("TW_ASSETS")) / path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The average distance per byte, from 0 to 255: {10, 20} against {13, 19} gives (3 + 1) / 2 = 2.
// The loop follows the first buffer, so both must have the same size, and it must not be zero.
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / static_cast<double>(a.size());
}

// The average byte, 0 for a black picture and 255 for a white one; {0, 0, 30} gives 10. The buffer
// must not be empty.
double MeanLevel(const std::vector<uint8_t>& rgb) {
  double sum = 0;
  for (uint8_t v : rgb) sum += v;
  return sum / static_cast<double>(rgb.size());
}

// Two lists in step: times[i] belongs to pictures[i]. The pictures are kept uncompressed, so at
// three bytes a pixel the 240 pictures of the menu video take about 520 MB.
struct AllPictures {
  std::vector<std::vector<uint8_t>> pictures;
  std::vector<double> times;
};

// The same frame object is filled again on each pass, so its bytes are copied into the list. Next
// returns false both at the end and on a failure; the check of error() afterwards tells the two
// apart.
AllPictures DecodeAll(platform::VideoDecoder& decoder) {
  AllPictures all;
  platform::VideoFrame frame;
  while (decoder.Next(frame)) {
    all.pictures.push_back(frame.rgb);
    all.times.push_back(frame.time);
  }
  EXPECT_EQ(decoder.error(), "");
  return all;
}

TEST(VideoDecoder, TheMenuVideoLoopsWithoutASeamAndStartsOverExactly) {
  platform::desktop::ModuleVideoCodecs codecs;
  auto opened = codecs.Open(Packaged("Video/StartMenuVideo.mp4"));
  ASSERT_TRUE(opened) << opened.error();
  auto& decoder = **opened;
  EXPECT_EQ(decoder.width(), 1136);
  EXPECT_EQ(decoder.height(), 640);
  EXPECT_NEAR(decoder.frameRate(), 30, 0.01);
  EXPECT_NEAR(decoder.duration(), 8, 0.1);
  EXPECT_EQ(decoder.audioTrackCount(), 0);

  const AllPictures all = DecodeAll(decoder);
  // 8 s at 30 pictures a second make 240. The first is at 0, so the last is at 239 / 30, about
  // 7.97 s, and not at 8.
  ASSERT_EQ(all.pictures.size(), 240u);
  for (size_t i = 1; i < all.times.size(); ++i) ASSERT_GT(all.times[i], all.times[i - 1]);
  EXPECT_NEAR(all.times.back(), 239.0 / 30, 1e-3);
  // Last to first is a step like any other: no jump at the loop.
  double typical = 0;
  // Despite its name this is the largest step between two neighbours, not an average. If that is
  // 2.0, the step from the last picture back to the first may be up to 3.0.
  for (size_t i = 1; i < all.pictures.size(); ++i)
    typical = std::max(typical, MeanDifference(all.pictures[i - 1], all.pictures[i]));
  EXPECT_LE(MeanDifference(all.pictures.back(), all.pictures.front()), typical * 1.5);
  EXPECT_GT(MeanDifference(all.pictures[0], all.pictures[120]), 0.2);  // it moves

  // The decoder has run to its end here, so this also shows that rewinding works from there. The
  // picture must match byte for byte.
  ASSERT_TRUE(decoder.Rewind());
  platform::VideoFrame again;
  ASSERT_TRUE(decoder.Next(again));
  EXPECT_EQ(again.rgb, all.pictures.front());
  EXPECT_NEAR(again.time, 0, 1e-6);
}

TEST(VideoDecoder, TheLogoIsShortAndEndsInBlack) {
  platform::desktop::ModuleVideoCodecs codecs;
  auto opened = codecs.Open(Packaged("Video/Logo.mp4"));
  ASSERT_TRUE(opened) << opened.error();
  const AllPictures all = DecodeAll(**opened);
  ASSERT_FALSE(all.pictures.empty());
  EXPECT_LT(all.times.back(), 2.0);
  EXPECT_LT(MeanLevel(all.pictures.back()), 2.0);
  // The middle picture has to be clearly brighter, or a video that is black throughout would pass
  // the check for a black ending.
  EXPECT_GT(MeanLevel(all.pictures[all.pictures.size() / 2]), 20.0);
}

// Each buffer must either be refused with a text or open and come to an end. The cases hold
// copies, so moving their bytes into Open leaves the video whole for the last check.
TEST(VideoDecoder, BytesThatHoldNoVideoAreRefusedWithAReason) {
  platform::desktop::ModuleVideoCodecs codecs;
  const auto video = Packaged("Video/StartMenuVideo.mp4");
  const auto picture = Packaged("Textures/Logo/emblem.svg");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", std::vector<uint8_t>(picture.begin(), picture.end())},
      {"noise", std::vector<uint8_t>(100000, 0x5a)},
      {"first half of a video",
       std::vector<uint8_t>(video.begin(), video.begin() + video.size() / 2)},
  };
  for (auto& c : cases) {
    auto opened = codecs.Open(std::move(c.bytes));
    if (opened) {
      // A file that opens must still end cleanly or with a reason, never with a crash.
      platform::VideoFrame frame;
      // The cap keeps a decoder that never ends from hanging the test. The whole video has only
      // 240 pictures, so reaching 1000 means it did not stop.
      int pictures = 0;
      while ((*opened)->Next(frame) && pictures < 1000) ++pictures;
      EXPECT_LT(pictures, 1000) << c.name;
    } else {
      EXPECT_FALSE(opened.error().empty()) << c.name;
    }
  }
  // The half file holds no index (it is written at the end), so it is refused outright.
  EXPECT_FALSE(codecs.Open(std::vector<uint8_t>(video.begin(), video.begin() + video.size() / 2)));
}

TEST(VideoDecoder, AMissingModuleIsAnErrorForEveryOpen) {
  // Constructing the codecs with a path that does not exist raises nothing; the failure appears
  // only on Open.
  platform::desktop::ModuleVideoCodecs codecs(std::filesystem::path(std::getenv("TEST_TMPDIR")) /
                                              "no-such-module.so");
  // The second round shows that the failure is reported again, not just on the first attempt.
  for (int i = 0; i < 2; ++i) {
    auto opened = codecs.Open(Packaged("Video/Logo.mp4"));
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find("cannot load the video decoders"), std::string::npos);
  }
}

// Holds a player and a RawImage on the same object and counts what the player reports. The codecs
// are installed before the player is added and taken out again in the destructor.
class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    SetVideoCodecs(&codecs_);
    runtime_->scenes().Register("Video", [](Scene&) {});
    runtime_->scenes().LoadScene("Video");
    Object& holder = runtime_->scenes().activeScene()->CreateRoot("Player");
    image_ = &holder.Add<RawImage>();
    player_ = &holder.Add<VideoPlayer>();
    player_->prepareCompleted.Add([this](VideoPlayer&) { ++prepared_; });
    player_->loopPointReached.Add([this](VideoPlayer&) { ++loops_; });
    player_->errorReceived.Add(
        [this](VideoPlayer&, const std::string& why) { errors_.push_back(why); });
  }

 public:
  ~VideoPlayerTest() override { SetVideoCodecs(nullptr); }

 protected:
  // One frame of `seconds`, with the decoder given time to get ahead first.
  void Frame(double seconds) {
    // If the decoder is not ready in time, the ASSERT leaves only this function, without running
    // the frame; the loop in Run goes on.
    ASSERT_TRUE(player_->WaitForDecoder(10));
    runtime_.Frame(seconds);
  }
  void Run(double seconds) {
    // The small margin keeps rounding in the sum from adding a frame: Run(1) is meant to be 60
    // frames, not 61.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame(1.0 / 60);
  }

  // Declared before the runtime and so destroyed after it, which keeps the codecs alive for as
  // long as the runtime holds a player.
  platform::desktop::ModuleVideoCodecs codecs_;
  test::SteppedRuntime runtime_;
  RawImage* image_ = nullptr;
  VideoPlayer* player_ = nullptr;
  int prepared_ = 0;
  int loops_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(VideoPlayerTest, ALoopingVideoShowsItsPicturesOnTimeAndReportsEachLoop) {
  // The path starts with a slash here and without one in the other tests; the player takes both.
  player_->SetUrl("/Video/StartMenuVideo.mp4");
  player_->SetLooping(true);
  player_->Prepare();
  // A frame of no length: preparation can complete and raise its event while the playing time
  // stays at 0.
  Frame(0);
  ASSERT_TRUE(player_->isPrepared());
  EXPECT_EQ(prepared_, 1);
  EXPECT_FALSE(player_->isPlaying());
  ASSERT_TRUE(image_->texture());
  EXPECT_EQ(image_->texture()->width(), 1136);
  EXPECT_EQ(player_->frame(), 1);  // the first picture shows as soon as it is prepared

  Run(1);  // not playing yet: nothing moves
  EXPECT_EQ(player_->frame(), 1);

  player_->Play();
  Run(2);
  // The picture number counts from 1, so after 2 s it is 1 + 2 * 30 = 61.
  EXPECT_NEAR(player_->frame(), 61, 1);  // 30 pictures a second at 60 frames a second
  EXPECT_NEAR(player_->time(), 2, 0.02);
  // 8.1 s played in all, just past the 8 s of the video: one loop, and the time is back at about
  // 0.1 s. The 8 s that follow bring the second.
  Run(6.1);
  EXPECT_EQ(loops_, 1);
  EXPECT_LT(player_->time(), 0.2);
  EXPECT_TRUE(player_->isPlaying());
  Run(8);
  EXPECT_EQ(loops_, 2);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, AVideoThatDoesNotLoopEndsOnceAndCanBePlayedAgain) {
  player_->SetUrl("Video/Logo.mp4");
  player_->Play();  // prepares first
  // 200 frames are about 3.3 s, more than the logo's length of under 2 s, so the limit matters
  // only when the end is never reported.
  for (int i = 0; i < 200 && loops_ == 0; ++i) Frame(1.0 / 60);
  EXPECT_EQ(loops_, 1);
  EXPECT_FALSE(player_->isPlaying());
  const long shown = player_->frame();
  EXPECT_GE(shown, 40);
  EXPECT_LE(shown, 49);
  // Once ended, the player must stay quiet: another second may not raise the event again.
  Run(1);
  EXPECT_EQ(loops_, 1);

  player_->Play();
  for (int i = 0; i < 200 && loops_ == 1; ++i) Frame(1.0 / 60);
  EXPECT_EQ(loops_, 2);
}

// One player goes through all the addresses, so a failed one must not keep the next from being
// tried and reported.
TEST_F(VideoPlayerTest, AFileThatCannotPlayIsReportedAndNeverPrepares) {
  struct Case {
    const char* url;
    const char* says;
  } cases[] = {
      {"", "no video file"},
      {"Video/None.mp4", "missing"},
      {"Textures/Logo/emblem.svg", "not a video file"},
  };
  for (const auto& c : cases) {
    errors_.clear();
    player_->SetUrl(c.url);
    player_->Play();
    // Thirty frames, to show that the error arrives once and is not repeated in each frame.
    Run(0.5);
    EXPECT_FALSE(player_->isPrepared()) << c.url;
    EXPECT_FALSE(player_->isPlaying()) << c.url;
    ASSERT_EQ(errors_.size(), 1u) << c.url;
    EXPECT_NE(errors_[0].find(c.says), std::string::npos) << c.url << ": " << errors_[0];
  }
  EXPECT_EQ(prepared_, 0);
}

TEST_F(VideoPlayerTest, MuteChoicesAreKeptPerTrackAndAStoppedPlayerStartsOver) {
  // Set before any video is chosen. A track never set reads as not muted, and so does the index
  // -1.
  player_->SetDirectAudioMute(0, true);
  EXPECT_TRUE(player_->GetDirectAudioMute(0));
  EXPECT_FALSE(player_->GetDirectAudioMute(1));
  EXPECT_FALSE(player_->GetDirectAudioMute(-1));

  player_->SetUrl("Video/StartMenuVideo.mp4");
  player_->Play();
  Run(1);
  EXPECT_GT(player_->frame(), 20);
  // Stopping drops the preparation and sets the picture number to 0, so the next Play has to
  // prepare again and shows picture 1 at time 0.
  player_->Stop();
  EXPECT_FALSE(player_->isPrepared());
  EXPECT_EQ(player_->frame(), 0);
  player_->Play();
  Frame(0);
  EXPECT_EQ(player_->frame(), 1);
  EXPECT_NEAR(player_->time(), 0, 1e-9);
  // Destroying the player mid-play stops its thread.
  Object::Destroy(player_->object());
  // The player is destroyed before this frame, so player_ must not be used from here on.
  runtime_.Frame(1.0 / 60);
}

}  // namespace
}  // namespace tw::engine
