#include "window/Texts.h"

namespace window::texts {

std::string FiltersBeyondImage(size_t stated, size_t held) {
    const std::string slots = std::to_string(held);
    return "The device reported " + std::to_string(stated) +
           " filters, but its parameters have room for " + slots + ": only the first " + slots +
           " were loaded.";
}

}  // namespace window::texts
