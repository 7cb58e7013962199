#include "window/Texts.h"

#include "protocol/ParameterImage.h"
#include "settings/SettingValues.h"
#include "settings/SettingsFile.h"

namespace window::texts {

namespace {

using veltrix::settings::FileProblem;
using veltrix::settings::FileProblemKind;
using veltrix::settings::ValueType;

std::string Allowed(const FileProblem& problem) {
    if (problem.range) {
        return "a whole number from " + std::to_string(problem.range->least) + " to " +
               std::to_string(problem.range->most);
    }
    std::string items;
    for (const veltrix::settings::Token& item : problem.allowed) {
        items += (items.empty() ? "" : ", ") +
                 veltrix::settings::ValueText(veltrix::settings::ValueOfToken(item));
    }
    return items;
}

const char* TypeName(ValueType type) {
    switch (type) {
        case ValueType::Text:
            return "text";
        case ValueType::Number:
            return "a whole number";
        case ValueType::TrueFalse:
            return "true or false";
        case ValueType::HexText:
            return "hexadecimal text such as \"0x7FF\"";
        case ValueType::Object:
            return "an object { ... }";
        case ValueType::List:
            return "a list [ ... ]";
    }
    return "";
}

}  // namespace

std::string FiltersBeyondImage(size_t stated, size_t held) {
    const std::string slots = std::to_string(held);
    return "The device reported " + std::to_string(stated) +
           " filters, but its parameters have room for " + slots + ": only the first " + slots +
           " were loaded.";
}

std::string FileFailure(const char* headline, const std::string& file, const std::string& setting,
                        const std::string& reason) {
    std::string text = headline;
    const std::pair<const char*, const std::string&> lines[] = {
        {"File: ", file}, {"Setting: ", setting}, {"Reason: ", reason}};
    for (const auto& [label, value] : lines) {
        if (!value.empty()) {
            text += "\n";
            text += label;
            text += value;
        }
    }
    return text;
}

std::string ReadFailureReason(const veltrix::settings::FileText& file) {
    using veltrix::settings::ReadFailure;
    switch (file.failure) {
        case ReadFailure::IsDirectory:
            return "it is a folder";
        case ReadFailure::CannotOpen:
            return file.error.message();
        case ReadFailure::CannotRead:
            return "it cannot be read";
        case ReadFailure::TooLarge:
            return "larger than " + std::to_string(veltrix::settings::SETTINGS_FILE_LIMIT / 1024) +
                   " KiB, no settings file";
        case ReadFailure::None:
            break;
    }
    return "";
}

std::string FileProblemReason(const FileProblem& problem) {
    const std::string found = problem.found.empty() ? "" : problem.found + " ";
    switch (problem.kind) {
        case FileProblemKind::NotJson:
            return "no JSON: it stops at line " + std::to_string(problem.line) + ", column " +
                   std::to_string(problem.column);
        case FileProblemKind::WrongFormat:
            return "no settings file: \"format\" is not \"" +
                   std::string(veltrix::settings::FILE_FORMAT) + "\"";
        case FileProblemKind::WrongVersion:
            return "version " + problem.found + " is unknown; this tool reads version " +
                   std::to_string(veltrix::settings::FILE_VERSION);
        case FileProblemKind::UnknownKey:
            return "no such setting";
        case FileProblemKind::Missing:
            return "missing";
        case FileProblemKind::WrongType:
            return found + "is of the wrong type; expected " +
                   (problem.allowed.empty() ? TypeName(problem.expected.value_or(ValueType::Text))
                                            : "one of " + Allowed(problem));
        case FileProblemKind::NotAllowed:
            return found + "is not allowed; allowed: " + Allowed(problem);
        case FileProblemKind::NotHexText:
            return found + "is no identifier: \"0x\" and 1 to 8 hexadecimal digits";
        case FileProblemKind::BothTimings:
            return "holds both \"bitrate\" and \"bitTiming\"; only one of them may be there";
        case FileProblemKind::TooManyRanges:
            return problem.found + " ranges, more than the " +
                   std::to_string(veltrix::protocol::FILTER_SLOTS) + " a device holds";
        case FileProblemKind::ReversedRange:
            return found + "has its first identifier above its last";
        case FileProblemKind::IdentifierTooWide:
            return found + "is wider than its frame type allows (up to " +
                   veltrix::settings::HexText(problem.range ? problem.range->most : 0) + ")";
    }
    return "refused";
}

std::string ComparedWithDevice(int channel, const std::string& serialNumber) {
    return "COM" + std::to_string(channel) + " (" + serialNumber +
           ") as last read, against the window:";
}

std::string ComparedWithFile(const std::string& file) {
    return file + " against the window:";
}

}  // namespace window::texts
