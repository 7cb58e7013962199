// Lines redrawn in place at the foot of a terminal, with other lines printed above them: the
// devices' progress lines, the station's board.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veltrix::cli {

class LiveLines {
  public:
    explicit LiveLines(std::ostream& terminal) : terminal_(terminal) {}

    // `lines` in place of those drawn before.
    void Draw(std::vector<std::string> lines);
    // The lines go; the cursor stands where the first of them was.
    void Erase();
    // `line` on `stream`: above the lines, which are drawn again below it, while there are any.
    void Print(const std::string& line, std::ostream& stream);
    // What is drawn stays as it is and is no longer redrawn.
    void Leave() { lines_.clear(); }

  private:
    std::ostream& terminal_;
    std::vector<std::string> lines_;  // on the screen now
};

}  // namespace veltrix::cli
