// Writes the seed archives of the package target into a folder: no binary file is kept in the
// tree, so scripts/fuzz makes them with the package writer the content tool uses.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/packages/PackageBuilder.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantile_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = true;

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
