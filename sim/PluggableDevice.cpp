/*
 * Keeps a SimulatedDevice alive only while plugged in, behind one mutex, so plugging, faults and
 * queries may come from any thread. options_ carries the device across plugs. Unplug copies the
 * device's image into it before destroying the device, and the next Plug builds a fresh device
 * from it. Stored writes therefore survive an unplug, while the received history starts empty
 * again.
 */
#include "sim/PluggableDevice.h"

namespace veltrix::sim {

PluggableDevice::PluggableDevice(SimulatedDevice::Options options) : options_(std::move(options)) {}

void PluggableDevice::Plug() {
    std::lock_guard lock(mutex_);
    if (!device_) {
        device_ = std::make_unique<SimulatedDevice>(options_);
    }
}

void PluggableDevice::Unplug() {
    std::lock_guard lock(mutex_);
    if (device_) {
        // Copied before the reset: the device's writes exist only inside it, and the next Plug
        // would otherwise start from the old image.
        options_.image = device_->Image();
        device_.reset();
    }
}

bool PluggableDevice::Plugged() const {
    std::lock_guard lock(mutex_);
    return device_ != nullptr;
}

void PluggableDevice::SetFaults(const Faults& faults) {
    std::lock_guard lock(mutex_);
    // Kept in options_ as well, so a device built by a later Plug starts with these faults.
    options_.faults = faults;
    if (device_) {
        device_->SetFaults(faults);
    }
}

protocol::ParameterImage PluggableDevice::Image() const {
    std::lock_guard lock(mutex_);
    return device_ ? device_->Image() : options_.image;
}

std::vector<ParsedItem> PluggableDevice::Received() const {
    std::lock_guard lock(mutex_);
    return device_ ? device_->Received() : std::vector<ParsedItem>{};
}

std::string PluggableDevice::LinkPath() const {
    std::lock_guard lock(mutex_);
    return device_ ? device_->LinkPath() : std::string();
}

std::string PluggableDevice::PortPath() const {
    std::lock_guard lock(mutex_);
    return device_ ? device_->PortPath() : std::string();
}

}  // namespace veltrix::sim
