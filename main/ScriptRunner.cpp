/*
 * Plays a text script against the running game: it presses, drags, types, moves cards and sets the
 * clock as a player or device would, and checks what can be seen. Parse reads and checks the whole
 * script first, so Run meets only known words with the right number of values; Step then carries
 * out one line and steps the engine by the frames it needs. Nodes are named by paths that FindNode
 * reads and PathOf writes, and both count same-named siblings in the same order. ShownOf decides
 * what a player can see, and taps, expectations and tree dumps all rest on it. The first line that
 * fails ends the run with its number and reason.
 */
#include "main/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "main/DeviceClock.h"
#include "rules/Notation.h"
#include "rules/TextFields.h"
#include "table/MoveScript.h"
#include "table/TableAccess.h"

namespace vantile {
namespace {

// A move waits for the table to come to rest in play, at most this long.
constexpr int kMoveFrames = 20 * 60;
// Frame counts up to this fit an int, which is how Step hands them to the engine.
constexpr int64_t kMaxWait = 100'000'000;
constexpr int64_t kMaxDragFrames = 6000;
// The frames of a drag that names no count of its own.
constexpr int kDragFrames = 10;
// Pixels lie on a screen of at most 4096 a side (the largest --size).
constexpr int64_t kMaxPixel = 4095;
// A clock moves by at most a hundred years a line, and stays between 1970 and 9999.
constexpr int64_t kMaxClockStep = 3'155'760'000;
constexpr int64_t kLastClockSecond = 253'402'300'799;  // 9999-12-31T23:59:59Z

// A whole number: one sign at most, then decimal digits only, within [low, high].
bool ReadNumber(std::string_view s, int64_t low, int64_t high, int64_t& out) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Eighteen digits stay below 10^18, so `v` cannot overflow. Only one sign was taken off, so
    // "--5" still fails at the digit test, and a lone "+" fails here as empty.
    if (s.empty() || s.size() > 18) return false;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = negative ? -v : v;
    // `out` is already set when the range refuses it, so callers must go by the result and not by
    // the value.
    return out >= low && out <= high;
}

// Whether the word is written as a number, whatever its size.
bool LooksNumeric(std::string_view s) {
    // Tells a number that is too large from a word that is no number: "99999999999999999999"
    // passes here though ReadNumber refuses it. That lets the error speak of the range, and lets
    // "tap 5000 10" be read as pixels out of range, not as a node path.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Leaves `out` alone on failure. Step depends on this when it runs every value through here, paths
// and names included, and expects its defaults to survive.
bool ReadInt(std::string_view s, int& out) {
    int64_t v = 0;
    if (!ReadNumber(s, INT32_MIN, INT32_MAX, v)) return false;
    out = static_cast<int>(v);
    return true;
}

std::string Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

// Every root the game has: the active scene's, then those that survive scene loads.
std::vector<vt::Node*> Roots() {
    // The order is part of the path syntax: Segment and FindNode both count same-named roots along
    // this list, so changing it would change what "Panel[2]" means. The pointers are borrowed and
    // hold only until the scenes change.
    std::vector<vt::Node*> out;
    vt::SceneManager& scenes = vt::World::Get().Scenes();
    if (vt::Scene* a = scenes.Active())
        for (auto& r : a->Roots()) out.push_back(r.get());
    for (auto& r : scenes.Persistent().Roots()) out.push_back(r.get());
    return out;
}

// A root has no parent to list its siblings, so all roots of all scenes count as siblings of each
// other, as in the first step of FindNode.
std::vector<vt::Node*> Siblings(const vt::Node* n) {
    if (!n->Parent()) return Roots();
    std::vector<vt::Node*> out;
    for (auto& c : n->Parent()->Children()) out.push_back(c.get());
    return out;
}

// One part of a path: the name, with its place among siblings of the same name from the second on.
// Three siblings named "Card" give "Card", "Card[2]" and "Card[3]".
std::string Segment(const vt::Node* n) {
    int place = 1;
    for (vt::Node* s : Siblings(n)) {
        if (s == n) break;
        if (s->Name() == n->Name()) ++place;
    }
    return place == 1 ? n->Name() : n->Name() + "[" + std::to_string(place) + "]";
}

// Rectangles that do not meet give a size of zero, never a negative one: x 0 to 10 and x 20 to 25
// give x0 = 20, x1 = 10 and a width of 0.
vt::Rect Intersect(const vt::Rect& a, const vt::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// All four corners are carried over, since a turned or mirrored node has its screen extremes at
// other corners than its local ones. The result is the upright box around them.
vt::Rect ScreenRect(const vt::Node* n) {
    const vt::Rect r = n->LocalRect();
    const vt::Vec2 corners[] = {r.Min(), r.Max(), {r.x, r.y + r.h}, {r.x + r.w, r.y}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (vt::Vec2 c : corners) {
        const vt::Vec2 p = vt::UiSystem::LocalToScreen(n, c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a player sees the node now: it is active on a canvas, not faded out, and it or a node
// inside it draws something on the screen. Its rectangle is the part of it on the screen
// (inside the masks above it), or for a node of no size, the bounds of what it holds.
struct Shown {
    // `rect` has a meaning only when `visible` is true, and `why` is filled only when it is false.
    bool visible = false;
    vt::Rect rect;
    std::string why;
};

// Looks at the node's own components only; children are left to Inside. A component that is
// disabled, nearly transparent or an empty text is passed over, and the next one may still count.
bool Draws(const vt::Node* n) {
    for (auto& c : n->Components()) {
        auto* g = dynamic_cast<vt::Graphic*>(c.get());
        if (!g || !g->Enabled() || g->Alpha() <= 0.002f) continue;
        if (auto* t = dynamic_cast<vt::Text*>(g); t && t->GetText().empty()) continue;
        return true;
    }
    return false;
}

Shown Inside(const vt::Node* n, float alpha);

// Tests what lies above the node, then leaves the node and its children to Inside. The canvas has
// to sit on the topmost ancestor itself; one further down does not count.
Shown ShownOf(const vt::Node* n) {
    Shown s;
    if (!n->ActiveInHierarchy()) {
        s.why = "it is not active";
        return s;
    }
    const vt::Node* root = n;
    while (root->Parent()) root = root->Parent();
    auto* canvas = root->GetComponent<vt::Canvas>();
    if (!canvas || !canvas->Enabled()) {
        s.why = "it is not on a canvas";
        return s;
    }
    // Only the ancestors are multiplied here. Inside adds the node's own group, so starting at `n`
    // would count it twice: a parent at 0.5 over a node at 0.5 must give 0.25.
    float alpha = 1;
    for (const vt::Node* p = n->Parent(); p; p = p->Parent())
        if (auto* g = p->GetComponent<vt::CanvasGroup>(); g && g->Enabled()) alpha *= g->Alpha();
    return Inside(n, alpha);
}

// The node under ancestors of that alpha.
Shown Inside(const vt::Node* n, float alpha) {
    // Calls itself for each active child with the alpha reached so far, so a faded group hides
    // everything below it. The caller must already know that the node and its ancestors are
    // active.
    Shown s;
    if (auto* g = n->GetComponent<vt::CanvasGroup>(); g && g->Enabled()) alpha *= g->Alpha();
    if (alpha <= 0.002f) {
        s.why = "it is faded out";
        return s;
    }
    const vt::Screen& screen = vt::Screen::Instance();
    vt::Rect r = Intersect(ScreenRect(n),
                           {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    // The walk starts at the parent, so a node's own mask clips its children but not the node
    // itself. The children's calls pass through here again and pick that mask up.
    for (const vt::Node* p = n->Parent(); p; p = p->Parent())
        if (auto* mask = p->GetComponent<vt::RectMask>(); mask && mask->Enabled())
            r = Intersect(r, ScreenRect(p));
    // Less than half a pixel on either side counts as no area, which also covers the empty result
    // of two rectangles that do not meet.
    const bool area = r.w >= 0.5f && r.h >= 0.5f;
    // A node without area may still become visible below, through a child that draws, as with an
    // empty node that only groups others.
    bool drawn = area && Draws(n);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : n->Children()) {
        // The child's own flag is enough, because the way down to here went through active nodes
        // only.
        if (!c->ActiveSelf()) continue;
        const Shown inner = Inside(c.get(), alpha);
        if (!inner.visible) continue;
        drawn = true;
        x0 = std::min(x0, inner.rect.x);
        y0 = std::min(y0, inner.rect.y);
        x1 = std::max(x1, inner.rect.x + inner.rect.w);
        y1 = std::max(y1, inner.rect.y + inner.rect.h);
    }
    if (!drawn) {
        s.why = area ? "nothing of it is drawn" : "it has no area on the screen";
        return s;
    }
    s.visible = true;
    // With an area of its own the node keeps its clipped rectangle even if children reach past it;
    // without one, the box around the visible children is used. Tap presses the centre of this
    // rectangle, so the choice decides where the finger lands.
    s.rect = area ? r : vt::Rect{x0, y0, x1 - x0, y1 - y0};
    return s;
}

// Position and size rounded to whole pixels, as "x y width height".
std::string RectText(const vt::Rect& r) {
    return std::to_string(std::lround(r.x)) + " " + std::to_string(std::lround(r.y)) + " " +
           std::to_string(std::lround(r.w)) + " " + std::to_string(std::lround(r.h));
}

// Texts are written on one line.
std::string Escaped(const std::string& text) {
    // The backslash is doubled so that a text holding a backslash and an "n" can be told from a
    // line break. Tabs are replaced because Tree uses them between its columns.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The input field is asked first, so a node with both components gives the field's text. The
// pointer leads into the component and must be used before the text changes; null means the node
// carries no text.
const std::string* TextOf(const vt::Node* n) {
    if (auto* field = n->GetComponent<vt::InputField>()) return &field->GetText();
    if (auto* text = n->GetComponent<vt::Text>()) return &text->GetText();
    return nullptr;
}

// The words and what follows them: a fixed count of values, or the rest of the line as one.
enum class Args { None, One, Rest, Tap, Drag, Key };
struct Word {
    const char* name;
    Args args;
};
// A new word needs a row here and a branch in Step, and one in CheckArgs if its values have
// limits. The second entry decides how Parse cuts the rest of the line.
constexpr Word kWords[] = {{"wait", Args::One},        {"tap", Args::Tap},    {"drag", Args::Drag},
                           {"move", Args::Rest},       {"back", Args::None},  {"turn", Args::One},
                           {"clock", Args::One},       {"shot", Args::Rest},  {"expect", Args::Rest},
                           {"expect-not", Args::Rest}, {"tree", Args::Rest},  {"type", Args::Rest},
                           {"key", Args::Key},         {"lines", Args::Rest}, {"clipboard", Args::Rest}};

// The keyboard's editing keys by name.
constexpr std::pair<const char*, vt::EditKey> kKeys[] = {{"backspace", vt::EditKey::Backspace},
                                                         {"delete", vt::EditKey::Delete},
                                                         {"enter", vt::EditKey::Enter},
                                                         {"left", vt::EditKey::Left},
                                                         {"right", vt::EditKey::Right},
                                                         {"home", vt::EditKey::Home},
                                                         {"end", vt::EditKey::End},
                                                         {"f12", vt::EditKey::F12}};

// Leaves `out` alone when the name is not an editing key.
bool KeyNamed(const std::string& name, vt::EditKey& out) {
    for (const auto& [n, k] : kKeys)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

// A command key by its name: a letter, a digit or "?" as it stands, "space", "tab", "enter",
// "f11", "escape", each after "ctrl+" when held with the control key.
bool StrokeNamed(std::string name, vt::KeyStroke& out) {
    // The name is taken by value because the prefix is cut off it: "ctrl+a" sets `ctrl` and goes
    // on with "a". Capital letters are refused. "escape" has code 0 and is told apart by its name
    // in Step, which sends it as the back key.
    out = vt::KeyStroke{};
    if (name.rfind("ctrl+", 0) == 0) {
        out.ctrl = true;
        name = name.substr(5);
    }
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9') || name[0] == '?')) {
        out.code = static_cast<char32_t>(name[0]);
        return true;
    }
    static const std::pair<const char*, char32_t> named[] = {{"space", U' '},
                                                             {"tab", vt::KeyStroke::kTab},
                                                             {"enter", vt::KeyStroke::kEnter},
                                                             {"f11", vt::KeyStroke::kF11},
                                                             {"escape", 0}};
    for (const auto& [n, code] : named)
        if (name == n) {
            out.code = code;
            return true;
        }
    return false;
}

// Checks the values of a line; the reason when they do not fit its word.
bool CheckArgs(const ScriptLine& line, std::string& why) {
    // Checks values without keeping them: `n` is scratch, and Step reads the texts again. The
    // indexing relies on Parse having matched the number of values to the word first.
    const auto& a = line.args;
    const std::string& w = line.word;
    int64_t n = 0;
    const std::string pixels = "in pixels from 0 to " + std::to_string(kMaxPixel);
    if (w == "wait") {
        if (!ReadNumber(a[0], 0, kMaxWait, n)) {
            why = "wait takes a frame count from 0 to " + std::to_string(kMaxWait);
            return false;
        }
    } else if (w == "tap") {
        // Only the form with two values holds pixels. A single value is a node path, and whether
        // that node exists can only be known when the line runs.
        for (size_t i = 0; a.size() == 2 && i < 2; ++i) {
            if (!ReadNumber(a[i], 0, kMaxPixel, n)) {
                why = "tap takes a node path or X Y " + pixels;
                return false;
            }
        }
    } else if (w == "drag") {
        // The first four values are pixels; the fifth has its own range, whose lower end of 1
        // keeps Drag from dividing by zero.
        for (size_t i = 0; i < a.size() && i < 4; ++i) {
            if (!ReadNumber(a[i], 0, kMaxPixel, n)) {
                why = "drag takes X1 Y1 X2 Y2 " + pixels + " and then, if given, a frame count";
                return false;
            }
        }
        if (a.size() == 5 && !ReadNumber(a[4], 1, kMaxDragFrames, n)) {
            why = "a drag takes 1 to " + std::to_string(kMaxDragFrames) + " frames";
            return false;
        }
    } else if (w == "move") {
        // Read as --moves reads its line, so a line of moves plays the same in either.
        std::string error;
        // A line that parses to no moves is refused too, so Move has at least one to play.
        const auto moves = rules::ParseNotationMoves(a[0], &error);
        if (!moves || moves->empty()) {
            why = "not a move: " + (moves ? std::string("no move on the line") : error);
            return false;
        }
    } else if (w == "key") {
        vt::EditKey key;
        vt::KeyStroke stroke;
        if (!KeyNamed(a[0], key) && !StrokeNamed(a[0], stroke)) {
            why =
                "key takes backspace, delete, enter, left, right, home, end, f12, escape, space, tab, f11, "
                "a letter, a digit or ?, each after ctrl+ when held with control";
            return false;
        }
        if (a.size() == 2 && !ReadNumber(a[1], 1, 1000, n)) {
            why = "a key is pressed 1 to 1000 times";
            return false;
        }
    } else if (w == "turn") {
        if (a[0] != "portrait" && a[0] != "landscape") {
            why = "turn takes portrait or landscape";
            return false;
        }
    } else if (w == "clock") {
        DeviceClock clock;
        // The first character exists, since the value came from splitting at blanks. A sign means
        // a step in seconds, anything else a full moment.
        const bool relative = a[0][0] == '+' || a[0][0] == '-';
        if (relative && (!ReadNumber(a[0], -kMaxClockStep, kMaxClockStep, n) || n == 0)) {
            // "+9999999999" is a number out of range and gets the message about the limit; "+2h"
            // is no number and gets the one about the forms allowed.
            why = LooksNumeric(a[0]) ? "clock moves by 1 to " + std::to_string(kMaxClockStep) +
                                           " seconds (a hundred years) at a time"
                                     : "clock takes +SECONDS, -SECONDS or a moment such as "
                                       "2024-03-15T23:30:00+02:00";
            return false;
        }
        if (!relative && !ParseDeviceClock(a[0], clock, why)) {
            // ParseDeviceClock knows only full moments, so its general reason is replaced by one
            // that also names the steps in seconds. Its other reasons are passed on as they are.
            if (why.rfind("a moment", 0) == 0)
                why =
                    "clock takes +SECONDS, -SECONDS or a moment with its zone, e.g. "
                    "2024-03-15T23:30:00+02:00";
            return false;
        }
    }
    return true;
}

}  // namespace

// Reads at most one byte more than a script may have. That byte lets the other Parse see that the
// limit was passed, and an endless input is not read to its end.
bool ScriptRunner::Parse(std::istream& in, std::vector<ScriptLine>& out, std::string& error) {
    out.clear();
    std::string text;
    char buffer[1 << 16];
    while (text.size() <= kMaxScriptBytes && in) {
        // The last read usually comes up short and sets the stream's fail state, which ends the
        // loop; gcount still tells how much arrived. A script of 100,000 bytes comes as 65,536 and
        // then 34,464.
        in.read(buffer,
                static_cast<std::streamsize>(std::min(sizeof buffer, kMaxScriptBytes + 1 - text.size())));
        text.append(buffer, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets the eof and fail bits but not the bad bit, so only a real read error
    // is reported here.
    if (in.bad()) {
        error = "the script could not be read";
        return false;
    }
    return Parse(std::string_view(text), out, error);
}

// Goes line by line: cut the comment, split off the word, gather its values by the word's kind,
// check them. It stops at the first bad line with the earlier ones already in `out`, so a caller
// must not play `out` after a false.
bool ScriptRunner::Parse(std::string_view all, std::vector<ScriptLine>& out, std::string& error) {
    out.clear();
    if (all.size() > kMaxScriptBytes) {
        error = "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                " MB, the most a script may be";
        return false;
    }
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    if (all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
    // Counts blank and comment lines too, so the number in an error matches the one an editor
    // shows.
    int number = 0;
    while (!all.empty()) {
        const size_t end = all.find('\n');
        std::string text(all.substr(0, end));
        // A last line without a line break has `end` at npos; the whole rest is then taken and
        // removed, which ends the loop.
        all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // A comment starts with "#" at the start of a word, so a file name may hold one.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
                text.resize(i);
                break;
            }
        }
        // Trimmed after the comment is cut, so the blanks that stood before the "#" go as well.
        const std::string body = Trim(text);
        if (body.empty()) continue;
        ScriptLine line;
        line.number = number;
        const size_t space = body.find_first_of(" \t");
        line.word = body.substr(0, space);
        // `rest` keeps the blanks inside it and `words` does not. Node paths, file names and typed
        // texts therefore come from `rest`, where "type a  b" still has both spaces.
        const std::string rest = space == std::string::npos ? "" : Trim(body.substr(space));
        std::vector<std::string> words;
        {
            std::istringstream split(rest);
            std::string w;
            while (split >> w) words.push_back(w);
        }
        const Word* word = nullptr;
        for (const Word& w : kWords)
            if (line.word == w.name) word = &w;
        // Sets the message and returns false, so each failing case can leave with one return.
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + " (" + rules::text::Excerpt(body) + "): " + why;
            return false;
        };
        if (!word) return fail("unknown word \"" + rules::text::Excerpt(line.word, 40) + "\"");
        switch (word->args) {
            case Args::None:
                if (!words.empty()) return fail(line.word + " takes nothing after it");
                break;
            case Args::One:
                if (words.size() != 1) return fail(line.word + " takes one value");
                line.args = words;
                break;
            case Args::Rest:
                if (rest.empty())
                    return fail(line.word + " needs " +
                                (line.word == "shot" || line.word == "tree" || line.word == "lines"
                                     ? "a file name"
                                 : line.word == "type" ? "a text"
                                 : line.word == "move" ? "one or more moves"
                                                       : "a node path"));
                line.args = {rest};
                break;
            case Args::Tap:
                if (rest.empty()) return fail("tap needs a node path or X Y in pixels");
                // "tap 120 300" is a point, while "tap Row 2" is the path of a node named "Row 2".
                // Two numbers are taken as pixels even if a node bears such a name.
                if (words.size() == 2 && LooksNumeric(words[0]) && LooksNumeric(words[1]))
                    line.args = words;
                else
                    line.args = {rest};
                break;
            case Args::Key:
                if (words.size() != 1 && words.size() != 2)
                    return fail("key takes a key's name and then, if given, how many times");
                line.args = words;
                break;
            case Args::Drag:
                if (words.size() != 4 && words.size() != 5)
                    return fail("drag takes X1 Y1 X2 Y2 in pixels and then, if given, a frame count");
                line.args = words;
                break;
        }
        std::string why;
        // Comes after the count of values is settled, as CheckArgs indexes them without asking.
        if (!CheckArgs(line, why)) return fail(why);
        out.push_back(std::move(line));
    }
    return true;
}

// Walks the path one part at a time, starting among the roots and going on through direct
// children. It gives null as soon as a part has no match, and it finds inactive nodes too, so
// visibility is a separate question for ShownOf.
vt::Node* ScriptRunner::FindNode(const std::string& path) {
    std::vector<vt::Node*> level = Roots();
    vt::Node* found = nullptr;
    std::string_view rest = path;
    while (true) {
        const size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        int place = 1;
        if (const size_t open = part.rfind('['); open != std::string_view::npos && part.back() == ']') {
            int n = 0;
            // Only a number from 2 up counts as a place, as Segment writes no "[1]". Other
            // brackets stay part of the name, so "Slot[0]" is looked up just as it is written.
            if (ReadInt(part.substr(open + 1, part.size() - open - 2), n) && n >= 2) {
                place = n;
                part = part.substr(0, open);
            }
        }
        found = nullptr;
        for (vt::Node* n : level) {
            // The place is counted down only on a matching name, as the second test is skipped
            // otherwise. For "Card[3]" it goes 3, 2, 1, 0 and stops at the third "Card".
            if (n->Name() == part && --place == 0) {
                found = n;
                break;
            }
        }
        if (!found) return nullptr;
        if (slash == std::string_view::npos) return found;
        rest.remove_prefix(slash + 1);
        level.clear();
        for (auto& c : found->Children()) level.push_back(c.get());
    }
}

// Writes a path that FindNode leads back to the same node while the tree stays as it is. Adding or
// removing an earlier sibling of the same name shifts the number.
std::string ScriptRunner::PathOf(const vt::Node* node) {
    std::string path = Segment(node);
    for (const vt::Node* p = node->Parent(); p; p = p->Parent()) path = Segment(p) + "/" + path;
    return path;
}

// A quit is looked for before each line, so a script may end with the line that quits the game,
// but any line after that fails.
bool ScriptRunner::Run(const std::vector<ScriptLine>& lines, std::string& error) {
    for (const ScriptLine& line : lines) {
        std::string why;
        if (engine_.QuitRequested()) {
            why = "the game has quit";
        } else if (Step(line, why)) {
            continue;
        }
        // The line's text is put together again from its word and values, since Parse keeps
        // neither the comment nor the original spacing.
        std::string text = line.word;
        for (const auto& a : line.args) text += " " + a;
        error =
            "script line " + std::to_string(line.number) + " (" + rules::text::Excerpt(text) + "): " + why;
        return false;
    }
    return true;
}

bool ScriptRunner::Step(const ScriptLine& line, std::string& why) {
    const std::string& w = line.word;
    const auto& a = line.args;
    // The fifth slot holds the default length of a drag; the others stay 0 unless a value reads as
    // an int. Clock steps may exceed an int, up to 3,155,760,000, so Clock reads its own text.
    int v[5] = {0, 0, 0, 0, kDragFrames};
    for (size_t i = 0; i < a.size() && i < 5; ++i) ReadInt(a[i], v[i]);
    if (w == "wait") {
        engine_.Step(v[0]);
        return true;
    }
    if (w == "tap") {
        if (a.size() == 2) return PressAt(static_cast<float>(v[0]), static_cast<float>(v[1]), why);
        return Tap(a[0], why);
    }
    if (w == "drag")
        return Drag(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                    static_cast<float>(v[3]), v[4], why);
    if (w == "move") return Move(a[0], why);
    if (w == "back") {
        engine_.InjectBackKey();
        // The key is only queued before this; the frame lets the game act on it before the next
        // line runs.
        engine_.Step(1);
        return true;
    }
    if (w == "type") {
        vt::Input::Instance().PushText(a[0]);
        engine_.Step(1);
        return true;
    }
    if (w == "key") {
        vt::EditKey key = vt::EditKey::Enter;
        // A key may be an editing key, a command key or both: "delete" is only the first, "a" only
        // the second, and "enter" is sent both ways.
        const bool edit = KeyNamed(a[0], key);
        vt::KeyStroke stroke;
        const bool command = StrokeNamed(a[0], stroke);
        const int times = a.size() == 2 ? v[1] : 1;
        for (int i = 0; i < times; ++i) {
            // As the desktop sends them: Enter is both an editing and a command key, Escape the
            // back key and F11 the window's own.
            if (edit) vt::Input::Instance().PushEditKey(key);
            if (command && a[0] == "escape") {
                vt::Input::Instance().PushBackKeyReleased();
            } else if (command && stroke.code == vt::KeyStroke::kF11) {
                engine_.ToggleFullscreen();
            } else if (command) {
                vt::Input::Instance().PushKey(stroke);
            }
            // Each press gets a frame of its own, so "key left 3" is handled as three presses in a
            // row.
            engine_.Step(1);
        }
        return true;
    }
    if (w == "clipboard") {
        // Runs no frame: the text just lies ready for a later line, such as one that pastes it.
        vt::Platform::Instance().SetClipboardText(a[0]);
        return true;
    }
    if (w == "turn") return Turn(a[0], why);
    if (w == "clock") return Clock(a[0], why);
    if (w == "shot") {
        if (engine_.Screenshot(a[0])) return true;
        why = "cannot write the picture " + a[0];
        return false;
    }
    if (w == "tree") return Tree(a[0], false, why);
    if (w == "lines") return Tree(a[0], true, why);
    if (w == "expect" || w == "expect-not") {
        // Looks at the state the earlier lines left and runs no frame. A missing node counts as
        // not visible, so "expect-not" passes for it and "expect" fails.
        const vt::Node* node = FindNode(a[0]);
        const Shown shown = node ? ShownOf(node) : Shown{false, {}, "there is no such node"};
        if (w == "expect" && !shown.visible) {
            why = "not visible: " + shown.why;
            return false;
        }
        if (w == "expect-not" && shown.visible) {
            why = "visible at " + RectText(shown.rect);
            return false;
        }
        return true;
    }
    // A word accepted by Parse ends up here only if it has a row in kWords and no branch above.
    why = "unknown word";
    return false;
}

// The far edges are outside: a screen 720 wide takes x from 0 to 719. Parse can only hold pixels
// to the largest screen, because the real size may change with a "turn" line.
bool ScriptRunner::OnScreen(float x, float y, std::string& why) const {
    const vt::Screen& s = vt::Screen::Instance();
    if (x >= 0 && y >= 0 && x < s.Width() && y < s.Height()) return true;
    why = "outside the screen of " + std::to_string(s.Width()) + "x" + std::to_string(s.Height());
    return false;
}

// Finds the node, makes sure a player could see it and reach it with a finger, then presses the
// middle of its visible part. It fails before any input is sent.
bool ScriptRunner::Tap(const std::string& path, std::string& why) {
    vt::Node* node = FindNode(path);
    if (!node) {
        why = "there is no such node";
        return false;
    }
    // Without this the rectangles could still be those from before the latest change to the
    // interface.
    vt::UiSystem::LayoutRootCanvases();
    const Shown shown = ShownOf(node);
    if (!shown.visible) {
        why = "not visible: " + shown.why;
        return false;
    }
    // A finger there presses whatever is on top: another panel or a mask takes it instead.
    const vt::Vec2 centre = shown.rect.Center();
    if (vt::Graphic* hit = vt::UiSystem::Raycast(centre)) {
        const vt::Node* h = hit->GetNode();
        // A hit on the node itself, on something inside it such as a button's label, or on
        // something that holds it counts as reaching it. A hit on any other branch of the tree
        // means the node is covered.
        if (h != node && !h->IsChildOf(node) && !node->IsChildOf(h)) {
            why = "covered by " + PathOf(h) + " at " + std::to_string(std::lround(centre.x)) + " " +
                  std::to_string(std::lround(centre.y));
            return false;
        }
    }
    return PressAt(centre.x, centre.y, why);
}

// Down and up go into separate frames, so the game sees a finger held for a moment. True means
// that the press was delivered, not that anything answered it.
bool ScriptRunner::PressAt(float x, float y, std::string& why) {
    if (!OnScreen(x, y, why)) return false;
    engine_.InjectPointer(static_cast<int>(vt::PointerPhase::Down), {x, y});
    engine_.Step(1);
    engine_.InjectPointer(static_cast<int>(vt::PointerPhase::Up), {x, y});
    engine_.Step(1);
    return true;
}

bool ScriptRunner::Drag(float x1, float y1, float x2, float y2, int frames, std::string& why) {
    // Both ends are checked before the finger goes down, so a refused drag leaves no pointer
    // pressed.
    if (!OnScreen(x1, y1, why) || !OnScreen(x2, y2, why)) return false;
    engine_.InjectPointer(static_cast<int>(vt::PointerPhase::Down), {x1, y1});
    engine_.Step(1);
    for (int i = 1; i <= frames; ++i) {
        // Runs from 1/frames to exactly 1: from x 100 to 200 in 10 frames the pointer is at 110,
        // 120 and so on to 200. The finger is therefore at the end point one frame before it
        // lifts, and the whole drag takes frames + 2.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine_.InjectPointer(static_cast<int>(vt::PointerPhase::Move),
                              {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        engine_.Step(1);
    }
    engine_.InjectPointer(static_cast<int>(vt::PointerPhase::Up), {x2, y2});
    engine_.Step(1);
    return true;
}

// Adds the line's moves to the shared player and steps the game until they are played, one is
// refused, the game quits or the table stays busy too long.
bool ScriptRunner::Move(const std::string& text, std::string& why) {
    if (!TableAccess::Current()) {
        why = "the table is not shown";
        return false;
    }
    // Made at the first move line and kept across scene loads, so that later lines find the same
    // player.
    if (!moves_) {
        vt::Node* node = vt::Node::Create("ScriptMoves");
        vt::World::Get().Scenes().DontDestroyOnLoad(node);
        moves_ = node->AddComponent<MoveScript>();
    }
    // One player for every move line, so cards the table sent up after one line's last move
    // stand for the next lines' foundation moves, as they would on one --moves line.
    std::vector<rules::NotationMove> line = *rules::ParseNotationMoves(text);
    moves_->Continue(line, GameData::Instance().RandomNumber, CommonSetting::Instance().QuickPlay);
    // The place of this line's first move among all moves so far. If the player holds 8 moves and
    // this line brought 3, it is 5, and a refused move 6 is reported as "move 2 of the line".
    const int start = moves_->MoveCount() - static_cast<int>(line.size());
    // Each move has its own time to wait for the table to come to rest.
    int played = moves_->Played(), still = 0;
    // `still` counts the frames since the last move was played, not since the line began. A long
    // line may thus take far more than kMoveFrames as long as moves keep coming.
    while (!moves_->Finished() && !engine_.QuitRequested() && still < kMoveFrames) {
        engine_.Step(1);
        if (moves_->Played() != played) {
            played = moves_->Played();
            still = 0;
        } else {
            ++still;
        }
    }
    // Asked before the time limit, so that a refused line gives the table's reason and not the one
    // about waiting.
    if (moves_->Refused()) {
        const int at = moves_->RefusedMove() - start;
        why = "refused: " +
              (line.size() == 1 ? ""
                                : "move " + std::to_string(at + 1) + " of the line (" +
                                      line[static_cast<size_t>(at)].ToString() + "): ") +
              moves_->Reason();
        return false;
    }
    if (!moves_->Finished()) {
        why = "the table did not come to rest in play within " + std::to_string(kMoveFrames / 60) + " s";
        return false;
    }
    return true;
}

// Swaps the sides only when the shape differs: 720x1280 turned to landscape becomes 1280x720, and
// turning to the shape it already has just runs a frame. The reason is unnamed because this cannot
// fail.
bool ScriptRunner::Turn(const std::string& to, std::string&) {
    const vt::Screen& s = vt::Screen::Instance();
    const bool portrait = to == "portrait";
    if (s.IsPortraitShape() != portrait) engine_.SetScreenSize(s.Height(), s.Width());
    engine_.Step(1);
    return true;
}

bool ScriptRunner::Clock(const std::string& text, std::string& why) {
    vt::Platform& p = vt::Platform::Instance();
    if (text[0] == '+' || text[0] == '-') {
        int64_t seconds = 0;
        // The result can go unread, as CheckArgs accepted the same text with the same limits.
        ReadNumber(text, -kMaxClockStep, kMaxClockStep, seconds);
        const int64_t now = p.NowUnixMicros();
        // Steps of a hundred years add up: the clock stays where a device's clock can be.
        const int64_t to = now / 1'000'000 + seconds;
        // Compared in whole seconds before the clock is touched, so a refused step leaves it as it
        // was.
        if (to < 0 || to > kLastClockSecond) {
            why = "the clock would leave the years 1970 to 9999";
            return false;
        }
        // A clock already set by hand is moved on; otherwise one is started at the present moment
        // plus the step. Neither way touches the zone here, while a full moment below brings its
        // own.
        if (p.FakeNow())
            p.AdvanceFakeNow(seconds * 1'000'000);
        else
            p.StartClockAt(now + seconds * 1'000'000);
        return true;
    }
    DeviceClock clock;
    if (!ParseDeviceClock(text, clock, why)) return false;
    SetDeviceClock(clock);
    return true;
}

// Writes one line per visible node with its path, rectangle and text, or, with `lines`, one per
// wrapped label with its text as broken on the screen. An existing file is replaced.
bool ScriptRunner::Tree(const std::string& file, bool lines, std::string& why) {
    // The lines are those a frame drawn now shows.
    if (lines)
        engine_.Render();
    else
        vt::UiSystem::LayoutRootCanvases();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // A std::function is used because the lambda calls itself for the children. Parents are
    // written before their children, and siblings in tree order.
    std::function<void(const vt::Node*)> visit = [&](const vt::Node* n) {
        // Returning here leaves out everything below an inactive node as well.
        if (!n->ActiveSelf()) return;
        const Shown shown = ShownOf(n);
        if (shown.visible && !lines) {
            out << PathOf(n) << '\t' << RectText(shown.rect);
            if (const std::string* text = TextOf(n); text && !text->empty()) out << '\t' << Escaped(*text);
            out << '\n';
        }
        const auto* label = n->GetComponent<vt::Text>();
        // Only labels that wrap are listed. The drawn lines are joined by a line break that
        // Escaped then writes as "\n", so a label broken in two still fills one line of the file.
        if (shown.visible && lines && label && label->Wrap() && !label->GetText().empty()) {
            std::string joined;
            for (size_t i = 0; i < label->DrawnLines().size(); ++i)
                joined += (i ? "\n" : "") + label->DrawnLines()[i];
            out << PathOf(n) << '\t' << Escaped(joined) << '\n';
        }
        for (auto& c : n->Children()) visit(c.get());
    };
    for (const vt::Node* root : Roots())
        if (root->GetComponent<vt::Canvas>()) visit(root);
    // Buffered text is pushed out before the stream is tested, so a full disk shows up here; a
    // file that could not be opened fails the same test.
    out.flush();
    if (!out) {
        why = std::string("cannot write the ") + (lines ? "lines" : "tree") + " to " + file;
        return false;
    }
    return true;
}

}  // namespace vantile
