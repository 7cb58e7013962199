// The window's texts in the language loaded: the code holds each text as its source (what the
// window shows with no translation loaded), marked with QT_TRANSLATE_NOOP("window", ...) (or
// "menu") so that lupdate finds it. A control shown through these functions keeps its source text
// beside the translation it shows, and RetranslateTexts shows every kept text again after the
// language has changed, without touching any control's value or selection.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

class QComboBox;
class QObject;
class QTabWidget;
class QTableWidgetItem;
class QWidget;

namespace window {

// The contexts of the window's texts in the translation catalog: the menus' own, where a title
// takes an access key ("&File"), and the window's for every other text.
inline constexpr char TEXT_CONTEXT[] = "window";
inline constexpr char MENU_CONTEXT[] = "menu";

// `source` in the language loaded, with `arguments` in the places of %1, %2... (each put in once,
// so an argument's own "%2" stays as it is).
QString Translated(const char* source, const QStringList& arguments = {},
                   const char* context = TEXT_CONTEXT);
// The same as UTF-8, for message boxes.
std::string TranslatedUtf8(const char* source, const QStringList& arguments = {});

// Shows `source`, translated and with `arguments` in its %1, %2..., as the text of a label,
// button, group box, menu, menu item, the edit text of an editable list, or a window's title.
void ShowText(QObject* control, const char* source, const QStringList& arguments = {},
              const char* context = TEXT_CONTEXT);
// A tooltip, which is also what a screen reader says of the control.
void ShowToolTip(QWidget* control, const char* source);
// Replaces the items of `list` with `sources`, translated; the selection is the caller's.
void ShowItems(QComboBox* list, const QStringList& sources);
void ShowTabText(QTabWidget* tabs, int index, const char* source);
// A cell or header of a list view.
void ShowCellText(QTableWidgetItem* cell, const char* source, const QStringList& arguments = {});

// Shows every kept text of `root` and its children in the language loaded now. A text that
// someone else has set since is left alone.
void RetranslateTexts(QObject& root);

}  // namespace window
