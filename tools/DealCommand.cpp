// vantile-cli deal N [M]: prints numbered deals, one line per column from its first card to its
// exposed card ("JD KD 2S 4C 3S 6D 6S").
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "rules/Deal.h"
#include "tools/Command.h"

namespace vantile::cli {
namespace {

constexpr const char* kUsage = "deal N [M]";
constexpr const char* kSummary = "deal N [M]   print deal N, or each deal from N to M after a line \"# N\"";

// The whole text must be one number that fits 32 bits. "-5" is accepted, while "12x" stops before
// the end, "+5" does not parse and 2147483648 is out of range.
std::optional<std::int32_t> ParseDealNumber(const std::string& text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Deals are printed straight from the shuffle's draw into one large buffer: a million deals
// are about 170 MB of text.
class DealPrinter {
public:
    // The buffer gets its full size of 1048576 bytes once and never grows; used_ marks how much of
    // it is filled.
    DealPrinter() { buffer_.resize(1 << 20); }

    bool Print(std::int32_t dealNumber, bool header) {
        // Room for a whole deal is made before anything is written, because the writes below do
        // not check the buffer's end.
        if (kBufferSlack > buffer_.size() - used_ && !Flush()) return false;
        char* out = buffer_.data() + used_;
        if (header) {
            *out++ = '#';
            *out++ = ' ';
            out = std::to_chars(out, out + 16, dealNumber).ptr;
            *out++ = '\n';
        }
        out = rules::WriteDealText(dealNumber, out);
        used_ = static_cast<std::size_t>(out - buffer_.data());
        return true;
    }

    // Empties the buffer even when writing fails, so a caller must stop at false. No destructor
    // does this: without a last call, the deals still in the buffer would be lost.
    bool Flush() {
        bool ok = std::fwrite(buffer_.data(), 1, used_, stdout) == used_;
        used_ = 0;
        return ok && std::fflush(stdout) == 0;
    }

private:
    // The longest header is "# -2147483648" and its newline, 2 + 11 + 1 = 14 characters, so 16 is
    // enough.
    static constexpr std::size_t kBufferSlack = rules::kDealTextSize + 16;  // one deal and its header
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

int Usage(const char* why) {
    if (why) std::fprintf(stderr, "deal: %s\n", why);
    std::fprintf(stderr, "usage: vantile-cli %s\n", kUsage);
    std::fprintf(stderr,
                 "  prints each deal as eight lines, column by column from its first card to its "
                 "exposed card\n");
    return 2;
}

int RunDeal(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return Usage(nullptr);
    auto first = ParseDealNumber(args[0]);
    if (!first) return Usage("N must be a whole number from -2147483648 to 2147483647");
    // Kept in 64 bits, like the loop counter: with M at 2147483647 a 32-bit counter would overflow
    // on its last step instead of passing the end.
    std::int64_t last = *first;
    // Headers depend on M being given, not on how many deals follow: "deal 5 5" prints "# 5"
    // first, "deal 5" does not.
    bool range = args.size() == 2;
    if (range) {
        auto m = ParseDealNumber(args[1]);
        if (!m) return Usage("M must be a whole number from -2147483648 to 2147483647");
        if (*m < *first) return Usage("M must not be below N");
        last = *m;
    }
    DealPrinter printer;
    for (std::int64_t n = *first; n <= last; ++n) {
        if (!printer.Print(static_cast<std::int32_t>(n), range)) {
            std::fprintf(stderr, "deal: could not write the output\n");
            return 1;
        }
    }
    // Writes out what is left. A short run may reach stdout only here, so a full disk or closed
    // output can show up this late.
    if (!printer.Flush()) {
        std::fprintf(stderr, "deal: could not write the output\n");
        return 1;
    }
    return 0;
}

const CommandRegistrar registrar("deal", kSummary, RunDeal);

}  // namespace
}  // namespace vantile::cli
