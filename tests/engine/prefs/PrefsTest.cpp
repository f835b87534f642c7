/*
 * Drives the Prefs key-value store against real files in a temporary folder: values are set,
 * saved, dropped from memory and read back, and between close and open the files are damaged, cut
 * or replaced. The tests work mainly through the process-wide store behind Prefs::Instance(), so
 * they share state and depend on Close() between steps. Beside the main file stand a ".bak" copy,
 * temporary names and "prefs.bad-" files that hold what was moved aside, and the tests read these
 * directly. A LogCapture has to exist before the open or save whose messages it checks.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// cares about existence has to ask the filesystem.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Overwrites in place and behind the store's back, with no temporary file or checksum. The stream
// closes on return, so the bytes are there for the next open.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every test gets its own folder because the tests count the files moved aside in it.
struct PrefsTest : ::testing::Test {
    fs::path dir;
    std::string path;
    PrefsTest() {
        // mkdtemp replaces the X's inside the buffer it is given, so the template must be a
        // writable string and not a temporary path.
        std::string tmpl = (fs::temp_directory_path() / "vt-prefs-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = (dir / "prefs").string();
    }
    ~PrefsTest() override {
        // The store outlives the fixture, so it is closed here; otherwise the next test would
        // start with this one's values and path. The error code keeps remove_all from throwing out
        // of a destructor.
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Matches names that start with "prefs.bad-", so it depends on the file name chosen in the
    // constructor. Directory order is unspecified: callers expect a single file or sort the
    // contents.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.bad-", 0) == 0) out.push_back(e.path());
        return out;
    }
    // Close() does not save, so what is visible afterwards is what reached the disk. Tests go on
    // using a reference from Prefs::Instance() across this call, which relies on the instance
    // staying the same object.
    void Reopen() {
        Prefs::Close();
        Prefs::Open(path);
    }
};

// Gives the 255 bytes from 1 to 255. The counter is an int because an unsigned char would wrap to
// 0 before reaching 256 and never end the loop.
std::string AllBytesButNul() {
    std::string s;
    for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
    return s;
}

}  // namespace

TEST_F(PrefsTest, AwkwardValuesReadBackUnchanged) {
    // Newlines in keys and values, and a value shaped like the file's closing line, would mislead
    // a reader that split the file on lines or searched for its end. The long value is 3 MiB plus
    // 4 bytes. Keys must stay distinct, here and against the integers below, because the count of
    // stored keys is compared with the sum of both lists.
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
    // The defaults "fallback" and 42 are not among the saved values, so a lost entry cannot pass
    // as a good one. HasKey tells the stored empty string from a missing key.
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
    // Reading with the wrong kind acts like a missing key: the text "17" is not parsed, and the
    // caller's default comes back.
    EXPECT_EQ(p.GetInt("text", -5), -5);
    EXPECT_EQ(p.GetString("number", "none"), "none");
    EXPECT_EQ(p.GetInt("missing", 3), 3);
    EXPECT_EQ(p.GetString("missing", "fb"), "fb");

    // Setting the other kind replaces the value and its kind.
    p.SetInt("text", 4);
    p.SetString("number", "four");
    ASSERT_TRUE(p.Save());
    Reopen();
    // Checked after a reopen so that the replaced kind is known to be gone from the file too, not
    // just from memory.
    EXPECT_EQ(p.GetInt("text"), 4);
    EXPECT_EQ(p.GetString("text", "fb"), "fb");
    EXPECT_EQ(p.GetString("number"), "four");
    EXPECT_EQ(p.GetInt("number", -1), -1);
}

// Floats are a kind of their own and read back exactly; text that looks like a number is not one.
TEST_F(PrefsTest, FloatIsAKindOfItsOwn) {
    Prefs::Open(path);
    auto& p = Prefs::Instance();
    p.SetFloat("ratio", 0.1f);
    // The smallest normal float. Together with 0.1f, which has no exact binary form, it shows up
    // any digits lost in saving, since the comparisons below are exact.
    p.SetFloat("tiny", 1.17549435e-38f);
    p.SetString("asText", "0.5");
    p.SetInt("asInt", 2);
    ASSERT_TRUE(p.Save());
    Reopen();
    EXPECT_EQ(p.GetFloat("ratio", -1), 0.1f);
    EXPECT_EQ(p.GetFloat("tiny", -1), 1.17549435e-38f);
    EXPECT_EQ(p.KindOf("ratio"), Prefs::Kind::Float);
    EXPECT_EQ(p.GetFloat("asText", -1), -1);
    EXPECT_EQ(p.GetFloat("asInt", -1), -1);
    EXPECT_EQ(p.GetInt("ratio", -1), -1);
    EXPECT_EQ(p.GetString("ratio", "fb"), "fb");
    EXPECT_EQ(p.KindOf("missing"), Prefs::Kind::None);
}

// A second store on its own file: its own values and recovery, the main store untouched.
TEST_F(PrefsTest, AStoreOnItsOwnFileLeavesTheMainStoreAlone) {
    Prefs::Open(path);
    Prefs::Instance().SetString("main", "kept");
    ASSERT_TRUE(Prefs::Instance().Save());
    const std::string other = (dir / "other").string();
    {
        auto second = Prefs::OpenFile(other);
        EXPECT_EQ(second->Path(), other);
        EXPECT_FALSE(second->HasKey("main"));
        second->SetString("own", "value");
        ASSERT_TRUE(second->Save());
        // The second save turns the first into the backup: the main file now holds "newer" and the
        // backup "value".
        second->SetString("own", "newer");
        ASSERT_TRUE(second->Save());
    }
    EXPECT_FALSE(Prefs::Instance().HasKey("own"));
    EXPECT_EQ(Prefs::Instance().Path(), path);
    // Damage comes back from its own backup.
    std::string bytes = ReadFile(other);
    // "newer" becomes "Xewer", so the length still fits and just the content is wrong. The entry
    // must come back as "value", the older generation.
    bytes[bytes.find("newer")] = 'X';
    WriteFile(other, bytes);
    LogCapture log;
    auto reread = Prefs::OpenFile(other);
    EXPECT_EQ(reread->GetString("own"), "value");
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    Reopen();
    EXPECT_EQ(Prefs::Instance().GetString("main"), "kept");
}

TEST_F(PrefsTest, DeletesAndUnsavedChangesFollowTheLastSave) {
    Prefs::Open(path);
    auto& p = Prefs::Instance();
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.SetInt("c", 3);
    ASSERT_TRUE(p.Save());
    p.DeleteKey("a");
    // Deleting a key that does not exist must do no harm to the save that follows.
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

// After Close() the store still works, in memory: it has an empty path and Save() succeeds without
// writing. Open() then replaces those values instead of merging them, and opening a path with no
// file does not create one.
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

TEST_F(PrefsTest, DamageCostsOnlyTheDamagedEntryWhichComesBackFromTheBackup) {
    // Two generations: the file saved before is the backup.
    auto saveGeneration = [&](const std::string& gen) {
        auto& p = Prefs::Instance();
        p.SetString("CommonSetting", "<CommonSetting>\n  <Coin>" + gen + "</Coin>\n</CommonSetting>");
        p.SetString("GameData", "game " + gen + std::string(300, 'g'));
        p.SetString("PlayerData", "player\n" + gen);
        p.SetInt("count", gen == "old" ? 1 : 2);
        ASSERT_TRUE(p.Save());
    };
    Prefs::Open(path);
    saveGeneration("old");
    saveGeneration("new");
    Prefs::Close();
    const std::string valid = ReadFile(path);
    const std::vector<std::string> keys = {"CommonSetting", "GameData", "PlayerData", "count"};
    Prefs::Open(path);
    std::map<std::string, std::pair<std::string, std::string>> wanted;  // key -> (new, old) as text
    // "count" is an integer, and GetString would return its default for it, so its two generations
    // are written out as text by hand.
    for (auto& k : keys) wanted[k].first = k == "count" ? "2" : Prefs::Instance().GetString(k);
    // The backup is opened as a store of its own to learn the older values. Nothing is saved while
    // it is open, so its bytes can still be copied below.
    Prefs::Open(path + ".bak");
    for (auto& k : keys) wanted[k].second = k == "count" ? "1" : Prefs::Instance().GetString(k);
    Prefs::Close();
    const std::string backup = ReadFile(path + ".bak");

    std::vector<std::pair<std::string, std::string>> damaged = {{"random bytes", ""}, {"empty file", ""}};
    std::mt19937 rng(7);
    // The fixed seed gives the same 4096 bytes on every run. Index 0 is the "random bytes" case,
    // so that entry has to stay first in the list.
    for (int i = 0; i < 4096; ++i) damaged[0].second += static_cast<char>(rng());
    for (size_t i = 0; i < valid.size(); ++i) {
        std::string flipped = valid;
        // Flipping this bit keeps the digits 0 to 7 digits: '2' (0x32) becomes '6' (0x36). Damaged
        // numbers therefore still look like numbers and have to be caught by checking.
        flipped[i] = static_cast<char>(flipped[i] ^ 0x04);
        damaged.push_back({"byte flipped at " + std::to_string(i), flipped});
    }
    // Starts at 1 because a cut at 0 is the "empty file" case above.
    for (size_t n = 1; n < valid.size(); n += 7)
        damaged.push_back({"cut at " + std::to_string(n), valid.substr(0, n)});

    for (size_t i = 0; i < damaged.size(); ++i) {
        const auto& [name, bytes] = damaged[i];
        SCOPED_TRACE(name);
        // Files left by the case before would spoil the count of exactly one below.
        for (auto& f : AsideFiles()) fs::remove(f);
        WriteFile(path, bytes);
        // Both files are put back for each case, since recovery rewrites the main file and a later
        // save can change the backup.
        WriteFile(path + ".bak", backup);
        LogCapture log;
        Prefs::Open(path);
        auto& p = Prefs::Instance();
        EXPECT_TRUE(log.Contains("moved aside", LogLevel::Error));
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), bytes);
        // Nothing is missing; a damaged entry has its value of the save before.
        ASSERT_EQ(p.Keys(), keys);
        // Counts the entries that fell back to the older generation. It may stay 0, for instance
        // when the damage hits bytes that belong to no entry.
        int older = 0;
        for (auto& k : keys) {
            const std::string got = k == "count" ? std::to_string(p.GetInt(k)) : p.GetString(k);
            ASSERT_TRUE(got == wanted[k].first || got == wanted[k].second) << k;
            if (got != wanted[k].first) {
                ++older;
                EXPECT_TRUE(log.Contains("\"" + k + "\" restored from the backup", LogLevel::Warning)) << k;
            }
        }
        // One flipped byte touches one entry at most. Cuts and random bytes can cost several, so
        // they have no such bound.
        if (name.rfind("byte flipped", 0) == 0) {
            EXPECT_LE(older, 1);
        }
        if (i % 20 != 0) {
            Prefs::Close();
            continue;
        }
        // The next save writes a whole file again (a sample: saves wait for the disk).
        ASSERT_TRUE(p.Save());
        // The open above logged its errors on purpose; they are cleared so that the zero below
        // speaks for the reopen alone.
        log.Clear();
        Reopen();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(p.Keys(), keys);
        Prefs::Close();
    }
}

TEST_F(PrefsTest, WithoutABackupADamagedEntryIsLostAloneAndNamed) {
    Prefs::Open(path);
    Prefs::Instance().SetString("GameData", std::string(200, 'g'));
    Prefs::Instance().SetString("PlayerData", std::string(200, 'p'));
    ASSERT_TRUE(Prefs::Instance().Save());
    Prefs::Close();
    std::string bytes = ReadFile(path);
    // The first "ggg" is the start of the value, as the key has a capital G, so adding 100 lands
    // in the middle of its 200 characters. The key stays readable and can be named in the log.
    bytes[bytes.find("ggg") + 100] = 'x';
    WriteFile(path, bytes);
    // Even a first save leaves a backup, which would otherwise restore the entry.
    fs::remove(path + ".bak");
    LogCapture log;
    Prefs::Open(path);
    EXPECT_EQ(Prefs::Instance().Keys(), std::vector<std::string>{"PlayerData"});
    EXPECT_EQ(Prefs::Instance().GetString("PlayerData"), std::string(200, 'p'));
    EXPECT_TRUE(log.Contains("the entry \"GameData\" is damaged", LogLevel::Error));
}

TEST_F(PrefsTest, FilesOfTheFirstVersionAreStillRead) {
    // Written as the first version did: no checksum per entry, one for the file.
    auto entry = [](char kind, const std::string& k, const std::string& v) {
        // A kind letter, the two lengths, then key and value on lines of their own: entry('i',
        // "count", "-7") gives "i 5 2", "count", "-7". The lengths let a value contain newlines.
        return std::string(1, kind) + " " + std::to_string(k.size()) + " " + std::to_string(v.size()) + "\n" +
               k + "\n" + v + "\n";
    };
    std::string v1 = "VTPREFS 1\n" + entry('s', "PlayerData", "line\nnext") + entry('i', "count", "-7");
    char trailer[32];
    // The checksum covers the header and both entries but not this closing line, so it must be
    // computed before the line is appended. The 2 is the number of entries.
    std::snprintf(trailer, sizeof trailer, "end 2 %08lx\n",
                  crc32(0, reinterpret_cast<const Bytef*>(v1.data()), static_cast<uInt>(v1.size())));
    v1 += trailer;
    WriteFile(path, v1);
    LogCapture log;
    Prefs::Open(path);
    EXPECT_EQ(Prefs::Instance().GetString("PlayerData"), "line\nnext");
    EXPECT_EQ(Prefs::Instance().GetInt("count"), -7);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A damaged one has no way to tell its good entries: it is moved aside whole.
    v1[15] ^= 1;
    // The byte changed is the '9' in "s 10 9", the length of "line\nnext"; its lowest bit turned
    // makes it '8'. Nothing was saved in this test, so no backup can fill in and the store comes
    // up empty.
    WriteFile(path, v1);
    Reopen();
    EXPECT_TRUE(Prefs::Instance().Keys().empty());
    EXPECT_TRUE(log.Contains("moved aside", LogLevel::Error));
}

TEST_F(PrefsTest, TheBackupIsTheLastGoodFile) {
    Prefs::Open(path);
    auto& p = Prefs::Instance();
    p.SetInt("gen", 1);
    ASSERT_TRUE(p.Save());
    // A store saved once (the consent answer) has a backup too.
    const std::string first = ReadFile(path);
    // With no earlier generation, the backup equals the main file. After the next save it stays
    // one generation behind.
    EXPECT_EQ(ReadFile(path + ".bak"), first);
    p.SetInt("gen", 2);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(path + ".bak"), first);

    // A file damaged behind the store's back never becomes the backup.
    WriteFile(path, "damaged since");
    // The open store saves from memory, so the damaged file is simply replaced. The backup stays
    // at generation 1, as the file it would have been taken from was bad.
    p.SetInt("gen", 3);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(path + ".bak"), first);

    // A missing main file comes back from the backup.
    fs::remove(path);
    LogCapture log;
    Reopen();
    // Generation 3 was in the removed file alone, so the value falls back to 1, not to 2.
    EXPECT_EQ(p.GetInt("gen"), 1);
    EXPECT_TRUE(log.Contains("is missing", LogLevel::Error));
}

TEST_F(PrefsTest, OnlyARegularFileOfSaneSizeIsRead) {
    // The last good state is in the backup; whatever stands at the store's path is moved aside
    // unread and the backup's entries are used, as for a damaged file.
    Prefs::Open(path);
    // The backup ends up with 5 and the main file with 6, so reading 5 later proves that the
    // backup was used.
    Prefs::Instance().SetInt("coins", 5);
    ASSERT_TRUE(Prefs::Instance().Save());
    Prefs::Instance().SetInt("coins", 6);
    ASSERT_TRUE(Prefs::Instance().Save());
    Prefs::Close();
    const std::string other = (dir / "elsewhere").string();
    // A valid store holding 6. If the link to it were followed, the read would succeed with 6, so
    // the case fails on the link itself and not on bad content.
    WriteFile(other, ReadFile(path));

    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;
    };
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is a named pipe"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", path); }, "symbolic link"},
        {"a link to a store elsewhere", [&] { fs::create_symlink(other, path); }, "symbolic link"},
        {"a folder", [&] { fs::create_directory(path); }, "is a folder"},
        {"a file beyond the size limit",
         [&] {
             // The header is valid and the file is one byte over the limit once resized.
             WriteFile(path, "VTPREFS 2\n");
             fs::resize_file(path, Prefs::kMaxFileBytes + 1);
         },
         "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a folder as well as a file, and takes away a link without touching its target.
        fs::remove_all(path);
        for (auto& f : AsideFiles()) fs::remove_all(f);
        c.make();
        // In a child with a deadline and a memory limit: a store that blocks or reads for ever
        // must fail the test, not hang it or fill the machine's memory.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // SIGALRM ends a blocked child after 10 seconds. That counts as death by signal, so
            // the WIFEXITED check in the parent fails.
            alarm(10);
#if !defined(__SANITIZE_ADDRESS__)
            // Caps the address space at 1 GiB, so endless reading ends in a failed allocation.
            // AddressSanitizer reserves far more address space than that, hence the condition
            // around it.
            const rlimit limit{size_t{1} << 30, size_t{1} << 30};
            setrlimit(RLIMIT_AS, &limit);
#endif
            try {
                LogCapture log;
                Prefs::Open(path);
                const bool ok = Prefs::Instance().GetInt("coins") == 5 &&
                                log.Contains(c.logged, LogLevel::Error) &&
                                log.Contains("moved aside", LogLevel::Error);
                // _exit skips the fixture's destructor and gtest's own shutdown; a normal exit
                // path in the child could delete the folder the parent still needs. Status 1 means
                // a wrong recovery, 2 an exception.
                _exit(ok ? 0 : 1);
            } catch (...) {
                _exit(2);
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        // What was recovered stands at the path at once, as a file of its own.
        std::error_code ec;
        // symlink_status does not follow links, so a link left at the path would not pass as a
        // regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path, ec)));
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
    // The link was moved, not what it pointed at.
    EXPECT_TRUE(fs::is_regular_file(other));
    // Nor is a store larger than the limit written.
    Prefs::Open(path);
    // The value alone is as large as the limit, so the key and header push the file over it.
    Prefs::Instance().SetString("huge", std::string(Prefs::kMaxFileBytes, 'x'));
    LogCapture log;
    EXPECT_FALSE(Prefs::Instance().Save());
    EXPECT_TRUE(log.Contains("cannot save", LogLevel::Error));
}

// There is no good generation to recover here; the point is that a later aside file must not
// overwrite an earlier one.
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

// A recovery holds without waiting for a save: a run ended before its first save (a crash, a
// kill) must not bring the older backup values back over the intact newer ones, and a store
// saved only once has a backup to recover a damaged entry from.
TEST_F(PrefsTest, ARecoveredStoreIsWrittenBackAtOnce) {
    auto& p = Prefs::Instance();
    Prefs::Open(path);
    p.SetString("PlayerData", "won 1");
    p.SetString("CommonSetting", "coins 100");
    ASSERT_TRUE(p.Save());
    p.SetString("PlayerData", "won 2");
    p.SetString("CommonSetting", "coins 200");
    ASSERT_TRUE(p.Save());
    Prefs::Close();
    std::string bytes = ReadFile(path);
    // Changes the 'w' of "won 2" to 's', which damages the PlayerData entry and leaves
    // CommonSetting whole. The result must mix generations: "won 1" from the backup beside "coins
    // 200" from the main file.
    bytes[bytes.find("won 2")] ^= 0x04;
    WriteFile(path, bytes);

    Prefs::Open(path);
    EXPECT_EQ(p.GetString("PlayerData"), "won 1");
    EXPECT_EQ(p.GetString("CommonSetting"), "coins 200");
    {
        // The run ends without saving.
        LogCapture log;
        Reopen();
        // Had the recovery stayed in memory, this second open would meet the damaged file, or
        // none, and log an error.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    EXPECT_EQ(p.GetString("PlayerData"), "won 1");
    EXPECT_EQ(p.GetString("CommonSetting"), "coins 200");
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadFile(AsideFiles()[0]), bytes);

    // Saved once, then damaged: the backup the first save left gives the entry back.
    Prefs::Close();
    // Clears the backup and the aside file of the first half, so that what follows starts from a
    // store with a single save.
    fs::remove_all(dir);
    fs::create_directory(dir);
    Prefs::Open(path);
    p.SetString("IABTCF_PurposeConsents", "11111111111");
    p.SetString("IABTCF_TCString", "CQ");
    ASSERT_TRUE(p.Save());
    Prefs::Close();
    bytes = ReadFile(path);
    // Turns the first '1' into '0'. The text still looks like a proper value, so nothing but a
    // check of the content can reveal it.
    bytes[bytes.find("11111111111")] ^= 0x01;
    WriteFile(path, bytes);
    Prefs::Open(path);
    // The first open recovers; this one shows that the recovered entry is on disk.
    Reopen();
    EXPECT_EQ(p.GetString("IABTCF_PurposeConsents"), "11111111111");
    EXPECT_EQ(p.GetString("IABTCF_TCString"), "CQ");
}

// Whatever stands at a temporary name of the store or of its backup, at the start or appearing
// later, is cleared or moved aside: every save goes through, and nothing outside the store is
// written through a link.
TEST_F(PrefsTest, NothingAtATemporaryNameBlocksASave) {
    // Lies beside the test folder, not in it, so it survives the remove_all in each round and must
    // be removed at the end by hand.
    const fs::path other = dir.parent_path() / (dir.filename().string() + "-other");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a folder at prefs.tmp",
         [&] {
             fs::create_directory(path + ".tmp");
             WriteFile(path + ".tmp/kept", "kept");
         }},
        {"a folder at prefs.bak.tmp", [&] { fs::create_directory(path + ".bak.tmp"); }},
        {"a hard link at prefs.tmp", [&] { fs::create_hard_link(other, path + ".tmp"); }},
        {"a symbolic link at prefs.tmp", [&] { fs::create_symlink(other, path + ".tmp"); }},
        {"a named pipe at prefs.tmp", [&] { ASSERT_EQ(mkfifo((path + ".tmp").c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        for (bool atStart : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (atStart ? " at the start" : " during the run"));
            Prefs::Close();
            fs::remove_all(dir);
            fs::create_directory(dir);
            // Written before c.make(), because a hard link needs an existing target. The unchanged
            // text afterwards shows that no save went through a link.
            WriteFile(other, "someone else's");
            if (atStart) c.make();
            Prefs::Open(path);
            if (!atStart) c.make();
            // Two saves, so that the temporary names are used again when a main file and a backup
            // already exist.
            for (int gen = 1; gen <= 2; ++gen) {
                Prefs::Instance().SetInt("gen", gen);
                ASSERT_TRUE(Prefs::Instance().Save());
            }
            Reopen();
            EXPECT_EQ(Prefs::Instance().GetInt("gen"), 2);
            EXPECT_EQ(ReadFile(other), "someone else's");
            bool keptAside = false;
            // The name given to the moved folder is not assumed: any entry that contains a "kept"
            // file with the right text will do. For entries that are not folders, exists() is
            // false.
            for (auto& e : fs::directory_iterator(dir))
                keptAside |= fs::exists(e.path() / "kept") && ReadFile(e.path() / "kept") == "kept";
            if (std::string(c.what) == "a folder at prefs.tmp") {
                EXPECT_TRUE(keptAside);
            }
        }
    }
    fs::remove(other);
}

TEST_F(PrefsTest, FailedSaveIsReportedAndKeepsTheChanges) {
    WriteFile(dir / "notafolder", "x");
    // A regular file stands where the parent folder should be, so creating anything below it fails
    // even for a user whom permission bits would not stop.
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
    // Each value starts with its generation and key number, such as "3/5", so a file mixing two
    // generations shows at once. With the 48 KiB filler, eight values make a save of about 384
    // KiB, which widens the time in which a kill can land inside it.
    auto valueFor = [&](int gen, int k) { return std::to_string(gen) + "/" + std::to_string(k) + filler; };

    Prefs::Open(path);
    for (int k = 0; k < kKeys; ++k) Prefs::Instance().SetString("k" + std::to_string(k), valueFor(0, k));
    Prefs::Instance().SetInt("gen", 0);
    ASSERT_TRUE(Prefs::Instance().Save());
    // Closed before the forks so that each child opens the file itself and does not carry on with
    // an inherited store.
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
            // Continues from the generation on disk, so the number grows across rounds. The loop
            // has no end of its own; the kill from the parent stops it.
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
        // The child must be gone before the parent opens the store, or two processes would work on
        // the same files.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        Prefs::Open(path);
        auto& p = Prefs::Instance();
        ASSERT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_TRUE(p.HasKey("gen"));
        const int gen = p.GetInt("gen", -1);
        // Not strictly greater: a child killed before its first finished save leaves the
        // generation as it was.
        EXPECT_GE(gen, lastGen);
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(p.GetString("k" + std::to_string(k)), valueFor(gen, k));
        // The eight values and "gen" itself.
        EXPECT_EQ(p.Keys().size(), static_cast<size_t>(kKeys + 1));
        lastGen = gen;
        Prefs::Close();
    }
    // An interrupted save must never look like damage, so no round may have moved a file aside.
    EXPECT_TRUE(AsideFiles().empty());
    // The children got through many saves, so kills landed between and inside them.
    EXPECT_GT(lastGen, 10);
}
