// Reading settings files: every setting of the table from its key, each value checked against
// its list, range or form; the first problem found refuses the whole file.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "settings/FoundText.h"
#include "settings/ImageMapping.h"
#include "settings/JsonShape.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsTable.h"

namespace veltrix::settings {

namespace {

using Json = nlohmann::json;
using enum FileProblemKind;

// The key of the one-field object that holds a number outside a setting's list or range, as in
// {"raw": 9}.
constexpr char RAW_KEY[] = "raw";
constexpr char DEVICE_KEY[] = "device";
constexpr char FORMAT_KEY[] = "format";
constexpr char VERSION_KEY[] = "version";

// Thrown inside the reader only; ReadSettingsFile hands it back.
struct Refusal {
    FileProblem problem;
};

// Every check below refuses by throwing, so a failed check needs no return value and reading stops
// at the first problem.
[[noreturn]] void Refuse(FileProblem problem) {
    throw Refusal{std::move(problem)};
}

[[noreturn]] void RefuseType(const std::string& path, const Json& found, ValueType expected,
                             std::span<const Token> allowed = {}) {
    Refuse({.kind = WrongType,
            .path = path,
            .found = FoundText(found),
            .allowed = {allowed.begin(), allowed.end()},
            .expected = expected});
}

// The keys a file may hold: every setting's key, and the sections on the way to it.
struct KnownKeys {
    std::set<std::string, std::less<>> sections;
    std::set<std::string, std::less<>> values;
};

// Built anew for each read. For "a.b.c" the sections are "a" and "a.b" and the value key is
// "a.b.c". The choice of rates is left out because a file shows it only by which rate section it
// holds. The ranges' list is a value, so CheckKeys does not descend into it; ReadRange checks its
// items.
KnownKeys Known() {
    KnownKeys known;
    const std::string_view choiceOfRates = KeyOf(&Settings::customBitTiming);
    const auto add = [&](std::string_view key) {
        known.values.emplace(key);
        for (size_t dot = key.find('.'); dot != std::string_view::npos;
             dot = key.find('.', dot + 1)) {
            known.sections.emplace(key.substr(0, dot));
        }
    };
    ForEachSetting([&](const auto& setting) {
        if (setting.key != choiceOfRates) {
            add(setting.key);
        }
    });
    add(range_keys::List);
    add(FORMAT_KEY);
    add(VERSION_KEY);
    return known;
}

// Refuses the first key that no setting has, and a section that is no object.
void CheckKeys(const Json& section, const std::string& path, const KnownKeys& known) {
    // The contents of "device" are not checked, only that it is an object; a known section is
    // descended into, so an unknown key at any depth is refused under its full dotted key.
    for (const auto& [name, value] : section.items()) {
        const std::string key = ChildPath(path, name);
        if (key == DEVICE_KEY) {
            if (!value.is_object()) {
                RefuseType(key, value, ValueType::Object);
            }
        } else if (known.sections.contains(key)) {
            if (!value.is_object()) {
                RefuseType(key, value, ValueType::Object);
            }
            CheckKeys(value, key, known);
        } else if (!known.values.contains(key)) {
            Refuse({.kind = UnknownKey, .path = key, .found = FoundText(value)});
        }
    }
}

// The value at a dotted key, or nothing when the file does not name it. Sections on the way are
// objects: CheckKeys made sure.
const Json* Lookup(const Json& root, std::string_view key) {
    const Json* place = &root;
    size_t start = 0;
    while (true) {
        // When no dot is left, dot is npos and substr takes the rest of the key, so the last part
        // is looked up and returned.
        const size_t dot = key.find('.', start);
        const std::string part(key.substr(start, dot - start));
        const auto found = place->find(part);
        if (found == place->end()) {
            return nullptr;
        }
        place = &*found;
        if (dot == std::string_view::npos) {
            return place;
        }
        start = dot + 1;
    }
}

// A whole number however it is written: 10, 10.0 and 1e1 are one number, as JSON Schema's
// "integer" has it. Nothing for a fraction, below 0, or beyond 64 bits.
std::optional<uint64_t> WholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>();
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        return number >= 0 ? std::optional<uint64_t>(number) : std::nullopt;
    }
    if (value.is_number_float()) {
        // This is 2 to the power 64. Numbers at or above it, negative numbers and fractions give
        // nothing: 1e1 parses as the float 10.0, whose truncation equals it, so it gives 10, while
        // 2.5 gives nothing.
        constexpr double beyond64Bits = 18446744073709551616.0;
        const double number = value.get<double>();
        if (number >= 0 && number < beyond64Bits && std::trunc(number) == number) {
            return static_cast<uint64_t>(number);
        }
    }
    return std::nullopt;
}

