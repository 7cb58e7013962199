// The window's own messages: status texts, boxes and their captions, spelled as users know them.
// Control labels and list items stay with the page that shows them.
#pragma once

#include <cstddef>
#include <string>

namespace window::texts {

// Both captions are in use, each for its own boxes.
inline constexpr char WARNING_CAPTION[] = "Warning";
inline constexpr char WARING_CAPTION[] = "Waring";

// The port list and the open/close toggle.
inline constexpr char NO_PORT_FOUND[] = "No RS232 port find !";
inline constexpr char OPEN_PORT_CAPTION[] = "打开串口";
inline constexpr char CLOSE_PORT_CAPTION[] = "关闭串口";
inline constexpr char OPEN_PORT_FAILED[] = "Open RS232 port fail!";

// Reading and writing the device.
inline constexpr char READ_SUCCEEDED_STATUS[] = "Read device parameter succeed!";
inline constexpr char READ_FAILED_STATUS[] = "Read device parameter Fail!";
inline constexpr char READ_FAILED_BOX[] = "Read device parameter fail!";
inline constexpr char WRITE_SUCCEEDED_STATUS[] = "Write device parameter Succeed!";
inline constexpr char WRITE_FAILED[] = "Write device parameter fail!";

// The filter list.
inline constexpr char FILTER_LIST_FULL[] = "All the filter has been used!";
inline constexpr char FILTER_RANGE_REVERSED[] = "Start ID must be smaller than End ID!";
std::string FiltersBeyondImage(size_t stated, size_t held);

}  // namespace window::texts
