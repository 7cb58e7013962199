/*
 * Builds the image a write would send by laying the file over the device's current settings. It
 * then compares that image with the held one in three ways: setting by setting, byte by byte where
 * no setting reaches, and as raw bytes from the verify offset to the end.
 */
#include "settings/WritePlan.h"

#include <algorithm>

#include "protocol/Transactions.h"
#include "settings/ImageMapping.h"

namespace veltrix::settings {

WritePlan PlanWrite(const NamedSettings& file, const protocol::ParameterImage& held) {
    WritePlan plan;
    plan.target = BuildImage(Overlaid(file, LoadSettings(held)));
    plan.changes = DifferencesBetween(LoadSettings(held), LoadSettings(plan.target));
    for (const size_t offset : BytesNotCarried(held)) {
        if (plan.target[offset] != held[offset]) {
            plan.bytesRewritten.push_back({offset, held[offset], plan.target[offset]});
        }
    }
    plan.differs = !std::equal(held.Data() + protocol::VERIFY_OFFSET,
                               held.Data() + protocol::PARAMETER_IMAGE_SIZE,
                               plan.target.Data() + protocol::VERIFY_OFFSET);
    return plan;
}

}  // namespace veltrix::settings
