// What the window's named controls show: a list's position and text, an edit's text, a tick
// box's state, a list view's rows, each with whether it is enabled. Two snapshots are alike
// exactly when a user sees the controls alike.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <map>
#include <string>
#include <vector>

namespace veltrix::test {

using ControlsSnapshot = std::map<std::string, std::string>;

inline std::string ShownBy(const QWidget* control) {
    QString shown;
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        shown = QString::number(list->currentIndex()) + " " + list->currentText();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        shown = edit->text();
    } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        shown = box->isChecked() ? "ticked" : "unticked";
    } else if (const auto* rows = qobject_cast<const QTableWidget*>(control)) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            for (int column = 0; column < rows->columnCount(); ++column) {
                const QTableWidgetItem* cell = rows->item(row, column);
                shown += (cell != nullptr ? cell->text() : QString()) + "|";
            }
            shown += "\n";
        }
    } else {
        return {};
    }
    return (control->isEnabled() ? "enabled: " : "disabled: ") + shown.toStdString();
}

inline ControlsSnapshot SnapshotOf(const QWidget& form) {
    ControlsSnapshot snapshot;
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        const std::string shown = ShownBy(control);
        if (!control->objectName().isEmpty() && !shown.empty()) {
            snapshot[control->objectName().toStdString()] = shown;
        }
    }
    return snapshot;
}

// "name: before -> after" for each control that shows something else.
inline std::vector<std::string> Changes(const ControlsSnapshot& before,
                                        const ControlsSnapshot& after) {
    std::vector<std::string> changes;
    for (const auto& [name, shown] : before) {
        const auto now = after.find(name);
        const std::string then = now == after.end() ? "<gone>" : now->second;
        if (then != shown) {
            changes.push_back(name + ": " + shown + " -> " + then);
        }
    }
    return changes;
}

}  // namespace veltrix::test
