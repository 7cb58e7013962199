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

namespace window {

QComboBox* NewList(const char* name, const QStringList& items) {
    auto* list = new QComboBox();
    list->setObjectName(name);
    list->setEditable(false);
    list->addItems(items);
    return list;
}

QLineEdit* NewEdit(const char* name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* NewCheckBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

QPushButton* NewButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

QPushButton* NewIconButton(const char* name, const QIcon& icon, const QString& tip) {
    QPushButton* button = NewButton(name, {});
    button->setIcon(icon);
    button->setToolTip(tip);
    // Without a name of its own a screen reader names it after its group box.
    button->setAccessibleName(tip);
    return button;
}

void Place(QWidget* control, QWidget* parent, const QRect& geometry) {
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

QGridLayout& AddGroup(QBoxLayout& column, const QString& title) {
    auto* group = new QGroupBox(title);
    column.addWidget(group);
    return *new QGridLayout(group);
}

QLabel* AddLabelled(QGridLayout& grid, int row, int column, const QString& label,
                    QWidget* control) {
    auto* caption = new QLabel(label);
    caption->setBuddy(control);
    grid.addWidget(caption, row, column);
    grid.addWidget(control, row, column + 1);
    return caption;
}

void HideWithLabel(QWidget* control, QLabel* label) {
    control->hide();
    label->hide();
}

}  // namespace window
