// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The session file: what a recording holds as written, the picture hash
// that tells one picture from another, the lines and files that are no
// recording, and a recording that cannot be written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/session/session.h"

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
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

  // Every event of the file after its header, and how the reading ended.
  struct Reading {
    std::vector<session::Event> events;
    session::Reader::Next ending = session::Reader::Next::Error;
    std::uint64_t last_line = 0;
    std::string error;
  };
  Reading ReadAll(const std::string& path) {
    Reading r;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return r;
    session::Reader reader(file, path);
    if (reader.read_header(r.error)) {
      session::Event event;
      while ((r.ending = reader.next(event, r.error)) == session::Reader::Next::Event) r.events.push_back(event);
    }
    r.last_line = reader.line();
    std::fclose(file);
    return r;
  }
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
  recorder->mouse_read({platform::kButtonLeft, 300, 20});
  const std::uint64_t first_picture = session::picture_hash();
  platform::framebuffer()[500] = 3;
  recorder->random_number(12345);
  recorder->key_waited();
  recorder->keys_card_shown();
  recorder->mouse_read({0, 639, 199});
  const std::uint64_t second_picture = session::picture_hash();
  // The file is written through at each read, before the end.
  EXPECT_EQ(ReadAll(path_).events.size(), 8u);
  EXPECT_EQ(platform::recorded_end(3), 3);
  EXPECT_EQ(platform::session_recorder, nullptr);

  const Reading r = ReadAll(path_);
  EXPECT_EQ(r.ending, session::Reader::Next::End) << r.error;
  using session::Kind;
  const std::vector<Kind> kinds = {Kind::Clock, Kind::Seed, Kind::Wait, Kind::Read, Kind::Random,
                                   Kind::Key,   Kind::Card, Kind::Read, Kind::End};
  ASSERT_EQ(r.events.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(r.events[i].kind, kinds[i]) << "event " << i;
  EXPECT_EQ(r.events[0].value, 1'000'000u);
  EXPECT_EQ(r.events[1].value, 7u);
  EXPECT_EQ(r.events[2].value, 40u);
  EXPECT_EQ(r.events[3].state.buttons, platform::kButtonLeft);
  EXPECT_EQ(r.events[3].state.x, 300);
  EXPECT_EQ(r.events[3].state.y, 20);
  EXPECT_EQ(r.events[3].picture, first_picture);
  EXPECT_EQ(r.events[4].random, 12345);
  EXPECT_EQ(r.events[7].state.x, 639);
  EXPECT_EQ(r.events[7].state.y, 199);
  EXPECT_EQ(r.events[7].picture, second_picture);
  EXPECT_EQ(r.events[8].value, 3u);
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

// Every field is checked against what the platform can give; a line that
// is no event says what is wrong with it.
TEST_F(SessionFile, LinesThatAreNoEventSayWhatIsWrong) {
  struct Case {
    std::string line;
    const char* reason;
  };
  const Case kCases[] = {
      {"random -4", "the random number must be a number from 0 to 2147483647, not '-4'"},
      {"random 2147483648", "the random number must be a number from 0 to 2147483647"},
      {"random +4", "not '+4'"},
      {"wait -5", "the wait must be a number from 0 to 4294967295, not '-5'"},
      {"wait 4294967296", "the wait must be"},
      {"clock -1", "the clock must be"},
      {"read -1 -1 -1 0123456789abcdef", "the buttons must be a number from 0 to 7, not '-1'"},
      {"read 8 0 0 0123456789abcdef", "the buttons must be"},
      {"read 1 640 0 0123456789abcdef", "x must be a number from 0 to 639"},
      {"read 1 0 200 0123456789abcdef", "y must be a number from 0 to 199"},
      {"read 1 0 0 0123456789abcdef junk", "junk after the event: 'junk'"},
      {"read 1 0 0 0x23456789abcdef", "the picture hash must be 16 hex digits, not '0x23456789abcdef'"},
      {"read 1 0 0 +123456789abcdef", "the picture hash must be 16 hex digits"},
      {"read 1 0 0 -123456789abcdef", "the picture hash must be 16 hex digits"},
      {"read 1 0 0 0123456789abcde", "the picture hash must be 16 hex digits"},
      {"read 1 0 0 0123456789abcdef0", "the picture hash must be 16 hex digits"},
      {"read 1 0 0", "read without the picture hash"},
      {"read 1", "read without x"},
      {"seed 7 8", "junk after the event: '8'"},
      {"seed", "seed without the seed"},
      {"key 1", "junk after the event: '1'"},
      {"card 1", "junk after the event: '1'"},
      {"cards", "not an event: 'cards'"},
      {"end 256", "the exit code must be a number from 0 to 255"},
      {"jump 3", "not an event: 'jump'"},
      {"", "an empty line"},
      {"wait  40", "an empty field"},
      {"wait 40 ", "an empty field"},
      {" key", "an empty field"},
      {"wait\t40", "a byte that is no text (0x09)"},
      {std::string("wait 4\0", 7), "a byte that is no text (0x00)"},
      {"wait 40\r", "a byte that is no text (0x0d)"},
      {"wait 000000000000000000000000000000000000040", "longer than any event"},
  };
  for (const Case& c : kCases) {
    session::Event event;
    EXPECT_NE(session::parse_event(c.line, event).find(c.reason), std::string::npos)
        << "'" << c.line << "': " << session::parse_event(c.line, event);
  }
}

TEST_F(SessionFile, FilesThatAreNoRecordingAreRefusedWithTheLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const std::string header = std::string(session::kHeader) + "\n";
  const Case kCases[] = {
      {"no header", "read 0 1 2 0123456789abcdef\n", "is not a recorded session"},
      {"an empty file", "", "is empty"},
      {"a sparse file", std::string(100'000, '\0'), "is not a recorded session"},
      {"a bad line, numbered", header + "clock 5\nrandom -4\n", ":3: the random number must be"},
      {"a line with no end in sight", header + std::string(1'000'000, '7') + "\n", ":2: longer than any event"},
      {"an event after the end", header + "end 0\nkey\n", ":3: an event after the program's end"},
  };
  for (const Case& c : kCases) {
    Write(c.text);
    const Reading r = ReadAll(path_);
    EXPECT_EQ(r.ending, session::Reader::Next::Error) << c.what;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what << ": one line";
  }
  // A folder opens as a file here but cannot be read.
  const Reading folder = ReadAll(std::filesystem::temp_directory_path().string());
  EXPECT_NE(folder.error.find("cannot read"), std::string::npos) << folder.error;
}

TEST_F(SessionFile, WindowsLineEndsAreReadAndACutLastLineIsNoEvent) {
  Write(std::string(session::kHeader) + "\r\nclock 5\r\nread 1 2 3 0123456789abcdef\r\nread 1 2");
  const Reading r = ReadAll(path_);
  EXPECT_EQ(r.ending, session::Reader::Next::Cut) << r.error;
  ASSERT_EQ(r.events.size(), 2u);
  EXPECT_EQ(r.events[1].kind, session::Kind::Read);
  EXPECT_EQ(r.events[1].picture, 0x0123456789abcdefu);
  EXPECT_EQ(r.last_line, 4u);
}

#if defined(__linux__)
// A recording onto a device that is always full: the failure is said at
// once, the program goes on, and its end turns a clean exit into a failure.
TEST_F(SessionFile, ARecordingThatCannotBeWrittenEndsAsAFailure) {
  std::string error;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(session::start_recording("/dev/full", error)) << error;
  const std::string at_once = testing::internal::GetCapturedStderr();
  EXPECT_NE(at_once.find("vortane-record: cannot write /dev/full (No space left on device); the game plays on"),
            std::string::npos)
      << at_once;
  testing::internal::CaptureStderr();
  platform::session_recorder->mouse_read({0, 1, 2});
  platform::session_recorder->random_number(4);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once";
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::recorded_end(0), session::kRecordingFailed);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is cut short after line 0"), std::string::npos);
}
#endif

} // namespace
