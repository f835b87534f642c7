/*
 * Checks that the player, settings and game records survive saving, restarting and damage. A
 * record's members are written as XML, encrypted and kept as one text under the record's name in
 * the preferences store; the first Instance call after the records are forgotten reads it back and
 * runs any upgrade steps. The tests enter that path at different points, through members, stored
 * texts or the bytes of the store file, and then look at the members, the stored text and the log.
 * Stored text therefore has to be in place before the first Instance call of a run.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <iterator>

#include "app/RecordStore.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "engine/core/Log.h"
#include "tests/app/RecordTestSupport.h"

using namespace vantile;
using vantile::testsupport::TempStore;

namespace {

// A fresh store with no record loaded, and a log capture that starts once the store is open, so
// messages from opening it are not counted.
struct RecordsTest : ::testing::Test {
    TempStore store;
    vt::LogCapture log;

    // Reads the file as raw bytes, without line-end conversion. A file that is missing gives an
    // empty string, not an error.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Encrypts the XML as a saved record is, so that loading gets past decryption and the test is
    // about the XML itself. It changes the store in memory, which is enough for an Instance call
    // in the same run.
    static void Store(const char* key, const std::string& xml) {
        vt::Prefs::Instance().SetString(key, Security::Encrypt(xml));
    }
    // Lists the direct children of the root in document order. Elements nested deeper, such as the
    // boolean entries of the theme list, are left out, so a list counts as one name.
    static std::vector<std::string> ElementNames(const std::string& xml) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml.c_str()));
        std::vector<std::string> names;
        for (auto& n : doc.document_element().children()) names.emplace_back(n.name());
        return names;
    }
};

}  // namespace

TEST_F(RecordsTest, FirstRunGivesTheDefaultsAndWritesNothing) {
    const PlayerData& p = PlayerData::Instance();
    // A new record starts with its version flags set, which is what keeps the upgrade steps from
    // running on a first start.
    EXPECT_TRUE(p.Version208);
    EXPECT_TRUE(p.Version210);
    EXPECT_EQ(p.Magic, 0);  // the upgrade steps did nothing
    EXPECT_FALSE(p.MagicGuide);
    EXPECT_EQ(p.OpenDateTime, DateTime::MinValue());
    EXPECT_EQ(p.TotalPlayCount, 0);
    EXPECT_TRUE(p.DayDailyInfoDic.empty());

    const CommonSetting& c = CommonSetting::Instance();
    EXPECT_EQ(c.ThemeIndex, -1);
    EXPECT_EQ(c.Background, 1);
    EXPECT_EQ(c.CardFace, 1);
    EXPECT_TRUE(c.IsSound);
    EXPECT_TRUE(c.TapToMove);
    EXPECT_TRUE(c.QuickPlay);
    EXPECT_TRUE(c.WinAnimation);
    EXPECT_FALSE(c.LeftHand);
    EXPECT_EQ(c.Coin, 0);
    // No list at all is a state of its own, different from a list with no entries.
    EXPECT_FALSE(c.ThemeUnlockList.has_value());
    EXPECT_TRUE(c.Version202 && c.Version130 && c.VersionMoreGameAB203 && c.VersionTheme203);

    const GameData& g = GameData::Instance();
    EXPECT_EQ(g.state, GameState::LevelClear);
    EXPECT_TRUE(g.NoPopAction);
    EXPECT_FALSE(g.IsContinue);
    EXPECT_EQ(g.RandomNumber, 0);
    EXPECT_FALSE(g.DailyChallenge);
    EXPECT_TRUE(g.stepActions.empty());

    // Loading defaults must not store them: a key appears only when something is saved.
    EXPECT_TRUE(vt::Prefs::Instance().Keys().empty());
    EXPECT_EQ(log.Count(vt::LogLevel::Error), 0);
}

TEST_F(RecordsTest, UpgradeStepsOfOlderRecords) {
    // Older versions did not write the newer flags: they read as false.
    Store("PlayerData", "<PlayerData><PlayCounts>7</PlayCounts><Magic>1</Magic></PlayerData>");
    Store("CommonSetting",
          "<CommonSetting><ThemeIndex>4</ThemeIndex><QuickPlay>false</QuickPlay></CommonSetting>");
    Store("GameData",
          "<GameData><IsContinue>true</IsContinue><state>Playing</state><score>90</score>"
          "<RandomNumber>617</RandomNumber></GameData>");
    const PlayerData& p = PlayerData::Instance();
    EXPECT_TRUE(p.Version208);
    EXPECT_TRUE(p.MagicGuide);
    // The stored 1 becomes 3 in the step that Version208 guards.
    EXPECT_EQ(p.Magic, 3);
    EXPECT_TRUE(p.Version210);
    // The total did not exist in the stored text; it is taken over from PlayCounts.
    EXPECT_EQ(p.TotalPlayCount, 7);

    const GameData& g = GameData::Instance();  // also runs the settings' step for the game
    const CommonSetting& c = CommonSetting::Instance();
    // The stored theme 4 is dropped for -1, the value a new record has, and the stored false for
    // QuickPlay is likewise turned back on below.
    EXPECT_EQ(c.ThemeIndex, -1);
    EXPECT_TRUE(c.Version130);
    EXPECT_TRUE(c.Version202);
    EXPECT_TRUE(c.QuickPlay);
    EXPECT_FALSE(g.IsContinue);  // an older version's game is not resumed
    EXPECT_EQ(g.state, GameState::LevelClear);
    EXPECT_EQ(g.score, 0);
    // The deal number is kept although the rest of the game is cleared.
    EXPECT_EQ(g.RandomNumber, 617);

    // Each step runs once: with the flags set, stored values stay.
    PlayerData::Instance().Magic = 5;
    // Set apart from the total on purpose: had the step run again after the restart,
    // TotalPlayCount would read 9 and not 7.
    PlayerData::Instance().PlayCounts = 9;
    ASSERT_TRUE(PlayerData::Instance().Save());
    store.Restart();
    EXPECT_EQ(PlayerData::Instance().Magic, 5);
    EXPECT_EQ(PlayerData::Instance().TotalPlayCount, 7);
}

TEST_F(RecordsTest, RecordsSurviveARestartWithEveryMember) {
    ScopedTestClock clock(120);
    {
        // The references live in this block only. The restart after it resets the records, so they
        // are fetched again below.
        PlayerData& p = PlayerData::Instance();
        p.GameBestStreak = 4;
        p.NotFirstGame = true;
        p.GameHighScore = 1234;
        p.OpenDateTime = DateTime(2024, 1, 15, 0, 0, 0, DateTimeKind::Local);
        p.AdmobVideoPlayCount = 30;
        // Days are keyed by the ticks of their midnight.
        p.DayDailyInfoDic[DateTime(2024, 1, 15).Ticks()] = 2;
        // Months are keyed by the year followed directly by the month without padding, so January
        // 2024 is 20241 and November is 202411.
        p.MonthDailyInfoDic["20241"] = 1;
        ASSERT_TRUE(p.Save());
        CommonSetting& c = CommonSetting::Instance();
        // Larger than a 32-bit integer can hold, so a narrowing anywhere on the way would show.
        c.Coin = 5'000'000'000LL;
        c.ThemeIndex = 3;
        c.ThemeUnlockList = std::vector<bool>{true, false, true};
        // A tick is 100 nanoseconds, so this adds half a second and checks that the fraction is
        // stored as well.
        c.SpinTime = DateTime(2024, 1, 15, 9, 41, 7, DateTimeKind::Local).AddTicks(5'000'000);
        c.LeftHand = true;
        ASSERT_TRUE(c.Save());
        GameData& g = GameData::Instance();
        g.RandomNumber = 31316;
        g.state = GameState::Playing;
        g.IsContinue = true;
        g.DailyChallenge = true;
        g.DailyDateTime = DateTime(2024, 1, 14);
        g.stepActions = {{3, 8, 1, false, -1}, {12, 9, 1, true, 4}};
        g.PokerCardsListForRestart = {rules::Card(rules::Suit::Heart, 12),
                                      rules::Card(rules::Suit::Diamond, 1)};
        // Twelve lists with only index 2 filled: the empty ones must be stored too, or the cards
        // would come back under another index.
        g.PokerCardOptionsLists.assign(12, {});
        g.PokerCardOptionsLists[2].push_back({0, rules::Suit::Heart, 7, 2, false, {-133, 240, 0}});
        g.TempPokerCardList = "0_0_1_12_False_0_0_0|||";
        ASSERT_TRUE(g.Save());  // flushes the store
    }
    store.Restart();
    const PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(p.GameBestStreak, 4);
    EXPECT_TRUE(p.NotFirstGame);
    EXPECT_EQ(p.GameHighScore, 1234);
    EXPECT_EQ(p.OpenDateTime, DateTime(2024, 1, 15));
    // The expected time above is built without naming a kind, so the kind gets a check of its own.
    EXPECT_EQ(p.OpenDateTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(p.AdmobVideoPlayCount, 30);
    // Save builds this text from the dictionary, and loading fills the dictionary from it again.
    EXPECT_EQ(p.DayDailyChallengeInfo, "638408736000000000_2");
    EXPECT_EQ(p.DayDailyInfoDic.at(638408736000000000), 2);
    EXPECT_EQ(p.MonthDailyInfoDic.at("20241"), 1);
    const CommonSetting& c = CommonSetting::Instance();
    EXPECT_EQ(c.Coin, 5'000'000'000LL);
    EXPECT_EQ(c.ThemeIndex, 3);
    EXPECT_EQ(c.ThemeUnlockList, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(c.SpinTime.Ticks(), DateTime(2024, 1, 15, 9, 41, 7).AddTicks(5'000'000).Ticks());
    EXPECT_TRUE(c.LeftHand);
    const GameData& g = GameData::Instance();
    EXPECT_EQ(g.RandomNumber, 31316);
    EXPECT_EQ(g.state, GameState::Playing);
    EXPECT_TRUE(g.IsContinue);
    EXPECT_TRUE(g.DailyChallenge);
    EXPECT_EQ(g.DailyDateTime, DateTime(2024, 1, 14));
    EXPECT_EQ(g.stepActions, (std::vector<rules::StepAction>{{3, 8, 1, false, -1}, {12, 9, 1, true, 4}}));
    ASSERT_EQ(g.PokerCardsListForRestart.size(), 2u);
    EXPECT_EQ(g.PokerCardsListForRestart[1].CardSuit, rules::Suit::Diamond);
    ASSERT_EQ(g.PokerCardOptionsLists.size(), 12u);
    ASSERT_EQ(g.PokerCardOptionsLists[2].size(), 1u);
    EXPECT_EQ(g.PokerCardOptionsLists[2][0].CardNumber, 7);
    EXPECT_EQ(g.PokerCardOptionsLists[2][0].CardPosition, (rules::Vector3{-133, 240, 0}));
    EXPECT_EQ(g.TempPokerCardList, "0_0_1_12_False_0_0_0|||");
    EXPECT_EQ(log.Count(vt::LogLevel::Error), 0);
}

TEST_F(RecordsTest, CorruptedGameRecordLoadsAsNewAndKeepsItsText) {
    GameData::Instance().RandomNumber = 892;
    GameData::Instance().IsContinue = true;
    GameData::Instance().state = GameState::Playing;
    PlayerData::Instance().GameWonCounts = 12;
    CommonSetting::Instance().Coin = 450;
    ASSERT_TRUE(PlayerData::Instance().Save());
    ASSERT_TRUE(CommonSetting::Instance().Save());
    ASSERT_TRUE(GameData::Instance().Save());

    std::string text = vt::Prefs::Instance().GetString("GameData");
    // One character missing from the middle is enough to make the encoded text unreadable as a
    // whole.
    text.erase(text.size() / 2, 1);
    vt::Prefs::Instance().SetString("GameData", text);
    // The restart saves the damaged text as an ordinary entry. To the store the file is in order,
    // so nothing is restored from its backup and the fault is found only when the record is
    // decoded.
    store.Restart();

    const GameData& g = GameData::Instance();
    EXPECT_FALSE(g.IsContinue);
    EXPECT_EQ(g.state, GameState::LevelClear);
    EXPECT_EQ(g.RandomNumber, 0);
    EXPECT_TRUE(log.Contains("GameData could not be loaded", vt::LogLevel::Error));
    EXPECT_EQ(PlayerData::Instance().GameWonCounts, 12);
    EXPECT_EQ(CommonSetting::Instance().Coin, 450);
    // Loading destroyed nothing: the text stays until a save replaces it, and a copy is kept.
    EXPECT_EQ(vt::Prefs::Instance().GetString("GameData"), text);
    EXPECT_EQ(vt::Prefs::Instance().GetString("GameData.corrupt"), text);
    // Saving is what replaces the unreadable text; after it the entry decrypts again.
    ASSERT_TRUE(GameData::Instance().Save());
    EXPECT_TRUE(Security::Decrypt(vt::Prefs::Instance().GetString("GameData")));
}

TEST_F(RecordsTest, DamageOnDiskCostsOnlyTheDamagedRecord) {
    // Two saves: the store keeps the first as its backup.
    auto saveAll = [&](int deal, int wins, int64_t coins) {
        GameData::Instance().RandomNumber = deal;
        PlayerData::Instance().GameWonCounts = wins;
        CommonSetting::Instance().Coin = coins;
        ASSERT_TRUE(PlayerData::Instance().Save());
        ASSERT_TRUE(CommonSetting::Instance().Save());
        // GameData goes last because its save flushes the store. The three records then reach the
        // file together, and the file kept as the backup holds a matching set.
        ASSERT_TRUE(GameData::Instance().Save());
    };
    saveAll(7, 5, 100);
    saveAll(8, 6, 200);
    // From here on the file stands for 8, 6, 200 and its backup for 7, 5, 100, so each value read
    // later shows which of the two it came from.
    const std::string valid = ReadBytes(store.StorePath());
    const std::string backup = ReadBytes(store.StorePath() + ".bak");
    // Records are forgotten and the store closed before the files are replaced, so nothing still
    // in memory is written over them. The backup is put back as well, which gives each round the
    // same start. The log is cleared just before opening, so it holds only what reading the
    // damaged file reports.
    auto damageTo = [&](const std::string& bytes) {
        vantile::testsupport::ForgetRecords();
        vt::Prefs::Close();
        WriteBytes(store.StorePath(), bytes);
        WriteBytes(store.StorePath() + ".bak", backup);
        log.Clear();
        vt::Prefs::Open(store.StorePath());
    };
    auto expectRecords = [&](int deal, int wins, int64_t coins) {
        EXPECT_EQ(GameData::Instance().RandomNumber, deal);
        EXPECT_EQ(PlayerData::Instance().GameWonCounts, wins);
        EXPECT_EQ(CommonSetting::Instance().Coin, coins);
    };

    // A flipped byte in the middle of one record's stored text: that record is the one saved
    // before, the others are the newest.
    for (const char* key : {"CommonSetting", "GameData", "PlayerData"}) {
        SCOPED_TRACE(key);
        std::string bytes = valid;
        // In the store file a key stands on a line of its own with its text on the next, so the
        // search includes both line ends and cannot hit the name inside another text.
        const size_t at = bytes.find(std::string("\n") + key + "\n");
        ASSERT_NE(at, std::string::npos);
        // The text starts two places after the key's last character offset, so +40 lands on its
        // character 38, counted from 0. One flipped bit is enough to be noticed.
        bytes[at + std::strlen(key) + 40] ^= 0x10;
        damageTo(bytes);
        const std::string k = key;
        // For GameData this reads 7, 6, 200: the deal from the backup, wins and coins from the
        // newer file.
        expectRecords(k == "GameData" ? 7 : 8, k == "PlayerData" ? 5 : 6, k == "CommonSetting" ? 100 : 200);
        EXPECT_TRUE(log.Contains("the entry \"" + k + "\" is damaged", vt::LogLevel::Error));
        EXPECT_TRUE(log.Contains("\"" + k + "\" restored from the backup", vt::LogLevel::Warning));
    }
    // Cut after the first record (keys are kept in order: CommonSetting first).
    const size_t gameHeader = valid.rfind('\n', valid.find("\nGameData\n") - 1) + 1;
    damageTo(valid.substr(0, gameHeader + 5));
    expectRecords(7, 5, 200);
    // Random bytes: everything as saved before.
    std::string noise(valid.size(), '\0');
    // The pattern is computed from the index, so the bytes are the same in every run and a failure
    // can be repeated.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 + 17);
    damageTo(noise);
    expectRecords(7, 5, 100);
    EXPECT_TRUE(log.Contains("moved aside", vt::LogLevel::Error));
}

TEST_F(RecordsTest, EveryKindOfBrokenGameRecordFallsBack) {
    struct Case {
        const char* what;
        std::string stored;
        // The message shows how far the text got: the first case fails before there is any XML,
        // the others when the XML is read.
        const char* logged;
    };
    const Case cases[] = {
        {"not Base64", "this is not a record at all, not even close!", "could not be loaded"},
        {"not XML", Security::Encrypt("<GameData><steps>"), "Deserialize GameData found error"},
        {"another record", Security::Encrypt("<PlayerData />"), "Deserialize GameData found error"},
        {"a bad number", Security::Encrypt("<GameData><steps>12a</steps></GameData>"),
         "Deserialize GameData found error"},
        {"an unknown state", Security::Encrypt("<GameData><state>Paused</state></GameData>"),
         "Deserialize GameData found error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each round, as Instance would otherwise return the record loaded for the
        // previous case.
        vantile::testsupport::ForgetRecords();
        log.Clear();
        vt::Prefs::Instance().SetString("GameData", c.stored);
        const GameData& g = GameData::Instance();
        EXPECT_EQ(g.state, GameState::LevelClear);
        EXPECT_FALSE(g.IsContinue);
        EXPECT_TRUE(log.Contains(c.logged, vt::LogLevel::Error));
        // Falling back to a new game leaves the unreadable text in the store as it was.
        EXPECT_EQ(vt::Prefs::Instance().GetString("GameData"), c.stored);
    }
}

TEST_F(RecordsTest, BrokenSnapshotIsNotResumed) {
    // A record that reads as XML but whose undo history does not: the deal is kept, the game is
    // not resumed from half a snapshot.
    Store("GameData",
          "<GameData><IsContinue>true</IsContinue><state>Playing</state><RandomNumber>5</"
          "RandomNumber>"
          "<StepActionList>3_8_1_False_-1|3_x</StepActionList></GameData>");
    const GameData& g = GameData::Instance();
    EXPECT_FALSE(g.IsContinue);
    EXPECT_EQ(g.state, GameState::LevelClear);
    EXPECT_EQ(g.RandomNumber, 5);
    // The first step, 3_8_1_False_-1, is well formed, yet it is dropped along with the bad one:
    // the history is taken whole or not at all.
    EXPECT_TRUE(g.stepActions.empty());
    EXPECT_TRUE(log.Contains("malformed StepActionList", vt::LogLevel::Error));
}

TEST_F(RecordsTest, XmlHasTheStoredMembersInOrder) {
    // A record built directly, not through Instance, so neither loading nor the store is involved.
    GameData g;
    g.state = GameState::Playing;
    const std::string xml = SerializerHelper::Serialize(g);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    EXPECT_EQ(xml.find("xmlns"), std::string::npos);
    EXPECT_NE(xml.find("<state>Playing</state>"), std::string::npos);
    EXPECT_NE(xml.find("<NoPopAction>true</NoPopAction>"), std::string::npos);
    EXPECT_NE(xml.find("<DailyDateTime>0001-01-01T00:00:00</DailyDateTime>"), std::string::npos);
    // The names and their order are the stored format itself. A member that is added, renamed or
    // moved changes this list and the counts below.
    EXPECT_EQ(ElementNames(xml),
              (std::vector<std::string>{"PokerCardsForRestartStringList", "IsContinue", "IsRestart",
                                        "PokerCardOptionsStringList", "StepActionList", "TempPokerCardList",
                                        "state", "steps", "MagicUse", "Revive", "score", "playTotalTime",
                                        "NoPopAction", "RandomNumber", "StartCalcTime", "DailyChallenge",
                                        "DailyDateTime"}));
    EXPECT_EQ(ElementNames(SerializerHelper::Serialize(PlayerData())).size(), 26u);

    CommonSetting c;
    EXPECT_EQ(ElementNames(SerializerHelper::Serialize(c)).size(), 21u);  // no list, no element
    // The solver's switches come last, so an older record reads with them off.
    EXPECT_EQ(ElementNames(SerializerHelper::Serialize(c)).back(), "WinningMoveHint");
    c.ThemeUnlockList = std::vector<bool>{false, true};
    const std::string withList = SerializerHelper::Serialize(c);
    // With a value the list takes its fixed place, index 12, between the other members and not at
    // the end.
    EXPECT_EQ(ElementNames(withList)[12], "ThemeUnlockList");
    EXPECT_NE(withList.find("<boolean>false</boolean>"), std::string::npos);
    c.ThemeUnlockList = std::vector<bool>{};
    auto back = SerializerHelper::Deserialize<CommonSetting>(SerializerHelper::Serialize(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ThemeUnlockList, std::vector<bool>{});  // an empty list is still a list
}

TEST_F(RecordsTest, AbsentMembersReadAsZeroNotAsDefaults) {
    // Reading starts from zero values and not from a new record's defaults: Background gives 0
    // here and 1 in a new record. This is why a version flag that an older record lacks reads as
    // false and its upgrade step runs.
    auto c = SerializerHelper::Deserialize<CommonSetting>("<CommonSetting/>");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Background, 0);
    EXPECT_FALSE(c->IsSound);
    EXPECT_EQ(c->ThemeIndex, 0);
    EXPECT_FALSE(c->Version130);
    EXPECT_FALSE(c->ThemeUnlockList);
    auto g = SerializerHelper::Deserialize<GameData>(
        "<?xml version=\"1.0\"?><GameData><score>3</score></GameData>");
    ASSERT_TRUE(g);
    // Start is the state with the value zero; a new record begins at LevelClear.
    EXPECT_EQ(g->state, GameState::Start);
    EXPECT_FALSE(g->NoPopAction);
    EXPECT_EQ(g->score, 3);
    // Blanks around values and unknown members are accepted.
    auto s = SerializerHelper::Deserialize<CommonSetting>(
        "<CommonSetting>\n  <Coin> 5000000000 </Coin>\n  <Extra>1</Extra>\n  "
        "<IsRated>1</IsRated>\n</CommonSetting>");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Coin, 5'000'000'000LL);
    // For a bool the digit 1 is accepted as well as the word true; "yes" below is not.
    EXPECT_TRUE(s->IsRated);
    for (const char* bad : {"", "not xml", "<CommonSetting><Coin>1</Coin>",
                            "<CommonSetting><IsSound>yes</IsSound></CommonSetting>",
                            "<CommonSetting><Background>2147483648</Background></CommonSetting>",
                            "<CommonSetting><SpinTime>yesterday</SpinTime></CommonSetting>",
                            "<CommonSetting><ThemeUnlockList><boolean>x</boolean></"
                            "ThemeUnlockList></CommonSetting>"}) {
        // Each text fails as a whole, even where one member was readable, as with the Coin in the
        // root that is not closed. 2147483648 is one more than an int holds and is refused, not
        // wrapped around.
        log.Clear();
        EXPECT_FALSE(SerializerHelper::Deserialize<CommonSetting>(bad)) << bad;
        EXPECT_TRUE(log.Contains("Deserialize CommonSetting found error", vt::LogLevel::Error)) << bad;
    }
}

TEST_F(RecordsTest, UnwritableTextIsNotSaved) {
    // Gives the store a good text first, so the loop can show that a refused save leaves it in
    // place.
    ASSERT_TRUE(GameData::Instance().Save());
    const std::string before = vt::Prefs::Instance().GetString("GameData");
    // XML carries no NUL or other control character but tab and line ends, nor broken UTF-8.
    for (const std::string& bad : {std::string("a\x01b"), std::string("a\0b", 3), std::string("\xC3")}) {
        log.Clear();
        GameData::Instance().TempPokerCardList = bad;
        // The text is refused while the XML is built, before the store is touched. The lone C3
        // byte opens a two-byte UTF-8 sequence that has no second byte, and the explicit length of
        // 3 keeps the NUL from ending the string early.
        EXPECT_FALSE(GameData::Instance().Save());
        EXPECT_TRUE(log.Contains("Serialize GameData found error", vt::LogLevel::Error));
        EXPECT_EQ(vt::Prefs::Instance().GetString("GameData"), before);
    }
}

TEST_F(RecordsTest, StoredTextsComeBackByteForByte) {
    // XML readers turn a carriage return into a line feed unless it is written as a reference.
    const std::string texts[] = {
        "a\rb",
        "line\r\nnext\r\n",
        "\r",
        "\r\r\n\n\r",
        "lf\nonly\n",
        "back\\slash\\\\",
        "&#13; &amp; &lt;x&gt; ]]> \"'",
        "\t tabs and  spaces \t",
        " ",
        "\n",
        "\xC3\xA9t\xC3\xA9 \xE7\xBA\xB8\xE7\x89\x8C \xF0\x9F\x83\x8F",
    };
    for (const std::string& text : texts) {
        // PrintToString shows control characters as escapes, so a failing text can be told from
        // the others.
        SCOPED_TRACE(testing::PrintToString(text));
        GameData record;
        record.TempPokerCardList = text;
        ASSERT_TRUE(records::Store("GameData", SerializerHelper::Serialize(record)));
        // Makes the text pass through the store file and not just through memory before it is
        // loaded again.
        store.Restart();
        auto back = records::Load<GameData>("GameData");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->TempPokerCardList, text);
    }
    EXPECT_EQ(log.Count(vt::LogLevel::Error), 0);
}

TEST_F(RecordsTest, DailyInfoTextForms) {
    PlayerData& p = PlayerData::Instance();
    p.DayDailyInfoDic[DateTime(2024, 1, 15).Ticks()] = 2;
    EXPECT_EQ(PlayerData::DayInfoToText(p.DayDailyInfoDic), "638408736000000000_2");
    EXPECT_EQ(PlayerData::DayInfoToText({}), "");
    const std::map<int64_t, int> days = {
        {638408736000000000, 2}, {638409600000000000, 1}, {638410464000000000, 0}};
    EXPECT_EQ(PlayerData::DayInfoFromText(PlayerData::DayInfoToText(days)), days);
    const std::map<std::string, int> months = {{"20241", 3}, {"202312", 31}};
    // The map is ordered by text and not by date. Here both agree, as the fourth character
    // decides: 3 comes before 4. Reading below accepts the entries in either order.
    EXPECT_EQ(PlayerData::MonthInfoToText(months), "202312_31|20241_3");
    EXPECT_EQ(PlayerData::MonthInfoFromText("20241_3|202312_31"), months);
    EXPECT_TRUE(PlayerData::MonthInfoFromText("").empty());
    // A malformed entry is skipped and logged; the others are read.
    EXPECT_EQ(PlayerData::DayInfoFromText("abc_2|638408736000000000_2|1_2_3|12||_|638409600000000000_x"),
              (std::map<int64_t, int>{{638408736000000000, 2}}));
    // Of the seven entries in the text above, only the second is two whole numbers joined by one
    // underscore. The others have a word for a number, three parts, one part, or nothing at all.
    EXPECT_TRUE(log.Contains("skipped the malformed day entry \"abc_2\"", vt::LogLevel::Error));
}

TEST_F(RecordsTest, AskingForAnUnplayedDayAddsItAtZero) {
    ScopedTestClock clock(0);
    PlayerData& p = PlayerData::Instance();
    // The time of day does not matter: 18:45 is looked up under the midnight of its day, the key
    // checked on the next line.
    EXPECT_EQ(p.GetDayDailyInfo(DateTime(2024, 1, 15, 18, 45, 0)), 0);
    EXPECT_EQ(p.DayDailyInfoDic.count(638408736000000000), 1u);
    p.DayDailyInfoDic[638408736000000000] = 1;
    // The same lookup by ticks finds the value changed in the dictionary, and the entry is not set
    // back to zero.
    EXPECT_EQ(p.GetDayDailyInfo(int64_t{638408736000000000}), 1);
    EXPECT_EQ(p.GetMonthDailyInfo(DateTime(2024, 11, 3)), 0);
    EXPECT_EQ(p.MonthDailyInfoDic.count("202411"), 1u);
    // Saving turns both dictionaries into their text members. The month that was only asked about
    // is written too, with the count 0.
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(p.DayDailyChallengeInfo, "638408736000000000_1");
    EXPECT_EQ(p.MonthDailyChallengeInfo, "202411_0");
}

TEST_F(RecordsTest, PlayerCountersAndStatisticsReset) {
    PlayerData& p = PlayerData::Instance();
    p.AddPlayGameCount(3);
    p.AddPlayGameWinCount(2);
    p.AddPlayGameNoPopCount(1);
    p.AddPlayGameWinStreakCount(2);
    p.GameHighScore = 900;
    p.GameBestTime = 80;
    p.Magic = 4;
    EXPECT_EQ(p.PlayCounts, 3);
    // One call raised both the count the statistics show and the total behind GetPlayGameCount.
    // They part at ResetData, which clears the first and leaves the second at 3.
    EXPECT_EQ(p.GetPlayGameCount(), 3);
    p.ResetData();
    EXPECT_EQ(p.PlayCounts, 0);
    EXPECT_EQ(p.GameWonCounts, 0);
    EXPECT_EQ(p.GameNoPopCounts, 0);
    EXPECT_EQ(p.GameWinStreak, 0);
    EXPECT_EQ(p.GameHighScore, 0);
    EXPECT_EQ(p.GameBestTime, 0);
    EXPECT_EQ(p.GetPlayGameCount(), 3);  // unlock thresholds keep counting
    EXPECT_EQ(p.Magic, 4);
}

TEST_F(RecordsTest, GameIntialClearsOnlyTheGameInProgress) {
    GameData& g = GameData::Instance();
    g.RandomNumber = 77;
    g.DailyChallenge = true;
    g.DailyDateTime = DateTime(2024, 1, 2);
    g.StepActionList = "3_8_1_False_-1";
    g.stepActions = {{3, 8, 1, false, -1}};
    // Every member that Intial resets is first given another value than the one expected after it;
    // for NoPopAction that is false, since its reset value is true.
    g.steps = g.score = g.playTotalTime = g.MagicUse = g.Revive = 9;
    g.IsContinue = g.IsRestart = g.StartCalcTime = true;
    g.NoPopAction = false;
    g.state = GameState::Win;
    g.Intial();
    EXPECT_EQ(g.steps + g.score + g.playTotalTime + g.MagicUse + g.Revive, 0);
    EXPECT_FALSE(g.IsContinue || g.IsRestart || g.StartCalcTime);
    EXPECT_TRUE(g.NoPopAction);
    EXPECT_EQ(g.state, GameState::LevelClear);
    EXPECT_EQ(g.RandomNumber, 77);
    EXPECT_TRUE(g.DailyChallenge);
    EXPECT_EQ(g.DailyDateTime, DateTime(2024, 1, 2));
    // The undo history stays in both forms, the text and the list, so code that begins another
    // deal must clear it separately.
    EXPECT_EQ(g.StepActionList, "3_8_1_False_-1");
    EXPECT_EQ(g.stepActions.size(), 1u);
}
