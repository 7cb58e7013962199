// Why a device's read failed, as both front ends say it: "no answer", "bad reply: wrong
// checksum".
#pragma once

#include <string>

#include "protocol/Transactions.h"

namespace veltrix::wording {

// "read" for a read that succeeded.
std::string ReadOutcomeText(const protocol::ReadOutcome& read);

}  // namespace veltrix::wording
