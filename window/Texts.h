// The window's own messages: status texts, boxes and their captions, spelled as users know them,
// and every text that the File menu's items, the rescan button and the comparison brought. Each
// is a source text, shown translated (ShownTexts.h); the functions below give translated texts.
// Control labels and list items of the settings pages stay with the page that shows them.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <string>

namespace window::texts {

// Both captions are in use, each for its own boxes.
inline constexpr const char* WARNING_CAPTION = QT_TRANSLATE_NOOP("window", "Warning");
inline constexpr const char* WARING_CAPTION = QT_TRANSLATE_NOOP("window", "Waring");

// The port list and the open/close toggle.
inline constexpr const char* NO_PORT_FOUND = QT_TRANSLATE_NOOP("window", "No RS232 port find !");
inline constexpr const char* OPEN_PORT_CAPTION = QT_TRANSLATE_NOOP("window", "打开串口");
inline constexpr const char* CLOSE_PORT_CAPTION = QT_TRANSLATE_NOOP("window", "关闭串口");
inline constexpr const char* OPEN_PORT_FAILED =
    QT_TRANSLATE_NOOP("window", "Open RS232 port fail!");
inline constexpr const char* RESCAN_PORTS_TIP = QT_TRANSLATE_NOOP("window", "Rescan RS232 port");
inline constexpr const char* PORT_LOST_STATUS = QT_TRANSLATE_NOOP("window", "RS232 port lost!");
// A port that the production line works on, which the window leaves to it.
inline constexpr const char* PORT_OF_STATION = QT_TRANSLATE_NOOP(
    "window", "COM%1 is a slot of the production line: stop the line to open it here.");
// Each port's tooltip: its name, then a line for each thing the system knows of it.
inline constexpr const char* PORT_TIP_ENTRY = QT_TRANSLATE_NOOP("window", "Entry: ");
inline constexpr const char* PORT_TIP_DEVICE = QT_TRANSLATE_NOOP("window", "Device: ");
inline constexpr const char* PORT_TIP_BY_ID = QT_TRANSLATE_NOOP("window", "By id: ");
inline constexpr const char* PORT_TIP_BY_PATH = QT_TRANSLATE_NOOP("window", "By path: ");
inline constexpr const char* PORT_TIP_USB = QT_TRANSLATE_NOOP("window", "USB adapter: ");

// Reading and writing the device.
inline constexpr const char* READ_SUCCEEDED_STATUS =
    QT_TRANSLATE_NOOP("window", "Read device parameter succeed!");
inline constexpr const char* READ_FAILED_STATUS =
    QT_TRANSLATE_NOOP("window", "Read device parameter Fail!");
inline constexpr const char* READ_FAILED_BOX =
    QT_TRANSLATE_NOOP("window", "Read device parameter fail!");
inline constexpr const char* WRITE_SUCCEEDED_STATUS =
    QT_TRANSLATE_NOOP("window", "Write device parameter Succeed!");
inline constexpr const char* WRITE_FAILED =
    QT_TRANSLATE_NOOP("window", "Write device parameter fail!");

// The filter list.
inline constexpr const char* FILTER_LIST_FULL =
    QT_TRANSLATE_NOOP("window", "All the filter has been used!");
inline constexpr const char* FILTER_RANGE_REVERSED =
    QT_TRANSLATE_NOOP("window", "Start ID must be smaller than End ID!");
std::string FiltersBeyondImage(size_t stated, size_t held);

// The File menu, and what its items say in status panel 1 (with the file's name).
inline constexpr const char* OPEN_SETTINGS_ITEM = QT_TRANSLATE_NOOP("menu", "Open Settings...");
inline constexpr const char* SAVE_SETTINGS_ITEM = QT_TRANSLATE_NOOP("menu", "Save Settings...");
inline constexpr const char* COMPARE_ITEM = QT_TRANSLATE_NOOP("menu", "Compare...");
inline constexpr const char* REVERT_TO_DEVICE_ITEM = QT_TRANSLATE_NOOP("menu", "Revert to Device");
inline constexpr const char* PRODUCTION_LINE_ITEM = QT_TRANSLATE_NOOP("menu", "Production Line...");
inline constexpr const char* SETTINGS_OPENED_STATUS = QT_TRANSLATE_NOOP("window", "Opened %1");
inline constexpr const char* SETTINGS_SAVED_STATUS = QT_TRANSLATE_NOOP("window", "Saved %1");

// The Language menu: each language is named in itself.
inline constexpr const char* LANGUAGE_MENU = QT_TRANSLATE_NOOP("menu", "Language");
inline constexpr const char* SYSTEM_LANGUAGE_ITEM = QT_TRANSLATE_NOOP("menu", "System");
inline constexpr const char* CHINESE_ITEM = "中文";
inline constexpr const char* ENGLISH_ITEM = "English";

// The About menu's way to the documents, and where they are.
inline constexpr const char* DOCUMENTS_ITEM = QT_TRANSLATE_NOOP("menu", "Documents...");
inline constexpr const char* DOCUMENTS_CAPTION = QT_TRANSLATE_NOOP("window", "Documents");
std::string DocumentsText();

// Settings files: the dialogs that choose them, and why one was not opened or saved.
inline constexpr const char* OPEN_SETTINGS_CAPTION = QT_TRANSLATE_NOOP("window", "Open Settings");
inline constexpr const char* SAVE_SETTINGS_CAPTION = QT_TRANSLATE_NOOP("window", "Save Settings");
inline constexpr const char* COMPARE_FILE_CAPTION =
    QT_TRANSLATE_NOOP("window", "Compare with Settings File");
inline constexpr const char* SETTINGS_FILE_FILTER =
    QT_TRANSLATE_NOOP("window", "Settings files (*.json);;All files (*)");
inline constexpr const char* OPEN_SETTINGS_FAILED =
    QT_TRANSLATE_NOOP("window", "Open settings file fail!");
inline constexpr const char* SAVE_SETTINGS_FAILED =
    QT_TRANSLATE_NOOP("window", "Save settings file fail!");
// The headline, then "File: ", "Setting: " and "Reason: " lines, each only when not empty; all
// translated.
std::string FileFailure(const char* headline, const std::string& file, const std::string& setting,
                        const std::string& reason);

// The backup of the device's settings before a write.
inline constexpr const char* BACKUP_FAILED =
    QT_TRANSLATE_NOOP("window", "Save backup fail! Device parameter not written.");
#if defined(_WIN32)
inline constexpr const char* NO_BACKUP_PLACE =
    QT_TRANSLATE_NOOP("window", "no place for backups: set LOCALAPPDATA");
#else
inline constexpr const char* NO_BACKUP_PLACE =
    QT_TRANSLATE_NOOP("window", "no place for backups: set HOME or XDG_STATE_HOME");
#endif

// The comparison of the window's settings with the device's or a file's.
inline constexpr const char* COMPARE_CAPTION = QT_TRANSLATE_NOOP("window", "Compare");
inline constexpr const char* SETTING_COLUMN = QT_TRANSLATE_NOOP("window", "Setting");
inline constexpr const char* DEVICE_COLUMN = QT_TRANSLATE_NOOP("window", "Device");
inline constexpr const char* FILE_COLUMN = QT_TRANSLATE_NOOP("window", "File");
inline constexpr const char* WINDOW_COLUMN = QT_TRANSLATE_NOOP("window", "Window");
inline constexpr const char* COMPARE_FILE_BUTTON =
    QT_TRANSLATE_NOOP("window", "Compare with File...");
inline constexpr const char* NO_DIFFERENCES = QT_TRANSLATE_NOOP("window", "No differences.");
inline constexpr const char* NOTHING_READ_TO_COMPARE =
    QT_TRANSLATE_NOOP("window", "Nothing read from a device yet: compare with a settings file.");
// "COM3 (24-07-1A-03) as last read, against the window:"
std::string ComparedWithDevice(int channel, const std::string& serialNumber);
// "/home/me/a.json against the window:"
std::string ComparedWithFile(const std::string& file);

}  // namespace window::texts