// {"raw": N}: a number the device holds outside its list or range, kept as it is.
uint32_t RawNumber(const Json& value, const std::string& path, uint32_t most) {
    // Checks run in this order: any key but "raw", then a missing "raw", then a non-number as the
    // wrong type, then a fraction, a negative or anything above `most` as not allowed with range 0
    // to `most`. For a list byte, {"raw": 300} is refused with 0 to 255.
    for (const auto& [name, ignored] : value.items()) {
        if (name != RAW_KEY) {
            Refuse(
                {.kind = UnknownKey, .path = ChildPath(path, name), .found = FoundText(ignored)});
        }
    }
    const std::string rawPath = ChildPath(path, RAW_KEY);
    const auto raw = value.find(RAW_KEY);
    if (raw == value.end()) {
        Refuse({.kind = Missing, .path = rawPath});
    }
    if (!raw->is_number()) {
        RefuseType(rawPath, *raw, ValueType::Number);
    }
    const std::optional<uint64_t> number = WholeNumber(*raw);
    if (!number || *number > most) {
        Refuse(
            {.kind = NotAllowed, .path = rawPath, .found = FoundText(*raw), .range = {{0, most}}});
    }
    return static_cast<uint32_t>(*number);
}

bool Matches(const Token& item, const Json& value) {
    return std::visit(
        [&](auto held) {
            using T = decltype(held);
            if constexpr (std::is_same_v<T, std::string_view>) {
                return value.is_string() && value.get_ref<const std::string&>() == held;
            } else if constexpr (std::is_same_v<T, bool>) {
                return value.is_boolean() && value.get<bool>() == held;
            } else {
                // A numeric item matches only a whole number equal to it; a string or boolean
                // gives no number and so never matches.
                return WholeNumber(value) == held;
            }
        },
        item);
}

// Decides only the kind of refusal: a value whose type some item has is not allowed, and a value
// whose type no item has is the wrong type.
bool SameType(const Token& item, const Json& value) {
    return std::visit(
        [&](auto held) {
            using T = decltype(held);
            if constexpr (std::is_same_v<T, std::string_view>) {
                return value.is_string();
            } else if constexpr (std::is_same_v<T, bool>) {
                return value.is_boolean();
            } else {
                return value.is_number();
            }
        },
        item);
}

// The byte of a list item: its position, or the raw byte.
uint8_t ItemByte(const Json& value, const std::string& path, std::span<const Token> items) {
    // An object can only be the raw form; any byte from 0 to 255 is kept, even one past the list's
    // end.
    if (value.is_object()) {
        return static_cast<uint8_t>(RawNumber(value, path, std::numeric_limits<uint8_t>::max()));
    }
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const Token& token) { return Matches(token, value); });
    if (item != items.end()) {
        // The position is the byte, because each list's items stand in the order of the device's
        // bytes: the third item gives byte 2.
        return static_cast<uint8_t>(item - items.begin());
    }
    const bool typeFits = std::any_of(items.begin(), items.end(),
                                      [&](const Token& token) { return SameType(token, value); });
    Refuse({.kind = typeFits ? NotAllowed : WrongType,
            .path = path,
            .found = FoundText(value),
            .allowed = {items.begin(), items.end()}});
}

