// The two forms as start-up creates them, with boxes recorded instead of shown and no serial port
// to find.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "protocol/ParameterImage.h"
#include "tests/support/ChosenFiles.h"
#include "tests/support/PortDirectory.h"
#include "tests/support/RecordedBoxes.h"
#include "tests/support/ShownDialogs.h"
#include "tests/support/UserActions.h"
#include "tests/window/NamedControls.h"
#include "tests/window/StartedForms.h"
#include "window/ReportListView.h"

namespace veltrix::test {

// Valid settings of a new device's values, identity zero.
inline protocol::ParameterImage DefaultImage() {
    protocol::ParameterImage image;
    image.Set(protocol::field::UARTBaudrateIndex, 3);
    image.Set(protocol::field::UARTDataBitIndex, 1);
    image.Set(protocol::field::CANIDLen, 1);
    return image;
}

class FormFixture : public ::testing::Test {
  protected:
    TFormCANConfig& Form() { return forms_.Form(); }
    TAboutBox& About() { return forms_.About(); }

    // Shows the main window with page `index` of the settings pages in front.
    void ShowPage(int index) {
        Form().PageControlVerdane4->setCurrentIndex(index);
        Form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    }

    // The text of the label that names `control`, or "<none>".
    static QString LabelOf(const QWidget* control) {
        for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
            if (label->buddy() == control) {
                return label->text();
            }
        }
        return "<none>";
    }

    // Hidden controls stay hidden even when their page is shown.
    static bool IsHidden(const QWidget* control) { return control->isHidden(); }

    // Empty: the port scan of start-up finds nothing and touches no real port.
    PortDirectory ports_;
    RecordedBoxes boxes_;
    // No file dialog or modal dialog ever waits for a user: dialogs are cancelled unless a test
    // chooses a file, and shown without their modal loop.
    ChosenFiles chosen_;
    ShownDialogs dialogs_;
    StartedForms forms_;
};

}  // namespace veltrix::test
