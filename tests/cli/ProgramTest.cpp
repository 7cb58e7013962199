// The veltrix program run as a process where its exit status, its streams and signals matter:
// bad files, a batch with failing devices, ports it cannot have, device paths, Ctrl-C.
#include <signal.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "channel/vci.h"
#include "tests/cli/CliFixture.h"
#include "tests/settings/ExampleSettings.h"
#include "tests/support/ManyDescriptors.h"

namespace veltrix::test {
namespace {

using Json = nlohmann::json;

// Counts newlines, so a last line without one is not counted.
size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class ProgramTest : public CliFixture {
  protected:
    // The settings every batch writes.
    fs::path ChangedFile() {
        // The file is rewritten on each call.
        const fs::path path = File("changed.json");
        WriteText(path, settings::WriteSettingsFile(ChangedSettings(), kIdentity));
        return path;
    }
};

TEST_F(ProgramTest, BadFilesAreRefusedWithOneMessageAndNothingIsSent) {
    sim::SimulatedDevice& device = AddDevice(3);
    const Json good = Json::parse(settings::WriteSettingsFile(ChangedSettings(), kIdentity));
    // A copy of the good file with one value replaced at a JSON pointer, dumped indented.
    const auto changed = [&](const char* pointer, const char* value) {
        Json file = good;
        file[Json::json_pointer(pointer)] = Json::parse(value);
        return file.dump(2);
    };
    Json seventeen = good;
    // Seventeen copies of the first range, one more than the slots allow.
    seventeen["filters"]["ranges"] = Json(17, good["filters"]["ranges"][0]);
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"not JSON", "{\n  \"format\": \"veltrix-settings\",\n  ,\n}",
         ": not JSON: stops at line 3, column 3"},
        {"unknown key", changed("/serial/notASetting", "true"),
         ": serial.notASetting: unknown key"},
        {"wrong type", changed("/conversion/forwardId", "\"yes\""),
         ": conversion.forwardId: \"yes\" is of the wrong type; expected true or false"},
        {"not allowed", changed("/serial/parity", "\"mark\""),
         ": serial.parity: \"mark\" is not allowed; allowed: \"none\", \"odd\", \"even\""},
        {"reversed range", changed("/filters/ranges/0/last", "\"0xFF\""),
         ": filters.ranges[0]: {\"first\":\"0x100\",\"last\":\"0xFF\"} has its first identifier "
         "above its last"},
        {"too many ranges", seventeen.dump(), ": filters.ranges: 17 ranges, more than the 16"},
        {"identifier too wide", changed("/filters/ranges/0/last", "\"0x800\""),
         ": filters.ranges[0].last: \"0x800\" is wider than its frame type allows (up to 0x7FF)"},
        {"identifier without its frame type", changed("/can", R"({"id": "0x1"})"),
         ": can.frameType: needed with can.id"},
        {"nested a hundred thousand levels deep",
         R"({"format": "veltrix-settings", "version": 1, "x": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         ": nested deeper than 64 levels"},
        {"a key twice", good.dump(2).insert(1, R"("serial": {},)"), ": serial: given twice"},
        {"a key that steers the terminal", changed("/serial/\x1b]2;title\x07", "true"),
         R"(: serial."\u001b]2;title\u0007": unknown key)"},
    };
    for (const auto& each : cases) {
        const fs::path file = File(std::string(each.name) + ".json");
        WriteText(file, each.text);
        // Each bad file goes through both write and diff, which read settings files the same way.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"write", file.string(), "COM3"},
              std::vector<std::string>{"diff", file.string(), "COM3"}}) {
            const Finished run = RunProgram(command);
            const std::string trace = each.name + (" by " + command[0]) + "\n" + run.err;
            EXPECT_EQ(run.status, 3) << trace;
            // One line on stderr, naming the file and why, with no escape byte that could reach
            // the terminal.
            EXPECT_EQ(LineCount(run.err), 1u) << trace;
            EXPECT_TRUE(Has(run.err, file.string() + each.why)) << trace;
            EXPECT_FALSE(Has(run.err, "\x1b")) << trace;
            EXPECT_EQ(run.out, "") << trace;
        }
    }
    // No command sent anything to the device.
    EXPECT_TRUE(device.Received().empty());
}

