/*
 * Moves settings between a Settings value and the controls that show them by walking the settings
 * table with one of two visitors. Shower writes each row's value into its control, skipping
 * settings the file did not name and, unless all are shown, those whose Use is not in force.
 * Reader builds a fresh Settings from the controls. The row kind decides how a control is handled:
 * a list by position, a tick box by its state, and a number by a list's item text or an edit's
 * decimal or hexadecimal text. Controls are found by the row's key through SettingControls, which
 * throws when no control has that key.
 */
#include "window/ControlValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/TextConversions.h"
#include "settings/SettingsTable.h"
#include "window/SettingControls.h"

namespace window {

namespace {

using namespace veltrix::settings;

// Hexadecimal numbers are shown with this many digits, the width of a 32-bit value.
constexpr int HEX_DIGITS = 8;

template <typename Control>
Control* ControlOf(const SettingControls& controls, std::string_view key) {
    // qobject_cast gives null when the control is of another type, and the callers use the result
    // directly. So the control added under each key must be of the type its row kind expects.
    return qobject_cast<Control*>(controls.Control(key));
}

struct Shower {
    const SettingControls& controls;
    const NamedSettings& named;
    // Declared after named so that it is initialised from it; ShowSettings also passes
    // named.settings for it explicitly.
    const Settings& settings = named.settings;
    SettingsShown shown;

    bool Shows(std::string_view key, Use use = Use::Always) const {
        // A row is shown only when the file named it, and then either every row is shown or its
        // use holds for these settings. Tick rows take the default Use::Always.
        return named.Names(key) && (shown == SettingsShown::All || InUse(use, settings));
    }

    template <typename E>
    void operator()(const ListSetting<E>& row) const {
        if (Shows(row.key, row.use)) {
            auto* list = ControlOf<QComboBox>(controls, row.key);
            // The enum goes through uint8_t, so its byte value is the list position. For example,
            // 0xFF becomes position 255, beyond any short list, and setCurrentIndex(-1) then
            // leaves the list with no selection.
            const int position = static_cast<uint8_t>(settings.*row.member);
            list->setCurrentIndex(position < list->count() ? position : -1);
        }
    }
    void operator()(const TickSetting& row) const {
        if (Shows(row.key)) {
            ControlOf<QCheckBox>(controls, row.key)->setChecked(settings.*row.member);
        }
    }
    template <typename T>
    void operator()(const NumberSetting<T>& row) const {
        if (!Shows(row.key, row.use)) {
            return;
        }
        const T value = settings.*row.member;
        QWidget* control = controls.Control(row.key);
        // findText gives -1 when no item reads the value's decimal text, so a value that is not
        // listed leaves the list unselected.
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            // A list that names its numbers as item texts.
            list->setCurrentIndex(
                list->findText(QString::fromStdString(platform::IntToStr(value))));
            return;
        }
        // Decimal rows show the value's decimal text; every other format shows it in hexadecimal
        // with HEX_DIGITS digits.
        const std::string text = row.format == NumberFormat::Decimal
                                     ? platform::IntToStr(value)
                                     : platform::IntToHex(value, HEX_DIGITS);
        qobject_cast<QLineEdit*>(control)->setText(QString::fromStdString(text));
    }
};

struct Reader {
    const SettingControls& controls;
    Settings& settings;

    template <typename E>
    void operator()(const ListSetting<E>& row) const {
        // InUse is checked against the Settings being built, which at this point holds only the
        // rows read earlier in the table. So the table's order decides what a row's use can depend
        // on.
        if (InUse(row.use, settings)) {
            const int position = ControlOf<QComboBox>(controls, row.key)->currentIndex();
            // A list without a selection gives -1, which the uint8_t cast turns into 0xFF.
            settings.*row.member = static_cast<E>(static_cast<uint8_t>(position));
        }
    }
    void operator()(const TickSetting& row) const {
        settings.*row.member = ControlOf<QCheckBox>(controls, row.key)->isChecked();
    }
    template <typename T>
    void operator()(const NumberSetting<T>& row) const {
        if (!InUse(row.use, settings)) {
            return;
        }
        QWidget* control = controls.Control(row.key);
        // A listed number is read back by parsing the selected item's text, so the item texts must
        // be decimal numbers.
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            settings.*row.member =
                static_cast<T>(platform::StrToInt(list->currentText().toStdString()));
            return;
        }
        // A conversion error thrown here leaves ReadSettings, so the rows after the failing one
        // are never read.
        const std::string text = qobject_cast<QLineEdit*>(control)->text().toStdString();
        // A decimal text may be negative: its 32-bit pattern is stored.
        settings.*row.member = row.format == NumberFormat::Decimal
                                   ? static_cast<T>(platform::StrToInt(text))
                                   : static_cast<T>(platform::HexFieldToInt(text));
    }
};

}  // namespace

void ShowSettings(const SettingControls& controls, const NamedSettings& settings,
                  SettingsShown shown) {
    ForEachSetting(Shower{controls, settings, settings.settings, shown});
}

Settings ReadSettings(const SettingControls& controls) {
    // Rows skipped as not in use keep the value that Settings' default construction gives them.
    Settings settings;
    ForEachSetting(Reader{controls, settings});
    return settings;
}

}  // namespace window
