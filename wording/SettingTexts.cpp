/*
 * Words for settings values and for the ways a settings file fails. ValueText renders one value of
 * the SettingValue variant. FileProblemReason picks a sentence for each problem kind and fills in
 * the offending value, the allowed tokens or range, and the format and limits that settings
 * declares. FileProblemText puts the file and the path before that sentence. ReadFailureText and
 * WriteErrorText cover reading and writing the file itself.
 */
#include "wording/SettingTexts.h"

#include <nlohmann/json.hpp>

#include <type_traits>
#include <variant>

#include "protocol/ParameterImage.h"
#include "settings/SettingValues.h"
#include "settings/SettingsFile.h"

namespace veltrix::wording {

namespace {

using settings::FileProblemKind;

// Each token is written as its JSON value, so text tokens keep their quotes and numbers do not:
// "RS232", "RS485" as against 1200, 2400.
std::string Joined(const std::vector<settings::Token>& items) {
    std::string text;
    for (const settings::Token& item : items) {
        if (!text.empty()) {
            text += ", ";
        }
        text += settings::ValueJson(settings::ValueOfToken(item)).dump();
    }
    return text;
}

std::string RangeText(const settings::NumberRange& range) {
    // A range with least 1 and most 100 reads "1 to 100".
    return std::to_string(range.least) + " to " + std::to_string(range.most);
}

const char* TypeText(settings::ValueType type) {
    switch (type) {
        case settings::ValueType::Text:
            return "text";
        case settings::ValueType::Number:
            return "a whole number";
        case settings::ValueType::TrueFalse:
            return "true or false";
        case settings::ValueType::HexText:
            return "hexadecimal text such as \"0x7FF\"";
        case settings::ValueType::Object:
            return "an object { ... }";
        case settings::ValueType::List:
            return "a list [ ... ]";
    }
    return "";
}

}  // namespace

// Each alternative of the variant has a branch. The last branch covers the remaining ones through
// std::to_string, so 115200 reads "115200".
std::string ValueText(const settings::SettingValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return NO_VALUE;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "true" : "false";
            } else if constexpr (std::is_same_v<T, settings::RawValue>) {
                return "raw " + std::to_string(held.value);
            } else {
                return std::to_string(held);
            }
        },
        value);
}

std::string FileProblemReason(const settings::FileProblem& problem) {
    // `found` carries its own trailing space. Kinds that start with it read "9601 is not allowed",
    // or just "is not allowed" when nothing was found.
    const std::string found = problem.found.empty() ? "" : problem.found + " ";
    switch (problem.kind) {
        case FileProblemKind::NotJson:
            return "not JSON: stops at line " + std::to_string(problem.line) + ", column " +
                   std::to_string(problem.column);
        case FileProblemKind::WrongFormat:
            return "not a settings file: \"format\" must be \"" +
                   std::string(settings::FILE_FORMAT) + "\"" +
                   (problem.found.empty() ? "" : ", not " + problem.found);
        case FileProblemKind::WrongVersion:
            return "version " + problem.found + " is not known to this veltrix, which reads " +
                   std::to_string(settings::FILE_VERSION);
        case FileProblemKind::UnknownKey:
            return "unknown key";
        case FileProblemKind::Missing:
            return "missing";
        case FileProblemKind::NeededWith:
            return "needed with " + problem.found;
        case FileProblemKind::WrongType:
            if (!problem.allowed.empty()) {
                return found + "is of the wrong type; allowed: " + Joined(problem.allowed) +
                       ", or {\"raw\": N}";
            }
            // Without an expected type, the sentence names text.
            return found + "is of the wrong type; expected " +
                   TypeText(problem.expected.value_or(settings::ValueType::Text));
        case FileProblemKind::NotAllowed:
            if (problem.range) {
                return found + "is not allowed; allowed: a whole number from " +
                       RangeText(*problem.range);
            }
            // Without a range, the allowed tokens are listed, plus the raw form for bytes outside
            // the list.
            return found + "is not allowed; allowed: " + Joined(problem.allowed) +
                   ", or {\"raw\": N} for a value the device holds outside the list";
        case FileProblemKind::NotHexText:
            return found + "is no identifier: write \"0x\" and 1 to 8 hexadecimal digits";
        case FileProblemKind::BothTimings:
            return "holds both \"bitrate\" and \"bitTiming\": keep the one in use";
        case FileProblemKind::TooManyRanges:
            return problem.found + " ranges, more than the " +
                   std::to_string(protocol::FILTER_SLOTS) + " a device holds";
        case FileProblemKind::ReversedRange:
            return found + "has its first identifier above its last";
        case FileProblemKind::IdentifierTooWide:
            return found + "is wider than its frame type allows (up to " +
                   settings::HexText(problem.range ? problem.range->most : 0) + ")";
        case FileProblemKind::TooDeep:
            return "nested deeper than " + std::to_string(settings::NESTING_LIMIT) +
                   " levels: no settings file";
        case FileProblemKind::DuplicateKey:
            return "given twice: keep one, so that it is clear which holds";
    }
    return "refused";
}

std::string FileProblemText(const std::string& file, const settings::FileProblem& problem) {
    std::string text = file + ": ";
    if (!problem.path.empty()) {
        text += problem.path + ": ";
    }
    return text + FileProblemReason(problem);
}

std::string ReadFailureText(const settings::FileText& file) {
    switch (file.failure) {
        case settings::ReadFailure::IsDirectory:
            return "a directory, not a file";
        case settings::ReadFailure::CannotOpen:
            return file.error.message();
        case settings::ReadFailure::CannotRead:
            return "unreadable";
        case settings::ReadFailure::TooLarge:
            // The limit shows in whole KiB, rounded down by the integer division.
            return "larger than " + std::to_string(settings::SETTINGS_FILE_LIMIT / 1024) +
                   " KiB: no settings file";
        // None gives the empty text, since no failure has no reason.
        case settings::ReadFailure::None:
            break;
    }
    return "";
}

std::string WriteErrorText(const std::error_code& error) {
    // Full disks and FIFOs without a reader get plainer words. Every other error keeps the
    // system's message.
    if (error == std::errc::no_space_on_device) {
        return "the disk is full";
    }
    // What opening a FIFO for writing says when nothing reads from it.
    if (error == std::errc::no_such_device_or_address) {
        return "nothing reads from it";
    }
    return error.message();
}

}  // namespace veltrix::wording
