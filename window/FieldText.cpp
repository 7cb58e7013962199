/*
 * Reads a line edit's text as a hexadecimal number through HexFieldToInt.
 */
#include "window/FieldText.h"

#include <QLineEdit>

#include "platform/TextConversions.h"

namespace window {

uint32_t HexFieldValue(const QLineEdit* edit) {
    return platform::HexFieldToInt(edit->text().toStdString());
}

}  // namespace window
