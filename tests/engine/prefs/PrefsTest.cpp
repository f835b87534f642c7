#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct PrefsTest : ::testing::Test {
    fs::path dir;
    std::string path;
    PrefsTest() {
        std::string tmpl = (fs::temp_directory_path() / "vt-prefs-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = (dir / "prefs").string();
    }
    ~PrefsTest() override {
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.bad-", 0) == 0) out.push_back(e.path());
        return out;
    }
    void Reopen() {
        Prefs::Close();
        Prefs::Open(path);
    }
};

std::string AllBytesButNul() {
    std::string s;
    for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
    return s;
}

}  // namespace

TEST_F(PrefsTest, AwkwardValuesReadBackUnchanged) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"xml", "<?xml version=\"1.0\"?>\n<PlayerData>\n  <Coin>5</Coin>\n</PlayerData>"},
        {"newlines", "\n\r\n\nline\n"},
        {"empty", ""},
        {"unicode", "\xF0\x9F\x83\x8F \xE7\xBA\xB8\xE7\x89\x8C \xC3\xA9t\xC3\xA9"},
        {"bytes", AllBytesButNul()},
        {"looks like the trailer", "end 3 0badf00d\n"},
        {"long", std::string(3 << 20, 'x') + "tail"},
        {"key with\nnewline and spaces", "v"},
        {"", "empty key"},
    };
    Prefs::Open(path);
    for (auto& [k, v] : cases) Prefs::Instance().SetString(k, v);
    const std::vector<std::pair<std::string, int>> ints = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus one", -1}};
    for (auto& [k, v] : ints) Prefs::Instance().SetInt(k, v);
    ASSERT_TRUE(Prefs::Instance().Save());

    LogCapture log;
    Reopen();
    auto& p = Prefs::Instance();
    for (auto& [k, v] : cases) {
        EXPECT_TRUE(p.HasKey(k)) << k;
        EXPECT_EQ(p.GetString(k, "fallback"), v) << k;
    }
    for (auto& [k, v] : ints) EXPECT_EQ(p.GetInt(k, 42), v) << k;
    EXPECT_EQ(p.Keys().size(), cases.size() + ints.size());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, TextAndIntegerAreSeparateKinds) {
    Prefs::Open(path);
    auto& p = Prefs::Instance();
    p.SetString("text", "17");
    p.SetInt("number", 17);
    EXPECT_EQ(p.GetInt("text", -5), -5);
    EXPECT_EQ(p.GetString("number", "none"), "none");
    EXPECT_EQ(p.GetInt("missing", 3), 3);
    EXPECT_EQ(p.GetString("missing", "fb"), "fb");

    // Setting the other kind replaces the value and its kind.
    p.SetInt("text", 4);
    p.SetString("number", "four");
    ASSERT_TRUE(p.Save());
    Reopen();
    EXPECT_EQ(p.GetInt("text"), 4);
    EXPECT_EQ(p.GetString("text", "fb"), "fb");
    EXPECT_EQ(p.GetString("number"), "four");
    EXPECT_EQ(p.GetInt("number", -1), -1);
}

TEST_F(PrefsTest, DeletesAndUnsavedChangesFollowTheLastSave) {
    Prefs::Open(path);
    auto& p = Prefs::Instance();
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.SetInt("c", 3);
    ASSERT_TRUE(p.Save());
    p.DeleteKey("a");
    p.DeleteKey("never there");
    ASSERT_TRUE(p.Save());
    p.SetInt("b", 20);  // not saved
    Reopen();
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("b"), 2);
    EXPECT_EQ(p.Keys(), (std::vector<std::string>{"b", "c"}));

    p.DeleteAll();
    ASSERT_TRUE(p.Save());
    Reopen();
    EXPECT_TRUE(p.Keys().empty());
}

