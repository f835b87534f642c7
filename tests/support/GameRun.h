#pragma once
// Runs the real game and the maintainers' tool on a data folder of the test's own, in English,
// headless, with a fixed random seed. The test process lets go of the store file while the other
// process uses it and reads it again afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

namespace vantile::testsupport {

class GameRun : public ::testing::Test {
protected:
    vt::test::RunResult Outside(const std::string& command) {
        ForgetRecords();
        vt::Prefs::Close();
        vt::test::RunResult r = vt::test::RunShell(command, vt::test::Errors::Merge);
        vt::Prefs::Open(store.StorePath());
        return r;
    }
    // The script's lines, with further options of the game before them.
    vt::test::RunResult Play(const std::string& script, const std::string& options = "") {
        const std::string path = store.Dir() + "/script.txt";
        std::ofstream(path) << script;
        return Outside("LANGUAGE=en " + std::string(VANTILE_GAME_PATH) + " --headless --seed 7 --data-dir " +
                       store.Dir() + " " + options + " --script " + path);
    }
    vt::test::RunResult Cli(const std::string& args) {
        return Outside(std::string(VANTILE_CLI_PATH) + " " + args + " --data-dir " + store.Dir());
    }
    // The records as changed in memory, on disk for the next run.
    static void Keep() { ASSERT_TRUE(vt::Prefs::Instance().Save()); }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    TempStore store;
};

}  // namespace vantile::testsupport
