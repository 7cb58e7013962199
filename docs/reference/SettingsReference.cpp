// The settings file's JSON Schema and the document's table of keys, made from the settings table,
// so that a new setting needs no second hand-written list:
//   settings_reference --write DOCS   writes DOCS/settings-file.schema.json, and the table of keys
//                                     and the example in DOCS/settings-file.md
//   settings_reference --check DOCS   fails, saying how to mend it, when either is not current
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "settings/DeviceIdentity.h"
#include "settings/ImageMapping.h"
#include "settings/SettingValues.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsTable.h"
#include "sim/DeviceModel.h"

namespace {

using namespace veltrix::settings;
using Json = nlohmann::ordered_json;

// Both files sit in the DOCS directory given on the command line.
constexpr char SCHEMA_FILE[] = "settings-file.schema.json";
constexpr char DOCUMENT_FILE[] = "settings-file.md";
// These are markers in settings-file.md. What lies between a begin and its end is replaced and the
// markers themselves are kept, so they must stay in the document exactly as written here.
constexpr char TABLE_BEGIN[] =
    "<!-- The table of keys is made from the settings table: "
    "cmake --build build/default --target settings_reference_files -->\n";
constexpr char TABLE_END[] = "<!-- End of the table of keys -->\n";
constexpr char EXAMPLE_BEGIN[] =
    "<!-- The example is what veltrix read writes of veltrix-sim's device, made anew with the "
    "table of keys -->\n";
constexpr char EXAMPLE_END[] = "<!-- End of the example -->\n";
// These are definitions added under $defs at the end of Schema; rows point at them by these
// references.
constexpr char RAW_DEFINITION[] = "#/$defs/raw";
constexpr char HEX_DEFINITION[] = "#/$defs/hexText";

Json Ref(const char* definition) {
    return {{"$ref", definition}};
}

// Accepts the given value or the raw form of a byte outside it.
Json WithRaw(Json schema) {
    return {{"anyOf", Json::array({std::move(schema), Ref(RAW_DEFINITION)})}};
}

// Each item becomes the JSON value that ValueJson makes of it, the same conversion the key table
// uses.
Json Enum(std::span<const Token> items) {
    Json values = Json::array();
    for (const Token& item : items) {
        values.push_back(ValueJson(ValueOfToken(item)));
    }
    return {{"enum", values}};
}

// The JSON Schema of one row's value.
struct LeafSchema {
    // Lists accept their items or a raw byte.
    template <typename E>
    Json operator()(const ListSetting<E>& list) const {
        return WithRaw(Enum(list.items));
    }
    Json operator()(const TickSetting&) const { return {{"type", "boolean"}}; }
    // Both hexadecimal formats share one string pattern; only decimal rows get bounds.
    template <typename T>
    Json operator()(const NumberSetting<T>& number) const {
        if (number.format != NumberFormat::Decimal) {
            return Ref(HEX_DEFINITION);
        }
        const Json integer{
            {"type", "integer"}, {"minimum", number.least}, {"maximum", number.most}};
        // The raw alternative is added only when the range is narrower than the type. For an
        // unsigned 8-bit row, 0 to 255 is a plain integer, while 1 to 16 also allows a raw byte.
        return number.least > 0 || number.most < std::numeric_limits<T>::max() ? WithRaw(integer)
                                                                               : integer;
    }
};

// The object schema at a dotted section, made where missing.
Json& SectionAt(Json& root, std::string_view section) {
    // Walks the section one dotted part at a time: for "a.b" it returns
    // root.properties.a.properties.b. An empty section returns root itself.
    Json* place = &root;
    while (!section.empty()) {
        const size_t dot = section.find('.');
        Json& child = (*place)["properties"][std::string(section.substr(0, dot))];
        // Only a new child is given its type, so a section visited again keeps what earlier rows
        // put into it.
        if (child.is_null()) {
            child = {{"type", "object"}, {"additionalProperties", false}};
        }
        place = &child;
        // After the last part, dot is npos and the loop ends.
        section = dot == std::string_view::npos ? std::string_view{} : section.substr(dot + 1);
    }
    return *place;
}

// For "a.b.c" the section is "a.b" and the name is "c". NameOf of a key without a dot is the whole
// key, as npos + 1 wraps to 0.
std::string SectionOf(std::string_view key) {
    return std::string(key.substr(0, key.rfind('.')));
}

std::string NameOf(std::string_view key) {
    return std::string(key.substr(key.rfind('.') + 1));
}

// Every field is required, each range object accepts nothing else, and the list holds at most
// FILTER_SLOTS ranges.
Json RangeSchema() {
    Json fields = Json::object();
    fields[std::string(range_keys::Port)] = WithRaw(Enum(items::FilterPorts));
    fields[std::string(range_keys::Frame)] = WithRaw(Enum(items::FrameTypes));
    fields[std::string(range_keys::First)] = Ref(HEX_DEFINITION);
    fields[std::string(range_keys::Last)] = Ref(HEX_DEFINITION);
    Json required = Json::array();
    // The required list is read back from fields, so it names exactly the fields defined above.
    for (const auto& [name, ignored] : fields.items()) {
        required.push_back(name);
    }
    return {{"type", "array"},
            {"maxItems", veltrix::protocol::FILTER_SLOTS},
            {"items",
             {{"type", "object"},
              {"required", required},
              {"additionalProperties", false},
              {"properties", fields}}}};
}

// Builds the fixed top level first, then one property per row in the settings table's order, then
// the cross-row rules and the range list, and last the shared definitions.
Json Schema() {
    Json schema{
        {"$schema", "https://json-schema.org/draft/2020-12/schema"},
        {"$id", "veltrix-settings-" + std::to_string(FILE_VERSION) + ".schema.json"},
        {"title", "Veltrix-7A settings file, version " + std::to_string(FILE_VERSION)},
        {"description",
         "The settings of one Veltrix-7A by meaning and units (docs/settings-file.md). A file may "
         "name any of them; what it leaves out stays as the device has it. Two rules are "
         "veltrix's alone: a filter range's first identifier is not above its last, and no "
         "identifier is wider than its frame type (0x7FF standard, 0x1FFFFFFF extended)."},
        {"type", "object"},
        {"required", {"format", "version"}},
        {"additionalProperties", false},
        {"properties",
         {{"format", {{"const", FILE_FORMAT}}},
          {"version", {{"const", FILE_VERSION}}},
          {"device",
           {{"description",
             "The identity of the device the settings were read from: informational, never "
             "written."},
            {"type", "object"}}}}}};
    // These are the sections that hold the standard-rate rows and the custom-timing rows, learned
    // while walking the rows.
    std::string standardRates;
    std::string customTiming;
    const std::string_view choiceOfRates = KeyOf(&Settings::customBitTiming);
    ForEachSetting([&](const auto& setting) {
        if (setting.key == choiceOfRates) {
            return;  // told by which pair of rates is there
        }
        // Puts the row's schema under its name inside its section, creating the section on first
        // use.
        SectionAt(schema, SectionOf(setting.key))["properties"][NameOf(setting.key)] =
            LeafSchema{}(setting);
        // Only setting kinds with a use member are checked; the requires test drops the branch for
        // the rest at compile time.
        if constexpr (requires { setting.use; }) {
            // The last row of each use sets the section, so all rows of one use are taken to share
            // one section.
            if (setting.use == Use::WithStandardRates) {
                standardRates = SectionOf(setting.key);
            } else if (setting.use == Use::WithCustomTiming) {
                customTiming = SectionOf(setting.key);
            }
        }
    });
    // One pair of rates or the other, never both.
    Json& rates = SectionAt(schema, SectionOf(standardRates));
    // standardRates is itself a section, so its parent gets the rule: with rows under p.s and p.c,
    // p may not hold both s and c.
    rates["not"] = {{"required", {NameOf(standardRates), NameOf(customTiming)}}};
    // An identifier's width follows from its frame type.
    const std::string_view id = KeyOf(&Settings::canId);
    // Only the frame type's name is given, so the rule holds when the identifier and its frame
    // type share a section.
    SectionAt(schema, SectionOf(id))["dependentRequired"] = {
        {NameOf(id), {NameOf(KeyOf(&Settings::canFrameType))}}};
    // The filter range list is added here by hand, not from a row.
    SectionAt(schema, SectionOf(range_keys::List))["properties"][NameOf(range_keys::List)] =
        RangeSchema();
    // A raw value is an object such as {"raw": 200}; hexText accepts "0x" and 1 to 8 digits, such
    // as "0x7FF".
    schema["$defs"] = {
        {"raw",
         {{"description",
           "A byte the device holds outside the setting's list or range, kept as it is."},
          {"type", "object"},
          {"required", {"raw"}},
          {"additionalProperties", false},
          {"properties", {{"raw", {{"type", "integer"}, {"minimum", 0}, {"maximum", 255}}}}}}},
        {"hexText", {{"type", "string"}, {"pattern", "^0[xX][0-9A-Fa-f]{1,8}$"}}}};
    return schema;
}

// Gives each value's JSON text in backticks, comma-separated, so text values keep their quotes.
std::string ItemsText(std::span<const Token> items) {
    std::string text;
    for (const Token& item : items) {
        text += (text.empty() ? "`" : ", `") + ValueJson(ValueOfToken(item)).dump() + "`";
    }
    return text;
}

// What a row's value may be, in the document's words.
struct ValueText {
    // Says in words what LeafSchema says as schema, kind by kind, and adds which pair of rates the
    // row belongs to.
    template <typename E>
    std::string operator()(const ListSetting<E>& list) const {
        return ItemsText(list.items) + UseText(list.use);
    }
    std::string operator()(const TickSetting&) const { return "`true` or `false`"; }
    template <typename T>
    std::string operator()(const NumberSetting<T>& number) const {
        switch (number.format) {
            case NumberFormat::Hex:
                return "hexadecimal text, `\"0x\"` and 1 to 8 digits" + UseText(number.use);
            case NumberFormat::Hex8:
                return "hexadecimal text, `\"0x\"` and 1 to 8 digits, written with 8" +
                       UseText(number.use);
            case NumberFormat::Decimal:
                break;
        }
        return "a whole number from " + std::to_string(number.least) + " to " +
               std::to_string(number.most) + UseText(number.use);
    }