TEST_F(ProgramTest, BatchOfEightWritesEachDeviceAndExitsWithTheWorstStatus) {
    constexpr int kLate = 2;
    constexpr int kAltering = 5;
    for (int com = 0; com < 8; ++com) {
        sim::Faults faults;
        if (com == kLate) {
            // COM2 answers after 1000 ms and is reported as giving no answer.
            faults.lateMs = 1000;
        } else if (com == kAltering) {
            // COM5 returns a read-back that differs at byte 200.
            faults.alterOffset = 200;
        }
        AddDevice(com, faults);
    }
    std::vector<std::string> arguments = {"write", ChangedFile().string(), "--no-backup"};
    for (int com = 0; com < 8; ++com) {
        arguments.push_back("COM" + std::to_string(com));
    }
    const Finished run = RunProgram(arguments);
    // The worst status of the batch, that of a read-back that differs, is the exit status.
    EXPECT_EQ(run.status, 6) << run.err;
    EXPECT_TRUE(Has(run.out, "COM2  (none)        no answer")) << run.out;
    EXPECT_TRUE(
        Has(run.out, "COM5  24-07-1A-03   written, but the read-back differs from byte 200"))
        << run.out;
    for (int com = 0; com < 8; ++com) {
        const bool written = com != kLate && com != kAltering;
        EXPECT_EQ(SettingsBytesAlike(devices_[com]->Image(), DeviceImageOf(ChangedSettings())),
                  written)
            << "COM" << com;
        // The late device never gets a write; the altering one is written once and then fails
        // verification.
        EXPECT_EQ(WritesReceived(*devices_[com]), com == kLate ? 0u : 1u) << "COM" << com;
        if (written) {
            EXPECT_TRUE(
                Has(run.out, "COM" + std::to_string(com) + "  24-07-1A-03   written and verified"))
                << run.out;
        }
    }
}

TEST_F(ProgramTest, PortsItCannotHaveAreUnavailable) {
    AddDevice(3);
    // Held through the channel layer by this process, so the child cannot open COM3.
    ASSERT_EQ(VCI_OpenDevice(3), 1) << "held by this process";
    const Finished held = RunProgram({"info", "COM3"});
    VCI_CloseDevice(3);
    EXPECT_EQ(held.status, 4);
    EXPECT_TRUE(Has(held.err, "COM3: port unavailable")) << held.err;

    const Finished missing = RunProgram({"read", "COM9"});
    EXPECT_EQ(missing.status, 4);

    // /dev/null is a character device but not a serial port.
    const Finished notMapped = RunProgram({"info", "/dev/null"});
    EXPECT_EQ(notMapped.status, 4);
    EXPECT_TRUE(Has(notMapped.err, "/dev/null: port unavailable: not a serial port"))
        << notMapped.err;

    // COM24 is out of range and refused before any port is tried.
    const Finished noPort = RunProgram({"info", "COM24"});
    EXPECT_EQ(noPort.status, 2) << "no such COM number: a usage error";
}

TEST_F(ProgramTest, ADevicePathOrALinkToItNamesItsPort) {
    AddDevice(3);
    const fs::path byId = File("by-id");
    fs::create_directory(byId);
    fs::create_symlink(devices_[3]->PortPath(), byId / "usb-Veltrix_7A_24071A03-if00-port0");
    for (const std::string& path :
         {devices_[3]->PortPath(), (byId / "usb-Veltrix_7A_24071A03-if00-port0").string()}) {
        const Finished info = RunProgram({"info", path, "--json"});
        EXPECT_EQ(info.status, 0) << path << "\n" << info.err;
        const Json line = Json::parse(info.out);
        // The port is labelled by the path as it was given.
        EXPECT_EQ(line["port"], path);
        EXPECT_EQ(line["device"]["serialNumber"], "24-07-1A-03");
    }
    // COM3 and its path are one device, read once.
    const Finished both = RunProgram({"info", "COM3", devices_[3]->PortPath(), "--json"});
    EXPECT_EQ(LineCount(both.out), 1u) << "the same device twice is read once";
}

