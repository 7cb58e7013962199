// veltrix-config: the configuration tool of the Veltrix-7A converter. The one argument it looks
// at is --version; any other is ignored.
#include <cstring>
#include <iostream>

#include "window/Startup.h"

int main(int argc, char* argv[]) {
    // Answered before the application exists: no display is needed and no port is probed.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "veltrix-config " VELTRIX_VERSION "\n";
        return 0;
    }
    return window::RunApplication(argc, argv);
}
