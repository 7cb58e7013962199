// The window's own messages: status texts, boxes and their captions, spelled as users know them,
// and every text that the File menu's items, the rescan button and the comparison brought.
// Control labels and list items of the settings pages stay with the page that shows them.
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
inline constexpr char RESCAN_PORTS_TIP[] = "Rescan RS232 port";
inline constexpr char PORT_LOST_STATUS[] = "RS232 port lost!";
// Each port's tooltip: its name, then a line for each thing the system knows of it.
inline constexpr char PORT_TIP_ENTRY[] = "Entry: ";
inline constexpr char PORT_TIP_DEVICE[] = "Device: ";
inline constexpr char PORT_TIP_BY_ID[] = "By id: ";
inline constexpr char PORT_TIP_BY_PATH[] = "By path: ";
inline constexpr char PORT_TIP_USB[] = "USB adapter: ";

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

// The File menu.
inline constexpr char OPEN_SETTINGS_ITEM[] = "Open Settings...";
inline constexpr char SAVE_SETTINGS_ITEM[] = "Save Settings...";
inline constexpr char COMPARE_ITEM[] = "Compare...";
inline constexpr char REVERT_TO_DEVICE_ITEM[] = "Revert to Device";

// Settings files: the dialogs that choose them, and why one was not opened or saved.
inline constexpr char OPEN_SETTINGS_CAPTION[] = "Open Settings";
inline constexpr char SAVE_SETTINGS_CAPTION[] = "Save Settings";
inline constexpr char COMPARE_FILE_CAPTION[] = "Compare with Settings File";
inline constexpr char SETTINGS_FILE_FILTER[] = "Settings files (*.json);;All files (*)";
inline constexpr char OPEN_SETTINGS_FAILED[] = "Open settings file fail!";
inline constexpr char SAVE_SETTINGS_FAILED[] = "Save settings file fail!";
// The headline, then "File: ", "Setting: " and "Reason: " lines, each only when not empty.
std::string FileFailure(const char* headline, const std::string& file, const std::string& setting,
                        const std::string& reason);

// The backup of the device's settings before a write.
inline constexpr char BACKUP_FAILED[] = "Save backup fail! Device parameter not written.";
#if defined(_WIN32)
inline constexpr char NO_BACKUP_PLACE[] = "no place for backups: set LOCALAPPDATA";
#else
inline constexpr char NO_BACKUP_PLACE[] = "no place for backups: set HOME or XDG_STATE_HOME";
#endif

// The comparison of the window's settings with the device's or a file's.
inline constexpr char COMPARE_CAPTION[] = "Compare";
inline constexpr char SETTING_COLUMN[] = "Setting";
inline constexpr char DEVICE_COLUMN[] = "Device";
inline constexpr char FILE_COLUMN[] = "File";
inline constexpr char WINDOW_COLUMN[] = "Window";
inline constexpr char COMPARE_FILE_BUTTON[] = "Compare with File...";
inline constexpr char NO_DIFFERENCES[] = "No differences.";
inline constexpr char NOTHING_READ_TO_COMPARE[] =
    "Nothing read from a device yet: compare with a settings file.";
// "COM3 (24-07-1A-03) as last read, against the window:"
std::string ComparedWithDevice(int channel, const std::string& serialNumber);
// "/home/me/a.json against the window:"
std::string ComparedWithFile(const std::string& file);

}  // namespace window::texts
