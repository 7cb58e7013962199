#include "channel/PortDescription.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace vci {

namespace {

namespace fs = std::filesystem;

// Sysfs attributes are a line each; a longer one in a tree that is not sysfs is cut here.
constexpr std::streamsize kAttributeLimit = 256;

std::string Attribute(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(kAttributeLimit, '\0');
    in.read(text.data(), kAttributeLimit);
    text.resize(static_cast<size_t>(in.gcount()));
    return text.substr(0, text.find('\n'));
}

fs::path Canonical(const fs::path& path) {
    std::error_code unreachable;
    fs::path found = fs::canonical(path, unreachable);
    return unreachable ? fs::path() : found;
}

// The USB device above the port's device in the kernel's device model: the first directory up
// from it with an idVendor, within the sysfs tree.
std::optional<UsbAdapter> UsbAdapterOf(const std::string& device, const fs::path& sys) {
    struct stat node {};
    if (::stat(device.c_str(), &node) != 0 || !S_ISCHR(node.st_mode)) {
        return std::nullopt;
    }
    const fs::path root = Canonical(sys);
    const std::string number =
        std::to_string(::major(node.st_rdev)) + ":" + std::to_string(::minor(node.st_rdev));
    fs::path at = Canonical(sys / "dev" / "char" / number);
    const fs::path within = at.lexically_relative(root);
    if (root.empty() || at.empty() || within.empty() || *within.begin() == "..") {
        return std::nullopt;
    }
    std::error_code unreadable;
    for (; at != root; at = at.parent_path()) {
        if (fs::exists(at / "idVendor", unreadable)) {
            return UsbAdapter{Attribute(at / "manufacturer"), Attribute(at / "product"),
                              Attribute(at / "serial"), Attribute(at / "idVendor"),
                              Attribute(at / "idProduct")};
        }
    }
    return std::nullopt;
}

// The links in `folder` that lead to `device`, sorted; a link leading nowhere leads to nothing.
std::vector<std::string> LinksTo(const fs::path& device, const fs::path& folder) {
    std::vector<std::string> links;
    std::error_code unreadable;
    for (const fs::directory_entry& link : fs::directory_iterator(folder, unreadable)) {
        if (Canonical(link.path()) == device) {
            links.push_back(link.path().string());
        }
    }
    std::sort(links.begin(), links.end());
    return links;
}

// A user's or group's name from its database, or its number where it has none.
template <typename Entry, typename Lookup>
std::string NameOf(unsigned id, Lookup lookup, char* Entry::*name) {
    Entry entry{};
    Entry* found = nullptr;
    std::string buffer(1024, '\0');
    while (lookup(id, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr ? std::string(found->*name) : std::to_string(id);
}

}  // namespace

PortDescription DescribePort(const std::string& entry, const DeviceTree& tree) {
    PortDescription description{.entry = entry};
    const fs::path device = Canonical(entry);
    if (device.empty()) {
        return description;
    }
    description.device = device.string();
    description.byId = LinksTo(device, tree.serialLinks / "by-id");
    description.byPath = LinksTo(device, tree.serialLinks / "by-path");
    description.usb = UsbAdapterOf(description.device, tree.sys);
    return description;
}

std::optional<NodeAccess> AccessOf(const std::string& path) {
    struct stat node {};
    const fs::path device = Canonical(path);
    if (device.empty() || ::stat(device.c_str(), &node) != 0) {
        return std::nullopt;
    }
    constexpr unsigned kGroupReadWrite = S_IRGRP | S_IWGRP;
    return NodeAccess{
        .device = device.string(),
        .owner = NameOf<passwd>(node.st_uid, ::getpwuid_r, &passwd::pw_name),
        .group = NameOf<group>(node.st_gid, ::getgrgid_r, &group::gr_name),
        .mode = node.st_mode & 07777u,
        .groupMayOpen = (node.st_mode & kGroupReadWrite) == kGroupReadWrite,
    };
}

}  // namespace vci
