#include "app/AppConfig.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <variant>

#include "app/DateTime.h"
#include "engine/core/Log.h"
#include "table/rules/TextFields.h"

namespace vantile {
namespace {

enum class Type { Int, Float, Bool, Text, IntList, TextList };

using Value = std::variant<int, float, bool, std::string, std::vector<int>, std::vector<std::string>>;

struct Setting {
    const char* name;
    Type type;
    const char* defaultText;
    Value value;
    bool overridden = false;
};

enum Id {
    kWinCoin,
    kVideoCoin,
    kAdmobVideoPlayCount,
    kSpinVideoMaxCount,
    kNoAdsGameCount,
    kNoMagicGameCount,
    kMagicInitCount,
    kVideoTipsCount,
    kMagicCount,
    kMagicPrice,
    kReplayTotalTime,
    kEasyString,
    kNormalString,
    kHardString,
    kDailyChallengePath,
    kCheckTimeUrl,
    kNetTimeEarliest,
    kWebHost,
    kPackageId,
    kStoreDetailsUrl,
    kAppMoreGameLink,
    kSupportEmail,
    kAdmobBannerID,
    kAdmobInterID,
    kAdmobHighInterID,
    kAdmobVideoID,
    kAdmobTestBannerID,
    kAdmobTestInterID,
    kAdmobTestVideoID,
    kSecondVideoAppId,
    kSecondVideoPlacementId,
    kAdFillRate,
    kAdLoadSeconds,
    kConsentRegion,
    kNewPlayerQuestion,
    kIsDebug,
    kRecordKeyAlphabet,
    kCount
};

constexpr const char* kEasyDeals =
    "2,5,7,8,11,26,30,33,37,38,51,54,56,5859,77,79,85,87,91,94,97,98,99,103,104,105,109,113,116,"
    "134,144,150,151,"
    "155,163,164,164,166,173,179,180,186,195,198,892,1012,1081,1150,1375,1529,1775,2217,2397,2508,"
    "2514,3178,"
    "3225,3250,4929,5055,5152,5213,5300,5814,5877,5907,6749,6893,7018,7058,7167,7807,8355,8471,"
    "8961,9998,10772,"
    "11863,11987,12392,12411,12676,13214,13464,13532,14014,14624,14826,14876,15140,15196,17354,"
    "17772,17868,"
    "17871,18026,18150,18427,19951,20533,21657,21900,22663,23328,24176,24919,25001,25904,26719,"
    "27121,27853,"
    "28856,30072,30216,30329,30418,30584,30755,30849,31185,31316";

std::array<Setting, kCount> Defaults() {
    return {{
        {"WinCoin", Type::Int, "100", {}},
        {"VideoCoin", Type::Int, "50", {}},
        {"AdmobVideoPlayCount", Type::Int, "30", {}},
        {"SpinVideoMaxCount", Type::Int, "5", {}},
        {"NoAdsGameCount", Type::Int, "5", {}},
        {"NoMagicGameCount", Type::Int, "3", {}},
        {"MagicInitCount", Type::Int, "3", {}},
        {"VideoTipsCount", Type::Int, "4", {}},
        {"MagicCount", Type::IntList, "1,3,9", {}},
        {"MagicPrice", Type::IntList, "800,2160,5760", {}},
        {"ReplayTotalTime", Type::Float, "30", {}},
        {"EasyString", Type::IntList, kEasyDeals, {}},
        {"NormalString", Type::IntList, "24,48,57,63,69,72,86,89,92,96,114,123", {}},
        {"HardString", Type::IntList, "169,178,285,454,575,598,617,657,775,829,988,1025", {}},
        {"DailyChallengePath", Type::Text, "DailyChallenge/", {}},
        {"CheckTimeUrl",
         Type::TextList,
         "https://www.google.com,https://www.microsoft.com,https://www.apple.com",
         {}},
        {"NetTimeEarliest", Type::Text, VANTILE_BUILD_DATE, {}},
        {"WebHost", Type::Text, "https://static.vantile.app", {}},
        {"PackageId", Type::Text, "app.vantile.cards", {}},
        {"StoreDetailsUrl", Type::Text, "market://details?id=", {}},
        {"AppMoreGameLink",
         Type::Text,
         "market://details?id={0}&referrer=utm_source%3D{1}%26utm_medium%3D{1}%26utm_term%3D{1}"
         "%26utm_content%3D{1}%26utm_campaign%3D{1}%26anid%3D{1}",
         {}},
        {"SupportEmail", Type::Text, "support@vantile.app", {}},
        {"AdmobBannerID", Type::Text, "ca-app-pub-6391850234771502/3015847261", {}},
        {"AdmobInterID", Type::Text, "ca-app-pub-6391850234771502/7419026583", {}},
        {"AdmobHighInterID", Type::Text, "ca-app-pub-6391850234771502/5162093847", {}},
        {"AdmobVideoID", Type::Text, "ca-app-pub-6391850234771502/8834561920", {}},
        {"AdmobTestBannerID", Type::Text, "ca-app-pub-3940256099942544/6300978111", {}},
        {"AdmobTestInterID", Type::Text, "ca-app-pub-3940256099942544/1033173712", {}},
        {"AdmobTestVideoID", Type::Text, "ca-app-pub-3940256099942544/5224354917", {}},
        {"SecondVideoAppId", Type::Text, "vantile-video-5e1c", {}},
        {"SecondVideoPlacementId", Type::Text, "REWARDED-VIDEO-01", {}},
        {"AdFillRate", Type::Float, "1", {}},
        {"AdLoadSeconds", Type::Float, "1", {}},
        {"ConsentRegion", Type::Text, "EEA", {}},
        {"NewPlayerQuestion", Type::Bool, "true", {}},
        {"IsDebug", Type::Bool, "false", {}},
        {"RecordKeyAlphabet",
         Type::Text,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/",
         {}},
    }};
}

using rules::text::Trim;

bool ParseInt(std::string_view text, int& out) {
    const std::optional<int> v = rules::text::ParseInt(text);
    if (v) out = *v;
    return v.has_value();
}

std::vector<std::string_view> SplitComma(std::string_view text) {
    std::vector<std::string_view> parts;
    if (Trim(text).empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(Trim(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

bool Parse(Type type, std::string_view text, Value& out) {
    switch (type) {
        case Type::Int: {
            int v;
            if (!ParseInt(text, v)) return false;
            out = v;
            return true;
        }
        case Type::Float: {
            const std::optional<float> v = rules::text::ParseFloat(text);
            if (!v) return false;
            out = *v;
            return true;
        }
        case Type::Bool: {
            // A switch typed on the command line reads naturally as on/off too.
            std::optional<bool> v = rules::text::ParseBool(text);
            if (!v) {
                std::string word(Trim(text));
                for (char& c : word)
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                if (word == "on") v = true;
                if (word == "off") v = false;
            }
            if (!v) return false;
            out = *v;
            return true;
        }
        case Type::Text:
            out = std::string(text);
            return true;
        case Type::IntList: {
            std::vector<int> list;
            for (auto part : SplitComma(text)) {
                int v;
                if (!ParseInt(part, v)) return false;
                list.push_back(v);
            }
            out = std::move(list);
            return true;
        }
        case Type::TextList: {
            std::vector<std::string> list;
            for (auto part : SplitComma(text)) {
                if (part.empty()) return false;
                list.emplace_back(part);
            }
            out = std::move(list);
            return true;
        }
    }
    return false;
}

// The per-save record keys need exactly 64 distinct printable ASCII characters.
bool ValidAlphabet(const std::string& a) {
    if (a.size() != 64) return false;
    bool seen[128] = {};
    for (unsigned char c : a) {
        if (c < 0x21 || c > 0x7e || seen[c]) return false;
        seen[c] = true;
    }
    return true;
}

// The values a setting can take beyond its form: a range for numbers (each entry, for a list),
// a length for lists the panels show one by one, a set for words. None for free texts.
struct Bounds {
    double low = 0, high = 0;
    size_t length = 0;                 // entries a list must have; 0 for any
    std::vector<const char*> words{};  // the values a word may be
};

std::optional<Bounds> BoundsOf(Id id) {
    switch (id) {
        case kWinCoin:
        case kVideoCoin:
        case kNoAdsGameCount:
        case kNoMagicGameCount:
            return Bounds{0, 1'000'000};
        case kAdmobVideoPlayCount:
        case kSpinVideoMaxCount:
        case kMagicInitCount:
        case kVideoTipsCount:
            return Bounds{0, 1000};
        // The magic shop shows three offers.
        case kMagicCount:
            return Bounds{1, 1000, 3};
        case kMagicPrice:
            return Bounds{0, 1'000'000, 3};
        case kReplayTotalTime:
            return Bounds{1, 3600};
        case kAdFillRate:
            return Bounds{0, 1};
        case kAdLoadSeconds:
            return Bounds{0, 3600};
        case kConsentRegion:
            return Bounds{0, 0, 0, {"EEA", "other"}};
        default:
            return std::nullopt;
    }
}

std::string NumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// What the setting takes, in the words of a refusal: "a number from 0 to 1".
std::string Takes(const Setting& s, const std::optional<Bounds>& b) {
    const std::string range =
        b && b->words.empty() ? " from " + NumberText(b->low) + " to " + NumberText(b->high) : "";
    switch (s.type) {
        case Type::Int:
            return "a whole number" + range;
        case Type::Float:
            return "a number" + range;
        case Type::Bool:
            return "true or false (1 or 0, on or off)";
        case Type::IntList:
            return (b && b->length ? std::to_string(b->length) + " whole numbers"
                                   : std::string("whole numbers")) +
                   range + " separated by commas";
        case Type::TextList:
            return "texts separated by commas, none empty";
        case Type::Text:
            if (b && !b->words.empty()) {
                std::string out;
                for (size_t i = 0; i < b->words.size(); ++i)
                    out += (i == 0                     ? ""
                            : i + 1 == b->words.size() ? " or "
                                                       : ", ") +
                           std::string(b->words[i]);
                return out;
            }
            return "a text";
    }
    return "a value";
}

bool Within(const Value& v, const Bounds& b) {
    auto in = [&](double x) { return x >= b.low && x <= b.high; };
    if (const int* i = std::get_if<int>(&v)) return in(*i);
    if (const float* f = std::get_if<float>(&v)) return in(*f);
    if (const auto* list = std::get_if<std::vector<int>>(&v)) {
        if (b.length && list->size() != b.length) return false;
        return std::all_of(list->begin(), list->end(), [&](int x) { return in(x); });
    }
    if (const auto* word = std::get_if<std::string>(&v))
        return b.words.empty() || std::find(b.words.begin(), b.words.end(), *word) != b.words.end();
    return true;
}

std::array<Setting, kCount> MakeTable() {
    auto table = Defaults();
    for (auto& s : table)
        if (!Parse(s.type, s.defaultText, s.value))
            vt::Log::Error(std::string("## AppConfig: bad default of ") + s.name);
    return table;
}

std::array<Setting, kCount>& Table() {
    static std::array<Setting, kCount> table = MakeTable();
    return table;
}

vt::Vec2 g_screenCenter{360, 640};

int IntOf(Id id) { return std::get<int>(Table()[id].value); }
float FloatOf(Id id) { return std::get<float>(Table()[id].value); }
const std::string& TextOf(Id id) { return std::get<std::string>(Table()[id].value); }
const std::vector<int>& IntsOf(Id id) { return std::get<std::vector<int>>(Table()[id].value); }

std::string ToText(const Value& v) {
    struct Visitor {
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
            return buf;
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::vector<int>& l) const {
            std::string out;
            for (size_t i = 0; i < l.size(); ++i) out += (i ? "," : "") + std::to_string(l[i]);
            return out;
        }
        std::string operator()(const std::vector<std::string>& l) const {
            std::string out;
            for (size_t i = 0; i < l.size(); ++i) out += (i ? "," : "") + l[i];
            return out;
        }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace

int AppConfig::WinCoin() { return IntOf(kWinCoin); }
int AppConfig::VideoCoin() { return IntOf(kVideoCoin); }
int AppConfig::AdmobVideoPlayCount() { return IntOf(kAdmobVideoPlayCount); }
int AppConfig::SpinVideoMaxCount() { return IntOf(kSpinVideoMaxCount); }
int AppConfig::NoAdsGameCount() { return IntOf(kNoAdsGameCount); }
int AppConfig::NoMagicGameCount() { return IntOf(kNoMagicGameCount); }
int AppConfig::MagicInitCount() { return IntOf(kMagicInitCount); }
int AppConfig::VideoTipsCount() { return IntOf(kVideoTipsCount); }
const std::vector<int>& AppConfig::MagicCount() { return IntsOf(kMagicCount); }
const std::vector<int>& AppConfig::MagicPrice() { return IntsOf(kMagicPrice); }
float AppConfig::ReplayTotalTime() { return FloatOf(kReplayTotalTime); }
const std::vector<int>& AppConfig::EasyString() { return IntsOf(kEasyString); }
const std::vector<int>& AppConfig::NormalString() { return IntsOf(kNormalString); }
const std::vector<int>& AppConfig::HardString() { return IntsOf(kHardString); }
std::string AppConfig::DailyChallengePath() { return TextOf(kDailyChallengePath); }
const std::vector<std::string>& AppConfig::CheckTimeUrl() {
    return std::get<std::vector<std::string>>(Table()[kCheckTimeUrl].value);
}
DateTime AppConfig::NetTimeEarliest() {
    // The built-in value is the build's own date; a value refused at Override never gets here.
    return DateTime::ParseCompactDate(TextOf(kNetTimeEarliest)).value_or(DateTime());
}
std::string AppConfig::WebHost() { return TextOf(kWebHost); }
std::string AppConfig::ConfigBaseUrl() { return TextOf(kWebHost) + "/Android"; }
std::string AppConfig::PackageId() { return TextOf(kPackageId); }
std::string AppConfig::StoreDetailsUrl() { return TextOf(kStoreDetailsUrl); }
std::string AppConfig::AppMoreGameLink() { return TextOf(kAppMoreGameLink); }
std::string AppConfig::SupportEmail() { return TextOf(kSupportEmail); }
std::string AppConfig::AdmobBannerID() { return TextOf(kAdmobBannerID); }
std::string AppConfig::AdmobInterID() { return TextOf(kAdmobInterID); }
std::string AppConfig::AdmobHighInterID() { return TextOf(kAdmobHighInterID); }
std::string AppConfig::AdmobVideoID() { return TextOf(kAdmobVideoID); }
std::string AppConfig::AdmobTestBannerID() { return TextOf(kAdmobTestBannerID); }
std::string AppConfig::AdmobTestInterID() { return TextOf(kAdmobTestInterID); }
std::string AppConfig::AdmobTestVideoID() { return TextOf(kAdmobTestVideoID); }
std::string AppConfig::SecondVideoAppId() { return TextOf(kSecondVideoAppId); }
std::string AppConfig::SecondVideoPlacementId() { return TextOf(kSecondVideoPlacementId); }
float AppConfig::AdFillRate() { return FloatOf(kAdFillRate); }
float AppConfig::AdLoadSeconds() { return FloatOf(kAdLoadSeconds); }
std::string AppConfig::ConsentRegion() { return TextOf(kConsentRegion); }
bool AppConfig::NewPlayerQuestion() { return std::get<bool>(Table()[kNewPlayerQuestion].value); }
bool AppConfig::IsDebug() { return std::get<bool>(Table()[kIsDebug].value); }
std::string AppConfig::RecordKeyAlphabet() { return TextOf(kRecordKeyAlphabet); }

vt::Vec2 AppConfig::CurrentScreenCenter() { return g_screenCenter; }
void AppConfig::SetCurrentScreenCenter(vt::Vec2 centre) { g_screenCenter = centre; }

bool AppConfig::Override(std::string_view name, std::string_view value, std::string* why) {
    auto& table = Table();
    for (size_t id = 0; id < table.size(); ++id) {
        Setting& s = table[id];
        if (name != s.name) continue;
        const std::optional<Bounds> bounds = BoundsOf(static_cast<Id>(id));
        Value parsed;
        bool ok = Parse(s.type, value, parsed);
        if (ok && bounds) ok = Within(parsed, *bounds);
        std::string reason = std::string(s.name) + " takes " + Takes(s, bounds);
        if (ok && id == kRecordKeyAlphabet && !ValidAlphabet(std::get<std::string>(parsed))) {
            ok = false;
            reason = std::string(s.name) + " takes 64 different printable characters";
        }
        if (ok && id == kNetTimeEarliest && !DateTime::ParseCompactDate(std::get<std::string>(parsed))) {
            ok = false;
            reason = std::string(s.name) + " takes a date written yyyyMMdd";
        }
        if (!ok) {
            vt::Log::Error("## AppConfig: refused value \"" + rules::text::Excerpt(value) + "\" for " +
                           s.name + ": " + reason);
            if (why) *why = reason;
            return false;
        }
        s.value = std::move(parsed);
        s.overridden = true;
        return true;
    }
    vt::Log::Error("## AppConfig: unknown setting " + rules::text::Excerpt(name));
    if (why) *why = "no setting is named " + rules::text::Excerpt(name);
    return false;
}

bool AppConfig::ApplyArgs(std::vector<std::string>& args) {
    bool ok = true;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--set") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            vt::Log::Error("## AppConfig: --set needs NAME=VALUE");
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            ok = false;
            continue;
        }
        const std::string& pair = args[i + 1];
        const size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) {
            vt::Log::Error("## AppConfig: --set needs NAME=VALUE, got \"" + pair + "\"");
            ok = false;
        } else if (!Override(std::string_view(pair).substr(0, eq), std::string_view(pair).substr(eq + 1))) {
            ok = false;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return ok;
}

bool AppConfig::ApplyArgs(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ApplyArgs(args);
}

void AppConfig::ResetOverrides() {
    Table() = MakeTable();
    g_screenCenter = {360, 640};
}

bool AppConfig::IsOverridden(std::string_view name) {
    for (const auto& s : Table())
        if (name == s.name) return s.overridden;
    return false;
}

std::vector<std::string> AppConfig::Names() {
    std::vector<std::string> names;
    for (auto& s : Table()) names.emplace_back(s.name);
    return names;
}

std::string AppConfig::Get(std::string_view name) {
    for (auto& s : Table())
        if (name == s.name) return ToText(s.value);
    return {};
}

}  // namespace vantile
