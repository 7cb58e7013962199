// Builds the standard controls of the forms, each named after its role so that it can be found.
// Captions, titles, labels, tips and list items are source texts, shown translated (ShownTexts.h).
#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QIcon;
class QComboBox;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QVBoxLayout;
class QWidget;

namespace window {

// A list the user can only pick from; what it selects is set once the window shows its settings.
QComboBox* NewList(const char* name, const QStringList& items);
QLineEdit* NewEdit(const char* name, const QString& text = {});
QCheckBox* NewCheckBox(const char* name, const char* caption);
QPushButton* NewButton(const char* name, const char* caption);
// A button that shows only `icon`: `tip` is its tooltip and what a screen reader says of it.
QPushButton* NewIconButton(const char* name, const QIcon& icon, const char* tip);

// Gives a control of the frame its parent and its place within the parent's client area.
void Place(QWidget* control, QWidget* parent, const QRect& geometry);

// A page's column of rows, which keeps its controls at the top however tall the page.
QVBoxLayout& NewPageColumn(QWidget* page);

// Labelled controls in rows and columns, without a frame of their own, appended to `column`.
QGridLayout& AddGrid(QBoxLayout& column);

// A group box with `title` appended to `column`; returns the grid that lays out its controls.
QGridLayout& AddGroup(QBoxLayout& column, const char* title);

// Puts `label` in front of `control` in one row of `grid`; the label names the control as buddy.
QLabel* AddLabelled(QGridLayout& grid, int row, int column, const char* label, QWidget* control);

// Hides a control together with the label that names it.
void HideWithLabel(QWidget* control, QLabel* label);

}  // namespace window
