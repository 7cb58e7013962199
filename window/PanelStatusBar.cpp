/*
 * Builds a two-panel status bar: two sunken labels in a horizontal layout, the first fixed in
 * width and the second stretching.
 */
#include "window/PanelStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace window {

namespace {

QLabel* NewPanel() {
    auto* panel = new QLabel();
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(2);
    return panel;
}

}  // namespace

PanelStatusBar::PanelStatusBar(const char* name, int firstPanelWidth, int secondPanelMinimumWidth)
    : panels_{NewPanel(), NewPanel()} {
    setObjectName(name);
    for (size_t index = 0; index < panels_.size(); ++index) {
        // The panels are named after the bar, for example "StatusBar1Panel0" and
        // "StatusBar1Panel1".
        panels_[index]->setObjectName(QString("%1Panel%2").arg(name).arg(index));
    }
    panels_[0]->setFixedWidth(firstPanelWidth);
    panels_[1]->setMinimumWidth(secondPanelMinimumWidth);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(panels_[0]);
    // A stretch of 1 gives the second panel all the width left over.
    layout->addWidget(panels_[1], 1);
}

QLabel* PanelStatusBar::Panel(int index) const {
    // at() checks the range; a negative index becomes a huge size_t, so it throws as well.
    return panels_.at(static_cast<size_t>(index));
}

}  // namespace window
