#pragma once
// Scripted headless play ("vantile --headless --script FILE"): one step a line, carried out as a
// player's finger and the device would, between the engine's frames. A line that cannot be
// carried out stops the script with its line number and what was missing.
//
// Nodes are named by their path: the names from the scene root down, joined by "/", the root's
// name first ("UIParent/Bottom/btnHint"). A node whose name a sibling before it also bears is
// named with its place among them, counted from 2 ("Card[2]"). The first column of the "tree"
// output is exactly this path.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vt {
class Engine;
class Node;
}  // namespace vt

namespace vantile {

class MoveScript;

struct ScriptLine {
    int number = 0;  // in the file, from 1
    std::string word;
    std::vector<std::string> args;  // "tap", "expect", "shot", "tree" and "lines" take the rest as one
};

class ScriptRunner {
public:
    // Exit status of a run whose script stopped on a line.
    static constexpr int kLineFailed = 3;

    // The largest script read: far more than any list of steps, and a bound on what a wrong
    // file (a device, a picture) costs before it is refused.
    static constexpr size_t kMaxScriptBytes = size_t{16} << 20;

    // Reads the whole script; false with the message when a line is no step (unknown word, a
    // missing or malformed value, a number out of its range) or the script is too large. A
    // UTF-8 byte-order mark at the start is skipped; messages quote at most 200 characters.
    static bool Parse(std::string_view text, std::vector<ScriptLine>& out, std::string& error);
    // The same, reading at most kMaxScriptBytes (and one more byte, to tell a longer script).
    static bool Parse(std::istream& in, std::vector<ScriptLine>& out, std::string& error);

    explicit ScriptRunner(vt::Engine& engine) : engine_(engine) {}
    // Carries out the lines in order; false with the message at the first that cannot be.
    bool Run(const std::vector<ScriptLine>& lines, std::string& error);

    // The node a path names, or null; the path of a node in the same form.
    static vt::Node* FindNode(const std::string& path);
    static std::string PathOf(const vt::Node* node);

private:
    bool Step(const ScriptLine& line, std::string& why);
    bool Tap(const std::string& path, std::string& why);
    bool PressAt(float x, float y, std::string& why);
    bool Drag(float x1, float y1, float x2, float y2, int frames, std::string& why);
    bool Move(const std::string& text, std::string& why);
    bool Turn(const std::string& to, std::string& why);
    bool Clock(const std::string& text, std::string& why);
    // The visible nodes, or with lines the wrapping labels' lines as drawn.
    bool Tree(const std::string& file, bool lines, std::string& why);
    bool OnScreen(float x, float y, std::string& why) const;

    vt::Engine& engine_;
    MoveScript* moves_ = nullptr;
};

}  // namespace vantile
