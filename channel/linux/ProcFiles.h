// Reading the small text files and the directories of /proc without allocating: the open of a
// channel looks through them and must allocate nothing.
#pragma once

#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace vci {

// Up to size - 1 bytes of the file, terminated: how many, or -1 when it cannot be read.
ssize_t ReadSmallFile(const char* path, char* text, size_t size);
// The same for a path relative to an open directory.
ssize_t ReadSmallFileAt(int directory, const char* path, char* text, size_t size);
// The same from an open file, which it leaves open.
ssize_t ReadSmallFileFrom(int file, char* text, size_t size);

// A decimal number that makes up the whole of `text`; -1 for anything else.
long WholeNumber(const char* text);

// Calls visit(name) for each entry of the open directory until it returns false.
template <typename Visit>
void ForEachEntry(int directory, Visit visit) {
    alignas(dirent64) char entries[4096];
    for (;;) {
        const ssize_t got = ::getdents64(directory, entries, sizeof entries);
        if (got <= 0) {
            return;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            if (!visit(entry->d_name)) {
                return;
            }
        }
    }
}

// Calls visit(line), without its newline, for each line of the open file until it returns
// false. A line longer than 4 KB comes in pieces.
template <typename Visit>
void ForEachLine(int file, Visit visit) {
    char text[4096];
    size_t held = 0;
    for (;;) {
        const ssize_t got = ::read(file, text + held, sizeof text - 1 - held);
        if (got <= 0) {
            text[held] = '\0';
            if (held > 0) {
                visit(text);
            }
            return;
        }
        held += static_cast<size_t>(got);
        char* start = text;
        while (char* end = static_cast<char*>(std::memchr(start, '\n', text + held - start))) {
            *end = '\0';
            if (!visit(start)) {
                return;
            }
            start = end + 1;
        }
        held = static_cast<size_t>(text + held - start);
        std::memmove(text, start, held);
        if (held == sizeof text - 1) {
            text[held] = '\0';
            if (!visit(text)) {
                return;
            }
            held = 0;
        }
    }
}

}  // namespace vci
