#include "settings/JsonShape.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "settings/FoundText.h"
#include "settings/SettingsFile.h"

namespace veltrix::settings {

namespace {

using Json = nlohmann::json;

// An object or list not closed yet, and where it is.
struct Level {
    std::string path;
    bool list;
    size_t items = 0;   // a list's values so far
    std::string key{};  // an object's key whose value comes next
    std::set<std::string, std::less<>> keys{};
};

// Events of the parser, one by one: nothing is built, so nothing deep is ever walked.
class ShapeCheck {
  public:
    std::optional<FileProblem> problem;

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
    bool string(Json::string_t&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(size_t) { return Open(false); }
    bool start_array(size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const Json::exception&) { return false; }

    bool key(Json::string_t& name) {
        Level& object = levels_.back();
        if (!object.keys.insert(name).second) {
            problem = FileProblem{.kind = FileProblemKind::DuplicateKey,
                                  .path = ChildPath(object.path, name)};
            return false;
        }
        object.key = name;
        return true;
    }

  private:
    // Counts a value in the list it stands in.
    bool Value() {
        if (!levels_.empty() && levels_.back().list) {
            ++levels_.back().items;
        }
        return true;
    }

    std::string PathOfNext() const {
        if (levels_.empty()) {
            return {};
        }
        const Level& parent = levels_.back();
        return parent.list ? parent.path + "[" + std::to_string(parent.items) + "]"
                           : ChildPath(parent.path, parent.key);
    }

    bool Open(bool list) {
        if (levels_.size() >= NESTING_LIMIT) {
            problem = FileProblem{.kind = FileProblemKind::TooDeep, .path = {}};
            return false;
        }
        std::string path = PathOfNext();
        Value();
        levels_.push_back({std::move(path), list});
        return true;
    }

    bool Close() {
        levels_.pop_back();
        return true;
    }

    std::vector<Level> levels_;
};

}  // namespace

std::optional<FileProblem> ShapeProblem(std::string_view text) {
    ShapeCheck check;
    Json::sax_parse(text, &check);
    return check.problem;
}

}  // namespace veltrix::settings
