// veltrix-config: the configuration tool of the Veltrix-7A converter. It looks at --help,
// --version and --lang; any other argument is ignored.
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "window/Startup.h"

namespace {

constexpr char USAGE[] =
    "Usage: veltrix-config [--lang en|zh]\n"
    "       veltrix-config --help | --version\n"
    "\n"
    "Configures a Veltrix-7A CAN-to-serial converter in a window.\n"
    "\n"
    "Options:\n"
    "  --lang en|zh  show the window in English or in its Chinese captions for this run only,\n"
    "                whatever the desktop's language and the Language menu's choice\n"
    "  --help        print this text and stop\n"
    "  --version     print the version and stop\n"
    "\n"
    "See man veltrix-config.\n";

// The value of --lang, as "--lang en" or "--lang=en"; nothing when it is not given.
std::optional<std::string> LangArgument(int argc, char* argv[]) {
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--lang") {
            return index + 1 < argc ? argv[index + 1] : "";
        }
        if (argument.starts_with("--lang=")) {
            return argument.substr(std::strlen("--lang="));
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before the application exists: no display is needed and no port is probed.
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--version") == 0) {
            std::cout << "veltrix-config " VELTRIX_VERSION "\n";
            return 0;
        }
        if (std::strcmp(argv[index], "--help") == 0) {
            std::cout << USAGE;
            return 0;
        }
    }
    const std::optional<std::string> lang = LangArgument(argc, argv);
    if (lang && *lang != "en" && *lang != "zh") {
        std::cerr << "veltrix-config: --lang takes en or zh, not '" << *lang << "'\n\n" << USAGE;
        return 2;
    }
    return window::RunApplication(argc, argv, lang.value_or(""));
}
