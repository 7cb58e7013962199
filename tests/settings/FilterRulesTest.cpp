// Adding a filter range: masks, the order of the checks, and what counts as the same entry.
#include <gtest/gtest.h>

#include "protocol/ParameterImage.h"
#include "settings/FilterRules.h"

namespace veltrix::settings {
namespace {

using enum FrameType;

// One table row: the list before the call, the range offered to AddFilter, the outcome it must
// return, and the entry it must append, which the loop reads only when the outcome is Added.
struct AddCase {
    const char* name;
    std::vector<FilterEntry> before;
    FilterEntry candidate;
    FilterAddition result;
    FilterEntry added;  // when added
};

// Fills all FILTER_SLOTS slots with port 1, standard, one-identifier ranges 1..1, 2..2 and so on.
// Any candidate then meets a full list, and the two "full" rows show that fullness is checked
// before a reversed range (0x20..0x10) or a duplicate of the entry 1..1.
std::vector<FilterEntry> SixteenEntries() {
    std::vector<FilterEntry> entries;
    for (uint32_t id = 1; id <= protocol::FILTER_SLOTS; ++id) {
        entries.push_back({1, Standard, id, id});
    }
    return entries;
}

// Besides the order of checks, the rows pin the masking: 0x800..0xFFF loses bit 11 and becomes
// 0..0x7FF rather than being clamped. The duplicate check compares entries after masking, so
// 0..0xFFFFFFFF repeats 0..0x7FF.
TEST(FilterRulesTest, AddChecksFullThenReversedThenDuplicate) {
    const AddCase cases[] = {
        {"standard masks to 11 bits",
         {},
         {1, Standard, 0, 0xFFFFFFFF},
         FilterAddition::Added,
         {1, Standard, 0, 0x7FF}},
        {"extended masks to 29 bits",
         {},
         {1, Extended, 0, 0xFFFFFFFF},
         FilterAddition::Added,
         {1, Extended, 0, 0x1FFFFFFF}},
        {"a mask drops high bits, it does not clamp",
         {},
         {1, Standard, 0x800, 0xFFF},
         FilterAddition::Added,
         {1, Standard, 0, 0x7FF}},
        {"one identifier is a range",
         {},
         {1, Standard, 0x10, 0x10},
         FilterAddition::Added,
         {1, Standard, 0x10, 0x10}},
        {"reversed", {}, {1, Standard, 0x20, 0x10}, FilterAddition::Reversed, {}},
        {"the same after masking is a duplicate",
         {{1, Standard, 0, 0x7FF}},
         {1, Standard, 0, 0xFFFFFFFF},
         FilterAddition::Duplicate,
         {}},
        {"another port is no duplicate",
         {{0, Standard, 0, 0x7FF}},
         {1, Standard, 0, 0x7FF},
         FilterAddition::Added,
         {1, Standard, 0, 0x7FF}},
        {"any frame type but standard shows as extended",
         {{1, static_cast<FrameType>(7), 0, 0x10}},
         {1, Extended, 0, 0x10},
         FilterAddition::Duplicate,
         {}},
        {"full comes before reversed",
         SixteenEntries(),
         {1, Standard, 0x20, 0x10},
         FilterAddition::Full,
         {}},
        {"full comes before duplicate",
         SixteenEntries(),
         {1, Standard, 1, 1},
         FilterAddition::Full,
         {}},
    };
    for (const AddCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Works on a copy so that each.before stays the baseline of the expected list.
        std::vector<FilterEntry> filters = each.before;
        EXPECT_EQ(AddFilter(filters, each.candidate), each.result);
        std::vector<FilterEntry> expected = each.before;
        // Every refused outcome must leave the list exactly as it was. Added must append the
        // masked entry at the end, keeping the earlier entries in order.
        if (each.result == FilterAddition::Added) {
            expected.push_back(each.added);
        }
        EXPECT_EQ(filters, expected);
    }
}

}  // namespace
}  // namespace veltrix::settings
