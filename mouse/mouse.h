// The mouse module: the mouse driver, polled, and the record of the last
// mouse event that every other module reads.
#pragma once

#include <cstdint>

namespace mouse {

inline constexpr std::uint16_t kLeftFlag = 4;
inline constexpr std::uint16_t kRightFlag = 16;
inline constexpr std::int16_t kClosedHandle = 255;
// mouse_read's flag: wait until every button is up before the read.
inline constexpr std::int16_t kWaitForRelease = 1;

struct MOUEVENTINFO {
  std::uint16_t fs;   // button flags of the last read: 4 left, 16 right
  std::uint32_t time; // never set
  std::uint16_t row;  // 0-199
  std::uint16_t col;  // 0-319
};

extern MOUEVENTINFO MOUSE_EVENT_BUFFER;
extern std::int16_t MOUSE_HANDLE;

std::int16_t mouse_open(std::int16_t row, std::int16_t col);
std::int16_t mouse_read(std::int16_t flag);
void mouse_close();
void mouse_position(std::int16_t row, std::int16_t col);
void mouse_show();
void mouse_hide();
void WaitBtn();
void ClearBtn();

} // namespace mouse
