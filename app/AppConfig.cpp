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
    "24,48,79,174,229,239,329,385,420,433,447,448,472,579,660,715,727,884,888,925,1027,1028,1035,"
    "1068,1112,1135,1198,1251,1332,1396,1402,1551,1649,1826,1832,1862,1918,1942,1970,2023,2036,"
    "2052,2149,2159,2173,2219,2254,2263,2282,2300,2332,2408,2445,2481,2511,2576,2754,2889,3046,"
    "3129,3144,3156,3167,3296,3330,3351,3465,3484,3542,3545,3650,3795,3991,3997,4124,4126,4219,"
    "4293,4338,4481,4567,4568,4691,4840,4861,4922,5013,5067,5222,5331,5408,5410,5445,5501,5545,"
    "5585,5607,5675,5827,5914,5924,5971,6040,6051,6073,6144,6168,6373,6533,6588,6601,6704,6769,"
    "6785,6832,6858,6889,7052,7076,7174,7281,7330,7340,7364,7660,7815,7822,7826,7945,8043,8082,"
    "8416,8450,8556,8647,8683,8715,8805,8869,8886,8894,8912,8937,8953,8982,8992,9003,9045,9101,"
    "9168,9330,9577,9586,9636,9640,9641,9695,9778,9807,9865,9933,9960,9971,10087,10169,10216,10288,"
    "10469,10481,10719,10774,10826,10898,10929,10994,11000,11083,11323,11413,11483,11492,11517,"
    "11681,11682,11720,11724,11741,11931,12006,12009,12124,12132,12201,12227,12236,12242,12425,"
    "12429,12435,12480,12502,12527,12632,12758,12773,12954,12963,12982,13215,13333,13403,13478,"
    "13547,13595,13659,13731,13776,13885,13886,13899,13947,13959,14003,14019,14032,14087,14250,"
    "14363,14388,14474,14484,14603,14672,14679,14870,14872,14952,15010,15074,15171,15270,15308,"
    "15322,15363,15520,15536,15556,15629,15665,15684,15712,15750,15965,15977,15983,16047,16072,"
    "16206,16271,16298,16479,16504,16599,16818,16829,16839,16899,16965,17093,17132,17223,17230,"
    "17261,17280,17372,17476,17508,17620,17811,18106,18115,18220,18300,18331,18373,18415,18494,"
    "18541,18621,18623,18638,18810,18821,18832,18845,18904,18934,18978,19003,19062,19067,19199,"
    "19365,19411,19427,19429,19438,19518,19556,19561,19593,19640,19642,19651,19780,19906,19924,"
    "20077,20101,20145,20177,20205,20245,20331,20358,20368,20487,20508,20550,20574,20633,20681,"
    "20685,20708,20798,20896,20989,21019,21069,21133,21293,21348,21664,21696,21863,22005,22010,"
    "22021,22172,22173,22193,22209,22289,22414,22515,22617,22627,22768,22807,23076,23137,23203,"
    "23247,23290,23321,23345,23431,23478,23510,23524,23626,23688,23765,23772,23782,23845,23860,"
    "24052,24060,24066,24254,24272,24275,24277,24339,24350,24428,24437,24702,24773,24943,25064,"
    "25100,25250,25255,25275,25291,25330,25337,25346,25354,25392,25422,25520,25676,25731,25775,"
    "25826,25829,25841,25978,26065,26092,26140,26164,26201,26267,26358,26371,26508,26708,26768,"
    "26781,26817,26884,26970,27108,27151,27220,27312,27315,27365,27421,27445,27522,27567,27668,"
    "27691,27839,27841,28004,28164,28309,28385,28416,28511,28552,28578,28727,28767,28809,28849,"
    "29035,29150,29376,29626,29654,29685,29769,29804,29877,29889,29925,29937,30062,30161,30167,"
    "30190,30241,30416,30521,30535,30586,30671,30716,30733,30776,30805,30828,30971,31004,31005,"
    "31032,31036,31179,31244,31252,31362,31454,31666,31729,31799,31843,31883,31963";
constexpr const char* kHardDeals =
    "169,285,299,328,657,771,1309,1367,1464,1647,1679,1767,1941,1976,1996,2048,2139,2172,2449,2501,"
    "2502,2589,2646,2886,2928,3289,3659,3681,3826,3853,4085,4467,4530,4864,4952,4978,5041,5060,"
    "5373,5514,5750,5979,6182,6290,6302,6361,6611,6644,6806,6842,7107,7301,7600,7825,7846,7967,"
    "8187,8306,8436,8629,8678,8727,8742,8811,8858,8862,9034,9070,9182,9554,9811,9915,9938,10173,"
    "10353,10388,10692,10729,10746,10911,10986,11134,11232,11233,11371,11592,11854,12109,12247,"
    "12290,12393,12410,12470,12705,12753,12794,12795,12852,13228,13304,13361,13495,13599,13605,"
    "13930,13996,14521,14879,15003,15346,15377,15546,15590,15697,15710,15905,15939,16317,16350,"
    "16397,16651,16768,16782,16810,17454,17646,17683,17922,18192,18618,18988,19013,19027,19339,"
    "19512,19590,19609,20142,20273,20728,20871,21156,21481,21554,21594,21678,21735,22170,22369,"
    "22437,22524,22657,22764,22960,23049,23546,23599,23847,23892,23927,24081,24091,24103,24193,"
    "24263,24269,24419,24989,25073,25123,25716,25749,25856,26420,26443,26576,26604,26693,26767,"
    "26926,27208,27583,27702,27790,27845,28019,28409,28434,28825,28910,28920,29001,29068,29138,"
    "29195,29253,29596,29639,29671,29672,30021,30055,30103,30245,30362,30382,30615,30647,30702,"
    "30723,30753,30807,30868,30943,31302,31465,31587,31918,32276,32388,32483,32716,32748,32889,"
    "32989,33146,33436,33500,33507,33586,33659,33698,33701,33736,33758,33839,33980,34014,34152,"
    "34273,34309,34459,34490,34546,34629,34666,34967,34982,35000,35003,35064,35141,35171,35254,"
    "35539,35698,35967,36191,36460,37096,37150,37235,37257,37429,37567,37928,37939,38465,38534,"
    "38553,38658,38878,39027,39573,39672,39710,39822,39896,39985,40293,40388,40456,40591,40628,"
    "40797,41398,41443,41637,42208,42212,42226,42350,42404,42418,42520,42607,42696,42748,43123,"
    "43265,43391,43857,44018,44203,44340,44341,44603,44632,45042,45125,45276,45497,45617,45693,"
    "45927,45948,46704,46822,46881,47361,47563,47962,48019,48074,48257,48495,48724,48833,48953,"
    "49039,49261,49357,50157,50362,50453,51007,51111,51244,51330,51560,51680,51683,51705,51900,"
    "52132,52219,52312,52989,53027,53161,53204,53889,53994,54147,54201,54420,54536,55094,55146,"
    "55257,55473,55506,55511,56235,56297,56428,56443,56732,57052,57148,57306,57346,57425,57545,"
    "57678,57722,58227,58311,58501,58540,58843,59043,59064,59094,59189,59201,59384,59388,59586,"
    "59776,59796,59833,59924,59987,60257,60407,60765,60809,60944,60966,61055,61092,61268,61345,"
    "61348,61470,61792,62138,63235,63499,63510,63558,63596,63608,63636,63755,63825,63891,63893";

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