    // Rows used in every case add nothing.
    static std::string UseText(Use use) {
        switch (use) {
            case Use::WithStandardRates:
                return " (standard rates)";
            case Use::WithCustomTiming:
                return " (custom bit timing)";
            case Use::Always:
                break;
        }
        return "";
    }
};

// Rows follow the schema's order: the fixed keys, then each setting except the choice of rates,
// skipped as in Schema, and the range list last. That last row is written by hand and must be kept
// in step with RangeSchema.
std::string KeyTable() {
    std::string table = "| Key | Value |\n|---|---|\n";
    table += "| `format` | always `\"" + std::string(FILE_FORMAT) + "\"` |\n";
    table += "| `version` | `" + std::to_string(FILE_VERSION) + "` |\n";
    table +=
        "| `device` | the identity of the device the file was read from: informational, never "
        "written to a device, and it may be left out |\n";
    const std::string_view choiceOfRates = KeyOf(&Settings::customBitTiming);
    ForEachSetting([&](const auto& setting) {
        if (setting.key != choiceOfRates) {
            table += "| `" + std::string(setting.key) + "` | " + ValueText{}(setting) + " |\n";
        }
    });
    table += "| `" + std::string(range_keys::List) + "` | a list of up to " +
             std::to_string(veltrix::protocol::FILTER_SLOTS) + " ranges, each an object of `" +
             std::string(range_keys::Port) + "` (" + ItemsText(items::FilterPorts) + "), `" +
             std::string(range_keys::Frame) + "` (" + ItemsText(items::FrameTypes) + "), `" +
             std::string(range_keys::First) + "` and `" + std::string(range_keys::Last) +
             "` (hexadecimal text, `\"0x\"` and 1 to 8 digits) |\n";
    return table;
}

// Reads in binary, so line endings are compared as they are. A file that cannot be opened reads as
// empty, and Replaced then finds no markers in it.
std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The simulated device as it comes from the factory, as `veltrix read -o` writes it.
std::string Example() {
    // Wraps the written settings file in a json code block for the example markers.
    const veltrix::protocol::ParameterImage image = veltrix::sim::FactoryImage();
    return "```json\n" + WriteSettingsFile(LoadSettings(image), LoadIdentity(image)) + "```\n";
}

// `document` with what stands between `begin` and `end` made anew; empty when it has no place.
std::string Replaced(const std::string& document, const char* begin, const char* end,
                     const std::string& made) {
    // Only the first begin and the first end count: "A[begin]old[end]Z" becomes
    // "A[begin]new[end]Z".
    const size_t from = document.find(begin);
    const size_t to = document.find(end);
    // An empty string stands for failure, so the caller needs no other signal.
    if (from == std::string::npos || to == std::string::npos || to < from) {
        return {};
    }
    return document.substr(0, from + std::strlen(begin)) + made + document.substr(to);
}

std::string DocumentMadeAnew(const std::string& document) {
    const std::string withTable = Replaced(document, TABLE_BEGIN, TABLE_END, KeyTable());
    // The example goes into the document that already has its new table; a failure at either step
    // gives empty.
    return withTable.empty() ? "" : Replaced(withTable, EXAMPLE_BEGIN, EXAMPLE_END, Example());
}

}  // namespace

