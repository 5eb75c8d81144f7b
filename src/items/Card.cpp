/*
 * Resets, copies and compares card data, prices the card operations and turns card values into
 * display names. An option reaches a card singly through AddOption, or from text through
 * ParseOptions, which sends each parsed pair through AddOption so that both follow the same rules.
 * Changes to the options made there raise the change mask inherited from CardBase. Fees come from
 * one table indexed by grade, and names from small tables whose text is fetched through TextTable
 * at each call.
 */
#include "items/Card.h"

#include <algorithm>
#include <array>

#include "items/OptionText.h"
#include "media/TextTable.h"

namespace {
std::string Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

struct Fees {
    int64_t mix, jobChange, conversion, enchant;
};
// Rows by grade 0..11, then the row of every other grade.
constexpr std::array<Fees, 13> kFees = {{
    {300, 10000000, 1000, 1000},
    {600, 10000000, 2000, 2000},
    {1000, 10000000, 3000, 3000},
    {3000, 10000000, 5000, 5000},
    {10000, 50000, 10000, 10000},
    {50000, 100000, 50000, 50000},
    {100000, 200000, 100000, 100000},
    {1000000, 300000, 300000, 300000},
    {1500000, 500000, 500000, 500000},
    {2000000, 1000000, 10000000, 1000000},
    {3000000, 1500000, 10000000, 1000000},
    {10000000, 3000000, 10000000, 1000000},
    {10000000, 10000000, 10000000, 1000000},
}};

// Negative grades and grades from 12 up share row 12, so no grade indexes past the table. Grade 12
// or -1, for example, gives a mix fee of 10000000.
const Fees& FeesOf(int32_t grade) { return kFees[grade >= 0 && grade < 12 ? grade : 12]; }

struct Name {
    int32_t value;
    const char* key;
    const char* text;
};
template <size_t N>
std::string NameOf(const Name (&names)[N], int32_t value) {
    // The tables need no order and may have gaps, since entries are compared by value rather than
    // used as an index.
    for (const Name& n : names)
        if (n.value == value) return Text(n.key, n.text);
    return {};
}
}  // namespace

void Card::Reset() {
    kind_ = kCardEmpty;
    grade_ = 0;
    character_ = -1;
    letter_ = 'A';
    name_.clear();
    for (int32_t& v : values_) v = 0;
    extra_ = 0;
    options_.clear();
    // The constructor runs this too, so a new card starts with all six change bits set.
    MarkChanged(kAllChanged);
}

int32_t Card::GetOptionValue(int32_t id) const {
    // A stored negative value is returned as it is, so a result of -1 does not prove the id
    // absent.
    for (const auto& o : options_)
        if (o.first == id) return o.second;
    return -1;
}

int Card::AddOption(int32_t id, int32_t value) {
    // The first value wins: after adding 7 with 3, adding 7 with 5 returns -1 and leaves 3.
    if (id < 0 || GetOptionValue(id) >= 0) return -1;
    options_.emplace_back(id, value);
    MarkChanged(kAllChanged);
    return 0;
}

