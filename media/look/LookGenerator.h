#pragma once
// Draws every picture of the game (SpriteCatalogue.h) as a list of small jobs, so the loading
// screen can spread the work over its frames: Step(budget) runs jobs until the budget is used,
// BuildAll() runs them all. Each finished picture is registered with vt::SpriteRegistry. With a
// cache folder, pictures stored there by an earlier run of the same look are loaded instead of
// drawn, and the ones drawn are stored (LookCache.h).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Bitmap.h"
#include "media/look/LookCache.h"
#include "media/look/SpriteCatalogue.h"

namespace vantile::look {

class TextRenderer;

class LookGenerator {
public:
    using Clock = std::function<double()>;  // seconds, monotonic

    struct Options {
        std::string fontsDir;         // holds DejaVuSans.ttf and DejaVuSans-Bold.ttf
        bool registerSprites = true;  // add each finished picture to vt::SpriteRegistry
        bool keepBitmaps = false;     // keep the finished pictures (gallery, tests)
        Clock clock;                  // the steady clock when empty
        // Only the entries it accepts are drawn (all when empty).
        std::function<bool(const SpriteEntry&)> filter;
        std::string cacheDir;  // empty: every picture is drawn and nothing stored
        int version = kLookVersion;
    };

    // A filter for start-up: the whole interface, the one card-face set in use and the table
    // background in use (both orientations); the rest can be drawn when the player picks it.
    static std::function<bool(const SpriteEntry&)> InUseFilter(int cardFace, int background);
    // Draws and registers one picture at once (a newly chosen background or face set); false for
    // a name the catalogue does not hold.
    static bool BuildOne(const std::string& directory, const std::string& name, const std::string& fontsDir);

    explicit LookGenerator(Options options);
    ~LookGenerator();
    LookGenerator(const LookGenerator&) = delete;
    LookGenerator& operator=(const LookGenerator&) = delete;

    // Runs at least one job, then more while the time used plus the next job's expected time
    // stays within the budget (expected from the time per pixel of the jobs done so far, by
    // drawing function). True once every job is done.
    bool Step(double budgetSeconds);
    void BuildAll();

    bool Done() const { return next_ >= jobs_.size(); }
    float Progress() const;
    size_t JobCount() const { return jobs_.size(); }
    size_t JobsDone() const { return next_; }
    size_t SpriteCount() const { return sprites_; }
    // Finished pictures drawn here, and loaded from the cache.
    size_t DrawnCount() const { return drawn_; }
    size_t CachedCount() const { return cached_; }

    double TotalSeconds() const { return total_; }
    double LongestJobSeconds() const { return longest_; }
    const std::string& LongestJobName() const { return longestName_; }
    // Pixel memory of every finished picture (width x height x 4).
    size_t BitmapBytes() const { return bytes_; }
    // "directory/name" to picture, when keepBitmaps is set.
    const std::map<std::string, vt::Bitmap>& Bitmaps() const { return kept_; }

private:
    struct Job {
        const SpriteEntry* entry;
        int band;
    };
    // Runs the job; answers how many jobs it finished (all of a picture's bands when it came
    // from the cache).
    size_t RunJob(const Job& job);
    void Finish(const SpriteEntry& e);
    double Now() const;
    double Expected(const Job& job) const;
    static double JobPixels(const Job& job);

    struct Rate {
        double seconds = 0, pixels = 0;
    };
    std::map<Drawer, Rate> rates_;
    Rate overall_, loads_;
    bool lastFromCache_ = false;
    bool closed_ = false;

    Options options_;
    std::unique_ptr<TextRenderer> text_;
    std::vector<Job> jobs_;
    size_t next_ = 0;
    size_t sprites_ = 0;
    size_t drawn_ = 0, cached_ = 0;
    std::unique_ptr<LookCache> cache_;
    vt::Bitmap current_;
    double total_ = 0, longest_ = 0;
    std::string longestName_;
    size_t bytes_ = 0;
    std::map<std::string, vt::Bitmap> kept_;
};

}  // namespace vantile::look
