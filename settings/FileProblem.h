// Why a settings file was refused, as data: the front ends spell it for people.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsTable.h"

namespace veltrix::settings {

enum class FileProblemKind {
    NotJson,            // at line and column
    WrongFormat,        // no object, or "format" is not FILE_FORMAT
    WrongVersion,       // a "version" this tool does not know
    UnknownKey,         // a key that no setting has
    Missing,            // a part that must be there: "version", a filter range's field
    NeededWith,         // a setting that must come with the one in found: can.frameType, can.id
    WrongType,          // see expected, and allowed for a list
    NotAllowed,         // see allowed or range
    NotHexText,         // hexadecimal text is "0x" and 1 to 8 digits
    BothTimings,        // standard rates and custom bit timing at once
    TooManyRanges,      // more than FILTER_SLOTS filter ranges; found is their count
    ReversedRange,      // a filter range whose first identifier is above its last
    IdentifierTooWide,  // an identifier beyond its frame type; range is what that allows
    TooDeep,            // objects and lists nested deeper than NESTING_LIMIT
    DuplicateKey,       // a key twice in one object: which of its values counts is unclear
};

enum class ValueType { Text, Number, TrueFalse, HexText, Object, List };

struct NumberRange {
    uint32_t least;
    uint32_t most;
    bool operator==(const NumberRange&) const = default;
};

struct FileProblem {
    FileProblemKind kind;
    std::string path;     // "serial.baudRate", "filters.ranges[3].first"; empty: the whole file
    std::string found{};  // the value there as JSON text, shortened; empty when nothing is there
    std::vector<Token> allowed{};
    std::optional<NumberRange> range{};
    std::optional<ValueType> expected{};
    size_t line = 0;  // NotJson only: where the parser stopped, both from 1
    size_t column = 0;
};

}  // namespace veltrix::settings
