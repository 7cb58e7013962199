/*
 * Parses veltrix-sim's arguments against one option table, each row holding a name, a value label,
 * help text and a lambda that stores the checked value into a CommandLine. ParseCommandLine finds
 * each argument's row, takes the value after an equals sign or from the next argument, and runs
 * the lambda. Usage prints from the same rows. Every error is a std::invalid_argument that names
 * the option.
 */
#include "sim/CommandLine.h"

#include <charconv>
#include <functional>
#include <stdexcept>

namespace veltrix::sim {

namespace {

// An empty `value` is what marks a flag, both when parsing decides whether to take a value and in
// the usage line.
struct Option {
    std::string_view name;
    std::string_view value;  // what follows the name, as the usage shows it; empty for a flag
    std::string_view help;
    std::function<void(CommandLine&, std::string_view)> apply;
};

// Throws std::invalid_argument with the range when the text is no number within it.
uint64_t Number(std::string_view text, uint64_t least, uint64_t most) {
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first non-digit, so "5ms" yields 5 with `end` at "m" and is refused
    // here; an empty text, a sign, a leading space or a number past uint64_t yields an error code.
    if (error != std::errc{} || end != text.data() + text.size() || number < least ||
        number > most) {
        // Only the range goes into the message; ParseCommandLine wraps it with the option's name
        // and the text given.
        throw std::invalid_argument("a number from " + std::to_string(least) + " to " +
                                    std::to_string(most));
    }
    return number;
}

const Option OPTIONS[] = {
    {"--com", "N", "appear as COM<N>, 0 to 23 (default 3)",
     [](CommandLine& line, std::string_view value) {
         line.device.comNumber = static_cast<int>(Number(value, 0, 23));
     }},
    {"--port-dir", "DIR", "link the port in DIR (default: $VELTRIX_PORT_DIR; made if missing)",
     [](CommandLine& line, std::string_view value) { line.device.portDir = value; }},
    {"--no-pacing", "", "send every reply at once instead of at 115200 baud",
     [](CommandLine& line, std::string_view) { line.device.paced = false; }},
    {"--appear-after", "MS",
     "link the port only MS milliseconds after the start (plugged in later)",
     [](CommandLine& line, std::string_view value) {
         // The upper bound, 86,400,000 ms or one day, fits in uint32_t, so the cast cannot cut the
         // value.
         line.appearAfterMs = static_cast<uint32_t>(Number(value, 1, 86400000));
     }},
    {"--vanish-after", "MS", "MS milliseconds after the link, remove it and hang up, and stop",
     [](CommandLine& line, std::string_view value) {
         // The least of 1 keeps the option from giving 0, which in vanishAfterMs means staying
         // until a signal.
         line.vanishAfterMs = static_cast<uint32_t>(Number(value, 1, 86400000));
     }},
    {"--quiet", "", "print nothing but errors",
     [](CommandLine& line, std::string_view) { line.quiet = true; }},
    {"--late", "MS", "reply MS milliseconds late",
     [](CommandLine& line, std::string_view value) {
         line.device.faults.lateMs = static_cast<uint32_t>(Number(value, 1, 600000));
     }},
    {"--late-first", "MS", "send the first reply MS milliseconds late (an adapter not yet ready)",
     [](CommandLine& line, std::string_view value) {
         line.device.faults.lateFirstMs = static_cast<uint32_t>(Number(value, 1, 600000));
     }},
    {"--late-from", "N", "with --late: send the first N bytes on time, only the rest late",
     [](CommandLine& line, std::string_view value) {
         line.device.faults.lateFromByte = Number(value, 0, 100000);
     }},
    {"--short", "N", "reply with the first N bytes of the image only",
     [](CommandLine& line, std::string_view value) {
         // 0 is accepted and leaves a read reply with no image bytes, only any noise that other
         // faults add.
         line.device.faults.shortLength = Number(value, 0, 239);
     }},
    {"--bad-checksum", "", "reply with a wrong checksum",
     [](CommandLine& line, std::string_view) { line.device.faults.wrongChecksum = true; }},
    {"--extra", "N", "send N bytes more after the image",
     [](CommandLine& line, std::string_view value) {
         line.device.faults.extraBytes = Number(value, 1, 100000);
     }},
    {"--stray", "N", "send N stray bytes before the image",
     [](CommandLine& line, std::string_view value) {
         line.device.faults.strayBytes = Number(value, 1, 100000);
     }},
    {"--inserted", "N", "send N bytes of noise inside the image",
     [](CommandLine& line, std::string_view value) {
         line.device.faults.insertedBytes = Number(value, 1, 100000);
     }},
    {"--inserted-at", "K", "with --inserted: after the image's first K bytes (default 120)",
     [](CommandLine& line, std::string_view value) {
         // The model clamps this to the image's current length, so with a shorter --short the
         // noise lands at the end.
         line.device.faults.insertedAt = Number(value, 0, 240);
     }},
    {"--answer-writes", "", "answer every write request by sending it back",
     [](CommandLine& line, std::string_view) { line.device.faults.answerWrites = true; }},
    {"--ignore-writes", "", "store nothing of a write request",
     [](CommandLine& line, std::string_view) { line.device.faults.ignoreWrites = true; }},
    {"--alter", "OFFSET", "store every write with byte OFFSET (1 to 239) one higher",
     [](CommandLine& line, std::string_view value) {
         // The model bumps the byte after storing the write and then recomputes the checksum, so
         // the altered image still carries a matching checksum.
         line.device.faults.alterOffset = Number(value, 1, 239);
     }},
    {"--new-info", "", "report a new firmware version after every write",
     [](CommandLine& line, std::string_view) { line.device.faults.newInfoAfterWrite = true; }},
    {"--help", "", "show this and stop",
     [](CommandLine& line, std::string_view) { line.help = true; }},
    {"--version", "", "print the version and stop",
     [](CommandLine& line, std::string_view) { line.version = true; }},
};

// Exact names only; -h is the single alias, for --help. A stray value given where an option
// belongs also lands here and throws.
const Option& OptionNamed(std::string_view name) {
    for (const Option& option : OPTIONS) {
        if (option.name == name || (name == "-h" && option.name == "--help")) {
            return option;
        }
    }
    throw std::invalid_argument("unknown option '" + std::string(name) + "'");
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    for (size_t next = 0; next < arguments.size(); ++next) {
        // Both "--late 500" and "--late=500".
        const std::string_view argument = arguments[next];
        const size_t equals = argument.find('=');
        // With no '=', find gives npos and substr takes the whole argument, so "--late=500" and
        // "--late" both look up "--late".
        const Option& option = OptionNamed(argument.substr(0, equals));
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (!option.value.empty()) {
            // Given "--late" as the last argument, the error reads "--late wants MS".
            if (++next == arguments.size()) {
                throw std::invalid_argument(std::string(option.name) + " wants " +
                                            std::string(option.value));
            }
            value = arguments[next];
        }
        // Checked once the row is known, so "--quiet=1" is refused; a flag followed by a separate
        // word leaves that word to the next round, where it must itself be an option.
        if (option.value.empty() && equals != std::string_view::npos) {
            throw std::invalid_argument(std::string(option.name) + " takes no value");
        }
        // For "--com 30" the message becomes "--com wants a number from 0 to 23, not '30'".
        try {
            option.apply(line, value);
        } catch (const std::invalid_argument& wanted) {
            throw std::invalid_argument(std::string(option.name) + " wants " + wanted.what() +
                                        ", not '" + std::string(value) + "'");
        }
    }
    // A repeated option simply overwrites the earlier value, since every lambda assigns.
    return line;
}

std::string Usage() {
    std::string usage =
        "Usage: veltrix-sim [OPTION]...\n"
        "Plays a Veltrix-7A CAN-to-serial converter on a pseudo-terminal that it links as\n"
        "COM<N> in the port directory, where the tool's channel layer finds it. Prints a line\n"
        "per request and reply. Ctrl-C or SIGTERM stops it and removes the link.\n\n";
    for (const Option& option : OPTIONS) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "text" + string.
        std::string left = "  ";
        left += option.name;
        if (!option.value.empty()) {
            left += ' ';
            left += option.value;
        }
        // Pads name and label to at least 22 characters so the help texts line up, always leaving
        // one space: "  --com N" has 9 characters and gets 13 spaces.
        left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
        usage += left + std::string(option.help) + "\n";
    }
    usage +=
        "\nExample: VELTRIX_PORT_DIR=/tmp/ports veltrix-sim --com 3 --late 500\n"
        "and start the tool with the same VELTRIX_PORT_DIR.\n";
    return usage;
}

}  // namespace veltrix::sim
