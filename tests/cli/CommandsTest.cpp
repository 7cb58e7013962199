// Each command in this process, through the real channel layer, against simulated devices.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "channel/vci.h"
#include "tests/cli/CliFixture.h"
#include "tests/settings/ExampleSettings.h"
#include "tests/support/FilesDirectory.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScopedVariable.h"

namespace veltrix::test {
namespace {

using Json = nlohmann::json;
using protocol::ParameterImage;

// Each line of text must be one JSON value; a line that is not JSON, an empty one included, makes
// Json::parse throw and fails the test.
std::vector<Json> JsonLines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

using CommandsTest = CliFixture;

// Two devices, listed in COM order; the device path is compared in canonical form because PortPath
// may be a link.
TEST_F(CommandsTest, PortsAndInfoNameEveryDevice) {
    AddDevice(3);
    AddDevice(5);
    const Finished ports = Run({"ports", "--json"});
    EXPECT_EQ(ports.status, 0) << ports.err;
    const Json listed = Json::parse(ports.out);
    ASSERT_EQ(listed["ports"].size(), 2u) << ports.out;
    EXPECT_EQ(listed["ports"][0]["port"], "COM3");
    EXPECT_EQ(listed["ports"][1]["number"], 5);
    EXPECT_EQ(listed["ports"][1]["device"], fs::canonical(devices_[5]->PortPath()).string());
    // A pty has no /dev/serial names and no USB device.
    EXPECT_EQ(listed["ports"][1]["byId"], Json::array());
    EXPECT_EQ(listed["ports"][1]["byPath"], Json::array());
    EXPECT_TRUE(listed["ports"][1]["usb"].is_null());

    // Three names for two devices: COM3 is named twice, so two lines come back, in order of first
    // naming, COM3 then COM5.
    const Finished info = Run({"info", "3", "COM5", "COM3", "--json"});
    EXPECT_EQ(info.status, 0) << info.err;
    const std::vector<Json> lines = JsonLines(info.out);
    ASSERT_EQ(lines.size(), 2u) << "COM3 named twice is one device";
    EXPECT_EQ(lines[1]["port"], "COM5");
    // The serial number and firmware version come from the simulator's factory image.
    EXPECT_EQ(lines[1]["device"]["serialNumber"], "24-07-1A-03");
    EXPECT_EQ(lines[1]["device"]["firmwareVersion"], 213);
}

// What shell completion asks: no port is opened, so one held here is listed all the same, and a
// link left by a killed simulator, leading nowhere, is not.
// Data that never reached stdout (a full disk behind it) is lost: that is no success.
TEST_F(CommandsTest, OutputThatCannotBeWrittenIsNoSuccess) {
    AddDevice(3);
    // An ostream without a buffer has its badbit set, so every write to it fails.
    std::ostream full(nullptr);  // takes nothing, as /dev/full
    std::ostringstream err;
    const char* argv[] = {"veltrix", "info", "COM3", "--json"};
    // Four arguments including the program name; the failed output turns an info that reached the
    // device into exit status 2.
    EXPECT_EQ(cli::RunCommandLine(4, argv, full, err), 2);
    EXPECT_TRUE(Has(err.str(), "the output could not be written")) << err.str();
}

TEST_F(CommandsTest, PortsPresentListsEntriesThatLeadSomewhereWithoutOpeningThem) {
    AddDevice(3);
    AddDevice(5);
    // COM7 leads to a file that is never created, so its link dangles.
    ports_.AddLink(7, File("gone").string());
    // A name of any bytes, shown so that it can neither break the table's line nor steer the
    // terminal.
    const std::string odd = File("odd\n\x1b[2J\xff");
    // Created empty so that the COM9 link leads to an existing entry.
    WriteText(odd, "");
    ports_.AddLink(9, odd);
    // Held through the channel layer in this process, so a listing that opens each port cannot
    // open COM5.
    ASSERT_EQ(VCI_OpenDevice(5), 1);
    const Finished opening = Run({"ports", "--json"});
    const Finished present = Run({"ports", "--present", "--json"});
    const Finished table = Run({"--quiet", "ports", "--present"});
    // Closed only after all three runs, so each of them sees COM5 held.
    VCI_CloseDevice(5);

    // The opening listing keeps only COM3: COM5 is held, COM7 leads nowhere and COM9 is a regular
    // file.
    EXPECT_EQ(Json::parse(opening.out)["ports"].size(), 1u) << "COM5 is held: " << opening.out;
    EXPECT_EQ(present.status, 0) << present.err;
    const Json listed = Json::parse(present.out)["ports"];
    // Without opening, COM3, COM5 and COM9 are listed, and COM7, whose link leads nowhere, is left
    // out.
    ASSERT_EQ(listed.size(), 3u) << present.out;
    EXPECT_EQ(listed[0]["port"], "COM3");
    EXPECT_EQ(listed[1]["port"], "COM5");
    EXPECT_EQ(listed[1]["device"], fs::canonical(devices_[5]->PortPath()).string());
    // canonical resolves the work directory; the odd name is appended as written, with its
    // trailing 0xFF turned into U+FFFD.
    EXPECT_EQ(listed[2]["device"], (fs::canonical(File(".")) / "odd").string() + "\n\x1b[2J\uFFFD")
        << "JSON escapes what it must; a byte that is no UTF-8 becomes U+FFFD";
    EXPECT_TRUE(Has(table.out, "port  entry")) << table.out;
    EXPECT_TRUE(Has(table.out, "by-id  by-path  adapter\n")) << table.out;
    EXPECT_TRUE(Has(table.out, "\nCOM3  ")) << table.out;
    EXPECT_TRUE(Has(table.out, "  -      -        -\n")) << "empty cells hold their place";
    // In the table each control byte and each byte that is no UTF-8 is written as \x and two hex
    // digits.
    EXPECT_TRUE(Has(table.out, "odd\\x0A\\x1B[2J\\xFF  -")) << table.out;
    // Four newlines: one header line and one line for each of the three listed ports.
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 4) << "a line per port";
}

TEST_F(CommandsTest, DeviceToFileToDeviceReproducesBytes15To239) {
    // Every filter slot is filled, so the round trip covers the largest number of ranges.
    Settings sixteen = ChangedSettings();
    sixteen.filters.assign(protocol::FILTER_SLOTS, {1, FrameType::Extended, 0x100, 0x1FFFFFFF});
    const struct {
        const char* name;
        Settings settings;
    } cases[] = {
        {"every setting changed", ChangedSettings()},
        {"custom bit timing", CustomTimingSettings()},
        {"values beyond their lists", RawSettings()},
        {"sixteen ranges", sixteen},
    };
    // For each case the device is read into a file, replaced by a factory device on the same COM
    // number, and the file is written back; the settings bytes must then match the original.
    for (const auto& each : cases) {
        const ParameterImage original = DeviceImageOf(each.settings);
        AddDevice(4, {}, original);
        const Finished read = Run({"read", "COM4", "-o", File("device.json")});
        ASSERT_EQ(read.status, 0) << each.name << read.err;
        // The old device is destroyed before the new one is made on the same COM number.
        devices_[4].reset();
        sim::SimulatedDevice& fresh = AddDevice(4);
        const Finished write = Run({"write", File("device.json"), "COM4", "--no-backup"});
        EXPECT_EQ(write.status, 0) << each.name << write.err;
        EXPECT_TRUE(SettingsBytesAlike(fresh.Image(), original)) << each.name;
        // Cleared so the next case starts with no device on COM4.
        devices_[4].reset();
    }
}

// A file that names some settings changes those on each device and leaves the rest as each
// device holds it: one bit rate across a fleet whose devices differ otherwise.
TEST_F(CommandsTest, APartialFileChangesWhatItNamesAndLeavesTheRestAsEachDeviceHasIt) {
    sim::SimulatedDevice& factory = AddDevice(3);
    // A second device whose settings differ from the factory's, so each device has its own values
    // to keep.
    sim::SimulatedDevice& changed = AddDevice(6, {}, DeviceImageOf(ChangedSettings()));
    // The file names only the arbitration bit rate.
    WriteText(File("rate.json"), R"({"format": "veltrix-settings", "version": 1,
                                     "can": {"bitrate": {"arbitration": 250000}}})");

