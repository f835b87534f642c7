#pragma once
// The main scene's table on a headless engine: the frame's single objects, the orientation
// watcher, the table's templates and a returning player's table, with no services above it.
// The tests, the benchmarks and the headless replay all stand on this one set-up.
#include <memory>
#include <string>

namespace vt {
class Engine;
}

namespace vantile {

class NewGamePage;

struct TableRigOptions {
    int width = 720;  // screen pixels
    int height = 1280;
    bool leftHand = false;
    bool returningPlayer = true;  // no first-game guide
    std::string assetsDir;        // fonts and language files; none when empty
    std::string sceneName = "Table";
    // A store of its own in a new folder below this one, open from before the set-up until the
    // rig goes (then forgotten and removed). Empty: nothing of its own, the store open now.
    std::string storeBelow;
    bool build = true;  // the table built and laid out at once
};

class TableRig {
public:
    // Frames the table's start-up layout takes.
    static constexpr int kLayOutFrames = 30;

    // On a headless engine of its own.
    explicit TableRig(const TableRigOptions& options = {});
    // On an engine already started, with its scene loaded.
    TableRig(vt::Engine& onEngine, const TableRigOptions& options);
    ~TableRig();
    TableRig(const TableRig&) = delete;
    TableRig& operator=(const TableRig&) = delete;

    // False when the engine of its own did not start (logged); nothing is set up then.
    bool Started() const { return setUp_; }
    // Builds the table in the active scene and runs the frames given.
    NewGamePage* Build(int frames = kLayOutFrames);
    // Deals a number and runs until it can be played (false when it never could).
    bool DealAndWait(int deal);
    // Removes every card, as a new game does, and runs a frame so the engine lets go of them.
    void Clear();
    const std::string& StoreDir() const { return storeDir_; }

    vt::Engine* engine = nullptr;
    NewGamePage* table = nullptr;

private:
    void OpenStore(const std::string& below);
    void SetUp(const TableRigOptions& options);

    std::unique_ptr<vt::Engine> ownEngine_;
    std::string storeDir_;
    bool setUp_ = false;
};

}  // namespace vantile
