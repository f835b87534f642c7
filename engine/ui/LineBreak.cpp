#include "engine/ui/LineBreak.h"

#include <algorithm>

namespace vt {

namespace {

struct Glyph {
    char32_t cp;
    size_t begin, end;  // bytes
};

std::vector<Glyph> Decode(std::string_view s) {
    std::vector<Glyph> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = c;
        if (len == 0 || i + len > s.size()) {
            len = 1;
            cp = 0xFFFD;
        } else if (len > 1) {
            cp = c & (0x7F >> len);
            for (int k = 1; k < len; ++k) {
                const auto cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) {
                    len = 1;
                    cp = 0xFFFD;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        out.push_back({cp, i, i + len});
        i += len;
    }
    return out;
}

bool InList(char32_t c, std::u32string_view list) { return list.find(c) != std::u32string_view::npos; }

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == 0x3000; }

// Never at the start of a line: closing brackets and quotes, stops and commas, iteration marks,
// the prolonged sound mark and small kana, postfix signs.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U")]}.,;:!?%»’”′″‰℃°¢…‥‼⁇⁈⁉"
        U"、。〉》」』】〕〗〙〛〞〟）］｝，．：；！？％｠｣､｡・･ーｰ々〻ゝゞヽヾ゛゜〜"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"︐︑︒︓︔︕︖︶︸︺︼︾﹀﹂﹄﹈﹐﹑﹒﹔﹕﹖﹗﹚﹜﹞";
    return (c >= 0x31F0 && c <= 0x31FF) || InList(c, kClosing);
}

// Never at the end of a line: opening brackets and quotes, currency signs that lead a number.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{«‘“¿¡$£¥€"
        U"〈《「『【〔〖〘〚〝（［｛｟｢︵︷︹︻︽︿﹁﹃﹇﹙﹛﹝￥＄￡";
    return InList(c, kOpening);
}

bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }

// Scripts written without spaces between words: a line may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsDash(char32_t c) { return c == 0x2014 || c == 0x2015 || c == 0x2E3A; }

}  // namespace

bool MayBreakBetween(char32_t before, char32_t after, bool spaced) {
    if (IsSpace(after) || IsSpace(before)) return false;
    if (IsClosing(after) || IsOpening(before)) return false;
    // A number stays with the counter or unit after it.
    if ((IsDigit(before) || before == '%' || before == 0xFF05) && IsCjk(after)) return false;
    if (IsDash(before) && IsDash(after)) return false;
    if (spaced) return true;
    return IsCjk(before) || IsCjk(after);
}

namespace {

// One paragraph, glyphs [from, to).
void WrapParagraph(std::string_view text, const std::vector<Glyph>& g, size_t from, size_t to, int maxWidth,
                   const MeasureWidth& measure, WrappedText& out) {
    auto piece = [&](size_t a, size_t b) {  // glyphs [a, b)
        return a >= b ? std::string_view{} : text.substr(g[a].begin, g[b - 1].end - g[a].begin);
    };
    if (maxWidth <= 0 || from == to) {
        out.lines.emplace_back(piece(from, to));
        return;
    }
    // A break before glyph i ends the line after glyph ends[i] (spaces between are dropped).
    struct Break {
        size_t next, end;
        bool spaced;
    };
    std::vector<Break> breaks;
    size_t last = to;  // last glyph that is not a space
    for (size_t i = from; i < to; ++i) {
        if (IsSpace(g[i].cp)) continue;
        if (last != to && MayBreakBetween(g[last].cp, g[i].cp, last + 1 < i))
            breaks.push_back({i, last + 1, last + 1 < i});
        last = i;
    }
    if (last == to) {  // spaces only
        out.lines.emplace_back();
        return;
    }
    breaks.push_back({to, last + 1, false});

    struct Line {
        size_t begin, end;
        bool cut;
        size_t breakIndex;  // index into breaks of the break that ended it
    };
    std::vector<Line> lines;
    const size_t n = breaks.size();
    size_t start = from;
    size_t k = 0;  // the first break after start
    // Widths grow with the line, so the last break that fits is found by galloping, then halving:
    // a handful of measures a line instead of one for every break.
    while (k < n) {
        auto fits = [&](size_t i) { return measure(piece(start, breaks[i].end)) <= maxWidth; };
        if (fits(k)) {
            size_t good = k, bad = n;
            for (size_t step = 1; good + step < n; step *= 2) {
                if (!fits(good + step)) {
                    bad = good + step;
                    break;
                }
                good += step;
            }
            while (bad - good > 1) {
                const size_t mid = good + (bad - good) / 2;
                (fits(mid) ? good : bad) = mid;
            }
            lines.push_back({start, breaks[good].end, false, good});
            start = breaks[good].next;
            k = good + 1;
            continue;
        }
        // Nothing fits from start to this break: cut after the last glyph that fits (one at least).
        const Break& b = breaks[k];
        size_t cut = start + 1, over = b.end;
        while (over - cut > 1) {
            const size_t mid = cut + (over - cut) / 2;
            (measure(piece(start, mid)) <= maxWidth ? cut : over) = mid;
        }
        lines.push_back({start, cut, true, n});
        out.brokeWord = true;
        if (cut < b.end) {
            start = cut;
        } else {
            start = b.next;
            ++k;
        }
    }

    // No lone CJK character on the paragraph's last line when the line above can lend one.
    if (lines.size() >= 2) {
        Line& tail = lines.back();
        Line& above = lines[lines.size() - 2];
        size_t core = 0;
        bool cjk = false;
        for (size_t i = tail.begin; i < tail.end; ++i)
            if (!IsSpace(g[i].cp) && !IsClosing(g[i].cp)) {
                ++core;
                cjk = IsCjk(g[i].cp);
            }
        if (core == 1 && cjk && !above.cut && above.breakIndex < breaks.size() &&
            !breaks[above.breakIndex].spaced) {
            for (size_t j = above.breakIndex; j-- > 0;) {
                const Break& b = breaks[j];
                if (b.end <= above.begin) break;
                if (measure(piece(b.next, tail.end)) > maxWidth) break;
                above.end = b.end;
                tail.begin = b.next;
                break;
            }
        }
    }
    for (const Line& l : lines) out.lines.emplace_back(piece(l.begin, l.end));
}

}  // namespace

WrappedText WrapText(std::string_view utf8, int maxWidth, const MeasureWidth& measure) {
    WrappedText out;
    const std::vector<Glyph> g = Decode(utf8);
    size_t from = 0;
    for (size_t i = 0; i <= g.size(); ++i) {
        if (i < g.size() && g[i].cp != '\n') continue;
        WrapParagraph(utf8, g, from, i, maxWidth, measure, out);
        from = i + 1;
    }
    return out;
}

}  // namespace vt
