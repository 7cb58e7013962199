// The language the window speaks: its source texts (as the device's maker wrote them, Chinese
// captions and English messages) or the English translation, with Qt's own texts (file dialogs,
// message box buttons) from Qt's catalog of the same language where the system has it. The user's
// choice is remembered between runs.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace window {

enum class LanguageChoice { System, Chinese, English };

// The translations that make up a language.
struct Translations {
    bool english = false;  // the window's English translation, else its source texts
    QString qtLocale;      // Qt's catalog to load, "zh_CN"; empty: Qt's own texts as written

    bool operator==(const Translations&) const = default;
};

// System follows the desktop's first language (QLocale::uiLanguages()): Chinese, or the C or
// POSIX locale, gives the source texts; any other gives English.
Translations TranslationsFor(LanguageChoice choice, const QStringList& uiLanguages);

// Loads `translations` in place of those loaded before; the open windows retranslate on the
// LanguageChange event that follows. Needs the application object.
void LoadTranslations(const Translations& translations);

// Loads the language of `choice` for the desktop this runs on; the open windows retranslate on
// the LanguageChange event that follows. Needs the application object.
void ChooseLanguage(LanguageChoice choice);
// The choice loaded last; System until one is loaded.
LanguageChoice CurrentLanguageChoice();

// The choice stored in the user's settings (QSettings), System when there is none.
LanguageChoice RememberedLanguageChoice();
void RememberLanguageChoice(LanguageChoice choice);

// "en" or "zh", as --lang takes them.
std::optional<LanguageChoice> LanguageNamed(const QString& name);

}  // namespace window
