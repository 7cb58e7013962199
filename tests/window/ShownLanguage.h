// The window's languages as the Language menu loads them, with the open windows retranslated at
// once (the LanguageChange event is posted).
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "window/Language.h"

namespace veltrix::test {

inline void ShowTranslations(const window::Translations& translations) {
    window::LoadTranslations(translations);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// English while it lives, then the source texts again, as every other test expects them.
class EnglishShown {
  public:
    EnglishShown() { ShowTranslations({.english = true, .qtLocale = {}}); }
    ~EnglishShown() { ShowTranslations({}); }
    EnglishShown(const EnglishShown&) = delete;
    EnglishShown& operator=(const EnglishShown&) = delete;
};

}  // namespace veltrix::test
