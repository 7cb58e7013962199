/*
 * Makes the controls of the frame and pages without a parent, names each with setObjectName, and
 * shows its texts through ShowText, ShowToolTip or ShowItems. Place then gives a control a parent
 * and a fixed rectangle. The layout helpers nest page columns, frameless grids and titled group
 * boxes. AddLabelled returns the label it makes, so HideWithLabel can hide a label and its control
 * together.
 */
#include "window/ControlFactory.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/ShownTexts.h"

namespace window {

QComboBox* NewList(const char* name, const QStringList& items) {
    auto* list = new QComboBox();
    list->setObjectName(name);
    list->setEditable(false);
    ShowItems(list, items);
    return list;
}

QLineEdit* NewEdit(const char* name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* NewCheckBox(const char* name, const char* caption) {
    auto* box = new QCheckBox();
    box->setObjectName(name);
    ShowText(box, caption);
    return box;
}

QPushButton* NewButton(const char* name, const char* caption) {
    auto* button = new QPushButton();
    button->setObjectName(name);
    ShowText(button, caption);
    return button;
}

QPushButton* NewIconButton(const char* name, const QIcon& icon, const char* tip) {
    auto* button = new QPushButton(icon, QString());
    button->setObjectName(name);
    ShowToolTip(button, tip);
    return button;
}

void Place(QWidget* control, QWidget* parent, const QRect& geometry) {
    // The parent is set first, so the rectangle that follows is measured within the parent.
    control->setParent(parent);
    control->setGeometry(geometry);
}

QVBoxLayout& NewPageColumn(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setAlignment(Qt::AlignTop);
    return *column;
}

QGridLayout& AddGrid(QBoxLayout& column) {
    auto* grid = new QGridLayout();
    column.addLayout(grid);
    return *grid;
}

QGridLayout& AddGroup(QBoxLayout& column, const char* title) {
    auto* group = new QGroupBox();
    ShowText(group, title);
    column.addWidget(group);
    // The grid is built with the group as its parent, so it becomes the group's layout and the
    // group owns it.
    return *new QGridLayout(group);
}

QLabel* AddLabelled(QGridLayout& grid, int row, int column, const char* label, QWidget* control) {
    auto* caption = new QLabel();
    ShowText(caption, label);
    // The buddy lets the label's access key move focus to the control.
    caption->setBuddy(control);
    grid.addWidget(caption, row, column);
    // The control goes in the next grid column, so a pair that starts at column 2 fills columns 2
    // and 3.
    grid.addWidget(control, row, column + 1);
    return caption;
}

void HideWithLabel(QWidget* control, QLabel* label) {
    control->hide();
    label->hide();
}

}  // namespace window
