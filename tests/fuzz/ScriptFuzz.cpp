// The headless script reader (--script FILE): every line is a step or a refusal with a message,
// whatever the bytes.
#include <sstream>

#include "main/ScriptRunner.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ScriptLine> lines;
    std::string error;
    const bool ok = ScriptRunner::Parse(in, lines, error);
    fuzz::Require(ok || !error.empty(), "a refused script says why");
    for (const ScriptLine& line : lines) fuzz::Require(!line.word.empty(), "every step has its word");
    return 0;
}
