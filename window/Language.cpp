/*
 * Picks and loads the window's language. TranslationsFor maps a choice and the desktop's languages
 * to the window's English catalog and a Qt catalog. LoadTranslations installs these in place of
 * the earlier ones through two translators that live for the whole process. ChooseLanguage
 * combines the two and records the choice. The choice is stored in QSettings under one key by its
 * short name, and on reading back any unknown value falls to System.
 */
#include "window/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <array>
#include <utility>

namespace window {

namespace {

// The English translation, embedded by the build.
constexpr char ENGLISH_CATALOG[] = ":/i18n/veltrix-config_en.qm";
constexpr char SETTINGS_ORGANIZATION[] = "veltrix";
constexpr char SETTINGS_APPLICATION[] = "veltrix-config";
constexpr char LANGUAGE_KEY[] = "window/language";

// As stored in the settings and named by --lang.
constexpr std::array<std::pair<LanguageChoice, const char*>, 3> CHOICE_NAMES = {{
    {LanguageChoice::System, "system"},
    {LanguageChoice::Chinese, "zh"},
    {LanguageChoice::English, "en"},
}};

// Set only by ChooseLanguage.
LanguageChoice currentChoice = LanguageChoice::System;

bool IsChinese(const QString& language) {
    // This is a prefix test, so "zh", "zh-CN" and "zh-Hant-TW" all count as Chinese.
    return language.startsWith("zh");
}

// The first Chinese language of the desktop as Qt's catalogs name it, else simplified Chinese.
QString ChineseCatalogLocale(const QStringList& uiLanguages) {
    for (const QString& language : uiLanguages) {
        if (IsChinese(language)) {
            // QLocale's name uses Qt's underscore form; for example, "zh-TW" gives "zh_TW".
            return QLocale(language).name();
        }
    }
    return "zh_CN";
}

QTranslator& WindowTranslator() {
    // These are function-local statics, created on first use and kept for the program's life, so
    // the application can hold pointers to them after installation.
    static QTranslator translator;
    return translator;
}

QTranslator& QtTranslator() {
    static QTranslator translator;
    return translator;
}

// Replaces what `translator` holds by `file`, or leaves it out when `file` is empty or missing.
void Install(QTranslator& translator, const QString& file, const QString& directory = {}) {
    // The translator is removed first, so a failed load leaves no earlier catalog installed.
    QCoreApplication::removeTranslator(&translator);
    if (!file.isEmpty() && translator.load(file, directory)) {
        QCoreApplication::installTranslator(&translator);
    }
}

QSettings UserSettings() {
    return QSettings(SETTINGS_ORGANIZATION, SETTINGS_APPLICATION);
}

}  // namespace

Translations TranslationsFor(LanguageChoice choice, const QStringList& uiLanguages) {
    switch (choice) {
        case LanguageChoice::English:
            return {true, {}};
        case LanguageChoice::Chinese:
            return {false, ChineseCatalogLocale(uiLanguages)};
        case LanguageChoice::System:
            break;
    }
    // value(0) gives an empty string for an empty list, which is treated like the C locale.
    const QString first = uiLanguages.value(0);
    if (first.isEmpty() || first == "C" || first == "POSIX") {
        return {false, {}};
    }
    if (IsChinese(first)) {
        // For example, a first language of "zh-CN" gives the source texts with Qt's catalog
        // "zh_CN".
        return {false, QLocale(first).name()};
    }
    return {true, {}};
}

void LoadTranslations(const Translations& translations) {
    Install(WindowTranslator(), translations.english ? ENGLISH_CATALOG : QString());
    // The Qt catalog's name is "qtbase_" followed by the locale, for example "qtbase_zh_CN",
    // looked up in Qt's translations folder.
    Install(QtTranslator(),
            translations.qtLocale.isEmpty() ? QString() : "qtbase_" + translations.qtLocale,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void ChooseLanguage(LanguageChoice choice) {
    LoadTranslations(TranslationsFor(choice, QLocale::system().uiLanguages()));
    // The choice is recorded only after its translations have been loaded.
    currentChoice = choice;
}

LanguageChoice CurrentLanguageChoice() {
    return currentChoice;
}

LanguageChoice RememberedLanguageChoice() {
    const QString stored = UserSettings().value(LANGUAGE_KEY).toString();
    for (const auto& [choice, name] : CHOICE_NAMES) {
        if (stored == name) {
            return choice;
        }
    }
    return LanguageChoice::System;
}

void RememberLanguageChoice(LanguageChoice choice) {
    // A choice missing from CHOICE_NAMES writes nothing. Each write opens a fresh QSettings.
    for (const auto& [known, name] : CHOICE_NAMES) {
        if (known == choice) {
            UserSettings().setValue(LANGUAGE_KEY, name);
        }
    }
}

std::optional<LanguageChoice> LanguageNamed(const QString& name) {
    // "system" is not accepted here, unlike in the stored setting.
    if (name == "en") {
        return LanguageChoice::English;
    }
    if (name == "zh") {
        return LanguageChoice::Chinese;
    }
    return std::nullopt;
}

}  // namespace window
