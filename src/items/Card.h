// A character card: one fighter of the player's account with its grade,
// letter, name and stats, or a special card of card mixing. A kind of -1 marks
// an empty card slot. Also the card texts and the fees of the card screens.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Every change through Reset, SetExtraValue, AddOption, ParseOptions or
// CopyFrom sets all six bits of the changed mask.
class CardBase {
public:
    static constexpr int32_t kAllChanged = 63;
    virtual ~CardBase() = default;
    void ClearChanged() { changed_ = 0; }
    void MarkChanged(int32_t bits) { changed_ |= bits; }
    int32_t GetChanged() const { return changed_; }

protected:
    int32_t changed_ = 0;
};

enum CardKind : int32_t {
    kCardEmpty = -1,
    kCardNormal = 0,
    kCardNamed = 1,
    kCardLucky = 2,
    kCardInsurance = 3,
    kCardMixSuccess = 4,
    kCardJobChange = 5,
};

class Card : public CardBase {
public:
    Card() { Reset(); }

    void Reset();
    bool IsEmpty() const { return kind_ == kCardEmpty; }
    // Normal, named and job-change cards.
    bool IsMixableKind() const { return kind_ == kCardNormal || kind_ == kCardNamed || kind_ == kCardJobChange; }

    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    int32_t GetGrade() const { return grade_; }
    void SetGrade(int32_t grade) { grade_ = grade; }
    int32_t GetCharacter() const { return character_; }
    void SetCharacter(int32_t character) { character_ = character; }
    int8_t GetLetter() const { return letter_; }
    void SetLetter(int8_t letter) { letter_ = letter; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }

    int32_t GetHandAttack() const { return values_[0]; }
    int32_t GetFootAttack() const { return values_[1]; }
    int32_t GetDefence() const { return values_[2]; }
    int32_t GetHp() const { return values_[3]; }
    int32_t GetMp() const { return values_[4]; }
    void SetHandAttack(int32_t v) { values_[0] = v; }
    void SetFootAttack(int32_t v) { values_[1] = v; }
    void SetDefence(int32_t v) { values_[2] = v; }
    void SetHp(int32_t v) { values_[3] = v; }
    void SetMp(int32_t v) { values_[4] = v; }
    // The five in that order (hand attack 0 .. MP 4); another position is ignored.
    void SetValue(int which, int32_t v) {
        if (which >= 0 && which < 5) values_[which] = v;
    }

    int32_t GetExtraValue() const { return extra_; }
    void SetExtraValue(int32_t value) {
        extra_ = value;
        MarkChanged(kAllChanged);
    }

    // The value of the first option with the id; -1 when absent.
    int32_t GetOptionValue(int32_t id) const;
    // -1 (no change) for a negative id or one already holding 0 or more.
    int AddOption(int32_t id, int32_t value);
    void GetOptions(std::vector<std::pair<int32_t, int32_t>>& out) const { out = options_; }
    void SortOptions();
    std::string FormatOptions() const;
    // Replaces the options by those of an option text; 0.
    int ParseOptions(std::string_view text);
    void CopyFrom(const Card& other);

private:
    int32_t kind_ = kCardEmpty;
    int32_t grade_ = 0;
    int32_t character_ = -1;
    int8_t letter_ = 'A';
    std::string name_;
    int32_t values_[5] = {};
    int32_t extra_ = 0;
    std::vector<std::pair<int32_t, int32_t>> options_;
};

// Orders by grade, lowest first.
bool CompareCardGrade(const Card& a, const Card& b);

// Fees in the game currency by grade (any grade outside 0..11 pays the last row).
// The three cards of a mix pay by the highest grade; -1 when one is missing.
int64_t GetCardMixFee(const Card* a, const Card* b, const Card* c);
int64_t GetJobChangeFee(int32_t grade);
// -1 without a card.
int64_t GetCardConversionFee(const Card* card);
int64_t GetCardEnchantFee(int32_t grade);

// The localized names of card values (CP949); empty for values not named.
std::string CardKindName(int32_t kind);
std::string CardGradeName(int32_t grade);
std::string CardPlayTypeName(int32_t playType);
std::string CardOptionName(int32_t optionId);
