// Simulated devices in this process on COM ports of a private port directory, backups in a
// private state directory, and veltrix run in-process or as its program against them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "cli/CommandLine.h"
#include "protocol/Transactions.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "sim/SimulatedDevice.h"
#include "tests/cli/VeltrixProcess.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::test {

namespace fs = std::filesystem;

// The simulated devices' identity, for the files the tests write.
inline const settings::DeviceIdentity kIdentity = settings::LoadIdentity(sim::FactoryImage());

// True when part occurs anywhere in text; an empty part always matches, since finding an empty
// string returns position 0.
inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Copies the whole file through its stream buffer; a file that cannot be opened yields an empty
// string rather than an error.
inline std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The temporary stream creates or truncates the file and closes it at the end of the statement, so
// the text is on disk before the next line runs; an open that fails writes nothing and reports
// nothing.
inline void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The image a device holds for these settings, with the simulator's identity.
inline protocol::ParameterImage DeviceImageOf(const settings::Settings& settings) {
    // The settings bytes come from BuildImage; bytes 1 up to VERIFY_OFFSET are then taken from the
    // factory image, so a device holding this image reports the simulator's identity. Byte 0 stays
    // as BuildImage set it.
    protocol::ParameterImage image = settings::BuildImage(settings);
    const protocol::ParameterImage factory = sim::FactoryImage();
    for (size_t offset = 1; offset < protocol::VERIFY_OFFSET; ++offset) {
        image[offset] = factory[offset];
    }
    return image;
}

// Compares only the bytes from VERIFY_OFFSET to the end of the image, so two images holding the
// same settings match even when their identity bytes differ.
inline bool SettingsBytesAlike(const protocol::ParameterImage& a,
                               const protocol::ParameterImage& b) {
    return std::equal(a.Data() + protocol::VERIFY_OFFSET, a.Data() + protocol::PARAMETER_IMAGE_SIZE,
                      b.Data() + protocol::VERIFY_OFFSET);
}

// Counts only the WriteRequest items the device parsed; reads and any other requests add nothing.
inline size_t WritesReceived(const sim::SimulatedDevice& device) {
    size_t writes = 0;
    for (const sim::ParsedItem& item : device.Received()) {
        writes += std::holds_alternative<sim::WriteRequest>(item) ? 1 : 0;
    }
    return writes;
}

class CliFixture : public ::testing::Test {
  protected:
    // State goes under work_/state, so backups land where Backups() looks and never in the user's
    // own state directory; NO_COLOR is removed so colour choices do not hang on the environment
    // the tests run in.
    CliFixture() {
        ::setenv("XDG_STATE_HOME", (work_ / "state").c_str(), 1);
        ::unsetenv("NO_COLOR");
    }
    // Unsets the variable rather than restoring any value it held before the test.
    ~CliFixture() override { ::unsetenv("XDG_STATE_HOME"); }

    // The device is stored under its COM number, replacing any already there; the returned
    // reference stays valid until that entry is reset or devices_ is cleared.
    sim::SimulatedDevice& AddDevice(int com, const sim::Faults& faults = {},
                                    const protocol::ParameterImage& image = sim::FactoryImage()) {
        return *(devices_[com] = std::make_unique<sim::SimulatedDevice>(
                     sim::SimulatedDevice::Options{.comNumber = com,
                                                   .portDir = ports_.Path(),
                                                   .paced = false,
                                                   .faults = faults,
                                                   .image = image}));
    }

    // veltrix in this process.
    Finished Run(std::vector<std::string> arguments) {
        // argv[0] is the program name, so RunCommandLine finds the arguments from index 1 on.
        arguments.insert(arguments.begin(), "veltrix");
        // The pointers lead into arguments, which lives until the call has returned.
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
        return {status, out.str(), err.str()};
    }

    // veltrix as its own program.
    Finished RunProgram(const std::vector<std::string>& arguments) {
        return RunVeltrix(arguments, work_.string());
    }

    fs::path File(const std::string& name) const { return work_ / name; }
    // The directory veltrix keeps backups in under the XDG_STATE_HOME that the constructor sets.
    fs::path Backups() const { return work_ / "state" / "veltrix" / "backups"; }

    PortDirectory ports_;
    // Initialised from ports_, which must therefore stay declared above it.
    const fs::path work_ = ports_.Path();
    // Declared after ports_, so the devices are destroyed before the port directory they are
    // linked in.
    std::map<int, std::unique_ptr<sim::SimulatedDevice>> devices_;
};

}  // namespace veltrix::test
