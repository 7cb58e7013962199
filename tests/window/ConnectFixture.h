// The real window against simulated Veltrix-7A devices on pseudo-terminals, through the real
// channel layer and protocol, with boxes recorded instead of shown.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/SimulatedDevice.h"
#include "tests/support/ChosenFiles.h"
#include "tests/support/FilesDirectory.h"
#include "tests/support/PortDirectory.h"
#include "tests/support/RecordedBoxes.h"
#include "tests/support/ShownDialogs.h"
#include "tests/support/UserActions.h"
#include "tests/window/NamedControls.h"
#include "tests/window/RecordedChannels.h"
#include "tests/window/StartedForms.h"
#include "window/PanelStatusBar.h"

namespace veltrix::test {

// A port held as another program holds it: an open file of its own with an exclusive lock.
class HeldPort {
  public:
    explicit HeldPort(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << path;
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
    }
    ~HeldPort() { ::close(fd_); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

  private:
    int fd_;
};

// A scan of the ports as start-up makes it: every channel probed in ascending order, each one that
// opens closed again at once.
inline std::vector<std::string> ScanOf(const std::set<int>& present) {
    std::vector<std::string> calls;
    for (int channel = 0; channel < 24; ++channel) {
        const bool opens = present.count(channel) > 0;
        calls.push_back("open " + std::to_string(channel) + " -> " + (opens ? "1" : "0"));
        if (opens) {
            calls.push_back("close " + std::to_string(channel));
        }
    }
    return calls;
}

class ConnectFixture : public ::testing::Test {
  protected:
    // A device that answers at once, linked as COM<comNumber>.
    sim::SimulatedDevice& AddDevice(int comNumber,
                                    const protocol::ParameterImage& image = sim::FactoryImage()) {
        auto& device = devices_[comNumber];
        device = std::make_unique<sim::SimulatedDevice>(sim::SimulatedDevice::Options{
            .comNumber = comNumber, .portDir = ports_.Path(), .paced = false, .image = image});
        return *device;
    }

    sim::SimulatedDevice& Device(int comNumber) { return *devices_.at(comNumber); }

    // Start-up: the main window, whose creation scans the ports, and the About box; then the
    // main window is shown.
    void StartUp() {
        forms_.emplace(channels_);
        Form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    }

    TFormCANConfig& Form() { return forms_->Form(); }
    // Every open and close of a channel by the window, oldest first.
    std::vector<std::string>& ChannelCalls() { return channels_.Calls(); }

    // Presses the toggle on the selected port and expects it open.
    void OpenPort() {
        Click(Form().ButtonOpenRS232);
        ASSERT_TRUE(RS232Opened);
        ChannelCalls().clear();
    }

    // Shows the settings page `index`, as a user does before working its controls.
    void ShowPage(int index) { Form().PageControlVerdane4->setCurrentIndex(index); }

    QString Status() { return Form().StatusBar1->Panel(1)->text(); }
    // The port list's items, each with the channel it names.
    std::vector<std::pair<QString, int>> PortItems() {
        std::vector<std::pair<QString, int>> items;
        for (int index = 0; index < Form().ComboBoxCommIndex->count(); ++index) {
            items.emplace_back(Form().ComboBoxCommIndex->itemText(index),
                               Form().ComboBoxCommIndex->itemData(index).toInt());
        }
        return items;
    }
    const std::vector<MessageBoxContent>& Boxes() const { return boxes_.Shown(); }

    PortDirectory ports_;
    // Backups of writes go here.
    FilesDirectory files_;
    std::map<int, std::unique_ptr<sim::SimulatedDevice>> devices_;
    RecordedBoxes boxes_;
    // No file dialog or modal dialog ever waits for a user.
    ChosenFiles chosen_;
    ShownDialogs dialogs_;
    RecordedChannels channels_;
    // Last: the window closes an open port before the devices go.
    std::optional<StartedForms> forms_;
};

}  // namespace veltrix::test
