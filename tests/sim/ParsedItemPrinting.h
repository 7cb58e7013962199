// Readable failure messages for what the simulator's parser makes of its input.
#pragma once

#include <ostream>
#include <variant>

#include "sim/RequestParser.h"

namespace veltrix::sim {

// Googletest finds this PrintTo by argument lookup in the namespace of ParsedItem and uses it to
// show items in failed expectations, visiting whichever alternative the item holds.
inline void PrintTo(const ParsedItem& item, std::ostream* out) {
    std::visit(
        [out](const auto& parsed) {
            using Kind = std::decay_t<decltype(parsed)>;
            // Byte fields go through int{} so they print as numbers, not characters; a write shows
            // its image's first byte, which the rejected-write test also uses as the checksum
            // byte; any other alternative prints its count.
            if constexpr (std::is_same_v<Kind, ReadRequest>) {
                *out << "read request, page " << int{parsed.pageIndex};
            } else if constexpr (std::is_same_v<Kind, WriteRequest>) {
                *out << "write request, page " << int{parsed.pageIndex} << ", checksum "
                     << int{parsed.image[0]};
            } else if constexpr (std::is_same_v<Kind, RejectedWrite>) {
                *out << "rejected write, page " << int{parsed.pageIndex};
            } else {
                *out << "ignored " << parsed.count << " bytes";
            }
        },
        item);
}

}  // namespace veltrix::sim
