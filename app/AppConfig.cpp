#include "app/AppConfig.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <variant>

#include "app/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "rules/TextFields.h"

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
    kMoreGameStripGames,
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

// Measured by the solver ("vantile-cli difficulty --lists" makes them again, see README): normal
// deals take its search a little past the median effort, hard deals the most.
constexpr const char* kNormalDeals =
    "24,63,205,236,270,273,359,461,473,547,563,851,957,985,1001,1084,1087,1354,1383,1475,1485,1490,"
    "1574,1575,1657,1694,1707,1817,1861,1995,1997,2043,2128,2241,2259,2272,2283,2330,2474,2530,2634,"
    "2655,2668,2759,2821,2829,2891,2935,3043,3153,3247,3272,3377,3405,3535,3558,3561,3655,3804,3848,"
    "3857,3890,3896,3913,3926,3978,4000,4193,4204,4419,4475,4539,4541,4597,4626,4648,4893,5011,5093,"
    "5132,5162,5308,5356,5396,5419,5520,5636,5741,5842,5901,6021,6086,6179,6193,6250,6327,6350,6592,"
    "6658,6694,6726,6929,6967,6976,6985,7027,7042,7119,7157,7230,7232,7241,7249,7352,7455,7485,7502,"
    "7547,7593,7636,7678,7773,7843,7885,7961,7998,7999,8184,8205,8343,8370,8382,8559,8578,8599,8691,"
    "8754,8798,8806,8812,8874,8940,9029,9052,9147,9168,9183,9221,9400,9406,9467,9482,9537,9559,9717,"
    "9753,9840,9927,9943,9956,9959,10038,10087,10115,10161,10179,10240,10243,10273,10357,10377,"
    "10402,10419,10532,10610,10623,10641,10686,10716,10897,10902,10907,10962,10985,11033,11034,"
    "11098,11224,11289,11378,11482,11485,11554,11659,11675,11687,11839,11840,11879,11917,11980,"
    "12001,12041,12073,12076,12080,12160,12177,12294,12403,12424,12508,12632,12723,12772,12774,"
    "12813,12973,12984,13001,13006,13106,13243,13421,13462,13511,13568,13580,13602,13667,13705,"
    "13717,13877,13944,13964,13973,13977,13984,14035,14111,14134,14281,14332,14403,14440,14460,"
    "14530,14669,14672,14780,14907,14915,14929,15036,15070,15073,15167,15194,15237,15246,15345,"
    "15421,15456,15458,15459,15517,15621,15676,15700,15831,15861,15862,15942,16018,16266,16270,"
    "16663,16772,16777,16800,16815,16934,16951,16986,17033,17051,17068,17129,17150,17161,17201,"
    "17303,17353,17446,17529,17726,17756,17854,17899,17988,18040,18203,18242,18311,18338,18373,"
    "18426,18459,18487,18605,18683,18929,18983,19063,19125,19183,19211,19230,19298,19301,19381,"
    "19392,19492,19630,19647,19759,19874,20001,20034,20139,20200,20247,20267,20454,20476,20478,"
    "20529,20537,20710,20780,20805,20813,20900,20998,21302,21380,21412,21434,21495,21496,21545,"
    "21657,21674,21740,21890,22064,22134,22243,22247,22295,22300,22345,22475,22523,22552,22595,"
    "22627,22710,22779,22883,22913,23127,23221,23260,23317,23326,23408,23571,23655,23680,23787,"
    "23929,24057,24098,24262,24351,24382,24421,24459,24577,24596,24663,24699,24975,24994,24995,"
    "25043,25150,25154,25165,25263,25303,25314,25486,25517,25545,25743,25848,26043,26201,26308,"
    "26395,26441,26466,26485,26648,26877,26885,26960,26987,27017,27139,27195,27257,27344,27347,"
    "27373,27481,27498,27514,27532,27654,27679,27715,27797,27972,28011,28012,28053,28100,28256,"
    "28258,28269,28331,28338,28354,28364,28366,28481,28521,28571,28590,28595,28791,28887,29092,"
    "29131,29140,29143,29181,29200,29311,29321,29356,29831,29996,30112,30168,30434,30585,30630,"
    "30674,30700,30713,30727,30891,30913,30934,30968,31076,31110,31161,31216,31233,31288,31347,"
    "31529,31561,31595,31617,31761,31867,31936,31950,31963";
