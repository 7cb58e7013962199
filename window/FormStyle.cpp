/*
 * Gives the forms their common font at a fixed 12-pixel size, and places a form in the middle of
 * its screen's available area.
 */
#include "window/FormStyle.h"

#include <QScreen>
#include <QWidget>

namespace window {

namespace {

constexpr int FONT_PIXEL_SIZE = 12;

}  // namespace

QFont FormFont() {
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(FONT_PIXEL_SIZE);
    return font;
}

void CentreOnScreen(QWidget& form) {
    const QRect available = form.screen()->availableGeometry();
    QRect frame = form.frameGeometry();
    // The frame geometry is moved, not the client area, so the window's decorations are centred
    // too.
    frame.moveCenter(available.center());
    form.move(frame.topLeft());
}

}  // namespace window
