/*
 * Builds the translated messages that need arguments or several lines, returning UTF-8 for message
 * boxes. Each source is marked for lupdate and translated when the function is called, so the text
 * follows the language loaded at that moment.
 */
#include "window/Texts.h"

#include <QString>

#include "window/ShownTexts.h"

namespace window::texts {

// Both %2 places take the held count: stated 40 and held 32 give "...reported 40 filters, but its
// parameters have room for 32: only the first 32 were loaded."
std::string FiltersBeyondImage(size_t stated, size_t held) {
    return TranslatedUtf8(QT_TRANSLATE_NOOP("window",
                                            "The device reported %1 filters, but its parameters "
                                            "have room for %2: only the first %2 were loaded."),
                          {QString::number(stated), QString::number(held)});
}

std::string FileFailure(const char* headline, const std::string& file, const std::string& setting,
                        const std::string& reason) {
    // The headline is passed as a source and translated here, together with each line.
    QString text = Translated(headline);
    const std::pair<const char*, const std::string&> lines[] = {
        {QT_TRANSLATE_NOOP("window", "File: %1"), file},
        {QT_TRANSLATE_NOOP("window", "Setting: %1"), setting},
        {QT_TRANSLATE_NOOP("window", "Reason: %1"), reason}};
    // A line is added only when its value is not empty: file "a.json", no setting and reason
    // "denied" give the headline, then "File: a.json" and "Reason: denied" on their own lines.
    for (const auto& [line, value] : lines) {
        if (!value.empty()) {
            text += "\n" + Translated(line, {QString::fromStdString(value)});
        }
    }
    return text.toStdString();
}

std::string ComparedWithDevice(int channel, const std::string& serialNumber) {
    return TranslatedUtf8(
        QT_TRANSLATE_NOOP("window", "COM%1 (%2) as last read, against the window:"),
        {QString::number(channel), QString::fromStdString(serialNumber)});
}

std::string ComparedWithFile(const std::string& file) {
    return TranslatedUtf8(QT_TRANSLATE_NOOP("window", "%1 against the window:"),
                          {QString::fromStdString(file)});
}

std::string DocumentsText() {
    // The documents' place goes in as an argument, so the catalog entry stays the same whatever
    // that place is.
    return TranslatedUtf8(
        QT_TRANSLATE_NOOP("window", "The manual: man veltrix-config\nSettings files: %1"),
        {VELTRIX_SETTINGS_DOCUMENT});
}

}  // namespace window::texts
