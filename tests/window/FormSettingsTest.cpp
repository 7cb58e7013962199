// The settings as the pages hold them: what a load shows in each control, what the controls give
// for a build, and the conversion of their texts in the order of the pages.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <nlohmann/json.hpp>

#include <functional>

#include "platform/Exception.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "tests/support/EverySetting.h"
#include "tests/support/ImageChecks.h"
#include "tests/window/FormFixture.h"

namespace veltrix::test {
namespace {

using namespace protocol;

// Adds to the fixture a way to run the build that a write would use and to see its conversion
// error as text.
class FormSettingsTest : public FormFixture {
  protected:
    // The image a write would send, or the conversion error instead.
    std::string BuiltOrError(ParameterImage& built) {
        try {
            // If BuildImage throws, the assignment never happens and `built` keeps whatever it
            // held before, so callers look at it only when the result is empty.
            built = settings::BuildImage(Form().SettingsInForm());
        } catch (const platform::EConvertError& error) {
            // Tests compare this text whole, for example "'' is not a valid integer value" for a
            // list with nothing selected.
            return error.what();
        }
        // An empty string means success, which lets a case state "no error" as "".
        return "";
    }
};

// One build case. `change` edits the loaded pages, `error` is the expected conversion message, and
// `check` runs on the built image only when `error` is empty.
struct BuildCase {
    const char* name;
    std::function<void(TFormCANConfig&)> change;
    ImageCheck check;
    std::string error;
};

// Every setting of the table away from a new device's, with each choice of rates: a setting
// without a control, a control of the wrong kind, a list with too few items or two settings on one
// control would each come back different.
TEST_F(FormSettingsTest, EverySettingHasAControlThatShowsItAndGivesItBack) {
    // Runs twice because only one pair of rates takes part in a build: the custom pair when the
    // box is ticked, the standard lists otherwise.
    for (const bool customTiming : {false, true}) {
        SCOPED_TRACE(customTiming ? "custom bit timing" : "standard rates");
        const settings::Settings changed = EverySettingChanged(customTiming);
        Form().ShowSettingsInForm(changed);
        // In the file's units, the pair of rates not in use taking no part.
        const auto spelled = [](const settings::Settings& settings) {
            std::vector<std::string> values;
            for (const settings::KeyedValue& each : settings::ValuesOf(settings)) {
                values.push_back(each.key + " = " + settings::ValueJson(each.value).dump());
            }
            return values;
        };
        // Both sides are listed in the order ValuesOf gives, so the vectors line up key by key.
        EXPECT_EQ(spelled(Form().SettingsInForm()), spelled(changed));
    }
}

TEST_F(FormSettingsTest, EdgeCasesOfBuildingFromThePages) {
    const BuildCase cases[] = {
        {"offset 7",
         [](TFormCANConfig& f) {
             // Offset positions map straight to values: position 7 builds 7.
             Control<QComboBox>(f, "ComboBoxCANIDOffset")->setCurrentIndex(7);
         },
         Expect(field::CANIDOffset, 7), ""},
        {"length position 3 is length 4",
         [](TFormCANConfig& f) { Control<QComboBox>(f, "ComboBoxCANIDLen")->setCurrentIndex(3); },
         Expect(field::CANIDLen, 4), ""},
        {"offset without selection",
         [](TFormCANConfig& f) {
             // Position -1 leaves the list's text empty, and the build converts that text rather
             // than the position, giving the error below.
             Control<QComboBox>(f, "ComboBoxCANIDOffset")->setCurrentIndex(-1);
         },
         {},
         "'' is not a valid integer value"},
        {"length without selection",
         [](TFormCANConfig& f) { Control<QComboBox>(f, "ComboBoxCANIDLen")->setCurrentIndex(-1); },
         {},
         "'' is not a valid integer value"},
        {"a list without selection writes 0xFF",
         [](TFormCANConfig& f) { Control<QComboBox>(f, "ComboBoxUARTMode")->setCurrentIndex(-1); },
         Expect(field::UARTMode, 0xFF), ""},
        {"interval -1",
         [](TFormCANConfig& f) { Control<QLineEdit>(f, "EditUARTFrameInterVal")->setText("-1"); },
         Expect(field::UARTFrameInterval, 0xFFFFFFFF), ""},
        {"interval $10",
         [](TFormCANConfig& f) { Control<QLineEdit>(f, "EditCANFrameInterval")->setText("$10"); },
         Expect(field::CANFrameInterval, 16), ""},
        {"interval 0x10",
         [](TFormCANConfig& f) { Control<QLineEdit>(f, "EditUARTFrameInterVal")->setText("0x10"); },
         Expect(field::UARTFrameInterval, 16), ""},
        {"interval above the signed range",
         [](TFormCANConfig& f) {
             // Interval texts are read as signed 32-bit numbers, stored as their bit pattern, and
             // accept "$" or "0x" for hex. So "-1" builds 0xFFFFFFFF and "$10" and "0x10" both
             // build 16, but 4294967295 is above 2147483647 and fails.
             Control<QLineEdit>(f, "EditUARTFrameInterVal")->setText("4294967295");
         },
         {},
         "'4294967295' is not a valid integer value"},
        {"CAN ID of a standard frame",
         [](TFormCANConfig& f) {
             // The CAN ID text is read as hex; the "'0x'" error for an empty ID shows that a "0x"
             // is put in front before conversion.
             Control<QLineEdit>(f, "EditCANID")->setText("FFFFFFFF");
             // Frame type 0 keeps the low 11 bits (0x7FF) of the ID.
             Control<QComboBox>(f, "ComboBoxCANFrameType")->setCurrentIndex(0);
         },
         Expect(field::CANID, 0x7FF), ""},
        {"CAN ID of an extended frame",
         [](TFormCANConfig& f) {
             Control<QLineEdit>(f, "EditCANID")->setText("FFFFFFFF");
             // Frame type 1 keeps the low 29 bits (0x1FFFFFFF).
             Control<QComboBox>(f, "ComboBoxCANFrameType")->setCurrentIndex(1);
         },
         Expect(field::CANID, 0x1FFFFFFF), ""},
        {"CAN ID without a frame type",
         [](TFormCANConfig& f) {
             Control<QLineEdit>(f, "EditCANID")->setText("FFFFFFFF");
             // With no frame type selected, the ID is masked as in the extended case, and the
             // frame type field is written as 0xFF, the value any list without a selection writes.
             Control<QComboBox>(f, "ComboBoxCANFrameType")->setCurrentIndex(-1);
         },
         [](const ParameterImage& image) {
             EXPECT_EQ(image.Get(field::CANID), 0x1FFFFFFFu);
             EXPECT_EQ(image.Get(field::CANFrameType), 0xFF);
         },
         ""},
        {"empty CAN ID",
         [](TFormCANConfig& f) { Control<QLineEdit>(f, "EditCANID")->setText(""); },
         {},
         "'0x' is not a valid integer value"},
        {"custom bit rates",
         [](TFormCANConfig& f) {
             // Ticking the box makes the build read the two hex texts; lower case is accepted, so
             // "ffffffff" gives 0xFFFFFFFF.
             Control<QCheckBox>(f, "CheckBoxBuadrateCustom")->setChecked(true);
             Control<QLineEdit>(f, "EditBaudrateA")->setText("00050B2E");
             Control<QLineEdit>(f, "EditBaudrateB")->setText("ffffffff");
         },
         [](const ParameterImage& image) {
             EXPECT_EQ(image.Get(field::BaudrateCustom), 1);
             // Here the list positions are expected as 0, and in the standard case below the
             // custom values are expected as 0.
             ExpectRates(0x00050B2E, 0xFFFFFFFF, 0, 0)(image);
         },
         ""},
        {"standard bit rates ignore the custom texts",
         [](TFormCANConfig& f) {
             Control<QComboBox>(f, "ComboBoxtBaudrateIndexA")->setCurrentIndex(7);
             Control<QComboBox>(f, "ComboBoxtBaudrateIndexB")->setCurrentIndex(12);
             // With the box clear these texts are never converted, so text that is not hex, or
             // empty text, raises no error.
             Control<QLineEdit>(f, "EditBaudrateA")->setText("not hexadecimal");
             Control<QLineEdit>(f, "EditBaudrateB")->setText("");
         },
         ExpectRates(0, 0, 7, 12), ""},
        {"both directions",
         [](TFormCANConfig& f) {
             // Route position 0 gives ExpectDirections(1, 1).
             Control<QComboBox>(f, "ComboBoxSwtichRoute")->setCurrentIndex(0);
         },
         ExpectDirections(1, 1), ""},
        {"serial to CAN only",
         [](TFormCANConfig& f) {
             // Route position 1 gives ExpectDirections(0, 1).
             Control<QComboBox>(f, "ComboBoxSwtichRoute")->setCurrentIndex(1);
         },
         ExpectDirections(0, 1), ""},
        {"CAN to serial only",
         [](TFormCANConfig& f) {
             // Route position 2 gives ExpectDirections(1, 0).
             Control<QComboBox>(f, "ComboBoxSwtichRoute")->setCurrentIndex(2);
         },
         ExpectDirections(1, 0), ""},
        {"no direction selected",
         [](TFormCANConfig& f) {
             // No selection builds the same as position 2.
             Control<QComboBox>(f, "ComboBoxSwtichRoute")->setCurrentIndex(-1);
         },
         ExpectDirections(1, 0), ""},
    };
    // Snapshot taken once. Every case reloads it, so changes made by one case never reach the
    // next.
    const settings::Settings start = Form().SettingsInForm();
    for (const BuildCase& each : cases) {
        SCOPED_TRACE(each.name);
        Form().ShowSettingsInForm(start);
        // Cleared after the load, so only a case that ticks the box itself uses the custom texts.
        Control<QCheckBox>(Form(), "CheckBoxBuadrateCustom")->setChecked(false);
        each.change(Form());
        ParameterImage built;
        EXPECT_EQ(BuiltOrError(built), each.error);
        if (each.error.empty()) {
            // Skipped on error, because `built` would then hold the image of an earlier case.
            each.check(built);
        }
    }
}

// All eight texts start out failing. The error always names the first failure in page order:
// offset, length, UART interval, CAN interval, CAN ID, then the custom rates A and B.
TEST_F(FormSettingsTest, TextsConvertInThePagesOrder) {
    TFormCANConfig& form = Form();
    Control<QComboBox>(form, "ComboBoxCANIDOffset")->setCurrentIndex(-1);
    Control<QComboBox>(form, "ComboBoxCANIDLen")->setCurrentIndex(-1);
    Control<QLineEdit>(form, "EditUARTFrameInterVal")->setText("u");
    Control<QLineEdit>(form, "EditCANFrameInterval")->setText("c");
    Control<QLineEdit>(form, "EditCANID")->setText("i");
    // Ticked so that the two custom rate texts take part and can fail too.
    Control<QCheckBox>(form, "CheckBoxBuadrateCustom")->setChecked(true);
    Control<QLineEdit>(form, "EditBaudrateA")->setText("g");
    Control<QLineEdit>(form, "EditBaudrateB")->setText("h");
    // Each text in turn is the first that fails, once the ones before it are mended.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"''", [&] { Control<QComboBox>(form, "ComboBoxCANIDOffset")->setCurrentIndex(0); }},
        {"''", [&] { Control<QComboBox>(form, "ComboBoxCANIDLen")->setCurrentIndex(0); }},
        {"'u'", [&] { Control<QLineEdit>(form, "EditUARTFrameInterVal")->setText("1"); }},
        {"'c'", [&] { Control<QLineEdit>(form, "EditCANFrameInterval")->setText("1"); }},
        {"'0xi'", [&] { Control<QLineEdit>(form, "EditCANID")->setText("1"); }},
        {"'0xg'", [&] { Control<QLineEdit>(form, "EditBaudrateA")->setText("1"); }},
        {"'0xh'", [&] { Control<QLineEdit>(form, "EditBaudrateB")->setText("1"); }},
    };
    ParameterImage built;
    // Each step checks which text is named and then mends it, so the next step's text becomes the
    // first failure.
    for (const auto& [named, mend] : steps) {
        EXPECT_EQ(BuiltOrError(built), named + " is not a valid integer value");
        mend();
    }
    // With every text mended, the build succeeds.
    EXPECT_EQ(BuiltOrError(built), "");
}

// One load case. `change` edits an image that starts from DefaultImage with list positions 9 and
// 13, and `check` looks at the pages after the load.
struct LoadCase {
    const char* name;
    std::function<void(ParameterImage&)> change;
    std::function<void(TFormCANConfig&)> check;
};

TEST_F(FormSettingsTest, EdgeCasesOfLoadingIntoThePages) {
    const LoadCase cases[] = {
        {"CANIDLen 0 selects no length", [](ParameterImage& i) { i.Set(field::CANIDLen, 0); },
         [](TFormCANConfig& f) {
             // Length values 1 to 4 select positions 0 to 3; any value outside that range, here 0,
             // leaves no selection.
             EXPECT_EQ(Control<QComboBox>(f, "ComboBoxCANIDLen")->currentIndex(), -1);
         }},
        {"CANIDLen 1 selects the first length",
         [](ParameterImage& i) { i.Set(field::CANIDLen, 1); },
         [](TFormCANConfig& f) {
             EXPECT_EQ(Control<QComboBox>(f, "ComboBoxCANIDLen")->currentIndex(), 0);
         }},
        {"CANIDLen 4 selects the last length", [](ParameterImage& i) { i.Set(field::CANIDLen, 4); },
         [](TFormCANConfig& f) {
             EXPECT_EQ(Control<QComboBox>(f, "ComboBoxCANIDLen")->currentIndex(), 3);
         }},
        {"CANIDLen 5 selects no length", [](ParameterImage& i) { i.Set(field::CANIDLen, 5); },
         [](TFormCANConfig& f) {
             // Value 5 is past the last length, so nothing is selected.
             EXPECT_EQ(Control<QComboBox>(f, "ComboBoxCANIDLen")->currentIndex(), -1);
         }},
        {"intervals show unsigned",
         [](ParameterImage& i) {
             i.Set(field::UARTFrameInterval, 0xFFFFFFFF);
             // Loading shows intervals unsigned: 0x80000000 appears as "2147483648", not as a
             // negative number.
             i.Set(field::CANFrameInterval, 0x80000000);
         },
         [](TFormCANConfig& f) {
             EXPECT_EQ(Control<QLineEdit>(f, "EditUARTFrameInterVal")->text(), "4294967295");
             EXPECT_EQ(Control<QLineEdit>(f, "EditCANFrameInterval")->text(), "2147483648");
         }},
        {"CAN ID shows unmasked whatever the frame type",
         [](ParameterImage& i) {
             i.Set(field::CANID, 0xFFFFFFFF);
             // No mask is applied on load, even for a standard frame, and the ID shows as eight
             // upper-case hex digits.
             i.Set(field::CANFrameType, 0);
         },
         [](TFormCANConfig& f) {
             EXPECT_EQ(Control<QLineEdit>(f, "EditCANID")->text(), "FFFFFFFF");
         }},
        {"any nonzero byte ticks", [](ParameterImage& i) { i.Set(field::CANIDInfoEnable, 0x80); },
         [](TFormCANConfig& f) {
             // The other info box was left at its default and stays clear, so a set byte ticks
             // only its own box.
             EXPECT_FALSE(Control<QCheckBox>(f, "CheckBoxCANFrameInfoEnable")->isChecked());
             EXPECT_TRUE(Control<QCheckBox>(f, "CheckBoxCANIDInfoEnable")->isChecked());
         }},
        {"custom bit rates leave the standard lists alone",
         [](ParameterImage& i) {
             // Any nonzero value ticks the custom box. The rates show zero-padded, so 0xA appears
             // as "0000000A".
             i.Set(field::BaudrateCustom, 2);
             i.Set(field::BaudrateA, 0xA);
             i.Set(field::BaudrateB, 0xB0000000);
         },
         [](TFormCANConfig& f) {
             EXPECT_TRUE(Control<QCheckBox>(f, "CheckBoxBuadrateCustom")->isChecked());
             EXPECT_EQ(Control<QLineEdit>(f, "EditBaudrateA")->text(), "0000000A");
             EXPECT_EQ(Control<QLineEdit>(f, "EditBaudrateB")->text(), "B0000000");
             // The lists stay at positions 9 and 13.
             EXPECT_EQ(Control<QComboBox>(f, "ComboBoxtBaudrateIndexA")->currentIndex(), 9);
             EXPECT_EQ(Control<QComboBox>(f, "ComboBoxtBaudrateIndexB")->currentIndex(), 13);
         }},
        {"standard bit rates leave the custom edits alone", [](ParameterImage&) {},
         [](TFormCANConfig& f) {
             EXPECT_FALSE(Control<QCheckBox>(f, "CheckBoxBuadrateCustom")->isChecked());
             EXPECT_EQ(Control<QLineEdit>(f, "EditBaudrateA")->text(), "12345678");
             EXPECT_EQ(Control<QLineEdit>(f, "EditBaudrateB")->text(), "text the user left");
         }},
    };
    for (const LoadCase& each : cases) {
        SCOPED_TRACE(each.name);
        // What the user left in the pages before the read.
        Control<QCheckBox>(Form(), "CheckBoxBuadrateCustom")->setChecked(false);
        Control<QComboBox>(Form(), "ComboBoxtBaudrateIndexA")->setCurrentIndex(9);
        Control<QComboBox>(Form(), "ComboBoxtBaudrateIndexB")->setCurrentIndex(13);
        Control<QLineEdit>(Form(), "EditBaudrateA")->setText("12345678");
        Control<QLineEdit>(Form(), "EditBaudrateB")->setText("text the user left");
        // The image carries the same list positions, 9 and 13, that the user set.
        ParameterImage image = DefaultImage();
        image.Set(field::BaudrateIndexA, 9);
        image.Set(field::BaudrateIndexB, 13);
        each.change(image);
        Form().LoadImageToForm(image);
        each.check(Form());
    }
}

}  // namespace
}  // namespace veltrix::test
