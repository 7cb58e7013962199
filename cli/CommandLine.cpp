/*
 * Builds the veltrix command line with CLI11 and runs the one subcommand given. Every option and
 * positional binds into a single Invocation, so after parsing the code only asks which subcommand
 * parsed and hands the bound fields to its Run function. Parsing ends early for help, version and
 * usage errors. Otherwise the command's status is returned, raised to at least Usage when stdout
 * cannot be flushed.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include "cli/Messages.h"
#include "cli/commands/Commands.h"

namespace veltrix::cli {

namespace {

constexpr char DESCRIPTION[] =
    "Reads, writes and compares the settings of Veltrix-7A CAN-to-serial converters on serial "
    "ports.";
constexpr char PORT_HELP[] =
    "COM3, 3, or a device path such as /dev/ttyUSB0 or /dev/serial/by-id/...";
constexpr char JSON_HELP[] = "print JSON (one line per device)";
constexpr char ALL_HELP[] = "every port that opens";
// An empty PATH would otherwise read as no -o at all: a success that saves nothing.
constexpr char EMPTY_PATH[] = "an empty PATH names no file";

// Holds the parsed values of all subcommands; only the fields of the subcommand that parsed are
// read afterwards. json is shared by every command that takes --json, and write and watch get it
// copied into their own options.
struct Invocation {
    bool quiet = false;
    bool verbose = false;
    bool json = false;
    bool present = false;
    PortSelection ports;
    std::string output;
    WriteOptions write;
    WatchOptions watch;
    std::vector<std::string> logs;
    bool csv = false;
    std::string a;
    std::string b;
};

// Each command's help ends with its examples and then the exit status table.
std::string Footer(const std::string& examples) {
    return "Examples:\n" + examples + "\n" + ExitStatusHelp();
}

// info and read share the PORT positionals and --all through line.ports; write binds its own into
// line.write.ports.
CLI::App* AddPortsOptions(CLI::App* command, Invocation& line) {
    command->add_option("PORT", line.ports.names, PORT_HELP);
    command->add_flag("--all", line.ports.all, ALL_HELP);
    return command;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app(DESCRIPTION, "veltrix");
    app.set_version_flag("--version", std::string("veltrix ") + VELTRIX_VERSION,
                         "print the version and stop");
    // Exactly one subcommand: none, or two, is a usage error.
    app.require_subcommand(1);
    // Lets top-level options such as -q and -v also appear after the subcommand's name.
    app.fallthrough();
    app.footer(
        Footer("  veltrix ports\n  veltrix read COM3 -o device.json\n"
               "  veltrix write device.json COM3 COM5 --dry-run\n"));
    Invocation line;
    app.add_flag("-q,--quiet", line.quiet, "print data and errors only");
    app.add_flag("-v,--verbose", line.verbose, "show every request and reply in hex, with times");

    CLI::App* ports =
        app.add_subcommand("ports",
                           "list the COM ports that open now, the device behind each and which "
                           "adapter it is (its /dev/serial names, USB maker and product)");
    ports->add_flag("--present", line.present,
                    "list the ports whose entry exists instead, opening none (fast; for scripts)");
    ports->add_flag("--json", line.json, "print one JSON document");
    ports->footer(
        Footer("  veltrix ports\n  veltrix ports --present\n"
               "  VELTRIX_PORT_DIR=/tmp/ports veltrix ports --json\n"));

    CLI::App* info = AddPortsOptions(
        app.add_subcommand("info", "show who each device is: vendor, product, versions, serial"),
        line);
    info->add_flag("--json", line.json, JSON_HELP);
    info->footer(Footer("  veltrix info COM3\n  veltrix info --all --json\n"));

    CLI::App* read = AddPortsOptions(
        app.add_subcommand("read", "show each device's identity and settings, or save them"), line);
    // CLI11 takes an empty string from a check as valid and any other string as the error text, so
    // -o "" is refused at parse time.
    read->add_option("-o,--output", line.output,
                     "write a settings file (one device), or one file per device named by its "
                     "serial number into this directory (several)")
        ->check([](const std::string& path) { return path.empty() ? EMPTY_PATH : ""; });
    read->add_flag("--json", line.json, JSON_HELP);
    read->footer(
        Footer("  veltrix read COM3\n  veltrix read COM3 -o device.json\n"
               "  veltrix read --all -o settings/\n"));

    CLI::App* write = app.add_subcommand(
        "write", "write a settings file into each device, after a backup, and read it back");
    // FILE is required, so write without a settings file is a usage error before any port is
    // touched.
    write->add_option("FILE", line.write.file, "the settings file")->required();
    write->add_option("PORT", line.write.ports.names, PORT_HELP);
    write->add_flag("--all", line.write.ports.all, ALL_HELP);
    write->add_flag("--dry-run", line.write.dryRun,
                    "show what would change and stop (no backup, nothing written)");
    write->add_flag("--force", line.write.force, "write even when nothing differs");
    write->add_flag("--no-backup", line.write.noBackup, "save no backup first");
    write->add_flag("--json", line.json,
                    "print JSON (one line per device: its changes, and the settings they touch "
                    "before and after)");
    write->footer(Footer(
        "  veltrix write device.json COM3\n  veltrix write device.json --all --dry-run\n"
        "Backups go to " +
        std::string(BACKUP_PLACE) + ",\none <serial>-<UTC time>.json per device written.\n"));

    CLI::App* watch = app.add_subcommand(
        "watch", "production line: write a settings file once into every unit plugged into a slot");
    watch->add_option("FILE", line.watch.file, "the settings file")->required();
    watch->add_option("PORT", line.watch.ports,
                      "a slot: " + std::string(PORT_HELP) +
                          ", or /dev/serial/by-path/... (a socket); default: every COM entry");
    watch->add_flag("--all-slots", line.watch.allSlots, "every COM entry too, beside the PORTs");
    watch
        ->add_option("--log", line.watch.log,
                     "append the records here instead of the UTC day's file in " +
                         std::string(STATION_LOG_PLACE))
        ->check([](const std::string& path) { return path.empty() ? EMPTY_PATH : ""; });
    // Out-of-range values are refused at parse time: --retries 11, --settle 60001 and --count 0
    // all end with a usage error.
    watch
        ->add_option("--retries", line.watch.retries,
                     "tries more for a unit that fails before its write is sent (default 1)")
        ->check(CLI::Range(0, 10));
    watch
        ->add_option("--settle", line.watch.settleMs,
                     "milliseconds a port that appears is given before its job (default 500)")
        ->check(CLI::Range(0, 60000));
    watch->add_option("--count", line.watch.count, "stop after N units")
        ->check(CLI::Range(1, 1000000));
    watch->add_flag("--json", line.json, "print one JSON event per line instead of the board");
    watch->footer(Footer(
        "  veltrix watch device.json\n  veltrix watch device.json COM3 COM5 --count 10\n"
        "  veltrix watch device.json /dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0\n"
        "A unit already plugged in when the station starts is not written: unplug it to arm its "
        "slot.\nCtrl-C, SIGTERM and SIGHUP end it once the jobs under way have verified and "
        "recorded\ntheir units; the shift's counts follow.\n"
        "Exit status: 0 when every unit passed (however the station ended), else the highest of\n"
        "the failed units' (4 removed or port unavailable, 5 no answer, 6 read-back differs,\n"
        "7 backup not saved); at least 2 when a record could not be written; 3 for an invalid\n"
        "FILE and 4 when another station watches a slot, before any unit is touched.\n"));

    CLI::App* report = app.add_subcommand(
        "report", "show a shift from the production line's logs: units, passed, failed");
    // At least one LOG path is required; several are collected in order into line.logs.
    report->add_option("LOG", line.logs, "a log of veltrix watch")->required();
    report->add_flag("--csv", line.csv, "print CSV instead of a table");
    report->footer(Footer("  veltrix report " + std::string(STATION_LOG_EXAMPLE) +
                          "\n  veltrix report day1.jsonl day2.jsonl --csv\n"));

    CLI::App* diff = app.add_subcommand(
        "diff", "show the settings that differ between two devices or settings files");
    // Both stay plain strings here; nothing at parse time tells a port from a file.
    diff->add_option("A", line.a, "a PORT or a settings FILE")->required();
    diff->add_option("B", line.b, "a PORT or a settings FILE")->required();
    diff->add_flag("--json", line.json, "print one JSON document");
    diff->footer(
        Footer("  veltrix diff COM3 device.json\n  veltrix diff COM3 COM5\n"
               "  veltrix diff old.json new.json\n"));

    // CallForVersion derives from ParseError in CLI11, so it must be caught first; --version then
    // prints to out and exits 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or the error and returns CLI11's code: 0 for --help, which
        // stays 0, while every other parse error becomes Usage (2).
        const int code = app.exit(error, out, err);
        return code == 0 ? 0 : static_cast<int>(ExitStatus::Usage);
    }

    // Quiet and verbose come from the top-level flags; whether stderr is a terminal is asked only
    // now, after a successful parse.
    Console console(out, err, TerminalOptions(line.quiet, line.verbose));
    // Stays Usage only if no subcommand parsed, which require_subcommand rules out.
    ExitStatus status = ExitStatus::Usage;
    if (ports->parsed()) {
        status = RunPorts(console, line.present, line.json);
    } else if (info->parsed()) {
        status = RunInfo(console, line.ports, line.json);
    } else if (read->parsed()) {
        status = RunRead(console, line.ports, line.output, line.json);
    } else if (write->parsed()) {
        // --json is bound to line.json for every command, so write and watch receive it in their
        // own option structs here.
        line.write.json = line.json;
        status = RunWrite(console, line.write);
    } else if (watch->parsed()) {
        line.watch.json = line.json;
        status = RunWatch(console, out, err, line.watch);
    } else if (report->parsed()) {
        status = RunReport(console, line.logs, line.csv);
    } else if (diff->parsed()) {
        status = RunDiff(console, line.a, line.b, line.json);
    }
    // A full disk or a device behind stdout that takes nothing: the data is lost, no success.
    if (!out.flush()) {
        console.Error(OUTPUT_NOT_WRITTEN);
        // Worst keeps the higher status: a Done (0) command becomes Usage (2), while NoAnswer (5)
        // stays 5.
        status = Worst(status, ExitStatus::Usage);
    }
    // The enum's value is the process exit code, e.g. Interrupted gives 130.
    return static_cast<int>(status);
}

}  // namespace veltrix::cli