    const Finished write = Run({"write", File("rate.json"), "COM3", "COM6", "--no-backup"});
    EXPECT_EQ(write.status, 0) << write.err;
    // Each device is paired with the settings it held before the write.
    for (const auto& [device, before] :
         {std::pair{&factory, settings::LoadSettings(sim::FactoryImage())},
          std::pair{&changed, ChangedSettings()}}) {
        settings::Settings expected = before;
        // Naming a bit rate turns custom bit timing off, so the expected settings clear it as
        // well.
        expected.customBitTiming = false;
        expected.arbitrationRate = settings::ArbitrationRate::R250K;
        EXPECT_EQ(settings::LoadSettings(device->Image()).arbitrationRate,
                  expected.arbitrationRate);
        EXPECT_TRUE(SettingsBytesAlike(device->Image(), DeviceImageOf(expected)));
    }
    // Each device's own old rate appears: 500000 on the factory device, 125000 on the changed one.
    EXPECT_TRUE(Has(write.out, "can.bitrate.arbitration: 500000 -> 250000")) << write.out;
    EXPECT_TRUE(Has(write.out, "can.bitrate.arbitration: 125000 -> 250000")) << write.out;
}

TEST_F(CommandsTest, WriteShowsTheChangesKeepsABackupAndWritesOnlyWhatDiffers) {
    sim::SimulatedDevice& device = AddDevice(3);
    WriteText(File("changed.json"), settings::WriteSettingsFile(ChangedSettings(), kIdentity));

    // A dry run with changes pending exits with 1, sends no write and makes no backup.
    const Finished dryRun = Run({"write", File("changed.json"), "COM3", "--dry-run"});
    EXPECT_EQ(dryRun.status, 1) << dryRun.err;
    EXPECT_TRUE(Has(dryRun.out, "serial.baudRate: 115200 -> 921600")) << dryRun.out;
    // A value beyond its list is shown under the reserved name the settings file uses for it.
    EXPECT_TRUE(Has(dryRun.out, "can.bitrate.data: 500000 -> reserved-6")) << dryRun.out;
    EXPECT_EQ(WritesReceived(device), 0u);
    EXPECT_FALSE(fs::exists(Backups())) << "a dry run leaves nothing behind";

    const Finished write = Run({"write", File("changed.json"), "COM3"});
    EXPECT_EQ(write.status, 0) << write.err;
    EXPECT_TRUE(Has(write.out, "written and verified")) << write.out;
    EXPECT_TRUE(SettingsBytesAlike(device.Image(), DeviceImageOf(ChangedSettings())));
    ASSERT_TRUE(fs::exists(Backups()));
    // The first entry in the backup directory is the only one after the first real write.
    const fs::path backup = fs::directory_iterator(Backups())->path();
    EXPECT_TRUE(Has(write.out, "backup: " + backup.string())) << write.out;
    // Twelve characters: the serial number followed by a hyphen.
    EXPECT_EQ(backup.filename().string().substr(0, 12), "24-07-1A-03-");
    const auto saved = settings::ReadSettingsFile(ReadText(backup));
    ASSERT_TRUE(std::holds_alternative<settings::NamedSettings>(saved));
    // The backup holds what the device had before the write: the factory settings.
    EXPECT_EQ(std::get<settings::NamedSettings>(saved).settings,
              settings::LoadSettings(sim::FactoryImage()));

    // Written once already, so the device matches the file: no backup and no second write.
    const Finished again = Run({"write", File("changed.json"), "COM3"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(Has(again.out, "no changes")) << again.out;
    EXPECT_TRUE(Has(again.out, "unchanged, not written")) << again.out;
    EXPECT_FALSE(Has(again.out, "backup:")) << again.out;
    EXPECT_EQ(WritesReceived(device), 1u);

    // --force writes again even though nothing differs, and takes a backup first.
    const Finished forced = Run({"write", File("changed.json"), "COM3", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(Has(forced.out, "backup: ")) << forced.out;
    EXPECT_EQ(WritesReceived(device), 2u);
    // Two backups for two writes; the unchanged run made none.
    EXPECT_EQ(std::distance(fs::directory_iterator(Backups()), fs::directory_iterator()), 2)
        << "every write keeps its own backup, and a device left unchanged gets none";
}

// Programs that show a write's changes as settings (a configuration tool's diff) get the settings
// that change, placed as in a settings file, as the device holds them and as the write makes them:
// the pair of rates in use by its section, the filter ranges whole, nothing that stays.
TEST_F(CommandsTest, WriteJsonGivesTheChangedSettingsBeforeAndAfter) {
    // COM3 holds the factory rates and COM5 custom bit timing, so the same file changes different
    // sections on each.
    AddDevice(3);
    AddDevice(5, {}, DeviceImageOf(CustomTimingSettings()));
    WriteText(File("fleet.json"), R"({"format": "veltrix-settings", "version": 1,
        "serial": {"baudRate": 9600},
        "can": {"bitTiming": {"arbitration": "0x1234", "data": "0x8207"}},
        "filters": {"ranges": [{"port": "CAN0", "frame": "standard",
                                "first": "0x100", "last": "0x1FF"}]}})");

    const Finished dryRun =
        Run({"write", File("fleet.json"), "COM3", "COM5", "--dry-run", "--json"});
    EXPECT_EQ(dryRun.status, 1) << dryRun.err;
    const std::vector<Json> lines = JsonLines(dryRun.out);
    ASSERT_EQ(lines.size(), 2u) << dryRun.out;
    // The factory device's rates are given as the bitrate pair it uses, and its filter ranges are
    // listed whole.
    EXPECT_EQ(lines[0]["before"], Json::parse(R"({"serial": {"baudRate": 115200},
        "can": {"bitrate": {"arbitration": 500000, "data": 500000}},
        "filters": {"ranges": [
            {"port": "CAN0", "frame": "standard", "first": "0x100", "last": "0x1FF"},
            {"port": "CAN1", "frame": "extended", "first": "0x18FF0000", "last": "0x18FF00FF"}]}})"));
    // After the write the timing words appear padded to eight hex digits, and the filters hold the
    // file's one range.
    EXPECT_EQ(lines[0]["after"], Json::parse(R"({"serial": {"baudRate": 9600},
        "can": {"bitTiming": {"arbitration": "0x00001234", "data": "0x00008207"}},
        "filters": {"ranges": [
            {"port": "CAN0", "frame": "standard", "first": "0x100", "last": "0x1FF"}]}})"));
    // COM5 already uses bit timing, so only its timing words appear, on both sides.
    EXPECT_EQ(lines[1]["before"]["can"],
              Json::parse(R"({"bitTiming": {"arbitration": "0x00050B2E", "data": "0xFFFFFFFF"}})"))
        << "the same pair of rates: only the words that change";
    EXPECT_EQ(lines[1]["after"]["can"],
              Json::parse(R"({"bitTiming": {"arbitration": "0x00001234", "data": "0x00008207"}})"));

    const Finished write = Run({"write", File("fleet.json"), "COM3", "--no-backup"});
    EXPECT_EQ(write.status, 0) << write.err;
    // The device already matches the file, so nothing is written and before and after are both
    // empty objects.
    const Finished again = Run({"write", File("fleet.json"), "COM3", "--json"});
    EXPECT_EQ(again.status, 0) << again.err;
    const Json unchanged = JsonLines(again.out).at(0);
    EXPECT_EQ(unchanged["before"], Json::object());
    EXPECT_EQ(unchanged["after"], Json::object());
}

// A backup or a settings file that finds no room says so, whichever step showed it.
TEST_F(CommandsTest, AFullDiskIsSaidToBeFull) {
    sim::SimulatedDevice& device = AddDevice(3);
    // /dev/full fails every write with a full disk; the device has been read, so the message says
    // read but not saved.
    const Finished intoDevice = Run({"read", "COM3", "-o", "/dev/full"});
    EXPECT_EQ(intoDevice.status, 2);
    EXPECT_TRUE(Has(intoDevice.err, "COM3: read, not saved to /dev/full: the disk is full"))
        << intoDevice.err;

    // Mounting a small file system needs root; without it the test stops here, after the /dev/full
    // checks have run.
    const FullDisk full;
    if (!full.Mounted()) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    const Finished intoFile = Run({"read", "COM3", "-o", full.Path() / "device.json"});
    EXPECT_EQ(intoFile.status, 2);
    EXPECT_TRUE(Has(intoFile.err, "device.json: the disk is full")) << intoFile.err;

    WriteText(File("changed.json"), settings::WriteSettingsFile(ChangedSettings(), kIdentity));
    // Backups now go to the full file system, so the backup fails before the write.
    const ScopedVariable state("XDG_STATE_HOME", full.Path().c_str());
    const Finished write = Run({"write", File("changed.json"), "COM3"});
    // With no backup saved the device is not written: status 7 and no write request received.
    EXPECT_EQ(write.status, 7) << write.err;
    EXPECT_TRUE(Has(write.out, "backup not saved (the disk is full), not written")) << write.out;
    EXPECT_EQ(WritesReceived(device), 0u);
}

TEST_F(CommandsTest, BytesNoSettingCarriesAreNamedBeforeTheyAreRewritten) {
    // The factory image with a reserved byte set to 1.
    ParameterImage odd = sim::FactoryImage();
    odd[15] = 0x01;  // a reserved byte
    // The checksum is recomputed over the 240 bytes so that the image stays valid and only the
    // reserved byte differs.
    odd.Set(protocol::field::Checksum, protocol::ParameterChecksum(odd.Data(), 240));
    sim::SimulatedDevice& device = AddDevice(3, {}, odd);

    const Finished read = Run({"read", "COM3", "-o", File("odd.json")});
    EXPECT_EQ(read.status, 0);
    // Reading succeeds but warns, naming byte 15.
    EXPECT_TRUE(Has(read.err, "bytes that no setting carries (15)")) << read.err;

    const Finished write = Run({"write", File("odd.json"), "COM3", "--no-backup"});
    EXPECT_EQ(write.status, 0) << write.err;
    // Writing the file back clears the byte, since no setting carries it, and lists that change
    // before it is made.
    EXPECT_TRUE(Has(write.out, "byte 15: 0x01 -> 0x00 (no setting carries it)")) << write.out;
    EXPECT_EQ(WritesReceived(device), 1u);
}

TEST_F(CommandsTest, DiffComparesDevicesAndFilesInTheFilesUnits) {
    sim::SimulatedDevice& device = AddDevice(3);
    AddDevice(6, {}, DeviceImageOf(ChangedSettings()));
    WriteText(File("factory.json"),
              settings::WriteSettingsFile(settings::LoadSettings(sim::FactoryImage()), kIdentity));
    WriteText(File("changed.json"), settings::WriteSettingsFile(ChangedSettings(), kIdentity));

    // A device and a file holding the same settings: status 0 and no output.
    const Finished same = Run({"diff", "COM3", File("factory.json")});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");

    // Two files that differ: status 1, one line per setting as old -> new.
    const Finished files = Run({"diff", File("factory.json"), File("changed.json")});
    EXPECT_EQ(files.status, 1);
    EXPECT_TRUE(Has(files.out, "conversion.mode: transparent-with-id -> format\n")) << files.out;
    EXPECT_TRUE(Has(files.out, "filters.ranges[0].port: CAN0 -> CAN2\n")) << files.out;

    // COM6 comes first, so its value is the old one.
    const Finished devices = Run({"diff", "COM6", "COM3", "--json"});
    EXPECT_EQ(devices.status, 1) << devices.err;
    const Json differences = Json::parse(devices.out)["differences"];
    EXPECT_EQ(differences[0], Json::parse(R"({"setting": "conversion.mode", "old": "format",
                                                "new": "transparent-with-id"})"));

    // A file may name only some settings: compared where it names them, the rest listed.
    WriteText(File("one.json"), R"({"format": "veltrix-settings", "version": 1,
                                     "serial": {"baudRate": 9600}})");
    // The file comes first, so old is its 9600 and new is COM3's 115200; every other key exists
    // only in COM3.
    const Finished one = Run({"diff", File("one.json"), "COM3", "--json"});
    EXPECT_EQ(one.status, 1) << one.err;
    const Json partial = Json::parse(one.out);
    EXPECT_EQ(partial["differences"], Json::parse(R"([{"setting": "serial.baudRate", "old": 9600,
                                                        "new": 115200}])"));
    EXPECT_EQ(partial["onlyIn"]["a"], Json::array());
    EXPECT_EQ(partial["onlyIn"]["b"].size(), settings::EveryKey().size() - 1);
    WriteText(File("agrees.json"), R"({"format": "veltrix-settings", "version": 1,
                                        "serial": {"baudRate": 115200}})");
    // What the file names agrees with COM3, so the status is 0 even though the other keys are
    // listed.
    const Finished agrees = Run({"diff", "COM3", File("agrees.json")});
    EXPECT_EQ(agrees.status, 0) << "what the file names agrees";
    EXPECT_TRUE(Has(agrees.out, "only in COM3: conversion.mode, conversion.direction, "))
        << agrees.out;

    // A version the reader refuses: status 3.
    WriteText(File("bad.json"), "{\"format\": \"veltrix-settings\", \"version\": 2}");
    const Finished bad = Run({"diff", "COM3", File("bad.json")});
    EXPECT_EQ(bad.status, 3);
    // Four items from the four earlier diffs that read COM3 (same, devices, one, agrees); the
    // refused diff adds none.
    EXPECT_EQ(device.Received().size(), 4u) << "a refused file stops the diff before any read";
}

