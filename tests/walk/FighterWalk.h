// Where a fighter gets to on the loaded field map by the game's own keys and
// moves: the local player's row is put on a standing spot, driven by held
// keys step by step through its move set's input and update (walks, runs,
// jumps, double jumps, drops through thin floors), and every place where it
// comes to stand again is a new spot. No physics of its own: the search only
// chooses keys, watches the row and restarts it on the spots it found.
#pragma once
#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fighter_walk {

struct Spot {
    int x = 0, y = 0;  // the fighter's feet
    auto operator<=>(const Spot&) const = default;
};

// What hurts a fighter on its way, by the zone step's rules: spikes (34) at
// the feet or beside the chest, and a hazard pit (20) at the feet, which puts
// the player back on start point 0.
struct Harm {
    Spot at;
    int code = 0;
};

// A gate entered: Up held while the gate probe (feet - 8) lies in its code.
struct GateEntry {
    int code = 0;
    Spot at;
};

class Walk {
public:
    // The map must be loaded into the field map. In `zone` (its jump rules),
    // with these usable gate codes, a fighter of the type walks.
    Walk(int zone, std::vector<int> gateCodes, int characterType = 0);
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // Where a fighter put at the point comes to stand (falling first); none
    // when it never stands or falls into a hazard.
    std::optional<Spot> Settle(Spot at);
    // Explores every spot reached from these standing spots.
    void Explore(const std::vector<Spot>& from);
    // The spots reached from an explored spot; through harm or not.
    std::set<Spot> Reach(Spot from, bool throughHarm) const;
    // Gates entered from these spots.
    std::vector<GateEntry> GatesFrom(const std::set<Spot>& spots) const;
    // The harm met on the ways between these spots (the harmful moves that
    // start in the set).
    std::vector<Harm> HarmFrom(const std::set<Spot>& spots) const;
    size_t SpotCount() const { return edges_.size(); }

    // A spot's bucket: spots closer than this in x on one height are one.
    static constexpr int kBucket = 32;

private:
    struct Move {
        Spot to;
        bool harmful = false;
        Harm harm;
    };
    struct Keys;
    struct Plan;
    struct Outcome;
    Outcome Run(Spot from, const Plan& plan);
    void Place(Spot at);
    void StepWith(const Keys& keys);
    Spot Key(Spot s) const { return {s.x / kBucket, s.y}; }

    int zone_;
    std::vector<int> gateCodes_;
    int type_;
    std::map<Spot, Spot> byBucket_;             // bucket -> the spot that stands for it
    std::map<Spot, std::vector<Move>> edges_;   // spot -> moves from it
    std::map<Spot, std::vector<GateEntry>> gates_;
};

}  // namespace fighter_walk
