/*
 * Keeps the game's settings in one table, each with a name, a kind, a default text and a parsed
 * value. The table is built from the default texts on first use, and the typed getters then read
 * it by index at each call, so a change shows at the next read. Command-line pairs go through
 * ApplyArgs to Override, which parses and checks a value before storing it, so a refused one
 * leaves the old value in place. ResetOverrides rebuilds the table and puts the separately held
 * screen centre back. Apply overrides before other code copies a setting, because copies are not
 * updated.
 */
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

// The kind decides which alternative of Value a setting holds: Parse creates it and the getters
// read it with std::get. A new kind needs a case in Parse and Takes, an alternative in Value, an
// overload in ToText's visitor and, if it can be bounded, a branch in Within.
enum class Type { Int, Float, Bool, Text, IntList, TextList };

using Value = std::variant<int, float, bool, std::string, std::vector<int>, std::vector<std::string>>;

// One row of the table. Name and default text are plain pointers, so they must point to text that
// lives as long as the program, as string literals do.
struct Setting {
    const char* name;
    Type type;
    const char* defaultText;
    // Holds int 0, the variant's first alternative, until Parse succeeds; after that it holds the
    // alternative that belongs to the row's kind.
    Value value;
    // Set by any accepted Override, even one that repeats the default. Only a rebuilt table clears
    // it.
    bool overridden = false;
};

// These are the indexes into the table, so their order must match the rows of Defaults exactly.
// Two swapped rows of the same kind would silently trade values, and two of different kinds would
// make std::get throw. kCount must stay last, since it sizes the array.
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
    "24,48,57,64,131,133,301,307,327,377,577,608,644,663,666,691,694,761,766,800,915,1034,1069,"
    "1434,1442,1458,1477,1479,1645,1691,1748,1857,1957,2208,2332,2452,2491,2497,2654,2702,2819,"
    "2972,3008,3089,3093,3123,3164,3214,3232,3332,3423,3481,3539,3561,3588,3658,3743,3791,3835,"
    "3836,3859,3880,3905,3933,3969,4013,4022,4103,4105,4214,4245,4266,4267,4420,4435,4438,4576,"
    "4618,4729,4798,4834,4906,4975,5001,5139,5174,5338,5373,5404,5445,5465,5489,5552,5731,5741,"
    "5750,5757,6099,6178,6189,6193,6201,6218,6239,6250,6273,6410,6412,6440,6472,6582,6684,6699,"
    "6832,6839,6949,6961,6993,7027,7086,7136,7154,7222,7227,7313,7359,7365,7540,7552,7563,7838,"
    "7848,7919,7938,7939,7961,7983,7987,8067,8145,8294,8393,8603,8632,8754,8798,8815,8863,9020,"
    "9029,9051,9196,9284,9287,9503,9565,9596,9603,9604,9688,9691,9755,9777,9805,9989,10062,10064,"
    "10230,10281,10301,10398,10415,10430,10434,10483,10511,10515,10560,10656,10682,10716,10726,"
    "10784,10955,11088,11106,11134,11294,11320,11627,11800,11832,11907,12066,12080,12145,12196,"
    "12210,12296,12350,12397,12468,12521,12539,12654,12738,12794,12839,12969,12973,13008,13095,"
    "13275,13293,13363,13499,13540,13568,13686,13731,13785,13814,13831,13873,13947,13989,14178,"
    "14345,14390,14460,14538,14587,14590,14672,14762,14946,14963,15229,15246,15258,15270,15284,"
    "15318,15394,15410,15466,15527,15540,15636,15664,15713,15722,15736,15749,15786,15796,15846,"
    "15848,15861,15938,16002,16177,16180,16277,16400,16461,16532,16722,16754,16802,16826,16870,"
    "16886,16975,17363,17438,17473,17574,17686,17718,17746,17889,17955,17972,17974,17989,18006,"
    "18093,18158,18308,18351,18426,18522,18633,18655,18767,18875,19027,19198,19251,19257,19268,"
    "19315,19321,19370,19406,19418,19423,19642,19750,19764,19783,19919,19921,19946,19987,20022,"
    "20047,20177,20351,20478,20581,20642,20679,20874,20881,20917,20954,21096,21157,21185,21250,"
    "21302,21365,21383,21396,21412,21452,21574,21625,21712,21770,21778,21810,21928,21950,22084,"
    "22166,22335,22348,22410,22453,22655,22746,22772,22773,22810,22899,22936,22942,23094,23169,"
    "23199,23206,23260,23354,23463,23500,23631,23702,23778,23901,24088,24123,24152,24166,24634,"
    "24713,24830,24988,25063,25076,25239,25295,25296,25316,25384,25401,25405,25486,25539,25575,"
    "25663,25687,25760,25765,25810,25940,25983,26061,26091,26154,26255,26314,26321,26354,26411,"
    "26443,26468,26538,26561,26689,26716,26897,26906,26929,26972,27087,27113,27140,27210,27311,"
    "27320,27434,27486,27541,27566,27609,27665,27683,27785,27840,27858,28124,28149,28333,28456,"
    "28533,28571,28886,28911,29026,29044,29103,29131,29247,29384,29410,29425,29431,29455,29564,"
    "29690,29794,29809,29831,29869,29902,29940,29964,30052,30062,30076,30089,30127,30134,30163,"
    "30331,30420,30490,30535,30615,30741,30753,30773,30799,30826,30891,30911,30935,30962,30979,"
    "30995,31213,31244,31277,31482,31496,31508,31666,31732,31777,31843,31876,31963";