TEST_F(CommandsTest, VerboseShowsEveryRequestAndReplyInHex) {
    AddDevice(3);
    // With --verbose each request and reply goes to stderr as hex, prefixed by the port.
    const Finished info = Run({"--verbose", "info", "COM3"});
    EXPECT_EQ(info.status, 0);
    EXPECT_TRUE(Has(info.err, "COM3: sent 4 bytes: CC DD 00 00")) << info.err;
    EXPECT_TRUE(Has(info.err, "COM3: took 240 bytes: ")) << info.err;
    EXPECT_FALSE(Has(info.out, "CC DD")) << "traces are messages, not data";
}

TEST_F(CommandsTest, ReadIntoADirectoryNamesFilesBySerialNumberWithoutLosingOne) {
    AddDevice(1);
    AddDevice(2);
    // Output into a directory names each file by serial number and COM port, so two devices with
    // the same serial number keep separate files.
    const Finished read = Run({"read", "1", "2", "-o", File("saved")});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_TRUE(fs::exists(File("saved") / "24-07-1A-03-COM1.json"));
    EXPECT_TRUE(fs::exists(File("saved") / "24-07-1A-03-COM2.json"));

    // A directory that cannot be made is told before any device is read.
    test::WriteFile(File("a-file"), "keep");
    // Refused with status 2 before any read starts, and the file in the way keeps its content.
    const Finished refused = Run({"read", "1", "2", "-o", File("a-file")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Has(refused.err, "cannot be made")) << refused.err;
    EXPECT_FALSE(Has(refused.err, "reading")) << refused.err;
    EXPECT_EQ(test::FileContent(File("a-file")), "keep");
}

// A file that cannot be written costs no other device its file, and each row says which it got;
// with --json every line on stdout is JSON, a device's line naming its file.
TEST_F(CommandsTest, ReadIntoADirectorySavesEveryFileItCanAndNamesEachItCannot) {
    for (const int com : {1, 2, 3}) {
        AddDevice(com);
    }
    const fs::path saved = File("saved");
    // A directory sits where COM1's file would go, so only COM1's save fails.
    fs::create_directories(saved / "24-07-1A-03-COM1.json" / "in-the-way");
    const Finished table = Run({"read", "1", "2", "3", "-o", saved});
    // One failed save makes the whole run exit with 2, while COM2 and COM3 still get their files.
    EXPECT_EQ(table.status, 2) << table.err;
    EXPECT_TRUE(Has(
        table.err, "COM1: read, not saved to " + (saved / "24-07-1A-03-COM1.json").string() + ": "))
        << table.err;
    for (const char* com : {"COM2", "COM3"}) {
        const fs::path file = saved / ("24-07-1A-03-" + std::string(com) + ".json");
        EXPECT_TRUE(fs::is_regular_file(file)) << com;
        EXPECT_TRUE(Has(
            table.out, std::string(com) + "  24-07-1A-03   read, saved to " + file.string() + "\n"))
            << table.out;
    }

    // The same run with --json: one line per device, each with its own status and file.
    const Finished json = Run({"read", "1", "2", "3", "-o", saved, "--json"});
    EXPECT_EQ(json.status, 2);
    const std::vector<Json> lines = JsonLines(json.out);
    ASSERT_EQ(lines.size(), 3u) << json.out;
    EXPECT_EQ(lines[0]["status"], 2);
    EXPECT_EQ(lines[0]["file"], (saved / "24-07-1A-03-COM1.json").string());
    EXPECT_EQ(lines[2]["status"], 0);
    EXPECT_EQ(lines[2]["file"], (saved / "24-07-1A-03-COM3.json").string());
    // With a file given, the settings go to the file and not into the line.
    EXPECT_FALSE(lines[2].contains("settings")) << "the settings are in the file";

    // A single output file is named in the line as well.
    const Finished one = Run({"read", "1", "-o", File("one.json"), "--json"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(JsonLines(one.out).at(0)["file"], File("one.json").string());
}

TEST_F(CommandsTest, AnEmptyOutputPathIsAUsageError) {
    sim::SimulatedDevice& device = AddDevice(3);
    // An empty PATH is refused as a usage error with status 2, before anything is sent to the
    // device.
    const Finished read = Run({"read", "COM3", "-o", ""});
    EXPECT_EQ(read.status, 2);
    EXPECT_TRUE(Has(read.err, "an empty PATH names no file")) << read.err;
    EXPECT_TRUE(device.Received().empty()) << "nothing is read for a place that is no file";
}

}  // namespace
}  // namespace veltrix::test
