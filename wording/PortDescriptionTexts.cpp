/*
 * Makes names and texts from the system showable. PrintableText walks the text one valid UTF-8
 * sequence at a time and escapes each byte that starts none. AdapterText composes a USB adapter's
 * name and identifiers, then passes the whole line through PrintableText.
 */
#include "wording/PortDescriptionTexts.h"

#include <cstdint>
#include <cstdio>

namespace veltrix::wording {

namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 when there is none there. The
// C1 controls (U+0080 to U+009F) count as none: some terminals take them as escapes.
size_t SequenceLength(std::string_view text) {
    // Callers pass non-empty text. Bytes after the first are read only after the size check below.
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t lead = byte(0);
    if (lead >= 0x20 && lead < 0x7F) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    // The bounds on the second byte reject overlong forms (leads 0xE0 and 0xF0), surrogates (0xED)
    // and code points above U+10FFFF (0xF4). For lead 0xC2, a lower bound of 0xA0 leaves out the
    // C1 range.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = lead == 0xC2 ? 0xA0 : 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string printable;
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        if (length > 0) {
            printable.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        // Four characters plus the terminator: a lone 0x80 becomes "\x80", and an escape byte 0x1B
        // becomes "\x1B".
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<uint8_t>(text[0]));
        printable += escaped;
        text.remove_prefix(1);
    }
    return printable;
}

std::string AdapterText(const vci::UsbAdapter& adapter) {
    std::string name = adapter.manufacturer;
    if (!adapter.product.empty()) {
        name += (name.empty() ? "" : " ") + adapter.product;
    }
    std::string details;
    // Either identifier alone still produces the colon, as in "0403:". Without identifiers, the
    // serial reads "serial X".
    if (!adapter.vendorId.empty() || !adapter.productId.empty()) {
        details = adapter.vendorId + ":" + adapter.productId;
    }
    if (!adapter.serial.empty()) {
        details += (details.empty() ? "serial " : ", serial ") + adapter.serial;
    }
    if (name.empty()) {
        name = "USB device";
    }
    return PrintableText(details.empty() ? name : name + " (" + details + ")");
}

}  // namespace veltrix::wording