// Adjacent literals are joined with nothing between them, so a line that is followed by another
// must end in a comma. Without the one after 3647, that number and the 3681 below it would be read
// as 36473681.
constexpr const char* kHardDeals =
    "169,285,337,585,718,829,1136,1159,1464,1805,2173,2416,2696,2860,2928,3102,3112,3239,3289,3647,"
    "3681,3699,3756,3799,4003,4085,4374,4377,4444,4467,4530,4738,4941,5087,5165,5964,5979,6171,"
    "6182,6290,6365,6583,6611,6806,6834,6918,7107,7354,7435,7825,8044,8436,8678,8688,8726,8742,"
    "8811,8858,9034,9066,9182,9554,9718,9830,9883,10655,10994,11155,11210,11233,11386,11497,11771,"
    "11773,11854,12166,12753,12784,12795,12976,13193,13279,13304,13477,13599,13765,13930,13996,"
    "14153,14196,14363,14580,14717,14758,15451,15546,15905,16039,16096,16317,16360,16397,16568,"
    "16572,16840,16963,17010,17052,17175,17355,17683,18192,18394,18420,18533,18600,18993,19057,"
    "19134,19590,19975,20202,20418,20725,20792,21036,21050,21491,21492,21554,21587,21596,21859,"
    "21948,22004,22369,22418,22651,23086,23487,23797,23847,24020,24106,24229,24263,25123,25246,"
    "25315,25484,25558,25640,25648,25759,25856,25995,26038,26048,26543,26576,26693,26856,26947,"
    "27124,27201,27519,27702,27721,27978,28019,28822,28920,29001,29138,29195,29225,29358,29373,"
    "29399,29624,29979,30032,30103,30141,30286,30359,30375,30647,31087,31302,31415,31465,31541,"
    "31587,31780,32123,32328,32388,32408,32483,32484,32708,32748,32797,33003,33146,33162,33436,"
    "33659,33713,33758,33835,33850,34037,34043,34059,34170,34309,34490,34666,34786,34967,34991,"
    "35003,35141,35171,35185,35254,35520,35698,36289,36291,36443,37096,37257,37906,37931,37932,"
    "37939,37985,38263,38465,38532,38534,38549,38600,38924,39186,39514,39551,39573,39679,39822,"
    "39896,40381,40382,40456,40580,40628,40633,40841,40853,40917,40922,41125,41284,41443,41637,"
    "41826,41897,42226,42257,42258,42475,42596,42696,42701,42867,42945,42961,43123,43337,43386,"
    "44257,44603,44780,44797,44840,45039,45243,45617,45787,45948,45966,46014,46029,46202,46331,"
    "47073,47125,47157,47190,47439,47603,47607,47756,47808,47916,48019,48198,48250,48493,48582,"
    "48698,48739,48953,49626,49740,49961,50176,50751,51098,51188,51216,51280,51474,51499,51514,"
    "51648,51674,51705,51721,52266,52362,52486,52572,52623,52670,53097,53112,53771,53962,54103,"
    "54147,54243,54420,54536,54680,54683,54896,55013,55035,55042,55071,55198,55328,55356,55406,"
    "55431,55466,55511,55711,55766,55846,55979,56206,56235,56524,56643,56700,56732,56838,57052,"
    "57148,57408,57425,57559,57623,57686,57740,57923,57992,58076,58163,58469,58616,58627,58644,"
    "58740,58807,58808,58843,59043,59094,59189,59650,59651,59924,60587,60738,60808,61374,61470,"
    "61533,61568,61792,61940,62030,62091,62548,62620,62709,62975,63034,63104,63596,63608,63706,"
    "63893";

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

