// What the system knows of a port, read from a device tree of the test's own: which adapter a
// COM entry leads to, found without opening anything.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "channel/PortDescription.h"
#include "tests/support/FilesDirectory.h"
#include "tests/support/PortDirectory.h"

namespace vci {
namespace {

namespace fs = std::filesystem;
using veltrix::test::FilesDirectory;

// /dev/null's device number stands for the adapter's tty: a character device every machine has,
// which the fake sysfs files under its number.
constexpr char kAdapterNode[] = "/dev/null";
// The USB device directory lies under sys/, and the tty path is relative to it.
constexpr char kUsbDevice[] = "devices/pci0000:00/0000:00:14.0/usb1/1-2";
constexpr char kTty[] = "1-2:1.0/ttyUSB0/tty/ttyUSB0";

// An absent attribute means its file is not written at all.
struct Adapter {
    std::optional<std::string> manufacturer;
    std::optional<std::string> serial;
};

// A /sys and a /dev/serial of the test's own, below `root`.
class FakeTree {
  public:
    // The dev/char and by-id/by-path folders exist from the start, so links can be added in any
    // order.
    explicit FakeTree(const fs::path& root) : tree_{root / "sys", root / "serial"} {
        fs::create_directories(tree_.sys / "dev" / "char");
        fs::create_directories(tree_.serialLinks / "by-id");
        fs::create_directories(tree_.serialLinks / "by-path");
    }
    const DeviceTree& Tree() const { return tree_; }

    // The adapter's USB device, with the attributes given, above the tty of kAdapterNode.
    void AddUsbAdapter(const Adapter& adapter) {
        const fs::path usb = tree_.sys / kUsbDevice;
        fs::create_directories(usb / kTty);
        Write(usb / "idVendor", "0403\n");
        Write(usb / "idProduct", "6001\n");
        Write(usb / "product", "FT232R USB UART\n");
        if (adapter.manufacturer) {
            Write(usb / "manufacturer", *adapter.manufacturer + "\n");
        }
        if (adapter.serial) {
            Write(usb / "serial", *adapter.serial + "\n");
        }
        struct stat node {};
        ASSERT_EQ(::stat(kAdapterNode, &node), 0);
        const std::string number =
            std::to_string(major(node.st_rdev)) + ":" + std::to_string(minor(node.st_rdev));
        fs::create_symlink(usb / kTty, tree_.sys / "dev" / "char" / number);
    }
    void Link(const std::string& folder, const std::string& name, const fs::path& target) {
        fs::create_symlink(target, tree_.serialLinks / folder / name);
    }

