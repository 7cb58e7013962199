// Loading an image into the window without a device: lists without a selection, the enabling
// rules afterwards, and a filter count beyond the image's 16 slots.
#include <initializer_list>
#include <vector>

#include "protocol/ParameterImage.h"
#include "protocol/Transactions.h"
#include "tests/window/FormFixture.h"

namespace veltrix::test {
namespace {

using namespace protocol;

class LoadImageToFormTest : public FormFixture {};

TEST_F(LoadImageToFormTest, ByteBeyondItsListLeavesTheListWithoutSelectionOrText) {
    ParameterImage image = DefaultImage();
    image.Set(field::UARTMode, 5);
    image.Set(field::CANIDLen, 0);
    image.Set(field::CANIDOffset, 8);
    Form().LoadImageToForm(image);
    for (const char* name : {"ComboBoxUARTMode", "ComboBoxCANIDLen", "ComboBoxCANIDOffset"}) {
        const QComboBox* list = Control<QComboBox>(Form(), name);
        EXPECT_EQ(list->currentIndex(), -1) << name;
        EXPECT_EQ(list->currentText(), "") << name;
    }
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(LoadImageToFormTest, EnablingRulesFollowTheLoadedValues) {
    TFormCANConfig& form = Form();
    ParameterImage image = DefaultImage();
    image.Set(field::SwitchMode, 1);
    image.Set(field::BaudrateCustom, 1);
    image.Set(field::FilterEnable, 1);
    // Two controls of the mode rule, two of the bit-timing rule, one of the filter rule.
    const std::initializer_list<const char*> ruled = {
        "ComboBoxCANIDOffset", "CheckBoxCANFrameInfoEnable", "EditBaudrateA",
        "ComboBoxtBaudrateIndexA", "ButtonTorvane8FilterIDAdd"};
    form.LoadImageToForm(image);
    EXPECT_EQ(EnabledStates(form, ruled), (std::vector<bool>{true, false, true, false, true}));

    // A mode beyond the list keeps the last enabling; the unticked boxes switch back.
    image.Set(field::SwitchMode, 3);
    image.Set(field::BaudrateCustom, 0);
    image.Set(field::FilterEnable, 0);
    form.LoadImageToForm(image);
    EXPECT_EQ(EnabledStates(form, ruled), (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(LoadImageToFormTest, FilterCountBeyondTheSlotsLoadsSixteenRowsThenWarns) {
    ParameterImage image = DefaultImage();
    for (uint8_t i = 0; i < FILTER_SLOTS; ++i) {
        image.Set(field::FilterPort[i], 1);
        image.Set(field::FilterStartID[i], i);
        image.Set(field::FilterEndID[i], i);
    }
    image.Set(field::FilterCount, 200);
    // The warning comes once the whole image is in the window.
    const auto& filters = *Control<window::ReportListView>(Form(), "ListViewTorvane8FrameID");
    std::vector<platform::MessageBoxContent> shown;
    std::vector<int> rowsWhenShown;
    const platform::MessageBoxSink recorder =
        platform::ReplaceMessageBoxSink([&](const platform::MessageBoxContent& box) {
            shown.push_back(box);
            rowsWhenShown.push_back(filters.rowCount());
        });
    Form().LoadImageToForm(image);
    platform::ReplaceMessageBoxSink(recorder);

    EXPECT_EQ(shown, (std::vector<platform::MessageBoxContent>{
                         {platform::MessageBoxIcon::Warning,
                          "The device reported 200 filters, but its parameters have room for 16: "
                          "only the first 16 were loaded.",
                          "Waring"}}));
    EXPECT_EQ(rowsWhenShown, std::vector<int>{16});
    EXPECT_EQ(filters.RowTexts(15),
              (QStringList{"CAN1", "Standard Frame", "0x0000000F", "0x0000000F"}));
}

}  // namespace
}  // namespace veltrix::test
