// The move notation of --moves, "move" script lines and vantile-cli replay: what reads as moves
// writes back as the same moves.
#include "rules/Notation.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vantile;
using namespace vantile::rules;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto one = ParseNotationMove(input, &error)) {
        auto back = ParseNotationMove(one->ToString());
        fuzz::Require(back && *back == *one, "a move reads back as written");
    }
    auto moves = ParseNotationMoves(input, &error);
    if (!moves) return 0;
    std::string text;
    for (const NotationMove& m : *moves) {
        fuzz::Require(m.From != m.To, "a move goes somewhere else");
        text += m.ToString() + " ";
    }
    auto back = ParseNotationMoves(text);
    fuzz::Require(back && *back == *moves, "moves read back as written");
    return 0;
}
