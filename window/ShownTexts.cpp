/*
 * Shows translated texts on controls and keeps their source texts, so that RetranslateTexts can
 * show them again when a new language loads. Each Show function sets the translated text and
 * stores its source, arguments and context as dynamic properties; table cells keep them as item
 * data roles instead. RetranslateTexts walks a root and all its descendants and reapplies
 * whichever of text, tooltip, list items, tab texts and table cells each one recorded. A text that
 * other code has changed since it was shown is left as it is.
 */
#include "window/ShownTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

namespace window {

namespace {

// What a control keeps of its text, as dynamic properties and item data.
constexpr char SOURCE_PROPERTY[] = "veltrixSourceText";
constexpr char ARGUMENTS_PROPERTY[] = "veltrixTextArguments";
constexpr char SHOWN_PROPERTY[] = "veltrixShownText";
constexpr char CONTEXT_PROPERTY[] = "veltrixTextContext";
constexpr char TIP_PROPERTY[] = "veltrixSourceToolTip";
constexpr char ITEMS_PROPERTY[] = "veltrixSourceItems";
constexpr char TABS_PROPERTY[] = "veltrixSourceTabs";
// The roles sit past Qt::UserRole, so they do not clash with Qt's own roles.
constexpr int SOURCE_ROLE = Qt::UserRole + 100;
constexpr int ARGUMENTS_ROLE = Qt::UserRole + 101;

// Order matters: every widget casts to QWidget, so that test comes last and only gives top-level
// windows a title. An object of any other type is left unchanged.
void SetText(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* item = qobject_cast<QAction*>(control)) {
        item->setText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        // For a list, only the edit text is set.
        list->setEditText(text);
    } else if (auto* form = qobject_cast<QWidget*>(control); form != nullptr && form->isWindow()) {
        form->setWindowTitle(text);
    }
}

QString TextOf(const QObject* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    if (const auto* menu = qobject_cast<const QMenu*>(control)) {
        return menu->title();
    }
    if (const auto* item = qobject_cast<const QAction*>(control)) {
        return item->text();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        return list->currentText();
    }
    if (const auto* form = qobject_cast<const QWidget*>(control)) {
        return form->windowTitle();
    }
    return {};
}

void RetranslateText(QObject& control) {
    const QVariant source = control.property(SOURCE_PROPERTY);
    // A control whose text no longer matches what ShowText recorded was changed by other code and
    // keeps its text.
    if (!source.isValid() || TextOf(&control) != control.property(SHOWN_PROPERTY).toString()) {
        return;
    }
    // Calling ShowText again also records the new shown text for the next language change.
    ShowText(&control, source.toByteArray().constData(),
             control.property(ARGUMENTS_PROPERTY).toStringList(),
             control.property(CONTEXT_PROPERTY).toByteArray().constData());
}

void RetranslateToolTip(QObject& control) {
    const QVariant source = control.property(TIP_PROPERTY);
    // Unlike texts, tooltips are retranslated even if other code has changed them since.
    if (auto* widget = qobject_cast<QWidget*>(&control); widget != nullptr && source.isValid()) {
        ShowToolTip(widget, source.toByteArray().constData());
    }
}

// Item by item: the list keeps its selection and sends no change of it.
void RetranslateItems(QObject& control) {
    auto* list = qobject_cast<QComboBox*>(&control);
    const QStringList sources = control.property(ITEMS_PROPERTY).toStringList();
    // A list whose item count differs from its recorded sources was refilled by other code and is
    // left alone.
    if (list == nullptr || list->count() != sources.size()) {
        return;
    }
    for (int index = 0; index < sources.size(); ++index) {
        list->setItemText(index, Translated(sources[index].toUtf8().constData()));
    }
}

void RetranslateTabs(QObject& control) {
    auto* tabs = qobject_cast<QTabWidget*>(&control);
    const QStringList sources = control.property(TABS_PROPERTY).toStringList();
    for (int index = 0; tabs != nullptr && index < sources.size() && index < tabs->count();
         ++index) {
        // Empty entries only pad the list for tabs never given a source text, so those tabs are
        // skipped.
        if (!sources[index].isEmpty()) {
            tabs->setTabText(index, Translated(sources[index].toUtf8().constData()));
        }
    }
}

void RetranslateCell(QTableWidgetItem* cell) {
    if (cell != nullptr && cell->data(SOURCE_ROLE).isValid()) {
        cell->setText(Translated(cell->data(SOURCE_ROLE).toByteArray().constData(),
                                 cell->data(ARGUMENTS_ROLE).toStringList()));
    }
}

void RetranslateCells(QObject& control) {
    auto* table = qobject_cast<QTableWidget*>(&control);
    if (table == nullptr) {
        return;
    }
    // Each header item and each cell is covered; cells without a source role keep their text.
    for (int column = 0; column < table->columnCount(); ++column) {
        RetranslateCell(table->horizontalHeaderItem(column));
        for (int row = 0; row < table->rowCount(); ++row) {
            RetranslateCell(table->item(row, column));
        }
    }
}

void Retranslate(QObject& control) {
    RetranslateText(control);
    RetranslateToolTip(control);
    RetranslateItems(control);
    RetranslateTabs(control);
    RetranslateCells(control);
}

}  // namespace

