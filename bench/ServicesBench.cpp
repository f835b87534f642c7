/*
 * Times the preference store, the image codecs and the loading of picture packages. The store
 * benchmarks go through the one shared Prefs instance, so each opens it in a temporary folder of
 * its own, closes it and then deletes the folder. The image and package benchmarks stay in memory
 * and take their pixels from Ramp, which gives the same picture on every run. Inputs are encoded
 * or packed before the loops.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/packages/AssetPackage.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/ImageCodec.h"

using namespace vt;

namespace {

Bitmap Ramp(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The casts keep the low eight bits, so the ramps repeat every 256 pixels: column 300
            // stores 44 in the first byte.
            uint8_t* p = b.At(x, y);
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = 255;
        }
    return b;
}

}  // namespace

// A save point: three records of obfuscated XML and a few dozen plain keys, flushed with fsync.
static void BM_PrefsSave(benchmark::State& state) {
    // mkdtemp replaces the six X's in place, so it needs a writable string; the unique name keeps
    // parallel runs apart.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vt-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    Prefs::Open((dir / "prefs").string());
    auto& p = Prefs::Instance();
    // The suffix runs from 10 to 29 and then repeats, leaving 20 keys that hold their second
    // value: suffix 10 is set to 0, then to 20.
    for (int i = 0; i < 40; ++i) p.SetInt("DailyChallenge/202401" + std::to_string(10 + i % 20), i);
    int n = 0;
    for (auto _ : state) {
        for (const char* key : {"PlayerData", "GameData", "CommonSetting"})
            p.SetString(key, std::string(static_cast<size_t>(state.range(0)), 'A' + n % 26));
        ++n;
        benchmark::DoNotOptimize(p.Save());
    }
    Prefs::Close();
    std::filesystem::remove_all(dir);
}
// The argument is the size of one record: three of 4 KiB make 12 KiB per save, three of 32 KiB
// make 96 KiB.
BENCHMARK(BM_PrefsSave)->Arg(4 << 10)->Arg(32 << 10)->Unit(benchmark::kMillisecond);

static void BM_PrefsOpen(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vt-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    const std::string path = (dir / "prefs").string();
    Prefs::Open(path);
    for (const char* key : {"PlayerData", "GameData", "CommonSetting"})
        Prefs::Instance().SetString(key, std::string(32 << 10, 'x'));
    Prefs::Instance().Save();
    // The store is still open from the set-up or the previous pass, so replacing it counts in the
    // time.
    for (auto _ : state) Prefs::Open(path);
    Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

// A theme background in landscape, as the table asks for it.
static void BM_DecodeBackgroundJpeg(benchmark::State& state) {
    const auto jpeg = ImageCodec::EncodeJpeg(Ramp(1280, 720), 90);
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::Decode(jpeg));
}
BENCHMARK(BM_DecodeBackgroundJpeg)->Unit(benchmark::kMillisecond);

static void BM_EncodeScreenPng(benchmark::State& state) {
    const Bitmap screen = Ramp(720, 1280);
    for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::EncodePng(screen));
}
BENCHMARK(BM_EncodeScreenPng)->Unit(benchmark::kMillisecond);

// A card-face package: 52 faces loaded and indexed, then unloaded.
static void BM_CardPackageLoadAll(benchmark::State& state) {
    PackageBuilder builder;
    const Bitmap face = Ramp(150, 210);
    for (const char* suit : {"Spade", "Heart", "Club", "Diamond"})
        for (int rank = 1; rank <= 13; ++rank)
            builder.AddPicture(std::string(suit) + std::to_string(rank) + ".png", face);
    const auto bytes = builder.Finish();
    for (auto _ : state) {
        // The package is local to the pass, so letting it go is timed along with the loading.
        auto pkg = AssetPackage::FromBytes(bytes, "faces");
        benchmark::DoNotOptimize(pkg->LoadAllSprites().size());
    }
}
BENCHMARK(BM_CardPackageLoadAll)->Unit(benchmark::kMillisecond);