// "0x" and one to eight hexadecimal digits, either case.
uint32_t HexNumber(const Json& value, const std::string& path) {
    if (!value.is_string()) {
        RefuseType(path, value, ValueType::HexText);
    }
    const std::string& text = value.get_ref<const std::string&>();
    // More than two characters means at least one digit after the prefix, and at most ten means at
    // most eight digits, so the number fits in 32 bits. "0x" alone and "0x123456789" are refused,
    // while "0x7ff" and "0X7FF" both give 2047.
    const bool prefixed = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const bool digits = prefixed && text.size() <= 10 &&
                        std::all_of(text.begin() + 2, text.end(),
                                    [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!digits) {
        Refuse({.kind = NotHexText, .path = path, .found = FoundText(value)});
    }
    uint32_t number = 0;
    // from_chars with base 16 takes no prefix, so reading starts past "0x".
    std::from_chars(text.data() + 2, text.data() + text.size(), number, 16);
    return number;
}

void CheckWidth(uint32_t identifier, FrameType frameType, const std::string& path) {
    const uint32_t mask = IdentifierMask(frameType);
    // Any bit outside the frame type's mask refuses. The found text is the identifier as HexText
    // spells it, and the range offered runs from 0 to the mask.
    if ((identifier & ~mask) != 0) {
        Refuse({.kind = IdentifierTooWide,
                .path = path,
                .found = Json(HexText(identifier)).dump(),
                .range = {{0, mask}}});
    }
}

// Sets each setting of the table that the file names, and notes it as named.
struct SettingReader {
    const Json& root;
    NamedSettings& read;
    std::string_view choiceOfRates;

    template <typename E>
    void operator()(const ListSetting<E>& list) const {
        if (const Json* value = Named(list.key)) {
            const std::string path(list.key);
            // The byte is cast to the enum even past the list's end, so a raw byte is stored as
            // the device holds it.
            read.settings.*list.member = static_cast<E>(ItemByte(*value, path, list.items));
        }
    }
    void operator()(const TickSetting& tick) const {
        if (tick.key == choiceOfRates) {
            return;  // told by the section of rates that is there
        }
        if (const Json* value = Named(tick.key)) {
            // Only a JSON boolean is accepted; 0 and 1 are refused as the wrong type.
            if (!value->is_boolean()) {
                RefuseType(std::string(tick.key), *value, ValueType::TrueFalse);
            }
            read.settings.*tick.member = value->get<bool>();
        }
    }
    template <typename T>
    void operator()(const NumberSetting<T>& number) const {
        const Json* found = Named(number.key);
        if (found == nullptr) {
            return;
        }
        const Json& value = *found;
        const std::string path(number.key);
        // A setting that is not decimal is read as hexadecimal text, with no range check here.
        if (number.format != NumberFormat::Decimal) {
            read.settings.*number.member = HexNumber(value, path);
            return;
        }
        constexpr T widest = std::numeric_limits<T>::max();
        // The raw form is accepted only where the range is narrower than the type, and then up to
        // the type's maximum: for a uint8_t setting ranged 0 to 7, 9 is refused with 0 to 7, but
        // {"raw": 9} is kept, as is anything up to 255. An unranged setting refuses an object as
        // the wrong type.
        const bool ranged = number.least > 0 || number.most < widest;
        if (ranged && value.is_object()) {
            read.settings.*number.member = static_cast<T>(RawNumber(value, path, widest));
            return;
        }
        if (!value.is_number()) {
            RefuseType(path, value, ValueType::Number);
        }
        const std::optional<uint64_t> whole = WholeNumber(value);
        if (!whole || *whole < number.least || *whole > number.most) {
            Refuse({.kind = NotAllowed,
                    .path = path,
                    .found = FoundText(value),
                    .range = {{number.least, number.most}}});
        }
        read.settings.*number.member = static_cast<T>(*whole);
    }

  private:
    const Json* Named(std::string_view key) const {
        const Json* value = Lookup(root, key);
        if (value != nullptr) {
            // Each key the file holds is noted as named here, in the order the table is walked;
            // InTableOrder rebuilds the list at the end.
            read.named.push_back(key);
        }
        return value;
    }
};

// The sections of the two pairs of rates, standard and custom: "can.bitrate", "can.bitTiming".
std::pair<std::string, std::string> RateSections() {
    std::pair<std::string, std::string> sections;
    ForEachSetting([&](const auto& setting) {
        // Only settings with a `use` member take part; the section is the key up to its last dot.
        if constexpr (requires { setting.use; }) {
            const std::string_view key = setting.key;
            const std::string section(key.substr(0, key.rfind('.')));
            if (setting.use == Use::WithStandardRates) {
                sections.first = section;
            } else if (setting.use == Use::WithCustomTiming) {
                sections.second = section;
            }
        }
    });
    return sections;
}

// Standard rates or custom bit timing: whichever of the two sections is there names the choice.
void ReadChoiceOfRates(const Json& root, NamedSettings& read) {
    const auto [standard, custom] = RateSections();
    const bool hasStandard = Lookup(root, standard) != nullptr;
    const bool hasCustom = Lookup(root, custom) != nullptr;
    if (hasStandard && hasCustom) {
        // Both sections present is refused at their parent: for "can.bitrate" the path is "can".
        Refuse({.kind = BothTimings, .path = standard.substr(0, standard.rfind('.'))});
    }
    // With neither section the choice stays unnamed and customBitTiming keeps its default; the
    // rates under any section present are still read by SettingReader.
    if (hasStandard || hasCustom) {
        read.settings.customBitTiming = hasCustom;
        read.named.push_back(KeyOf(&Settings::customBitTiming));
    }
}

FilterEntry ReadRange(const Json& range, const std::string& path) {
    if (!range.is_object()) {
        RefuseType(path, range, ValueType::Object);
    }
    const std::string_view fields[] = {range_keys::Port, range_keys::Frame, range_keys::First,
                                       range_keys::Last};
    // Unknown fields are refused before missing ones, and missing fields in the order port, frame,
    // first, last.
    for (const auto& [name, value] : range.items()) {
        if (std::find(std::begin(fields), std::end(fields), name) == std::end(fields)) {
            Refuse({.kind = UnknownKey, .path = ChildPath(path, name), .found = FoundText(value)});
        }
    }
    const auto field = [&](std::string_view name) -> const Json& {
        const auto found = range.find(std::string(name));
        if (found == range.end()) {
            Refuse({.kind = Missing, .path = ChildPath(path, name)});
        }
        return *found;
    };
    FilterEntry entry;
    entry.port =
        ItemByte(field(range_keys::Port), ChildPath(path, range_keys::Port), items::FilterPorts);
    entry.frameType = static_cast<FrameType>(
        ItemByte(field(range_keys::Frame), ChildPath(path, range_keys::Frame), items::FrameTypes));
    entry.first = HexNumber(field(range_keys::First), ChildPath(path, range_keys::First));
    entry.last = HexNumber(field(range_keys::Last), ChildPath(path, range_keys::Last));
    // Both bounds are checked against this range's own frame type, and only after both are read.
    CheckWidth(entry.first, entry.frameType, ChildPath(path, range_keys::First));
    CheckWidth(entry.last, entry.frameType, ChildPath(path, range_keys::Last));
    // Equal bounds pass as a range of one identifier. The refusal quotes both bounds as the file
    // wrote them.
    if (entry.first > entry.last) {
        const Json both{{range_keys::First, range[range_keys::First]},
                        {range_keys::Last, range[range_keys::Last]}};
        Refuse({.kind = ReversedRange, .path = path, .found = FoundText(both)});
    }
    return entry;
}

void ReadRanges(const Json& root, NamedSettings& read) {
    const Json* ranges = Lookup(root, range_keys::List);
    if (ranges == nullptr) {
        return;
    }
    const std::string path(range_keys::List);
    if (!ranges->is_array()) {
        RefuseType(path, *ranges, ValueType::List);
    }
    // Too many ranges is refused before any range is read.
    if (ranges->size() > protocol::FILTER_SLOTS) {
        Refuse({.kind = TooManyRanges, .path = path, .found = std::to_string(ranges->size())});
    }
    for (size_t i = 0; i < ranges->size(); ++i) {
        read.settings.filters.push_back(
            ReadRange((*ranges)[i], path + "[" + std::to_string(i) + "]"));
    }
    // An empty list is still named: the file states that there are no ranges.
    read.named.push_back(range_keys::List);
}

// The identifier's width follows from its frame type: a file that names one names the other.
void CheckIdentifier(const NamedSettings& read) {
    const std::string_view id = KeyOf(&Settings::canId);
    const std::string_view frameType = KeyOf(&Settings::canFrameType);
    // Runs after SettingReader has set both values. A frame type named without an identifier needs
    // nothing further.
    if (!read.Names(id)) {
        return;
    }
    if (!read.Names(frameType)) {
        Refuse({.kind = NeededWith, .path = std::string(frameType), .found = std::string(id)});
    }
    CheckWidth(read.settings.canId, read.settings.canFrameType, std::string(id));
}

// The keys named in the table's order; with the choice of rates, the pair not in use as well: it
// takes no part, so the file says all there is to say of it.
NamedSettings InTableOrder(NamedSettings read) {
    const bool choosesRates = read.Names(KeyOf(&Settings::customBitTiming));
    std::vector<std::string_view> named;
    ForEachSetting([&](const auto& setting) {
        bool unusedRate = false;
        if constexpr (requires { setting.use; }) {
            // When the file names a choice of rates, the settings of the pair not in use count as
            // named even though the file leaves them out, so comparisons and CanonicalText treat
            // that pair as stated.
            unusedRate = choosesRates && !InUse(setting.use, read.settings);
        }
        if (unusedRate || read.Names(setting.key)) {
            named.push_back(setting.key);
        }
    });
    if (read.Names(range_keys::List)) {
        named.push_back(range_keys::List);
    }
    read.named = std::move(named);
    return read;
}

void CheckFormat(const Json& root) {
    // The format is checked first, so a JSON file of another kind is refused as the wrong format
    // rather than for its first unknown key. When "format" is absent or the root is no object, the
    // found text is empty.
    const auto format = root.is_object() ? root.find(FORMAT_KEY) : root.end();
    if (!root.is_object() || format == root.end() || *format != std::string(FILE_FORMAT)) {
        Refuse({.kind = WrongFormat,
                .path = std::string(FORMAT_KEY),
                .found = root.is_object() && format != root.end() ? FoundText(*format) : ""});
    }
    const auto version = root.find(VERSION_KEY);
    if (version == root.end()) {
        Refuse({.kind = Missing, .path = std::string(VERSION_KEY)});
    }
    if (*version != FILE_VERSION) {
        Refuse(
            {.kind = WrongVersion, .path = std::string(VERSION_KEY), .found = FoundText(*version)});
    }
}

FileProblem NotJsonAt(std::string_view text, size_t byte) {
    const std::string_view before = text.substr(0, std::min(byte, text.size()) - (byte > 0));
    const size_t lineStart = before.rfind('\n');
    return {
        .kind = NotJson,
        .path = {},
        .found = {},
        .line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n')),
        .column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1};
}

// A number beyond what JSON numbers hold here (1e999) is no parse error to the parser but a
// range error that names the number's text: where that text ends is where the parser stopped.
size_t EndOfOverflowingNumber(std::string_view text, std::string_view message) {
    const size_t open = message.find('\'');
    const size_t close = message.rfind('\'');
    if (open == std::string_view::npos || close <= open + 1) {
        return 1;
    }
    const std::string_view number = message.substr(open + 1, close - open - 1);
    const size_t at = text.find(number);
    // The end is just past the number; NotJsonAt's subtraction then lands on its last character.
    // In {"a":1e999} the number starts at index 5, so 10 is returned and column 10 is the final 9.
    return at == std::string_view::npos ? 1 : at + number.size();
}

}  // namespace

std::variant<NamedSettings, FileProblem> ReadSettingsFile(std::string_view text) {
    if (std::optional<FileProblem> problem = ShapeProblem(text)) {
        return std::move(*problem);
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return NotJsonAt(text, error.byte);
    } catch (const Json::out_of_range& error) {
        return NotJsonAt(text, EndOfOverflowingNumber(text, error.what()));
    }
    try {
        // The order matters. Keys are checked before any Lookup, which relies on sections being
        // objects. The choice and the settings are read before CheckIdentifier, which needs the
        // identifier and its frame type. InTableOrder runs last, over everything named.
        CheckFormat(root);
        CheckKeys(root, "", Known());
        NamedSettings read;
        ReadChoiceOfRates(root, read);
        ForEachSetting(SettingReader{root, read, KeyOf(&Settings::customBitTiming)});
        CheckIdentifier(read);
        ReadRanges(root, read);
        return InTableOrder(std::move(read));
    } catch (Refusal& refusal) {
        // Every refusal from the checks above arrives here as the thrown problem.
        return std::move(refusal.problem);
    }
}

}  // namespace veltrix::settings
