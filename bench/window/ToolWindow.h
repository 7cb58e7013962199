// The real veltrix-config, and the bare Qt program under it, started on a virtual display.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "bench/support/ChildProcess.h"
#include "bench/support/VirtualDisplay.h"

namespace veltrix::bench {

// Paths of the programs, from the build.
inline const std::string kToolProgram = VELTRIX_CONFIG_PROGRAM;
inline const std::string kBareWindowProgram = BARE_WINDOW_PROGRAM;
inline const std::string kWidgetProbe = WIDGET_PROBE_LIBRARY;

// A program shown on `display` (Qt's X11 platform), looking for ports in `portDir` only. With a
// `widgetMap`, the widget probe preloaded into it writes there where its widgets are.
class ShownProgram {
  public:
    ShownProgram(VirtualDisplay& display, const std::string& program, const std::string& portDir,
                 const std::string& widgetMap = {})
        : started_(VirtualDisplay::Clock::now()),
          process_(program, {}, Environment(display, portDir, widgetMap)),
          window_(display.AwaitWindowOf(process_.Pid(), std::chrono::seconds(60))) {}

    pid_t Pid() const { return process_.Pid(); }
    // From just before the process was started to its window mapped on the screen.
    std::chrono::nanoseconds TimeToShow() const { return window_.mappedAt - started_; }

  private:
    static std::map<std::string, std::string> Environment(VirtualDisplay& display,
                                                          const std::string& portDir,
                                                          const std::string& widgetMap) {
        std::map<std::string, std::string> environment = {
            {"DISPLAY", display.Name()}, {"QT_QPA_PLATFORM", "xcb"}, {"VELTRIX_PORT_DIR", portDir}};
        if (!widgetMap.empty()) {
            environment["LD_PRELOAD"] = kWidgetProbe;
            environment["VELTRIX_WIDGET_MAP"] = widgetMap;
        }
        return environment;
    }

    VirtualDisplay::Clock::time_point started_;
    ChildProcess process_;
    VirtualDisplay::MappedWindow window_;
};

}  // namespace veltrix::bench
