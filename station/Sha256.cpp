/*
 * Hashes bytes with libgcrypt's SHA-256 after a once-only library initialisation, and spells the
 * digest in hexadecimal.
 */
#include "station/Sha256.h"

#include <gcrypt.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace veltrix::station {

namespace {

constexpr size_t DIGEST_SIZE = 32;

// libgcrypt wants its version checked once before its first use.
void Initialise() {
    static std::once_flag once;
    // If the lambda throws, call_once leaves the flag unset, so the next call tries the
    // initialisation again.
    std::call_once(once, [] {
        if (gcry_check_version(GCRYPT_VERSION) == nullptr) {
            throw std::runtime_error("libgcrypt is older than the one veltrix was built with");
        }
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    Initialise();
    unsigned char digest[DIGEST_SIZE];
    gcry_md_hash_buffer(GCRY_MD_SHA256, digest, bytes.data(), bytes.size());
    std::string hex;
    for (const unsigned char byte : digest) {
        char digits[3];
        // Each byte gives two lower-case digits, so 32 bytes give 64 characters. The array holds
        // the two digits and the terminating null.
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

}  // namespace veltrix::station