TEST_F(PrefsTest, MemoryStoreBeforeOpen) {
    Prefs::Close();
    auto& p = Prefs::Instance();
    p.SetString("k", "v");
    EXPECT_EQ(p.GetString("k"), "v");
    EXPECT_TRUE(p.Save());
    EXPECT_TRUE(p.Path().empty());
    Prefs::Open(path);
    EXPECT_FALSE(p.HasKey("k"));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // A valid file to damage in every way a crash, a bad disk or a stray writer could.
    Prefs::Open(path);
    Prefs::Instance().SetString("record", "<GameData>\n</GameData>");
    Prefs::Instance().SetInt("count", 12345);
    ASSERT_TRUE(Prefs::Instance().Save());
    Prefs::Close();
    const std::string valid = ReadFile(path);

    std::vector<std::pair<std::string, std::string>> damaged = {
        {"garbage", "not a store at all"},
        {"empty file", ""},
        {"trailing bytes", valid + "x"},
    };
    for (size_t n = 0; n < valid.size(); ++n) damaged.push_back({"cut at " + std::to_string(n), valid.substr(0, n)});
    for (size_t i = 0; i < valid.size(); ++i) {
        std::string flipped = valid;
        flipped[i] = static_cast<char>(flipped[i] ^ 0x04);
        damaged.push_back({"byte flipped at " + std::to_string(i), flipped});
    }

    for (auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        for (auto& f : AsideFiles()) fs::remove(f);
        WriteFile(path, bytes);
        LogCapture log;
        Prefs::Open(path);
        EXPECT_TRUE(Prefs::Instance().Keys().empty());
        EXPECT_TRUE(log.Contains("moved aside", LogLevel::Error));
        EXPECT_FALSE(fs::exists(path));
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), bytes);
        Prefs::Close();
    }
}

TEST_F(PrefsTest, RepeatedDamageKeepsEveryAsideFile) {
    for (int i = 0; i < 3; ++i) {
        WriteFile(path, "damaged " + std::to_string(i));
        Prefs::Open(path);
        Prefs::Close();
    }
    std::vector<std::string> contents;
    for (auto& f : AsideFiles()) contents.push_back(ReadFile(f));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"damaged 0", "damaged 1", "damaged 2"}));
}

TEST_F(PrefsTest, FailedSaveIsReportedAndKeepsTheChanges) {
    WriteFile(dir / "notafolder", "x");
    path = (dir / "notafolder" / "prefs").string();
    Prefs::Open(path);
    Prefs::Instance().SetInt("k", 1);
    LogCapture log;
    EXPECT_FALSE(Prefs::Instance().Save());
    EXPECT_TRUE(log.Contains("cannot save", LogLevel::Error));
    EXPECT_EQ(Prefs::Instance().GetInt("k"), 1);
}

TEST_F(PrefsTest, KilledWhileSavingLeavesAWholeState) {
    constexpr int kKeys = 8;
    const std::string filler(48 << 10, '#');
    auto valueFor = [&](int gen, int k) { return std::to_string(gen) + "/" + std::to_string(k) + filler; };

    Prefs::Open(path);
    for (int k = 0; k < kKeys; ++k) Prefs::Instance().SetString("k" + std::to_string(k), valueFor(0, k));
    Prefs::Instance().SetInt("gen", 0);
    ASSERT_TRUE(Prefs::Instance().Save());
    Prefs::Close();

    std::mt19937 rng(20240515);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int lastGen = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Prefs::Open(path);
            auto& p = Prefs::Instance();
            for (int gen = p.GetInt("gen") + 1;; ++gen) {
                for (int k = 0; k < kKeys; ++k) p.SetString("k" + std::to_string(k), valueFor(gen, k));
                p.SetInt("gen", gen);
                p.Save();
            }
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        Prefs::Open(path);
        auto& p = Prefs::Instance();
        ASSERT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_TRUE(p.HasKey("gen"));
        const int gen = p.GetInt("gen", -1);
        EXPECT_GE(gen, lastGen);
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(p.GetString("k" + std::to_string(k)), valueFor(gen, k));
        EXPECT_EQ(p.Keys().size(), static_cast<size_t>(kKeys + 1));
        lastGen = gen;
        Prefs::Close();
    }
    EXPECT_TRUE(AsideFiles().empty());
    // The children got through many saves, so kills landed between and inside them.
    EXPECT_GT(lastGen, 10);
}
