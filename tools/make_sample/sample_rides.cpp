// What a player rides and grows (RidePlan.h): the vehicles, pets and pet food
// in the item table, and their pictures on the item picture sheet (the Arc's
// of the item plan as well, frame 136).
#include <vector>

#include "RidePlan.h"
#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/game/ItemTableWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr uint16_t kInk = Rgb(20, 20, 30);

bool AddRidesAndPets(const SampleContext&) {
    ItemInfoTable table;
    if (table.Load(kItemInfoFile) < 0) return false;
    std::vector<ItemInfo> items;
    for (const auto& [index, info] : table.GetAll()) items.push_back(*info);
    for (const ItemInfo& a : ride_plan::Articles())
        if (!table.Find(a.Base().index)) items.push_back(a);
    return WriteItemInfoFile(kItemInfoFile, items);
}

// A kart on two wheels.
SpriteImage Kart() {
    Canvas c(34, 26);
    c.FillRect(3, 8, 28, 10, Rgb(220, 60, 60));
    c.FillRect(11, 2, 12, 7, Rgb(160, 40, 40));
    for (int x : {9, 25}) c.FillEllipse(x, 20, 5, 5, kInk);
    return c.Image();
}

// A plane seen from the side, a bomb under it.
SpriteImage Plane() {
    Canvas c(36, 28);
    c.FillEllipse(18, 10, 16, 5, Rgb(120, 140, 90));
    c.FillRect(14, 2, 8, 16, Rgb(90, 110, 70));
    c.FillEllipse(18, 23, 4, 4, kInk);
    return c.Image();
}

// A beast on four legs with a saddle.
SpriteImage Walker() {
    Canvas c(34, 30);
    c.FillEllipse(16, 13, 13, 7, Rgb(150, 110, 200));
    c.FillEllipse(29, 8, 5, 4, Rgb(120, 80, 170));
    c.FillRect(12, 4, 8, 4, Rgb(200, 60, 60));
    for (int x : {7, 12, 20, 25}) c.Line(x, 18, x, 29, Rgb(120, 80, 170), 2);
    return c.Image();
}

SpriteImage Board() {
    Canvas c(36, 20);
    c.FillEllipse(18, 12, 16, 4, Rgb(60, 160, 230));
    c.FillEllipse(4, 13, 3, 2, Rgb(250, 200, 80));
    return c.Image();
}

SpriteImage Helicopter() {
    Canvas c(36, 30);
    c.FillEllipse(18, 18, 11, 8, Rgb(230, 190, 40));
    c.FillRect(2, 16, 10, 3, Rgb(180, 140, 30));
    c.Line(4, 4, 32, 4, kInk, 2);
    c.Line(18, 4, 18, 10, kInk, 2);
    return c.Image();
}

SpriteImage Dinosaur() {
    Canvas c(36, 32);
    c.FillEllipse(16, 18, 12, 8, Rgb(90, 170, 80));
    c.FillEllipse(29, 9, 6, 5, Rgb(70, 140, 60));
    c.Line(12, 24, 11, 31, Rgb(70, 140, 60), 3);
    c.Line(21, 24, 22, 31, Rgb(70, 140, 60), 3);
    c.FillEllipse(35, 9, 2, 2, Rgb(250, 120, 30));
    return c.Image();
}

// A broom of the vehicle's colour.
SpriteImage BroomOf(uint16_t bristles) {
    Canvas c(34, 30);
    c.Line(3, 24, 24, 8, Rgb(140, 90, 40), 3);
    for (int i = -2; i <= 2; ++i) c.Line(24, 8, 32 + i, 2 + i * 2, bristles, 2);
    return c.Image();
}

// The picture of a vehicle of the other routines: its family's, as its sheet draws it.
SpriteImage VehiclePicture(int kind) {
    switch (kind) {
    case 7: case 9: case 10: return Kart();
    case 16: case 25: case 27: return Walker();
    case 18: case 21: return Board();
    case 20: return Helicopter();
    case 26: return Dinosaur();
    default: return BroomOf(paint::ColourFor(kind + 3));
    }
}

// A small creature of the pet's colour; wings for the dragon.
SpriteImage Creature(uint16_t body, bool wings) {
    Canvas c(32, 30);
    c.FillEllipse(15, 19, 11, 8, body);
    c.FillEllipse(25, 11, 6, 6, body);
    c.FillRect(26, 9, 2, 2, kInk);
    if (wings) c.FillEllipse(12, 9, 8, 4, paint::Shade(body, 70));
    return c.Image();
}

SpriteImage Food() {
    Canvas c(30, 30);
    c.FillEllipse(15, 20, 12, 8, Rgb(170, 110, 60));
    for (int x : {8, 14, 20}) c.FillEllipse(x, 15, 4, 4, Rgb(230, 80, 60));
    return c.Image();
}

bool DrawRidesAndPets(const SampleContext&) {
    SheetFrames pictures = {{131, Kart()},
                                  {132, Plane()},
                                  {133, Board()},
                                  {134, Helicopter()},
                                  {135, Dinosaur()},
                                  {136, Walker()},
                                  {151, Creature(Rgb(60, 170, 120), true)},
                                  {152, Creature(Rgb(250, 230, 120), false)},
                                  {155, Food()}};
    SheetFrames more;
    for (const ride_plan::MoreVehicle& v : ride_plan::kMoreVehicles) more.push_back({v.picture, VehiclePicture(v.kind)});
    // the plain pets as their sheets draw them
    auto pet = [](int petKind) {
        const ride_plan::PetLook* l = ride_plan::LookOf(petKind);
        return Creature(Rgb(l->r, l->g, l->b), l->wings);
    };
    more.push_back({153, pet(13)});
    more.push_back({154, pet(0)});
    for (const ride_plan::ActingPet& p : ride_plan::kMoreActingPets) more.push_back({p.picture, pet(p.petKind)});
    more.push_back({ride_plan::kYoungDragonPicture, Creature(Rgb(60, 170, 120), true)});
    for (auto& f : more) pictures.push_back(std::move(f));
    return AddSheetFrames("Data/ItemPicture.ark", "ItemPicture.spr", pictures);
}

// after the held goods' table step
SampleStep tableStep("rides and pets", 27, &AddRidesAndPets);
// after the item pictures and the held goods' pictures
SampleStep pictureStep("rides and pets pictures", 65, &DrawRidesAndPets);

}  // namespace
