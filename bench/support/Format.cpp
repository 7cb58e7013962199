/*
 * Turns durations, percentages and byte rates into short text with a unit.
 */
#include "bench/support/Format.h"

#include <cstdio>

namespace veltrix::bench {

namespace {

std::string Printed(const char* format, double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, format, value, unit);
    return text;
}

// Enough digits for three significant ones, never fewer than none after the point.
const char* FormatFor(double value) {
    if (value >= 100) {
        return "%.1f %s";
    }
    if (value >= 10) {
        return "%.2f %s";
    }
    return "%.3g %s";
}

}  // namespace

std::string DurationText(std::chrono::nanoseconds duration) {
    const double micros = std::chrono::duration<double, std::micro>(duration).count();
    // Under a millisecond the text stays in µs: 250.4 gives "250 µs", 42.7 gives "42.70 µs", and
    // 3.214 gives "3.21 µs"; 1234.5 µs becomes "1.23 ms" through %.3g.
    if (micros < 1000) {
        return Printed(micros >= 100 ? "%.0f %s" : FormatFor(micros), micros, "µs");
    }
    const double millis = micros / 1000;
    return Printed(FormatFor(millis), millis, "ms");
}

std::string PercentText(double percent) {
    return Printed(percent >= 1 ? "%.2f %s" : "%.3f %s", percent, "%");
}

std::string RateText(double bytesPerSecond) {
    // From 1e6 B/s on, the rate is in MB/s of 10^6 bytes, e.g. 25e6 gives "25.00 MB/s"; below that
    // it is whole bytes per second.
    if (bytesPerSecond >= 1e6) {
        return Printed(FormatFor(bytesPerSecond / 1e6), bytesPerSecond / 1e6, "MB/s");
    }
    return Printed("%.0f %s", bytesPerSecond, "B/s");
}

}  // namespace veltrix::bench