// Rows follow the order of Id, and their values stay unset here for MakeTable to parse. A missing
// row would still compile: the last entry would get a null name, which the lookups by name would
// then compare against.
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

// Turns the optional result into a flag and an output; the output is left untouched on failure, so
// callers must check the flag before reading it.
bool ParseInt(std::string_view text, int& out) {
    const std::optional<int> v = rules::text::ParseInt(text);
    if (v) out = *v;
    return v.has_value();
}

// Returns trimmed views into the given text, so that text must outlive the result. Empty parts are
// kept: "1,,3" gives "1", "" and "3", and a trailing comma gives a last empty part. Whether an
// empty part is acceptable is left to the caller.
std::vector<std::string_view> SplitComma(std::string_view text) {
    std::vector<std::string_view> parts;
    // Blank text means an empty list; without this check the loop would return one empty part
    // instead of none.
    if (Trim(text).empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(Trim(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        // Tested after the push, because the last part has no comma behind it and would otherwise
        // be lost.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

// Checks only the form of the text; ranges, lengths and allowed words are for Within. The output
// is assigned once the whole text has been read, so a failure leaves it as it was.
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
            // Reached only for words ParseBool does not know. Lowering A to Z first makes "ON" and
            // "Off" work as well; any other word leaves the optional empty and is refused.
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
            // Taken as typed, without trimming, so " EEA" with its leading space does not match
            // the allowed word "EEA" later.
            out = std::string(text);
            return true;
        case Type::IntList: {
            std::vector<int> list;
            // One bad entry refuses the whole list, so a setting never ends up with only part of
            // what was typed. Blank text passes as an empty list, and only a required length in
            // Bounds turns it down.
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
                // An empty entry is refused here, so "a,,b" fails as a whole. Wholly blank text
                // has no entries and gives an empty list.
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
    // With the length fixed at 64 and repeats refused below, passing means 64 different
    // characters.
    if (a.size() != 64) return false;
    bool seen[128] = {};
    for (unsigned char c : a) {
        // The range test must come before seen[c]: it keeps the index below 128, the size of the
        // array. The unsigned loop variable matters too, as a byte above 127 held in a signed char
        // would be negative. Space is below 0x21 and is refused.
        if (c < 0x21 || c > 0x7e || seen[c]) return false;
        seen[c] = true;
    }
    return true;
}

// The values a setting can take beyond its form: a range for numbers (each entry, for a list),
// a length for lists the panels show one by one, a set for words. None for free texts.
struct Bounds {
    // Both ends are included, so 0 and 1 are both valid for a range of 0 to 1. They mean nothing
    // for a setting that lists words.
    double low = 0, high = 0;
    size_t length = 0;                 // entries a list must have; 0 for any
    std::vector<const char*> words{};  // the values a word may be
};

// A setting without a case here is accepted in any form Parse takes, so a new number or list that
// needs limits must be added.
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
            // The zeros only fill the places before the word list; a text value is compared with
            // the words and not with the range.
            return Bounds{0, 0, 0, {"EEA", "other"}};
        default:
            return std::nullopt;
    }
}

// Ten significant digits keep the larger limits readable: 1000000 prints as "1000000", where plain
// %g would give "1e+06".
std::string NumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// What the setting takes, in the words of a refusal: "a number from 0 to 1".
std::string Takes(const Setting& s, const std::optional<Bounds>& b) {
    // Left empty for settings without bounds and for those limited to words, where low and high
    // say nothing. For MagicCount the full sentence becomes "3 whole numbers from 1 to 1000
    // separated by commas".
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
                // Joins with commas and puts "or" before the last word: two words give "EEA or
                // other", three would give "a, b or c".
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

// Tests the alternative the value holds, so it has to be given a value that Parse accepted. For
// MagicCount, "1,3" fails on its length of 2 and "0,3,9" fails because 0 is below 1.
bool Within(const Value& v, const Bounds& b) {
    // Both comparisons are false for a NaN, so one could not pass as being in range.
    auto in = [&](double x) { return x >= b.low && x <= b.high; };
    if (const int* i = std::get_if<int>(&v)) return in(*i);
    if (const float* f = std::get_if<float>(&v)) return in(*f);
    if (const auto* list = std::get_if<std::vector<int>>(&v)) {
        if (b.length && list->size() != b.length) return false;
        return std::all_of(list->begin(), list->end(), [&](int x) { return in(x); });
    }
    if (const auto* word = std::get_if<std::string>(&v))
        return b.words.empty() || std::find(b.words.begin(), b.words.end(), *word) != b.words.end();
    // Switches and lists of texts have no limits to test, so they pass whatever the bounds say.
    return true;
}

// Defaults are checked for form only. The bounds, alphabet and date checks run in Override, so
// whoever changes a default must see that it meets them. A default that does not parse is logged
// and its value stays int 0, which makes the getter of any other kind throw.
std::array<Setting, kCount> MakeTable() {
    auto table = Defaults();
    for (auto& s : table)
        if (!Parse(s.type, s.defaultText, s.value))
            vt::Log::Error(std::string("## AppConfig: bad default of ") + s.name);
    return table;
}

// A function-local static is built at the first call, so code that runs during static
// initialization can read settings without depending on the order of source files.
std::array<Setting, kCount>& Table() {
    static std::array<Setting, kCount> table = MakeTable();
    return table;
}

// Kept outside the table, so Override cannot reach it by name. The same starting numbers are
// repeated in ResetOverrides and must be changed in both places.
vt::Vec2 g_screenCenter{360, 640};

// These readers throw std::bad_variant_access when the Id's row holds another kind, so each getter
// must use the reader that matches its row in Defaults.
int IntOf(Id id) { return std::get<int>(Table()[id].value); }
float FloatOf(Id id) { return std::get<float>(Table()[id].value); }
const std::string& TextOf(Id id) { return std::get<std::string>(Table()[id].value); }
// The reference points into the table and stays usable for the whole run, but an Override or reset
// replaces the entries behind it. Do not keep iterators or element pointers across either.
const std::vector<int>& IntsOf(Id id) { return std::get<std::vector<int>>(Table()[id].value); }

// Writes a value in a form Parse reads back, with lists joined by commas and no spaces.
std::string ToText(const Value& v) {
    struct Visitor {
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            // %g keeps six significant digits, so a float such as 0.123456789 comes out as
            // "0.123457". The stored value is not rounded.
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
// Follows an overridden WebHost. The slash is added here, so a host given with a trailing slash
// would produce two.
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

// Finds the row by its exact, case-sensitive name, then works on a separate parsed value and
// stores it only when every check has passed. For AdFillRate, "1.5" parses as a number but fails
// the range, and the reason reads "AdFillRate takes a number from 0 to 1". The reason pointer may
// be null; it is written only on refusal.
bool AppConfig::Override(std::string_view name, std::string_view value, std::string* why) {
    auto& table = Table();
    for (size_t id = 0; id < table.size(); ++id) {
        Setting& s = table[id];
        if (name != s.name) continue;
        // The cast holds because a row's position in the table is its Id.
        const std::optional<Bounds> bounds = BoundsOf(static_cast<Id>(id));
        Value parsed;
        bool ok = Parse(s.type, value, parsed);
        if (ok && bounds) ok = Within(parsed, *bounds);
        // Prepared before the two special checks so that they can replace it with a more exact
        // reason; it goes unused when the value is accepted.
        std::string reason = std::string(s.name) + " takes " + Takes(s, bounds);
        // Testing ok first matters: only after a successful Parse is the value sure to hold a
        // string, and std::get would throw otherwise. The date check below relies on the same
        // order.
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
        // The first change to the table in this function; everything before it can fail without a
        // trace in the settings.
        s.value = std::move(parsed);
        s.overridden = true;
        return true;
    }
    vt::Log::Error("## AppConfig: unknown setting " + rules::text::Excerpt(name));
    if (why) *why = "no setting is named " + rules::text::Excerpt(name);
    return false;
}

// Takes each "--set NAME=VALUE" pair out of the list and leaves the other arguments in their order
// for the caller. A bad pair makes the result false but does not stop the rest from being applied.
// When a name is given twice, the later accepted value wins.
bool AppConfig::ApplyArgs(std::vector<std::string>& args) {
    bool ok = true;
    // The index moves on only past arguments that are kept; after an erase the next argument has
    // slid into the same position.
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--set") {
            ++i;
            continue;
        }
        // A lone --set at the end has no pair to read, so only that one argument is removed.
        if (i + 1 >= args.size()) {
            vt::Log::Error("## AppConfig: --set needs NAME=VALUE");
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            ok = false;
            continue;
        }
        const std::string& pair = args[i + 1];
        // Splits at the first equals sign, so the value may contain more of them: "WebHost=a=b"
        // sets WebHost to "a=b". A pair that starts with the sign has no name and is refused,
        // while an empty value goes on to Override.
        const size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) {
            vt::Log::Error("## AppConfig: --set needs NAME=VALUE, got \"" + pair + "\"");
            ok = false;
        } else if (!Override(std::string_view(pair).substr(0, eq), std::string_view(pair).substr(eq + 1))) {
            ok = false;
        }
        // Must stay after the last use of pair, which refers to an element of this vector. Both
        // arguments go even when the setting was refused, so later parsing does not meet them
        // again.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return ok;
}

// Skips the program name and works on a copy, so argv keeps its --set pairs and the caller must
// ignore them in any parsing of its own.
bool AppConfig::ApplyArgs(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ApplyArgs(args);
}

// Parses all defaults again instead of undoing single changes, which also clears every overridden
// flag.
void AppConfig::ResetOverrides() {
    Table() = MakeTable();
    g_screenCenter = {360, 640};
}

namespace {
// Constructed along with the static objects of this source, so ResetOverrides is handed over
// without any function here having to do it.
const vt::ResetWith kReset(&AppConfig::ResetOverrides);
}  // namespace

// An unknown name gives false, the same answer as a known setting still at its default.
bool AppConfig::IsOverridden(std::string_view name) {
    for (const auto& s : Table())
        if (name == s.name) return s.overridden;
    return false;
}

// Lists the names in table order, which is the order of Id.
std::vector<std::string> AppConfig::Names() {
    std::vector<std::string> names;
    for (auto& s : Table()) names.emplace_back(s.name);
    return names;
}

// Returns the stored value written out again, not the text that was typed: a switch set with "on"
// reads back as "true". An unknown name gives an empty string, as does a text setting that was set
// to nothing, so use Names to tell them apart.
std::string AppConfig::Get(std::string_view name) {
    for (auto& s : Table())
        if (name == s.name) return ToText(s.value);
    return {};
}

}  // namespace vantile
