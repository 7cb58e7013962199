// Settings files: device -> file -> device keeps every byte the settings carry, values outside
// their lists travel as raw numbers, and every kind of bad file is refused with where and why.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "protocol/Transactions.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsTable.h"
#include "tests/settings/ExampleSettings.h"

namespace veltrix::settings {
namespace {

using protocol::ParameterImage;
using Json = nlohmann::ordered_json;
using enum FileProblemKind;

// The identity written into every file here; the device-section test below shows how its fields
// are spelled.
const DeviceIdentity kDevice{0x5654, 0x0700, 110, 213, {0x24, 0x07, 0x1A, 0x03}};

// Writes then reads back. A refusal records a failure and returns default settings, so the
// caller's comparison fails as well. A file the tool writes must name every setting.
Settings ThroughFile(const Settings& settings) {
    const auto read = ReadSettingsFile(WriteSettingsFile(settings, kDevice));
    if (const FileProblem* problem = std::get_if<FileProblem>(&read)) {
        ADD_FAILURE() << "refused at " << problem->path << ": " << problem->found;
        return {};
    }
    EXPECT_TRUE(std::get<NamedSettings>(read).NamesAll()) << "a file the tool writes";
    return std::get<NamedSettings>(read).settings;
}

// Compares only from VERIFY_OFFSET on, since the bytes before it are the device's own.
void ExpectSettingsBytesAlike(const ParameterImage& sent, const ParameterImage& got,
                              const char* name) {
    for (size_t offset = protocol::VERIFY_OFFSET; offset < protocol::PARAMETER_IMAGE_SIZE;
         ++offset) {
        EXPECT_EQ(sent[offset], got[offset]) << name << ", byte " << offset;
    }
}

TEST(SettingsFileTest, DeviceToFileToDeviceKeepsBytes15To239) {
    // The cases reach the widest values: sixteen ranges i*0x10 to i*0x10+0xF, the largest
    // interval, and an offset of 7 with a length of 4.
    Settings full = test::ChangedSettings();
    full.filters.clear();
    for (uint32_t i = 0; i < protocol::FILTER_SLOTS; ++i) {
        full.filters.push_back(
            {static_cast<uint8_t>(i % 4), static_cast<FrameType>(i % 2), i * 0x10, i * 0x10 + 0xF});
    }
    Settings interval = test::ChangedSettings();
    interval.uartFrameIntervalMs = UINT32_MAX;
    interval.canIdOffset = 7;
    interval.canIdLength = 4;
    const struct {
        const char* name;
        Settings settings;
    } cases[] = {
        {"a new device", Settings{}},
        {"every setting changed", test::ChangedSettings()},
        {"custom bit timing", test::CustomTimingSettings()},
        {"all sixteen ranges", full},
        {"largest numbers", interval},
        {"values beyond their lists", test::RawSettings()},
    };
    for (const auto& each : cases) {
        // Image, load, file, read, build; the result must match the first build in every compared
        // byte.
        const ParameterImage device = BuildImage(each.settings);
        const ParameterImage back = BuildImage(ThroughFile(LoadSettings(device)));
        ExpectSettingsBytesAlike(device, back, each.name);
    }
}

// Whatever a device holds, its file either is refused for a rule the file format has, or brings
// back every byte but those no setting carries.
TEST(SettingsFileTest, AnyImageComesBackExceptBytesNoSettingCarries) {
    // Nine probe values at each offset, among them 0, 1, the top of seven bits and the top of
    // eight.
    const ParameterImage base = BuildImage(test::ChangedSettings());
    for (size_t offset = protocol::VERIFY_OFFSET; offset < protocol::PARAMETER_IMAGE_SIZE;
         ++offset) {
        for (const uint8_t value : {0x00, 0x01, 0x02, 0x07, 0x10, 0x7F, 0x80, 0xFE, 0xFF}) {
            ParameterImage image = base;
            image[offset] = value;
            const auto read = ReadSettingsFile(WriteSettingsFile(LoadSettings(image), kDevice));
            if (const FileProblem* problem = std::get_if<FileProblem>(&read)) {
                // Only two refusals are allowed, because the load keeps values the file format
                // forbids. A byte can raise a standard identifier above 0x7FF, or push a range's
                // first above its last.
                EXPECT_TRUE(problem->kind == IdentifierTooWide || problem->kind == ReversedRange)
                    << "byte " << offset << " = " << int{value} << ": " << problem->path;
                continue;
            }
            const ParameterImage back = BuildImage(std::get<NamedSettings>(read).settings);
            // Any byte that changed must be one BytesNotCarried names for the image.
            const std::vector<size_t> notCarried = BytesNotCarried(image);
            for (size_t other = protocol::VERIFY_OFFSET; other < protocol::PARAMETER_IMAGE_SIZE;
                 ++other) {
                if (back[other] != image[other]) {
                    EXPECT_NE(std::find(notCarried.begin(), notCarried.end(), other),
                              notCarried.end())
                        << "byte " << offset << " = " << int{value} << " changes byte " << other;
                }
            }
        }
    }
}

// Each kind of value as the file spells it, key by key: a setting added to a section changes none
// of these.
TEST(SettingsFileTest, ValuesAreWrittenByMeaningInTheFilesUnits) {
    // Each kind of value is checked by JSON pointer: lists as words or numbers, intervals as plain
    // numbers, ticks as true or false, identifiers as hex text, and a range as an object.
    const Json file = Json::parse(WriteSettingsFile(test::ChangedSettings(), kDevice));
    EXPECT_EQ(file["format"], "veltrix-settings");
    EXPECT_EQ(file["version"], 1);
    EXPECT_EQ(file["device"],
              Json::parse(R"({"vendorId": "0x5654", "productType": "0x0700", "model": "Veltrix-7A",
                              "hardwareVersion": 110, "firmwareVersion": 213,
                              "serialNumber": "24-07-1A-03"})"));
    const std::pair<const char*, const char*> spelled[] = {
        {"/conversion/mode", R"("format")"},
        {"/conversion/direction", R"("serial-to-can")"},
        {"/conversion/idOffset", "5"},
        {"/conversion/canFrameIntervalMs", "70000"},
        {"/conversion/forwardFrameInfo", "true"},
        {"/serial/interface", R"("RS485")"},
        {"/serial/baudRate", "921600"},
        {"/serial/dataBits", "7"},
        {"/can/id", R"("0x1ABCDEF0")"},
        {"/can/bitRateSwitch", "true"},
        {"/can/bitrate/arbitration", "125000"},
        {"/can/bitrate/data", R"("reserved-6")"},
        {"/filters/ranges/1",
         R"({"port": "CAN3", "frame": "extended", "first": "0x18FF0000", "last": "0x1FFFFFFF"})"},
    };
    for (const auto& [pointer, value] : spelled) {
        EXPECT_EQ(file[Json::json_pointer(pointer)], Json::parse(value)) << pointer;
    }

    // With custom timing the file has bitTiming and no bitrate section. An empty filter list is
    // written as an empty array, not left out.
    const Json custom = Json::parse(WriteSettingsFile(test::CustomTimingSettings(), kDevice));
    EXPECT_EQ(custom["can"]["bitTiming"],
              Json::parse(R"({"arbitration": "0x00050B2E", "data": "0xFFFFFFFF"})"));
    EXPECT_FALSE(custom["can"].contains("bitrate"));
    EXPECT_EQ(Json::parse(WriteSettingsFile(Settings{}, kDevice))["filters"]["ranges"],
              Json::array());
}

TEST(SettingsFileTest, SettingsFromNoDeviceHaveNoDeviceSectionAndReadBack) {
    // Without an identity the device section is left out, and the rest is written as it is with
    // one.
    const std::string text = WriteSettingsFile(test::ChangedSettings(), std::nullopt);
    const Json file = Json::parse(text);
    EXPECT_FALSE(file.contains("device"));
    EXPECT_EQ(file["conversion"],
              Json::parse(WriteSettingsFile(test::ChangedSettings(), kDevice))["conversion"]);
    const auto read = ReadSettingsFile(text);
    ASSERT_TRUE(std::holds_alternative<NamedSettings>(read));
    EXPECT_EQ(std::get<NamedSettings>(read).settings, test::ChangedSettings());
}

TEST(SettingsFileTest, ValuesBeyondTheirListsAreWrittenRaw) {
    const Json file = Json::parse(WriteSettingsFile(test::RawSettings(), kDevice));
    // A value beyond its list or range is written as an object holding only the raw number, and it
    // reads back to the same settings.
    EXPECT_EQ(file["conversion"]["mode"], Json::parse(R"({"raw": 3})"));
    EXPECT_EQ(file["conversion"]["idOffset"], Json::parse(R"({"raw": 8})"));
    EXPECT_EQ(file["conversion"]["idLength"], Json::parse(R"({"raw": 0})"));
    EXPECT_EQ(file["can"]["bitrate"]["data"], Json::parse(R"({"raw": 238})"));
    EXPECT_EQ(file["filters"]["ranges"][0]["port"], Json::parse(R"({"raw": 4})"));
    EXPECT_EQ(file["filters"]["ranges"][0]["frame"], Json::parse(R"({"raw": 2})"));
    EXPECT_EQ(ThroughFile(test::RawSettings()), test::RawSettings());
}

TEST(SettingsFileTest, HandWrittenFormsAreTakenToo) {
    // The device section is left out, the hex is lower case, and the parity a list names is
    // written raw; the read gives the same settings.
    Json file = Json::parse(WriteSettingsFile(test::ChangedSettings(), kDevice));
    file.erase("device");
    file["can"]["id"] = "0x1abcdef0";
    file["serial"]["parity"] = Json::parse(R"({"raw": 2})");
    const auto read = ReadSettingsFile(file.dump());
    ASSERT_TRUE(std::holds_alternative<NamedSettings>(read));
    EXPECT_EQ(std::get<NamedSettings>(read).settings, test::ChangedSettings());
}

// Like ThroughFile, but it reads given text and keeps which settings the file named.
NamedSettings Taken(const std::string& text) {
    const auto read = ReadSettingsFile(text);
    if (const FileProblem* problem = std::get_if<FileProblem>(&read)) {
        ADD_FAILURE() << "refused at " << problem->path << ": " << problem->found;
        return {};
    }
    return std::get<NamedSettings>(read);
}

// Wraps a partial settings object with the format and version a reader requires.
std::string FileOf(const char* settingsJson) {
    Json file = Json::parse(settingsJson);
    file["format"] = FILE_FORMAT;
    file["version"] = FILE_VERSION;
    return file.dump();
}

// A file may name any of the settings: one written before a setting existed lacks it, one for a
// fleet names only what is to change. What it names is taken; the rest is each device's.
TEST(SettingsFileTest, AFileMayNameAnySettingsAndLeavesTheRestToTheDevice) {
    Json older = Json::parse(WriteSettingsFile(test::ChangedSettings(), kDevice));
    older["serial"].erase("parity");
    // Overlaid takes what the file names and the rest, here the parity, from the device's
    // settings.
    const NamedSettings withoutParity = Taken(older.dump());
    EXPECT_FALSE(withoutParity.Names("serial.parity"));
    EXPECT_FALSE(withoutParity.NamesAll());
    Settings device;
    device.uartParity = UartParity::Odd;
    Settings restored = test::ChangedSettings();
    restored.uartParity = UartParity::Odd;
    EXPECT_EQ(Overlaid(withoutParity, device), restored);

    const NamedSettings one = Taken(FileOf(R"({"serial": {"baudRate": 9600}})"));
    EXPECT_EQ(one.named, std::vector<std::string_view>{"serial.baudRate"});
    Settings fleet = test::ChangedSettings();
    fleet.uartBaudrate = UartBaudrate::B9600;
    EXPECT_EQ(Overlaid(one, test::ChangedSettings()), fleet);

    // Empty sections name nothing.
    EXPECT_TRUE(Taken(FileOf(R"({"serial": {}, "filters": {}})")).named.empty());
}

// Either pair of rates names the choice between them, and so the pair not in use; the filter
// ranges go as a whole.
TEST(SettingsFileTest, APartialFileNamesTheChoiceOfRatesAndTheRangesAsWholes) {
    // Naming one timing word names the choice of custom timing and the unused rates, but not the
    // other word. Built images are compared because the image does not hold the rate pair not in
    // use.
    const NamedSettings timing = Taken(FileOf(R"({"can": {"bitTiming": {"data": "0x12345678"}}})"));
    EXPECT_TRUE(timing.Names("can.customBitTiming"));
    EXPECT_TRUE(timing.Names("can.bitrate.arbitration")) << "not in use, so said";
    EXPECT_FALSE(timing.Names("can.bitTiming.arbitration"));
    Settings custom = test::ChangedSettings();
    custom.customBitTiming = true;
    custom.dataTiming = 0x12345678;
    EXPECT_EQ(BuildImage(Overlaid(timing, test::ChangedSettings())), BuildImage(custom));

    // An empty ranges list is named as one key and clears the device's ranges, while a file naming
    // only enabled leaves them.
    const NamedSettings ranges = Taken(FileOf(R"({"filters": {"ranges": []}})"));
    EXPECT_EQ(ranges.named, std::vector<std::string_view>{range_keys::List});
    EXPECT_TRUE(Overlaid(ranges, test::ChangedSettings()).filters.empty());
    EXPECT_EQ(Overlaid(Taken(FileOf(R"({"filters": {"enabled": false}})")), test::ChangedSettings())
                  .filters,
              test::ChangedSettings().filters);
}

// A good file changed in one place, and what a reader must say of it.
struct BadFile {
    const char* name;
    std::function<void(Json&)> change;
    FileProblem expected;
};

// Copies a token span so it can be compared with problem.allowed.
std::vector<Token> Allowed(std::span<const Token> items) {
    return {items.begin(), items.end()};
}

TEST(SettingsFileTest, BadFilesAreRefusedWithWhereAndWhy) {
    // Replaces the value at a JSON pointer, creating the key if it is absent.
    const auto set = [](const char* pointer, const char* json) {
        return [=](Json& file) { file[Json::json_pointer(pointer)] = Json::parse(json); };
    };
    const auto erase = [](const char* section, const char* key) {
        return [=](Json& file) { file[section].erase(key); };
    };
    // Makes the ranges count copies of the first range.
    const auto ranges = [](size_t count) {
        return [=](Json& file) {
            const Json range = file["filters"]["ranges"][0];
            file["filters"]["ranges"] = Json(count, range);
        };
    };
    // found is the offending value as JSON text, and path joins keys with dots and indexes with
    // brackets. Text longer than 57 characters is cut there and ends in "...": the quote plus 56
    // letters of the megabyte key. An exponent number shows as the parser printed it,
    // 4294967296.0.
    const BadFile cases[] = {
        {"other format",
         set("/format", R"("something-else")"),
         {.kind = WrongFormat, .path = "format", .found = R"("something-else")"}},
        {"later version",
         set("/version", "2"),
         {.kind = WrongVersion, .path = "version", .found = "2"}},
        {"no version",
         [](Json& file) { file.erase("version"); },
         {.kind = Missing, .path = "version"}},
        {"unknown key",
         set("/serial/notASetting", "true"),
         {.kind = UnknownKey, .path = "serial.notASetting", .found = "true"}},
        {"choice of rates as a key",
         set("/can/customBitTiming", "false"),
         {.kind = UnknownKey, .path = "can.customBitTiming", .found = "false"}},
        {"unknown key in a range",
         set("/filters/ranges/1/notAField", R"("0xFF")"),
         {.kind = UnknownKey, .path = "filters.ranges[1].notAField", .found = R"("0xFF")"}},
        {"unknown key beside raw",
         set("/serial/parity", R"({"raw": 1, "why": 0})"),
         {.kind = UnknownKey, .path = "serial.parity.why", .found = "0"}},
        // A file from anyone reaches a terminal: keys and values show as JSON text, escaped and
        // short.
        {"unknown key that steers a terminal",
         [](Json& file) { file["serial"]["\x1b]0;title\x07"] = true; },
         {.kind = UnknownKey, .path = R"(serial."\u001b]0;title\u0007")", .found = "true"}},
        {"a section's key written at the top",
         [](Json& file) { file["serial.baudRate"] = 9600; },
         {.kind = UnknownKey, .path = R"("serial.baudRate")", .found = "9600"}},
        {"unknown key of a megabyte",
         [](Json& file) { file["serial"][std::string(1 << 20, 'k')] = 1; },
         {.kind = UnknownKey, .path = "serial.\"" + std::string(56, 'k') + "...", .found = "1"}},
        {"unknown key holding a megabyte",
         [](Json& file) { file["serial"]["note"] = std::string(1 << 20, 'v'); },
         {.kind = UnknownKey, .path = "serial.note", .found = "\"" + std::string(56, 'v') + "..."}},
        {"identifier without its frame type",
         erase("can", "frameType"),
         {.kind = NeededWith, .path = "can.frameType", .found = "can.id"}},
        {"rates and timing",
         set("/can/bitTiming", R"({"arbitration": "0x1", "data": "0x2"})"),
         {.kind = BothTimings, .path = "can"}},
        {"section that is no object",
         set("/serial", "[]"),
         {.kind = WrongType, .path = "serial", .found = "[]", .expected = ValueType::Object}},
        {"number as text",
         set("/serial/dataBits", R"("8")"),
         {.kind = WrongType,
          .path = "serial.dataBits",
          .found = R"("8")",
          .allowed = Allowed(items::UartDataBits)}},
        {"tick as number",
         set("/conversion/forwardId", "1"),
         {.kind = WrongType,
          .path = "conversion.forwardId",
          .found = "1",
          .expected = ValueType::TrueFalse}},
        {"not in the list",
         set("/serial/baudRate", "9601"),
         {.kind = NotAllowed,
          .path = "serial.baudRate",
          .found = "9601",
          .allowed = Allowed(items::UartBaudrates)}},
        {"word of another case",
         set("/serial/parity", R"("Odd")"),
         {.kind = NotAllowed,
          .path = "serial.parity",
          .found = R"("Odd")",
          .allowed = Allowed(items::UartParities)}},
        {"above its range",
         set("/conversion/idOffset", "8"),
         {.kind = NotAllowed, .path = "conversion.idOffset", .found = "8", .range = {{0, 7}}}},
        {"below its range",
         set("/conversion/idLength", "0"),
         {.kind = NotAllowed, .path = "conversion.idLength", .found = "0", .range = {{1, 4}}}},
        {"negative",
         set("/conversion/canFrameIntervalMs", "-1"),
         {.kind = NotAllowed,
          .path = "conversion.canFrameIntervalMs",
          .found = "-1",
          .range = {{0, UINT32_MAX}}}},
        {"fraction",
         set("/conversion/serialFrameIntervalMs", "1.5"),
         {.kind = NotAllowed,
          .path = "conversion.serialFrameIntervalMs",
          .found = "1.5",
          .range = {{0, UINT32_MAX}}}},
        {"beyond 32 bits",
         set("/conversion/serialFrameIntervalMs", "4294967296"),
         {.kind = NotAllowed,
          .path = "conversion.serialFrameIntervalMs",
          .found = "4294967296",
          .range = {{0, UINT32_MAX}}}},
        {"beyond 32 bits with an exponent",
         set("/conversion/serialFrameIntervalMs", "4.294967296e9"),
         {.kind = NotAllowed,
          .path = "conversion.serialFrameIntervalMs",
          .found = "4294967296.0",
          .range = {{0, UINT32_MAX}}}},
        {"raw beyond a byte",
         set("/serial/parity", R"({"raw": 256})"),
         {.kind = NotAllowed, .path = "serial.parity.raw", .found = "256", .range = {{0, 255}}}},
        {"identifier without 0x",
         set("/can/id", R"("7FF")"),
         {.kind = NotHexText, .path = "can.id", .found = R"("7FF")"}},
        {"identifier of nine digits",
         set("/can/id", R"("0x100000000")"),
         {.kind = NotHexText, .path = "can.id", .found = R"("0x100000000")"}},
        {"identifier as a number",
         set("/can/id", "2047"),
         {.kind = WrongType, .path = "can.id", .found = "2047", .expected = ValueType::HexText}},
        {"identifier wider than a standard frame",
         [](Json& file) {
             // 0x800 is one past the largest standard identifier.
             file["can"]["frameType"] = "standard";
             file["can"]["id"] = "0x800";
         },
         {.kind = IdentifierTooWide,
          .path = "can.id",
          .found = R"("0x800")",
          .range = {{0, 0x7FF}}}},
        {"range wider than its frame type",
         set("/filters/ranges/1/last", R"("0x20000000")"),
         {.kind = IdentifierTooWide,
          .path = "filters.ranges[1].last",
          .found = R"("0x20000000")",
          .range = {{0, 0x1FFFFFFF}}}},
        {"reversed range",
         set("/filters/ranges/0/last", R"("0xFF")"),
         {.kind = ReversedRange,
          .path = "filters.ranges[0]",
          .found = R"({"first":"0x100","last":"0xFF"})"}},
        {"seventeen ranges",
         ranges(17),
         {.kind = TooManyRanges, .path = "filters.ranges", .found = "17"}},
        {"ranges as an object",
         set("/filters/ranges", "{}"),
         {.kind = WrongType, .path = "filters.ranges", .found = "{}", .expected = ValueType::List}},
        {"range without its port",
         [](Json& file) { file["filters"]["ranges"][0].erase("port"); },
         {.kind = Missing, .path = "filters.ranges[0].port"}},
        {"port beyond the list",
         set("/filters/ranges/0/port", R"("CAN4")"),
         {.kind = NotAllowed,
          .path = "filters.ranges[0].port",
          .found = R"("CAN4")",
          .allowed = Allowed(items::FilterPorts)}},
    };
    // The unchanged file must be taken, so each refusal comes from its one change.
    const Json good = Json::parse(WriteSettingsFile(test::ChangedSettings(), kDevice));
    ASSERT_TRUE(std::holds_alternative<NamedSettings>(ReadSettingsFile(good.dump())));
    for (const BadFile& each : cases) {
        Json file = good;
        each.change(file);
        const auto read = ReadSettingsFile(file.dump());
        ASSERT_TRUE(std::holds_alternative<FileProblem>(read)) << each.name;
        const FileProblem& problem = std::get<FileProblem>(read);
        EXPECT_EQ(problem.kind, each.expected.kind) << each.name;
        EXPECT_EQ(problem.path, each.expected.path) << each.name;
        EXPECT_EQ(problem.found, each.expected.found) << each.name;
        EXPECT_EQ(problem.allowed, each.expected.allowed) << each.name;
        EXPECT_EQ(problem.range, each.expected.range) << each.name;
        EXPECT_EQ(problem.expected, each.expected.expected) << each.name;
    }
}

// Shapes that JSON allows and no settings file has: a depth whose walk would overflow the stack,
// and a key given twice, of which the parser would silently keep the last.
TEST(SettingsFileTest, FilesNestedTooDeepOrGivingAKeyTwiceAreRefused) {
    const std::string good = WriteSettingsFile(test::ChangedSettings(), kDevice);
    // Inserts text right after the first place where `after` occurs in the good file.
    const auto inserted = [&](const std::string& after, const std::string& text) {
        std::string file = good;
        file.insert(file.find(after) + after.size(), text);
        return file;
    };
    const auto nested = [&](size_t levels) {
        // Adds key "x" holding the given number of nested arrays inside the top object. Counting
        // that object, NESTING_LIMIT levels are taken and one more is refused as TooDeep with an
        // empty path.
        return inserted("{", "\"x\": " + std::string(levels, '[') + std::string(levels, ']') + ",");
    };
    const struct {
        const char* name;
        // Text passed to the reader as it stands, without going through the JSON library.
        std::string text;
        FileProblem expected;
    } cases[] = {
        {"a hundred thousand levels", nested(100000), {.kind = TooDeep, .path = ""}},
        {"one level beyond the limit", nested(NESTING_LIMIT), {.kind = TooDeep, .path = ""}},
        {"as deep as the limit",
         nested(NESTING_LIMIT - 1),
         {.kind = UnknownKey, .path = "x", .found = std::string(57, '[') + "..."}},
        {"a section twice",
         inserted("{", R"("serial": {},)"),
         {.kind = DuplicateKey, .path = "serial"}},
        {"a setting twice with one value",
         inserted(R"("baudRate": 921600,)", R"("baudRate": 921600,)"),
         {.kind = DuplicateKey, .path = "serial.baudRate"}},
        {"a range's field twice",
         inserted(R"("port": "CAN3",)", R"("port": "CAN1",)"),
         {.kind = DuplicateKey, .path = "filters.ranges[1].port"}},
        {"the device's model twice",
         inserted(R"("model": "Veltrix-7A",)", R"("model": "other",)"),
         {.kind = DuplicateKey, .path = "device.model"}},
    };
    // A key repeated with the same value is still a duplicate, and the path names the second one.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto read = ReadSettingsFile(each.text);
        ASSERT_TRUE(std::holds_alternative<FileProblem>(read));
        const FileProblem& problem = std::get<FileProblem>(read);
        EXPECT_EQ(problem.kind, each.expected.kind);
        EXPECT_EQ(problem.path, each.expected.path);
        EXPECT_EQ(problem.found, each.expected.found);
    }
}