void Card::SortOptions() {
    // The stable sort keeps entries of equal id in their order, so GetOptionValue finds the same
    // one as before.
    std::stable_sort(options_.begin(), options_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string Card::FormatOptions() const { return FormatOptionText(options_); }

int Card::ParseOptions(std::string_view text) {
    options_.clear();
    // Pairs with a negative id, or with an id already holding 0 or more, are dropped without
    // failing the parse.
    for (const auto& [id, value] : ParseOptionText(text)) AddOption(id, value);
    // Needed even after AddOption has marked the card, because a text without usable pairs still
    // empties the list.
    MarkChanged(kAllChanged);
    return 0;
}

void Card::CopyFrom(const Card& other) {
    // Reset empties this card before anything is read from the other, so the two must be different
    // objects. The other card's change mask is not taken over; this one ends with all bits set.
    Reset();
    kind_ = other.kind_;
    grade_ = other.grade_;
    character_ = other.character_;
    name_ = other.name_;
    extra_ = other.extra_;
    options_ = other.options_;
    letter_ = other.letter_;
    std::copy(std::begin(other.values_), std::end(other.values_), values_);
    MarkChanged(kAllChanged);
}

bool CompareCardGrade(const Card& a, const Card& b) { return a.GetGrade() < b.GetGrade(); }

int64_t GetCardMixFee(const Card* a, const Card* b, const Card* c) {
    if (!a || !b || !c) return -1;
    // The raw grades are compared before the table lookup. Grades 2, 5 and 3 pay row 5, which is
    // 50000, while -1, 0 and 0 pay row 0, which is 300.
    const Card* highest = std::max({a, b, c}, [](const Card* x, const Card* y) { return CompareCardGrade(*x, *y); });
    return FeesOf(highest->GetGrade()).mix;
}

// This column does not rise steadily: grades 0 to 3 pay 10000000, grade 4 drops to 50000, and the
// fee climbs again from there.
int64_t GetJobChangeFee(int32_t grade) { return FeesOf(grade).jobChange; }

int64_t GetCardConversionFee(const Card* card) { return card ? FeesOf(card->GetGrade()).conversion : -1; }

int64_t GetCardEnchantFee(int32_t grade) { return FeesOf(grade).enchant; }

std::string CardKindName(int32_t kind) {
    static const Name kNames[] = {
        {0, "_TEXT_NORMAL_CARD__", "일반카드"},       {1, "_TEXT_NAMED_CARD__", "네임드카드"},
        {2, "_TEXT_LUCKY_CARD__", "럭키카드"},        {3, "_TEXT_INSURE_CARD__", "보험카드"},
        {4, "_TEXT_MIX_SUCCESS_CARD__", "조합성공카드"}, {5, "_TEXT_JOB_CHANGE_CARD__", "전직카드"},
    };
    return NameOf(kNames, kind);
}

std::string CardGradeName(int32_t grade) {
    static const Name kNames[] = {
        {0, "_TEXT_BASIC__", "베이직"},
        {1, "_TEXT_MAGIC__", "매직"},
        {2, "_TEXT_RARE__", "레어"},
        {3, "_TEXT_SPECIAL__", "스페셜"},
        {4, "_TEXT_UNIQUE__", "유니크"},
        {5, "_TEXT_EPIC__", "에픽"},
        {6, "_TEXT_HERO__", "히어로"},
        {7, "_TEXT_MITH__", "미쓰"},
        {8, "_TEXT_LEGEND__", "레전드"},
        {9, "_TEXT_LEGEND_ZETA__", "레전드제타"},
        {10, "_TEXT_LEGEND_SIGMA__", "레전드시그마"},
        {11, "_TEXT_LEGEND_OMEGA__", "레전드오메가"},
    };
    return NameOf(kNames, grade);
}

std::string CardPlayTypeName(int32_t playType) {
    static const Name kNames[] = {
        {1, "_TEXT_PLAYTYPE_SPECIAL__", "필살기 연속 사용형"},
        {2, "_TEXT_PLAYTYPE_BERSERK__", "파워 증폭형"},
    };
    return NameOf(kNames, playType);
}

std::string CardOptionName(int32_t optionId) {
    // Ids 5, 6, 12 and 13 have no entry and give an empty name. The doubled percent signs become
    // single ones only if the text passes through a printf-style format.
    static const Name kNames[] = {
        {0, "_TEXT_OPTION_BATTLE__", "대전방 공격력 10%% 상승"},
        {1, "_TEXT_OPTION_SIEGE__", "공성 공격력 10%% 상승"},
        {2, "_TEXT_OPTION_DUNGEON__", "던전 공격력 10%% 상승"},
        {3, "_TEXT_OPTION_TOURNAMENT__", "격투장 공격력 10%% 상승"},
        {4, "_TEXT_OPTION_QUIZ__", "퀴즈 공격력 10%% 상승"},
        {7, "_TEXT_OPTION_NEWSKILL1__", "신스킬 1"},
        {8, "_TEXT_OPTION_NEWSKILL2__", "신스킬 2"},
        {9, "_TEXT_OPTION_NEWSKILL3__", "신스킬 3"},
        {10, "_TEXT_OPTION_NEWSKILL4__", "신스킬 4"},
        {11, "_TEXT_OPTION_NEWSKILL5__", "신스킬 5"},
        {14, "_TEXT_ACCURACY__", "정확도"},
    };
    return NameOf(kNames, optionId);
}
