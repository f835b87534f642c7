/*
 * Turns the catalogue into a list of band jobs and works through it within a time budget for each
 * call. The constructor queues a picture's bands side by side; Step takes jobs in that order,
 * RunJob draws or loads into the shared current_, and Finish passes the completed picture on and
 * empties it. Since there is just one current_, the bands of two pictures must not be mixed. Step
 * times each job, and Expected uses those times to judge whether another one fits.
 */
#include "media/look/LookGenerator.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/resources/SpriteRegistry.h"
#include "media/look/Canvas.h"
#include "media/look/Text.h"

namespace vantile::look {

LookGenerator::LookGenerator(Options options)
    : options_(std::move(options)), text_(std::make_unique<TextRenderer>(options_.fontsDir)) {
    // Jobs keep pointers to the entries, so the catalogue has to outlive the generator. A bands
    // value of 0 or 1 gives a single job.
    for (const SpriteEntry& e : AllSprites()) {
        if (options_.filter && !options_.filter(e)) continue;
        ++sprites_;
        for (int b = 0; b < std::max(1, e.bands); ++b) jobs_.push_back({&e, b});
    }
    if (!options_.cacheDir.empty())
        cache_ = std::make_unique<LookCache>(options_.cacheDir,
                                             LookCache::LookKey(options_.version, options_.fontsDir));
}

// Defined here because unique_ptr needs the complete TextRenderer to delete it.
LookGenerator::~LookGenerator() = default;

std::function<bool(const SpriteEntry&)> LookGenerator::InUseFilter(int cardFace, int background) {
    // Numbers below 5 share picture 0; 7 gives "background_7" and, in the filter,
    // "background_7_h".
    const std::string picture = "background_" + std::to_string(background < 5 ? 0 : background);
    const std::string head = std::string(kFaceSets[std::clamp(cardFace, 0, kFaceSetCount - 1)].head) + "_";
    return [picture, head](const SpriteEntry& e) {
        if (e.directory == kBackgrounds) return e.name == picture || e.name == picture + "_h";
        if (e.drawer == DrawCardFace) return e.name.rfind(head, 0) == 0;
        return true;
    };
}

// True means only that the name is known: a drawing that throws is logged by Step. With no
// cacheDir set, the picture is neither loaded nor stored.
bool LookGenerator::BuildOne(const std::string& directory, const std::string& name,
                             const std::string& fontsDir) {
    if (!FindSprite(directory, name)) return false;
    Options o;
    o.fontsDir = fontsDir;
    o.filter = [&](const SpriteEntry& e) { return e.directory == directory && e.name == name; };
    LookGenerator g(std::move(o));
    g.BuildAll();
    return true;
}

double LookGenerator::Now() const {
    if (options_.clock) return options_.clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float LookGenerator::Progress() const {
    return jobs_.empty() ? 1.f : static_cast<float>(next_) / static_cast<float>(jobs_.size());
}

size_t LookGenerator::RunJob(const Job& job) {
    const SpriteEntry& e = *job.entry;
    const int bands = std::max(1, e.bands);
    if (job.band == 0 && cache_ && cache_->Load(e, current_)) {
        ++cached_;
        Finish(e);
        // Counts all the bands as done, so Step moves next_ past them: a hit on a 4-band picture
        // returns 4.
        return static_cast<size_t>(bands);
    }
    if (job.band == 0) current_ = vt::Bitmap(e.PixelWidth(), e.PixelHeight());
    if (current_.Empty()) return 1;  // an earlier band of this picture failed
    Canvas canvas(current_, e.pixelsPerUnit, text_.get());
    // Integer bounds meet without gap or overlap: 100 rows in 3 bands give 0-33, 33-66 and 66-100.
    // The drawer is called anew for each band and the clip limits what it paints.
    const int y0 = current_.height * job.band / bands;
    const int y1 = current_.height * (job.band + 1) / bands;
    canvas.SetClip({0, y0, current_.width, y1 - y0});
    e.drawer(canvas, e.variant);
    if (job.band + 1 < bands) return 1;
    ++drawn_;
    // Has to come before Finish, which empties current_. A failed save does not hold back the
    // picture.
    if (cache_) cache_->Save(e, current_);
    Finish(e);
    return 1;
}

void LookGenerator::Finish(const SpriteEntry& e) {
    bytes_ += current_.pixels.size();
    if (options_.registerSprites) {
        // Borders are scaled from units to pixels for the registry: 12 units at 2 pixels a unit
        // become 24.
        const float bx = e.border * e.pixelsPerUnit, by = e.borderY * e.pixelsPerUnit;
        vt::SpriteRegistry::Instance().Add(e.directory, e.name, current_, e.pixelsPerUnit,
                                           vt::SpriteBorder{bx, by, bx, by});
    }
    if (options_.keepBitmaps) {
        kept_[e.Key()] = std::move(current_);
    }
    current_ = vt::Bitmap();
}

double LookGenerator::JobPixels(const Job& job) {
    return static_cast<double>(job.entry->PixelWidth()) * job.entry->PixelHeight() /
           std::max(1, job.entry->bands);
}

double LookGenerator::Expected(const Job& job) const {
    auto it = rates_.find(job.entry->drawer);
    // After a stored picture the next one is likely stored too.
    if (lastFromCache_ && job.band == 0 && loads_.pixels > 0)
        return JobPixels(job) * std::max(1, job.entry->bands) * loads_.seconds / loads_.pixels;
    // Falls back from this drawer's own rate to the overall one, and to 0 when nothing has been
    // timed, so an unknown job is started. At 10,000 pixels in 0.02 s, 5,000 pixels are expected
    // to take 0.01 s.
    const Rate& r = it != rates_.end() ? it->second : overall_;
    return r.pixels > 0 ? JobPixels(job) * r.seconds / r.pixels : 0;
}

bool LookGenerator::Step(double budgetSeconds) {
    const double start = Now();
    while (!Done()) {
        const double t0 = Now();
        const Job& job = jobs_[next_];
        size_t finished = 1;
        const size_t cachedBefore = cached_;
        try {
            finished = RunJob(job);
        } catch (const std::exception& e) {
            // A picture that cannot be drawn is missing, not fatal to the loading screen.
            vt::Log::Error("look: cannot draw " + job.entry->Key() + ": " + e.what());
            // The empty bitmap makes RunJob skip the picture's remaining bands.
            current_ = vt::Bitmap();
        }
        next_ += finished;
        const double t1 = Now();
        const double took = t1 - t0;
        total_ += took;
        // Loading a stored picture costs far less than drawing it: timed apart.
        lastFromCache_ = cached_ != cachedBefore;
        const double pixels = JobPixels(job) * static_cast<double>(finished);
        Rate* timed[] = {lastFromCache_ ? &loads_ : &rates_[job.entry->drawer],
                         lastFromCache_ ? nullptr : &overall_};
        for (Rate* r : timed) {
            if (!r) continue;
            r->seconds += took;
            r->pixels += pixels;
        }
        if (took > longest_) {
            longest_ = took;
            longestName_ =
                job.entry->Key() + (job.entry->bands > 1 ? " band " + std::to_string(job.band) : "");
        }
        // Done() is tested first, as jobs_[next_] would lie past the end after the last job.
        // Testing after the job is what guarantees progress even with a budget of 0.
        if (Done() || (t1 - start) + Expected(jobs_[next_]) > budgetSeconds) break;
    }
    if (Done() && !closed_) {
        // The fonts and the glyph cache are only needed while drawing.
        text_->Close();
        closed_ = true;
        if (cache_) {
            char line[160];
            std::snprintf(line, sizeof line, "look: %zu pictures in %.3f s, %zu drawn, %zu from %s", sprites_,
                          total_, drawn_, cached_, cache_->Dir().c_str());
            vt::Log::Info(line);
        }
    }
    return Done();
}

void LookGenerator::BuildAll() {
    while (!Step(1e9)) {
    }
}

}  // namespace vantile::look
