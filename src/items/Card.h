// A character card. (Only what the user rows need so far; the rest is filled in
// by the card work.)
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CardBase {
public:
    virtual ~CardBase() = default;

protected:
    int32_t changed_ = 0;
};

class Card : public CardBase {
public:
    Card() { Reset(); }

    void Reset() {
        kind_ = -1;
        grade_ = 0;
        character_ = -1;
        letter_ = 'A';
        name_.clear();
        for (int32_t& v : values_) v = 0;
        extra_ = 0;
        options_.clear();
        changed_ = 63;
    }
    bool IsEmpty() const { return kind_ == -1; }
    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    int32_t GetGrade() const { return grade_; }
    void SetGrade(int32_t grade) { grade_ = grade; }
    int32_t GetCharacter() const { return character_; }
    void SetCharacter(int32_t character) { character_ = character; }

private:
    int32_t kind_ = -1;
    int32_t grade_ = 0;
    int32_t character_ = -1;
    int8_t letter_ = 'A';
    std::string name_;
    int32_t values_[5] = {};
    int32_t extra_ = 0;
    std::vector<std::pair<int32_t, int32_t>> options_;
};
