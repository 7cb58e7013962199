#include "settings/FoundText.h"

#include <nlohmann/json.hpp>

namespace veltrix::settings {

namespace {

using Json = nlohmann::json;

constexpr size_t FOUND_TEXT_LIMIT = 60;
constexpr char CUT[] = "...";

// The first `size` bytes of `text`, or fewer so that no UTF-8 sequence is cut in two.
std::string_view Prefix(std::string_view text, size_t size) {
    if (text.size() <= size) {
        return text;
    }
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) {
        --size;
    }
    return text.substr(0, size);
}

void AppendString(std::string_view value, std::string& text) {
    text += Json(std::string(Prefix(value, FOUND_TEXT_LIMIT))).dump();
}

// Compact JSON text until there is more than the limit: the walk stops there, so a value's size
// or depth costs nothing beyond it.
void AppendJson(const Json& value, std::string& text) {
    if (value.is_string()) {
        AppendString(value.get_ref<const std::string&>(), text);
        return;
    }
    if (!value.is_structured()) {
        text += value.dump();
        return;
    }
    const bool object = value.is_object();
    text += object ? '{' : '[';
    for (auto each = value.begin(); each != value.end(); ++each) {
        if (text.size() > FOUND_TEXT_LIMIT) {
            return;
        }
        if (each != value.begin()) {
            text += ',';
        }
        if (object) {
            AppendString(each.key(), text);
            text += ':';
        }
        AppendJson(*each, text);
    }
    text += object ? '}' : ']';
}

std::string Shortened(std::string text) {
    if (text.size() <= FOUND_TEXT_LIMIT) {
        return text;
    }
    return std::string(Prefix(text, FOUND_TEXT_LIMIT - (sizeof CUT - 1))) + CUT;
}

}  // namespace

std::string FoundText(const Json& value) {
    std::string text;
    AppendJson(value, text);
    return Shortened(std::move(text));
}

std::string ChildPath(const std::string& parent, std::string_view key) {
    std::string shown = FoundText(Json(key));
    // A key that JSON shows as it is, quotes aside, and that holds no dot, is shown bare.
    const bool plain =
        shown.size() == key.size() + 2 && std::string_view(shown).substr(1, key.size()) == key;
    if (plain && key.find('.') == std::string_view::npos) {
        shown = key;
    }
    return parent.empty() ? shown : parent + "." + shown;
}

}  // namespace veltrix::settings