  private:
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    DeviceTree tree_;
};

// Link names are compared after Names has stripped their directories; where the links live is
// checked separately.
struct Expected {
    std::string device;
    std::vector<std::string> byIdNames;
    std::vector<std::string> byPathNames;
    std::optional<UsbAdapter> usb;
};

std::vector<std::string> Names(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        names.push_back(fs::path(path).filename().string());
    }
    return names;
}

TEST(PortDescriptionTest, TellsWhichAdapterAnEntryLeadsTo) {
    // This name holds a byte above 0x7F, a newline and an escape sequence, and it must come back
    // byte for byte.
    const std::string oddName = "usb-Caf\xe9\n\x1b[2J_Serial-if00-port0";
    const UsbAdapter ftdi{"FTDI", "FT232R USB UART", "A10K1234", "0403", "6001"};
    veltrix::test::PortDirectory ports;
    const std::string ptyPath = ports.AddPort(3).PortPath();

    const struct {
        const char* name;
        std::string target;  // what the COM entry leads to
        std::function<void(FakeTree&, const fs::path& gone)> make;
        Expected expected;
    } cases[] = {
        {"a USB adapter with its by-id and by-path names",
         kAdapterNode,
         [](FakeTree& tree, const fs::path&) {
             tree.AddUsbAdapter({"FTDI", "A10K1234"});
             tree.Link("by-id", "usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0", kAdapterNode);
             tree.Link("by-path", "pci-0000:00:14.0-usb-0:2:1.0-port0", kAdapterNode);
             tree.Link("by-path", "pci-0000:00:14.0-usbv2-0:2:1.0-port0", kAdapterNode);
             // The link to /dev/zero leads to another device, so it must not be listed.
             tree.Link("by-id", "usb-Other_Adapter-if00-port0", "/dev/zero");
         },
         {kAdapterNode,
          {"usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0"},
          {"pci-0000:00:14.0-usb-0:2:1.0-port0", "pci-0000:00:14.0-usbv2-0:2:1.0-port0"},
          ftdi}},
        {"an adapter that names no maker and no serial",
         kAdapterNode,
         [](FakeTree& tree, const fs::path&) { tree.AddUsbAdapter({}); },
         {kAdapterNode, {}, {}, UsbAdapter{"", "FT232R USB UART", "", "0403", "6001"}}},
        {"a pty: nothing known beyond its path",
         ptyPath,
         [&](FakeTree& tree, const fs::path&) {
             // The adapter is filed under /dev/null's number, not the pty's, so none of it may be
             // credited to the pty.
             tree.AddUsbAdapter({"FTDI", "A10K1234"});
             tree.Link("by-id", "usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0", kAdapterNode);
         },
         {ptyPath, {}, {}, std::nullopt}},
        {"a by-id link that leads nowhere is left out",
         kAdapterNode,
         [](FakeTree& tree, const fs::path& gone) {
             tree.Link("by-id", "usb-Unplugged-if00-port0", gone);
             tree.Link("by-id", "usb-Present-if00-port0", kAdapterNode);
         },
         {kAdapterNode, {"usb-Present-if00-port0"}, {}, std::nullopt}},
        {"an entry that leads nowhere",
         "gone",
         [](FakeTree& tree, const fs::path& gone) {
             // The entry's target does not exist, so the device comes back empty.
             tree.Link("by-id", "usb-Unplugged-if00-port0", gone);
         },
         {"", {}, {}, std::nullopt}},
        {"a name of any bytes is kept as it is",
         kAdapterNode,
         [&](FakeTree& tree, const fs::path&) { tree.Link("by-id", oddName, kAdapterNode); },
         {kAdapterNode, {oddName}, {}, std::nullopt}},
    };
    // Each case gets a fresh directory. "gone" is a path that is never created, and a target of
    // "gone" is replaced by it.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        FilesDirectory files;
        FakeTree tree(files.File("tree"));
        const fs::path gone = files.File("gone");
        each.make(tree, gone);
        const std::string entry = files.File("COM0");
        fs::create_symlink(each.target == "gone" ? gone.string() : each.target, entry);

        const PortDescription found = DescribePort(entry, tree.Tree());
        EXPECT_EQ(found.entry, entry);
        EXPECT_EQ(found.device, each.expected.device);
        EXPECT_EQ(Names(found.byId), each.expected.byIdNames);
        EXPECT_EQ(Names(found.byPath), each.expected.byPathNames);
        for (const std::string& link : found.byId) {
            EXPECT_EQ(fs::path(link).parent_path(), tree.Tree().serialLinks / "by-id");
        }
        // ASSERT stops the case before *each.expected.usb is used when only one side has a value.
        ASSERT_EQ(found.usb.has_value(), each.expected.usb.has_value());
        if (found.usb) {
            const UsbAdapter& usb = *found.usb;
            const UsbAdapter& wanted = *each.expected.usb;
            EXPECT_EQ(usb.manufacturer, wanted.manufacturer);
            EXPECT_EQ(usb.product, wanted.product);
            EXPECT_EQ(usb.serial, wanted.serial);
            EXPECT_EQ(usb.vendorId, wanted.vendorId);
            EXPECT_EQ(usb.productId, wanted.productId);
        }
    }
}

// A kernel's device model links only within /sys; a tree whose link leads out of it is not
// followed there.
TEST(PortDescriptionTest, LooksForTheUsbDeviceWithinTheSysTreeOnly) {
    FilesDirectory files;
    FakeTree tree(files.File("tree"));
    tree.AddUsbAdapter({"FTDI", "A10K1234"});
    const fs::path moved = files.File("elsewhere");
    // The devices directory is moved out of the sys tree, and every dev/char link is made to point
    // at its new place outside.
    fs::rename(tree.Tree().sys / "devices", moved);
    for (const fs::directory_entry& link : fs::directory_iterator(tree.Tree().sys / "dev/char")) {
        fs::remove(link.path());
        fs::create_symlink(moved / "pci0000:00/0000:00:14.0/usb1/1-2" / kTty, link.path());
    }
    EXPECT_FALSE(DescribePort(kAdapterNode, tree.Tree()).usb.has_value());
}

TEST(PortDescriptionTest, AccessNamesTheNodesOwnerAndGroup) {
    FilesDirectory files;
    const std::string node = files.File("node");
    veltrix::test::WriteFile(node, "");
    const std::string link = files.File("COM0");
    fs::create_symlink(node, link);

    ASSERT_EQ(::chmod(node.c_str(), 0660), 0);
    // The device is reported by its canonical path. Mode 0660 lets the group open it; at 0600 the
    // group may not write, so groupMayOpen is false.
    std::optional<NodeAccess> access = AccessOf(link);
    ASSERT_TRUE(access.has_value());
    EXPECT_EQ(access->device, fs::canonical(node).string());
    EXPECT_TRUE(access->groupMayOpen);
    EXPECT_EQ(access->mode, 0660u);
    EXPECT_FALSE(access->group.empty());

    ASSERT_EQ(::chmod(node.c_str(), 0600), 0);
    EXPECT_FALSE(AccessOf(link)->groupMayOpen) << "the group may not write it";

    // A group the database does not name is said by its number (only root may give it away).
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(node.c_str(), 0, 54321), 0);
        EXPECT_EQ(AccessOf(link)->group, "54321");
    }
    // A path that does not exist gives no access information.
    EXPECT_FALSE(AccessOf(files.File("gone")).has_value());
}

}  // namespace
}  // namespace vci
