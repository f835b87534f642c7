#pragma once
// A preferences store in a fresh temporary folder, with the records and the dispatcher forgotten
// before and after each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"

namespace vantile::testsupport {

inline void ForgetRecords() {
    PlayerData::ResetInstance();
    GameData::ResetInstance();
    CommonSetting::ResetInstance();
}

class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-records-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(dir_.empty());
        ForgetRecords();
        vt::Prefs::Open(StorePath());
    }
    ~TempStore() {
        ForgetRecords();
        vt::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string StorePath() const { return dir_ + "/prefs"; }
    // Flushes, forgets the records and reads the store file again, as a new run would.
    void Restart() {
        ASSERT_TRUE(vt::Prefs::Instance().Save());
        ForgetRecords();
        vt::Prefs::Close();
        vt::Prefs::Open(StorePath());
    }

private:
    std::string dir_;
};

}  // namespace vantile::testsupport
