// Writes the seed archives of the package target into a folder: no binary file is kept in the
// tree, so scripts/fuzz makes them with the package writer the content tool uses.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/packages/PackageBuilder.h"
#include "media/look/LookCache.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && static_cast<bool>(out);
}

vt::Bitmap Picture(int w, int h) {
    vt::Bitmap b(w, h);
    for (size_t i = 0; i < b.pixels.size(); ++i) b.pixels[i] = static_cast<uint8_t>(i * 37);
    return b;
}

// A kept picture of the looks target's entry (tests/fuzz/LooksFuzz.cpp), as the cache saves it.
bool LookSeed(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const vantile::look::LookCache cache(dir.string(), 42);
    vantile::look::SpriteEntry entry;
    entry.directory = "fuzz";
    entry.name = "seed";
    entry.width = 3;
    entry.height = 2;
    entry.pixelsPerUnit = 2;
    if (!cache.Save(entry, Picture(entry.PixelWidth(), entry.PixelHeight()))) return false;
    std::error_code ec;
    std::filesystem::rename(cache.PathOf(entry), dir / "seed", ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantile_fuzz_seeds FOLDER\n");
        return 2;
    }
    // The package seeds in FOLDER/package, the looks seed in FOLDER/looks.
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "package";
    std::filesystem::create_directories(dir);
    bool ok = LookSeed(std::filesystem::path(argv[1]) / "looks");

    vt::PackageBuilder theme;  // a theme as published: faces, a background, a text
    ok = theme.AddPicture("faces/Spade1.png", Picture(4, 6)) && ok;
    ok = theme.AddPicture("bg/background_0.jpg", Picture(8, 8), 80) && ok;
    ok = theme.AddText("info.txt", "Vantile theme 1\n") && ok;
    ok = Write(dir / "theme.zip", theme.Finish()) && ok;

    vt::PackageBuilder texts;  // texts only, as a promotion package
    ok = texts.AddText("moregame/list.xml", "<list><game id=\"1\"/></list>") && ok;
    ok = Write(dir / "texts.zip", texts.Finish()) && ok;

    // Names a package must refuse, written as a hostile host would.
    ok = Write(dir / "hostile.zip", vt::WriteZip({{"../escape.txt", {'x'}},
                                                  {"/abs.png", {0x89, 'P', 'N', 'G'}},
                                                  {"ok.txt", {'o', 'k'}}})) &&
         ok;
    if (!ok) std::fprintf(stderr, "vantile_fuzz_seeds: a seed could not be written\n");
    return ok ? 0 : 1;
}
