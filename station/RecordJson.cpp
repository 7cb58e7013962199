/*
 * Converts between the unit record and its single-line JSON form. Each enumeration's table serves
 * both directions: NameIn writes names and ValueIn reads them back. RecordLine emits keys in a
 * fixed order and writes null for anything unknown. ReadRecordLine parses loosely: it requires
 * only a known outcome and fills the rest as empty where a field is missing or has the wrong type.
 */
#include "station/RecordJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "settings/SettingsFile.h"

namespace veltrix::station {

namespace {

using Json = nlohmann::ordered_json;

// A value of an enumeration and its name in the log and the events.
template <typename Value>
struct Named {
    Value value;
    std::string_view name;
};

// A linear search that returns the name of the first entry holding the value.
template <typename Value, size_t N>
std::string_view NameIn(const Named<Value> (&table)[N], Value value) {
    return std::find_if(std::begin(table), std::end(table),
                        [value](const Named<Value>& each) { return each.value == value; })
        ->name;
}

// Example: "written" gives Outcome::Written, and an unknown name gives nullopt.
template <typename Value, size_t N>
std::optional<Value> ValueIn(const Named<Value> (&table)[N], std::string_view name) {
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [name](const Named<Value>& each) { return each.name == name; });
    return found == std::end(table) ? std::nullopt : std::optional(found->value);
}

constexpr Named<Outcome> OUTCOMES[] = {
    {Outcome::Written, "written"},
    {Outcome::AlreadyRight, "already-right"},
    {Outcome::Failed, "failed"},
};

constexpr Named<Failure> FAILURES[] = {
    {Failure::PortUnavailable, "port-unavailable"},
    {Failure::NoAnswer, "no-answer"},
    {Failure::BadReply, "bad-reply"},
    {Failure::BackupFailed, "backup-failed"},
    {Failure::WriteNotSent, "write-not-sent"},
    {Failure::ReadBackFailed, "read-back-failed"},
    {Failure::ReadBackDiffers, "read-back-differs"},
    {Failure::RemovedBeforeWrite, "removed-before-write"},
    {Failure::RemovedDuringWrite, "removed-during-write"},
};

constexpr Named<SlotState> STATES[] = {
    {SlotState::Armed, "armed"},         {SlotState::PresentAtStart, "present-at-start"},
    {SlotState::Settling, "settling"},   {SlotState::Opening, "opening"},
    {SlotState::Reading, "reading"},     {SlotState::BackingUp, "backing-up"},
    {SlotState::Writing, "writing"},     {SlotState::Waiting, "waiting"},
    {SlotState::Verifying, "verifying"}, {SlotState::Retrying, "retrying"},
    {SlotState::Passed, "passed"},       {SlotState::Failed, "failed"},
};

// Unresolved paths are logged as null rather than "".
Json TextOrNull(const std::string& text) {
    return text.empty() ? Json() : Json(text);
}

// Gives null when there was no failure. Otherwise it gives the reason plus at most one detail
// chosen by that reason, for example {"reason":"no-answer","bytesReceived":n}.
Json FailureJson(const UnitRecord& record) {
    if (!record.failure) {
        return nullptr;
    }
    Json failure{{"reason", FailureName(*record.failure)}};
    switch (*record.failure) {
        case Failure::PortUnavailable: {
            char spelled[256];
            failure["open"] = vci::SpellOpenFailure(record.openFailure, spelled);
            break;
        }
        case Failure::NoAnswer:
            failure["bytesReceived"] = record.read.bytesReceived;
            break;
        case Failure::ReadBackDiffers:
            failure["firstDifference"] = record.firstDifference;
            break;
        case Failure::BackupFailed:
            failure["error"] = record.backupError.message();
            break;
        default:
            break;
    }
    return failure;
}

}  // namespace

std::string_view OutcomeName(Outcome outcome) {
    return NameIn(OUTCOMES, outcome);
}

std::string_view FailureName(Failure failure) {
    return NameIn(FAILURES, failure);
}

std::string_view SlotStateName(SlotState state) {
    return NameIn(STATES, state);
}

std::string UtcText(std::chrono::system_clock::time_point time) {
    // Example: 1000123 ms since the epoch splits into 1000 seconds, formatted by strftime, and 123
    // ms, appended as ".123Z".
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Appended right after the characters strftime wrote, in the space left in the buffer.
    std::snprintf(text + length, sizeof text - length, ".%03uZ",
                  static_cast<unsigned>(milliseconds % 1000));
    return text;
}

std::string RecordLine(const UnitRecord& record) {
    // ordered_json keeps insertion order, so keys appear in the log in the order they are set
    // here.
    Json line{{"time", UtcText(record.time)}, {"host", record.host}};
    line["slot"] = {{"number", record.slot},
                    {"port", record.port},
                    {"entry", record.entry},
                    {"device", TextOrNull(record.device)},
                    {"physicalPath", TextOrNull(record.physicalPath)}};
    // The identity is set only after a successful read, so a unit that was never read logs null
    // here.
    line["serialNumber"] =
        record.identity ? Json(settings::SerialNumberText(*record.identity)) : Json();
    line["device"] = record.identity ? settings::DeviceJson(*record.identity) : Json();
    line["settingsFile"] = record.settingsFile;
    line["settingsSha256"] = record.settingsSha256;
    line["outcome"] = OutcomeName(record.outcome);
    line["failure"] = FailureJson(record);
    line["writeSent"] = record.writeSent;
    line["changes"] = settings::DifferencesJson(record.changes);
    // Null when there was no backup, and also when saving it failed, even if a path was recorded.
    line["backup"] =
        record.backup.empty() || record.backupError ? Json() : Json(record.backup.string());
    line["attempts"] = record.attempts;
    line["durationsMs"] = {{"settle", record.durations.settle.count()},
                           {"read", record.durations.read.count()},
                           {"write", record.durations.write.count()},
                           {"job", record.durations.job.count()}};
    // An indent of -1 gives a single line. replace substitutes invalid UTF-8 instead of throwing.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<LoggedUnit> ReadRecordLine(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which the is_object check
    // rejects.
    const Json line = Json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("outcome") || !line["outcome"].is_string()) {
        return std::nullopt;
    }
    const std::optional<Outcome> outcome = ValueIn(OUTCOMES, line["outcome"].get<std::string>());
    if (!outcome) {
        return std::nullopt;
    }
    LoggedUnit unit;
    unit.outcome = *outcome;
    // Null, numbers and other non-strings become empty text.
    const auto textOf = [&](const Json& value) {
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    unit.time = textOf(line.value("time", Json()));
    unit.serialNumber = textOf(line.value("serialNumber", Json()));
    unit.settingsFile = textOf(line.value("settingsFile", Json()));
    // A missing slot gives an empty object. A slot that is not an object gives an empty port.
    const Json slot = line.value("slot", Json::object());
    unit.port = slot.is_object() ? textOf(slot.value("port", Json())) : std::string();
    const Json failure = line.value("failure", Json());
    if (failure.is_object()) {
        // An unknown reason leaves failure unset.
        unit.failure = ValueIn(FAILURES, textOf(failure.value("reason", Json())));
    }
    return unit;
}

}  // namespace veltrix::station
