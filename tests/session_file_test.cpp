// The session file: what a recording holds as written, the picture hash
// that tells one picture from another, and files that are no recording.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/session.h"

namespace {

class SessionFile : public testing::Test {
protected:
  void SetUp() override {
    headless::reset();
    platform::set_video_mode(platform::kGraphicsMode);
    path_ = (std::filesystem::temp_directory_path() /
             (std::string("vortane_session_") + testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
  }
  void TearDown() override {
    platform::session_recorder = nullptr;
    std::filesystem::remove(path_);
  }
  void Write(const std::string& text) { std::ofstream(path_) << text; }
  std::string path_;
};

TEST_F(SessionFile, WhatIsRecordedIsReadBackInOrder) {
  std::string error;
  ASSERT_TRUE(session::start_recording(path_.c_str(), error)) << error;
  platform::Recorder* recorder = platform::session_recorder;
  ASSERT_NE(recorder, nullptr);
  recorder->clock_read(1'000'000);
  recorder->random_seeded(7);
  recorder->waited(40);
  recorder->waited(15);
  recorder->mouse_read({platform::kButtonLeft, 300, 20});
  const std::uint64_t first_picture = session::picture_hash();
  platform::framebuffer()[500] = 3;
  recorder->random_number(12345);
  recorder->key_waited();
  recorder->mouse_read({0, 301, 21});
  const std::uint64_t second_picture = session::picture_hash();
  platform::session_recorder = nullptr;
  // The file is written through at each read.
  session::Session s;
  ASSERT_TRUE(session::load(path_.c_str(), s, error)) << error;
  EXPECT_EQ(s.clock_seconds, 1'000'000u);
  EXPECT_EQ(s.random_numbers, std::vector<int>{12345});
  EXPECT_EQ(s.keys, 1);
  ASSERT_EQ(s.reads.size(), 2u);
  EXPECT_EQ(s.reads[0].state.buttons, platform::kButtonLeft);
  EXPECT_EQ(s.reads[0].state.x, 300);
  EXPECT_EQ(s.reads[0].state.y, 20);
  EXPECT_EQ(s.reads[0].waited_ms, 55u);
  EXPECT_EQ(s.reads[0].picture, first_picture);
  EXPECT_EQ(s.reads[1].waited_ms, 0u);
  EXPECT_EQ(s.reads[1].picture, second_picture);
}

TEST_F(SessionFile, ThePictureHashSeesOnePixelAndOneColour) {
  const std::uint64_t plain = session::picture_hash();
  platform::framebuffer()[platform::kScreenBytes - 1] = 1;
  const std::uint64_t pixel = session::picture_hash();
  EXPECT_NE(pixel, plain);
  platform::framebuffer()[platform::kScreenBytes - 1] = 0;
  EXPECT_EQ(session::picture_hash(), plain);
  const std::uint8_t rgb[3] = {1, 2, 3};
  platform::set_palette_entry(255, rgb);
  EXPECT_NE(session::picture_hash(), plain);
}

TEST_F(SessionFile, FilesThatAreNoRecordingAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    const char* text;
    const char* reason;
  };
  const Case kCases[] = {
      {"no header", "read 0 1 2 0123456789abcdef\n", "is not a recorded session"},
      {"an unknown event", "vortane-session 1\njump 3\n", ":2: not an event: jump 3"},
      {"a short hash", "vortane-session 1\nread 0 1 2 abc\n", ":2: not an event"},
      {"a hash that is no number", "vortane-session 1\nread 0 1 2 0123456789abcdeg\n", ":2: not an event"},
      {"a read without its place", "vortane-session 1\nclock 5\nread 1\n", ":3: not an event"},
  };
  for (const Case& c : kCases) {
    Write(c.text);
    session::Session s;
    std::string error;
    EXPECT_FALSE(session::load(path_.c_str(), s, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  session::Session s;
  std::string error;
  EXPECT_FALSE(session::load((path_ + ".missing").c_str(), s, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

} // namespace
