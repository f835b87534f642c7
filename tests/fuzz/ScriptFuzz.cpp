// The headless script reader (--script FILE): every line is a step or a refusal with a message,
// whatever the bytes; a refusal quotes at most 200 characters of the line with its control
// characters escaped, and a file reads as its text does.
#include <sstream>

#include "main/ScriptRunner.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptLine> lines;
    std::string error;
    const bool ok = ScriptRunner::Parse(std::string_view(text), lines, error);
    fuzz::Require(ok || !error.empty(), "a refused script says why");
    // The line is quoted (its first 200 characters) in the message and in the reason; the
    // words around them are far below this.
    fuzz::Require(error.size() < 4000, "a refusal quotes at most 200 characters");
    for (char c : error)
        fuzz::Require(static_cast<unsigned char>(c) >= 0x20, "a refusal stays on its line whole");
    for (const ScriptLine& line : lines) fuzz::Require(!line.word.empty(), "every step has its word");

    std::istringstream in(text);
    std::vector<ScriptLine> fromFile;
    std::string fileError;
    fuzz::Require(ScriptRunner::Parse(in, fromFile, fileError) == ok && fileError == error &&
                      fromFile.size() == lines.size(),
                  "a script file reads as its text");
    return 0;
}