TEST_F(ProgramTest, APortHeldByAnotherProgramNamesTheHolder) {
    AddDevice(3);
    // A shell's redirection holds the port open the way a terminal program does, without a lock.
    VeltrixProcess holder({"-c", "exec sleep 30 <" + devices_[3]->LinkPath()}, work_.string(),
                          "/bin/sh");
    bool held = false;
    // Retried up to 100 times, since the shell may not have opened the port when the first info
    // runs.
    for (int i = 0; i < 100 && !held; ++i) {
        const Finished info = RunProgram({"info", "COM3"});
        held = info.status == 4;
        if (held) {
            EXPECT_TRUE(Has(info.err, "COM3: port unavailable: held by sleep (pid " +
                                          std::to_string(holder.Pid()) + ")"))
                << info.err;
        }
    }
    EXPECT_TRUE(held) << "the holder never showed";
}

TEST_F(ProgramTest, ADevicePathThatNoComNumberLeadsToOpensOnAChannelOfItsOwn) {
    AddDevice(3);
    // Linked outside the port directory: only its path names it.
    const fs::path elsewhere = File("elsewhere");
    fs::create_directory(elsewhere);
    // Its link lies outside the port directory, so no COM number leads to it.
    const sim::SimulatedDevice outside(
        {.comNumber = 5, .portDir = elsewhere.string(), .paced = false});
    const Finished info = RunProgram({"info", outside.PortPath(), "COM3", "--json"});
    EXPECT_EQ(info.status, 0) << info.err;
    // One line for the outside device and one for COM3.
    EXPECT_EQ(LineCount(info.out), 2u) << info.out;
    EXPECT_TRUE(Has(info.out, outside.PortPath())) << info.out;
}

// A device path may hold any bytes; JSON holds UTF-8 only. The line is printed all the same.
TEST_F(ProgramTest, APortNameThatIsNotUtf8StillGetsItsJsonLine) {
    const fs::path link = File("adapter-\xff");
    fs::create_symlink(AddDevice(3).PortPath(), link);
    const Finished info = RunProgram({"info", link.string(), "--json"});
    EXPECT_EQ(info.status, 0) << info.err;
    const Json line = Json::parse(info.out);
    // The byte 0xFF in the link's name comes back as U+FFFD in UTF-8.
    EXPECT_EQ(line["port"], File("adapter-\xef\xbf\xbd").string())
        << "the stray byte shown as U+FFFD";
    EXPECT_EQ(line["device"]["serialNumber"], "24-07-1A-03");
}

// A FIFO where a file is meant: no program at its other end must not hold veltrix for ever.
TEST_F(ProgramTest, AFifoWithNobodyAtItsOtherEndHoldsNoCommand) {
    sim::SimulatedDevice& device = AddDevice(3);
    const fs::path fifo = File("fifo");
    // No process opens the FIFO for reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Finished output =
        VeltrixProcess({"read", "COM3", "-o", fifo.string()}, work_.string()).WaitAtMost();
    // A FIFO with no reader is refused with status 2 instead of blocking the read command.
    EXPECT_EQ(output.status, 2) << output.err;
    EXPECT_TRUE(Has(output.err, "not saved to " + fifo.string() + ": nothing reads from it"))
        << output.err;

    // A settings file is waited for, as any pipe's bytes are, until Ctrl-C ends the wait.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer holds a signal back until the open that waits returns";
#endif
    // What the first run sent, so the check below counts only the write's requests.
    const size_t received = device.Received().size();
    VeltrixProcess write({"write", fifo.string(), "COM3"}, work_.string());
    // The write waits in its open of the FIFO until the signal arrives.
    ASSERT_TRUE(write.AwaitBlocked());
    ASSERT_EQ(::kill(write.Pid(), SIGINT), 0);
    const Finished input = write.WaitAtMost();
    // 128 plus SIGINT's 2, and nothing more reaches the device.
    EXPECT_EQ(input.status, 130) << input.err;
    EXPECT_EQ(device.Received().size(), received);
}

