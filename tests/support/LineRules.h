#pragma once
// What a reader expects of a wrapped text's lines, checked from the outside: no line starts with
// closing punctuation or ends with opening punctuation, a number is not left at a line's end with
// its CJK counter on the next, no CJK character stands alone on a last line, and no Latin word is
// split between lines. Used by the look tests on every label they show.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace vantile::testsupport {

inline std::u32string Utf32(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

inline bool IsCjkChar(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

// Empty when the lines of text are broken well, else what is wrong.
inline std::string LineFault(const std::string& text, const std::vector<std::string>& lines) {
    static const std::u32string closing =
        U"。，、；：？！）」』】》〉”’…ー・ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.;:!?)%";
    static const std::u32string opening = U"（「『【《〈“‘([";
    auto trimmed = [](std::u32string s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == 0x3000)) s.pop_back();
        while (!s.empty() && (s.front() == ' ' || s.front() == 0x3000)) s.erase(s.begin());
        return s;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string line = trimmed(Utf32(lines[i]));
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(i + 1) + " \"" + lines[i] + "\"";
        if (i > 0 && closing.find(line.front()) != std::u32string::npos)
            return where + " starts with a closing mark";
        if (i + 1 < lines.size() && opening.find(line.back()) != std::u32string::npos)
            return where + " ends with an opening mark";
        if (i + 1 < lines.size() && line.back() >= '0' && line.back() <= '9') {
            const std::u32string next = trimmed(Utf32(lines[i + 1]));
            if (!next.empty() && IsCjkChar(next.front()))
                return where + " leaves its number's word to the next line";
        }
        const bool lastOfParagraph = i + 1 == lines.size() || lines[i + 1].empty();
        if (i > 0 && !lines[i - 1].empty() && lastOfParagraph && IsCjkChar(line.front())) {
            size_t core = 0;
            for (char32_t c : line) core += closing.find(c) == std::u32string::npos;
            if (core == 1) return where + " holds a lone character";
        }
    }
    // Every Latin word (no CJK in it) whole on one line.
    for (size_t i = 0; i < text.size();) {
        const size_t start = text.find_first_not_of(" \n", i);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        i = end;
        bool cjk = false;
        for (char32_t c : Utf32(word)) cjk = cjk || c >= 0x2E80;
        if (cjk) continue;
        bool whole = false;
        for (const std::string& l : lines) whole = whole || l.find(word) != std::string::npos;
        if (!whole) return "\"" + word + "\" is broken";
    }
    return {};
}

// The same of a label as it was last drawn (a wrapping label shown in more than one line).
inline std::string LabelLineFault(const vt::Text& t) {
    if (!t.Wrap() || t.DrawnLines().size() < 2) return {};
    std::string drawn, text;
    for (const std::string& l : t.DrawnLines()) drawn += l;
    for (char c : t.GetText()) text += c == '\n' ? "" : std::string(1, c);
    auto squeeze = [](std::string s) {
        std::erase(s, ' ');
        return s;
    };
    if (squeeze(drawn) != squeeze(text)) return "its lines were drawn for another text: draw the frame first";
    if (t.DrawnBrokeWord()) return "a word is cut between lines";
    return LineFault(t.GetText(), t.DrawnLines());
}

}  // namespace vantile::testsupport
