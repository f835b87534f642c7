// vantile-cli replay N MOVES...: deals N on a headless table and plays the moves through the
// pointer, as a player would, then prints the table.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "rules/Notation.h"
#include "rules/ShareLine.h"
#include "table/HeadlessReplay.h"
#include "tools/Command.h"
#include "tools/TableText.h"

namespace vantile::cli {
namespace {

// Joins the words of the command line into one share line, parses it into a deal and its moves,
// and hands both to ReplayOnHeadlessTable. A replay that did not start gives only a message;
// otherwise the table goes to stdout, followed by a message on stderr if a move was refused or the
// replay did not finish. Status is 2 for a wrong call, 1 for a replay that fell short and 0 for
// one played to its end.
constexpr const char* kSummary =
    "replay N MOVES... [--quickplay] [--landscape] [--left-hand]   play moves on deal N";

// A null reason prints the usage alone. The result is the exit status, so callers can return it
// directly.
int Usage(const char* why) {
    if (why) std::fprintf(stderr, "replay: %s\n", why);
    std::fprintf(stderr,
                 "usage: vantile-cli replay N MOVES... [--quickplay] [--landscape] [--left-hand]\n"
                 "  deals N and plays the moves by pressing, dragging and letting go, as a player\n"
                 "  would: columns 1-8, free cells a-d, foundations h (\"3a\", \"ah\", \"26\");\n"
                 "  \"v\" and a hexadecimal card count after a move between columns (\"26v4\");\n"
                 "  without it a move into an empty column takes one card.\n"
                 "  Safe cards go up by themselves only with --quickplay. Prints the table, its\n"
                 "  free cells and foundations, state, score and steps; stops with status 1 at\n"
                 "  the first move the table refuses, a move after the game is won included.\n");
    return 2;
}

// Takes the whole text or nothing: "12x" stops at the x, 2147483648 overflows and sets ec, and a
// leading "+" or blank is not accepted.
std::optional<std::int32_t> ParseDealNumber(const std::string& text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int RunReplay(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    // The flags are taken out before the rest is joined, or they would end up in the share line as
    // words.
    const bool quickPlay = TakeFlag(args, "--quickplay");
    const bool landscape = TakeFlag(args, "--landscape");
    const bool leftHand = TakeFlag(args, "--left-hand");
    if (args.empty()) return Usage(nullptr);
    // The deal and its moves as separate words, or as the one line "copy deal" writes.
    std::string line;
    for (const std::string& a : args) line += a + " ";
    // Looks at the first word only, as args[0] may hold the whole line: "12 3a 26" is tested as
    // "12". Without a blank, find_first_of gives npos and the whole argument is tested. Coming
    // before the parser, this check answers a bad number with the permitted range.
    if (!ParseDealNumber(args[0].substr(0, args[0].find_first_of(" \t"))))
        return Usage("N must be a whole number from -2147483648 to 2147483647");
    std::string why;
    auto shared = rules::ParseShareLine(line, &why);
    if (!shared) return Usage(why.c_str());
    const std::optional<std::int32_t> deal = shared->Deal;
    auto moves = std::optional(std::move(shared->Moves));

    ReplayOptions options;
    options.quickPlay = quickPlay;
    options.landscape = landscape;
    options.leftHand = leftHand;
    // The language files sit beside the tools, as beside the game.
    options.assetsDir = vt::Platform::ResolveAssetsDir("", nullptr);
    const ReplayOutcome outcome = ReplayOnHeadlessTable(*deal, std::move(*moves), options);
    if (!outcome.started) {
        std::fprintf(stderr, "replay: %s\n", outcome.message.c_str());
        return 1;
    }
    const std::string result = TableText(outcome.table, outcome.state, outcome.score, outcome.steps);
    std::fwrite(result.data(), 1, result.size(), stdout);
    // Flushed so that the table comes out before the message that may follow on stderr.
    std::fflush(stdout);
    if (!outcome.finished || outcome.refused) {
        std::fprintf(stderr, "replay: %s\n", outcome.message.c_str());
        return 1;
    }
    return 0;
}

const CommandRegistrar registrar("replay", kSummary, RunReplay);

}  // namespace
}  // namespace vantile::cli