TEST_F(ProgramTest, AnAdapterPulledOutDuringAReadIsAPortLost) {
    // Replies 250 ms late, long enough to remove the device while it is being read.
    AddDevice(3, {.lateMs = 250});
    VeltrixProcess veltrix({"read", "COM3"}, work_.string());
    ASSERT_TRUE(veltrix.AwaitError("COM3: reading")) << veltrix.ErrorsSoFar();
    // Destroying the simulators removes the port from under the running read.
    devices_.clear();
    const Finished run = veltrix.Wait();
    EXPECT_EQ(run.status, 4) << run.err;
    EXPECT_TRUE(Has(run.err, "(the port went away)")) << run.err;
}

TEST_F(ProgramTest, DataGoesToStdoutAndMessagesToStderr) {
    AddDevice(3);
    // The settings go to stdout as JSON; progress goes to stderr as plain lines, since stderr is a
    // pipe.
    const Finished read = RunProgram({"read", "COM3", "--json"});
    EXPECT_EQ(read.status, 0);
    const Json line = Json::parse(read.out);
    EXPECT_EQ(line["settings"]["serial"]["baudRate"], 115200);
    EXPECT_TRUE(Has(read.err, "COM3: reading")) << "progress on a pipe: plain lines";

    const Finished quiet = RunProgram({"--quiet", "info", "COM3"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(Has(quiet.out, "24-07-1A-03"));

    // --colour is refused after read as a usage error: status 2, only stderr written.
    const Finished usage = RunProgram({"read", "--colour"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_NE(usage.err, "");

    // Every command's help goes to stdout with examples and the table of exit statuses.
    for (const char* command : {"ports", "info", "read", "write", "diff"}) {
        const Finished help = RunProgram({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(Has(help.out, "Examples:\n  veltrix ")) << command;
        EXPECT_TRUE(Has(help.out, "6    read-back after a write differs")) << command;
    }
}

TEST_F(ProgramTest, WritesToVeltrixSimProcessesAndTellsTheOneThatAlters) {
    VeltrixProcess good({"--com", "7", "--no-pacing", "--quiet"}, work_.string(),
                        VELTRIX_SIM_PROGRAM);
    const std::string altering = work_.string() + "/altering";
    fs::create_directory(altering);
    // Its own working directory, but its link placed in work_ beside COM7's, and its read-back
    // altered at byte 226.
    VeltrixProcess bad(
        {"--com", "8", "--no-pacing", "--quiet", "--alter", "226", "--port-dir", work_.string()},
        altering, VELTRIX_SIM_PROGRAM);
    for (const char* link : {"/COM7", "/COM8"}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits up to five seconds for each simulator's link to appear.
        while (!fs::exists(work_.string() + link) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    const Finished write = RunProgram({"write", ChangedFile().string(), "7", "8"});
    EXPECT_EQ(write.status, 6) << write.err;
    EXPECT_TRUE(Has(write.out, "COM7  24-07-1A-03   written and verified")) << write.out;
    EXPECT_TRUE(Has(write.out,
                    "COM8  24-07-1A-03   written, but the read-back differs from byte "
                    "226"))
        << write.out;
    // COM7 now holds the file's settings.
    const Finished diff = RunProgram({"diff", "COM7", ChangedFile().string()});
    EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
    for (VeltrixProcess* simulator : {&good, &bad}) {
        ::kill(simulator->Pid(), SIGTERM);
        EXPECT_EQ(simulator->Wait().status, 0);
    }
}

// A signal while devices are read: none is written; while writes wait: each is verified. Ctrl-C,
// SIGTERM and SIGHUP alike, each ending with 128 + its number.
TEST_F(ProgramTest, ASignalStartsNoFurtherWriteAndLetsWritesSentFinish) {
    const struct {
        const char* name;
        int signal;
        int status;
        // Both devices must have reached this step before the signal is sent.
        const char* step;      // both devices are at it when the signal comes
        uint32_t replyLateMs;  // long enough a read for the signal to come during it
        const char* expected;
        bool written;
    } cases[] = {
        {"Ctrl-C while reading", SIGINT, 130, "reading", 250, "not written: interrupted", false},
        {"Ctrl-C while the devices store", SIGINT, 130, "waiting", 0, "written and verified", true},
        {"SIGTERM while reading", SIGTERM, 143, "reading", 250, "not written: interrupted", false},
        {"SIGTERM while the devices store", SIGTERM, 143, "waiting", 0, "written and verified",
         true},
        {"SIGHUP while the devices store", SIGHUP, 129, "waiting", 0, "written and verified", true},
    };
    for (const auto& each : cases) {
        AddDevice(1, {.lateMs = each.replyLateMs});
        AddDevice(2, {.lateMs = each.replyLateMs});
        // Writes COM1 and COM2 from one file, with a backup.
        VeltrixProcess veltrix({"write", ChangedFile().string(), "COM1", "COM2"}, work_.string());
        for (const char* device : {"COM1: ", "COM2: "}) {
            ASSERT_TRUE(veltrix.AwaitError(device + std::string(each.step)))
                << each.name << veltrix.ErrorsSoFar();
        }
        ASSERT_EQ(::kill(veltrix.Pid(), each.signal), 0);
        const Finished run = veltrix.Wait();
        // 128 plus the signal's number: 130 for SIGINT, 143 for SIGTERM and 129 for SIGHUP.
        EXPECT_EQ(run.status, each.status) << each.name << run.err;
        EXPECT_TRUE(Has(run.err, "Interrupted: no further write starts")) << each.name << run.err;
        for (const int com : {1, 2}) {
            EXPECT_TRUE(
                Has(run.out, "COM" + std::to_string(com) + "  24-07-1A-03   " + each.expected))
                << each.name << run.out;
            // A signal during reading starts no write; writes already sent are verified and kept.
            EXPECT_EQ(WritesReceived(*devices_[com]), each.written ? 1u : 0u) << each.name;
            EXPECT_EQ(SettingsBytesAlike(devices_[com]->Image(), DeviceImageOf(ChangedSettings())),
                      each.written)
                << each.name;
        }
        // Cleared so the next case makes new devices on COM1 and COM2.
        devices_.clear();
    }
}

// Before any device is worked with there is nothing to finish: a signal ends veltrix at once.
TEST_F(ProgramTest, CtrlCEndsTheProbeOfEveryPortAtOnce) {
    AddDevice(3);
    // Descriptors by the ten thousand make every open's look for other holders take a while.
    const ManyDescriptors busyMachine(60000);
    VeltrixProcess ports({"ports"}, work_.string());
    // The listing is held in its probe of the ports when the signal comes.
    ASSERT_TRUE(ports.AwaitBlocked());
    ASSERT_EQ(::kill(ports.Pid(), SIGINT), 0);
    const Finished run = ports.WaitAtMost();
    // 128 plus SIGINT's 2, with nothing listed.
    EXPECT_EQ(run.status, 130) << run.out;
    EXPECT_EQ(run.out, "");
}

TEST_F(ProgramTest, AnInterruptedDiffComparesNothingAndSaysSo) {
    // Both devices answer 250 ms late so that both are still being read when the signal comes.
    AddDevice(1, {.lateMs = 250});
    AddDevice(2, {.lateMs = 250}, DeviceImageOf(ChangedSettings()));
    VeltrixProcess diff({"diff", "COM1", "COM2"}, work_.string());
    for (const char* device : {"COM1: reading", "COM2: reading"}) {
        ASSERT_TRUE(diff.AwaitError(device)) << diff.ErrorsSoFar();
    }
    ASSERT_EQ(::kill(diff.Pid(), SIGINT), 0);
    const Finished run = diff.WaitAtMost();
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_TRUE(Has(run.err, "Interrupted: the reads under way finish; nothing is compared."))
        << run.err;
    // The interrupted diff names no write and shows no difference on stdout.
    EXPECT_FALSE(Has(run.err, "write")) << run.err;
    EXPECT_FALSE(Has(run.out, "conversion.mode")) << run.out;
}

}  // namespace
}  // namespace veltrix::test