// Exits with 2 on wrong usage, 1 when the document lacks its markers or a file is stale, and 0
// otherwise.
int main(int argc, char** argv) {
    const bool write = argc == 3 && std::strcmp(argv[1], "--write") == 0;
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!write && !check) {
        std::cerr << "usage: " << argv[0] << " --write|--check DOCS\n";
        return 2;
    }
    const std::string docs = argv[2];
    const std::string schemaPath = docs + "/" + SCHEMA_FILE;
    const std::string documentPath = docs + "/" + DOCUMENT_FILE;
    // Both texts are made before the mode is chosen, so --write writes exactly what --check
    // compares against.
    const std::string schema = Schema().dump(2) + "\n";
    const std::string document = DocumentMadeAnew(Read(documentPath));
    // A document without its markers stops both modes before anything is written.
    if (document.empty()) {
        std::cerr << documentPath << ": no place for the table of keys or the example\n";
        return 1;
    }
    if (write) {
        // Each stream is a temporary, closed at the end of its statement, so both files are
        // complete before main returns.
        std::ofstream(schemaPath, std::ios::binary) << schema;
        std::ofstream(documentPath, std::ios::binary) << document;
        return 0;
    }
    int status = 0;
    // Every stale file is reported, not only the first, before the status is returned.
    for (const auto& [path, made] : {std::pair{&schemaPath, &schema}, {&documentPath, &document}}) {
        // Compared byte for byte with what would be written.
        if (Read(*path) != *made) {
            std::cerr << *path << " is not made from the settings table as it is now; "
                      << "make it anew: cmake --build build/default --target "
                         "settings_reference_files\n";
            status = 1;
        }
    }
    return status;
}