// Line and column count from 1. Empty text is refused at 1, 1, and so is a number too large for
// the parser, rather than being taken as infinity.
TEST(SettingsFileTest, TextThatIsNoJsonIsRefusedAtItsLineAndColumn) {
    const struct {
        const char* text;
        size_t line;
        size_t column;
    } cases[] = {
        {"", 1, 1},
        {"{\n  \"format\": \"veltrix-settings\",\n  \"version\": 1,,\n}", 3, 16},
        {"{\"format\": \"veltrix-settings\"", 1, 29},
        {"[1, 2] trailing", 1, 10},
        // A number too large for the parser to hold is no JSON to us either, not a crash.
        {"{\n  \"version\": 1e999\n}", 2, 18},
    };
    for (const auto& each : cases) {
        const auto read = ReadSettingsFile(each.text);
        ASSERT_TRUE(std::holds_alternative<FileProblem>(read)) << each.text;
        const FileProblem& problem = std::get<FileProblem>(read);
        EXPECT_EQ(problem.kind, NotJson) << each.text;
        EXPECT_EQ(problem.line, each.line) << each.text;
        EXPECT_EQ(problem.column, each.column) << each.text;
    }
    // "[]" is valid JSON but no object, so it is refused as the wrong format rather than as no
    // JSON.
    const auto notObject = ReadSettingsFile("[]");
    ASSERT_TRUE(std::holds_alternative<FileProblem>(notObject));
    EXPECT_EQ(std::get<FileProblem>(notObject).kind, WrongFormat);
}

}  // namespace
}  // namespace veltrix::settings
