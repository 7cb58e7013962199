// Processes that hold many open descriptors between them, as on a busy machine: what the open's
// look at other programs' descriptors has to walk through.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace veltrix::test {

class ManyDescriptors {
  public:
    // `count` descriptors of one pipe in all, in as many processes as their limit of open files
    // asks for; returns once all are open.
    explicit ManyDescriptors(size_t count);
    ~ManyDescriptors();
    ManyDescriptors(const ManyDescriptors&) = delete;
    ManyDescriptors& operator=(const ManyDescriptors&) = delete;

  private:
    void EndHolders();

    std::vector<pid_t> holders_;
};

}  // namespace veltrix::test