constexpr const char* kHardDeals =
    "169,285,337,585,699,1025,1136,1159,1368,1464,1632,2048,2172,2173,2646,2696,2928,3102,3289,3467,"
    "3681,3699,3756,4085,4142,4368,4374,4377,4444,4467,4530,4941,5482,5964,5979,6171,6182,6290,6388,"
    "6583,6611,6806,7107,7354,7461,7825,8223,8436,8678,8742,8811,8858,9034,9182,9554,9718,9789,9830,"
    "9868,9991,10056,10103,10692,10994,11210,11233,11365,11386,11773,11854,12166,12349,12525,12753,"
    "12784,12795,12929,12976,13304,13477,13583,13599,13605,13765,13779,13930,13996,14153,14196,"
    "14212,14524,14758,15019,15354,15396,15451,15546,15956,16039,16096,16360,16397,16572,16576,"
    "16736,16840,17052,17683,17863,18192,18533,18600,18993,19013,19057,19134,19590,19975,20027,"
    "20202,20257,20418,20725,20785,21050,21446,21491,21492,21554,21595,21596,21699,21764,22137,"
    "22369,23017,23086,23797,23847,24020,24106,24263,24327,24735,24826,25123,25315,25640,25759,"
    "25856,25925,25995,26038,26048,26345,26396,26576,26693,26767,26926,26947,27114,27124,27190,"
    "27201,27519,27598,27721,27978,28019,28434,28920,29001,29138,29195,29339,29373,29399,29624,"
    "29895,29979,30032,30103,30141,30359,30382,30612,30647,30780,30984,31017,31415,31465,31541,"
    "32123,32175,32328,32388,32408,32483,32484,32505,32748,33146,33392,33436,33659,33663,33758,"
    "33835,33931,33955,34037,34043,34114,34170,34490,34503,34666,34786,34967,34991,35003,35092,"
    "35141,35171,35254,35423,35520,35539,35698,35699,35962,36289,36291,37096,37257,37340,37511,"
    "37906,37932,37939,37985,38263,38465,38532,38534,38549,38808,38924,39551,39573,39620,39679,"
    "39822,39896,40293,40456,40628,40633,40853,40917,40922,41284,41310,41637,41826,41897,42208,"
    "42257,42324,42475,42596,42696,42867,42961,43123,43152,43197,43386,43778,44025,44257,44603,"
    "44613,44780,44797,44808,45039,45243,45420,45617,45948,45966,46029,46202,46331,46392,46757,"
    "46778,47073,47125,47157,47190,47326,47756,47916,48019,48120,48198,48250,48481,48482,48493,"
    "48688,48698,48739,48934,48953,49070,49626,49888,50253,50610,50999,51098,51111,51216,51261,"
    "51280,51327,51474,51499,51514,51628,51670,51705,51721,51797,52039,52486,52572,52623,52670,"
    "53097,53112,53603,53771,54092,54103,54147,54420,54536,54683,54896,55013,55035,55198,55285,"
    "55431,55466,55511,55711,55766,55846,56206,56235,56732,57052,57148,57425,57559,57623,57634,"
    "57686,57694,58048,58163,58271,58469,58616,58627,58644,58740,58807,58808,58843,59043,59094,"
    "59189,59651,59924,60198,60467,60738,60836,60919,60944,61374,61470,61533,61792,61971,62030,"
    "62548,62620,62674,62709,62844,62975,63034,63104,63527,63596,63608,63677,63715,63889,63893";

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
        {"MoreGameStripGames", Type::Int, "5", {}},
        {"EasyString", Type::IntList, kEasyDeals, {}},
        {"NormalString", Type::IntList, kNormalDeals, {}},
        {"HardString", Type::IntList, kHardDeals, {}},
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
        case kMoreGameStripGames:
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
int AppConfig::MoreGameStripGames() { return IntOf(kMoreGameStripGames); }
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

namespace {
const vt::ResetWith kReset(&AppConfig::ResetOverrides);
}  // namespace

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