// Looks up the translation by context and source, then replaces %1 to %9 with the arguments. Only
// one digit is read, so with twelve arguments "%12" gives the first argument followed by "2".
// "%0", and numbers past the arguments, stay as written. For example, "Port %1 of %2" with
// {"COM3", "4"} gives "Port COM3 of 4".
QString Translated(const char* source, const QStringList& arguments, const char* context) {
    const QString text = QCoreApplication::translate(context, source);
    QString filled;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A % at the end of the text has no digit after it and stays as written.
        const qsizetype number = at + 1 < text.size() ? text[at + 1].digitValue() : -1;
        if (text[at] == '%' && number >= 1 && number <= arguments.size()) {
            filled += arguments[number - 1];
            // Skips the digit just used.
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

std::string TranslatedUtf8(const char* source, const QStringList& arguments) {
    return Translated(source, arguments).toStdString();
}

void ShowText(QObject* control, const char* source, const QStringList& arguments,
              const char* context) {
    const QString text = Translated(source, arguments, context);
    SetText(control, text);
    control->setProperty(SOURCE_PROPERTY, QByteArray(source));
    control->setProperty(CONTEXT_PROPERTY, QByteArray(context));
    control->setProperty(ARGUMENTS_PROPERTY, arguments);
    // The shown text is read back from the control rather than taken from text, since some
    // controls show something other than what they were given. RetranslateText compares against
    // this value.
    control->setProperty(SHOWN_PROPERTY, TextOf(control));
}

void ShowToolTip(QWidget* control, const char* source) {
    control->setToolTip(Translated(source));
    // A button that shows only an icon would otherwise be named after its group box.
    control->setAccessibleName(control->toolTip());
    control->setProperty(TIP_PROPERTY, QByteArray(source));
}

void ShowItems(QComboBox* list, const QStringList& sources) {
    // Clearing the list also resets its selection. The sources are kept for RetranslateItems.
    list->clear();
    for (const QString& source : sources) {
        list->addItem(Translated(source.toUtf8().constData()));
    }
    list->setProperty(ITEMS_PROPERTY, sources);
}

void ShowTabText(QTabWidget* tabs, int index, const char* source) {
    tabs->setTabText(index, Translated(source));
    QStringList sources = tabs->property(TABS_PROPERTY).toStringList();
    // The list is padded with empty entries until index fits, so tabs can be given sources in any
    // order.
    while (sources.size() <= index) {
        sources.append(QString());
    }
    sources[index] = QString::fromUtf8(source);
    tabs->setProperty(TABS_PROPERTY, sources);
}

void ShowCellText(QTableWidgetItem* cell, const char* source, const QStringList& arguments) {
    cell->setData(SOURCE_ROLE, QByteArray(source));
    cell->setData(ARGUMENTS_ROLE, arguments);
    // The first showing takes the same path as later retranslations.
    RetranslateCell(cell);
}

void RetranslateTexts(QObject& root) {
    Retranslate(root);
    // findChildren searches recursively, so every descendant is covered, not only the direct
    // children.
    for (QObject* child : root.findChildren<QObject*>()) {
        Retranslate(*child);
    }
}

}  // namespace window
