/*
 * Lists, for each fighter type, the files that make up its asset set, and hands the list out by
 * type number. Each array names the set's member a file belongs to, the file and its frame slots;
 * kTables joins an array to its folder and archive. CharacterAssetSet::Load walks the chosen array
 * from first to last and loads each entry into the member it names. A member that an array does
 * not mention is not loaded for that type.
 */
#include "player/CharacterAssetFiles.h"

#include "core/FighterType.h"

namespace {
using M = AssetMember;

// For type 0 the first entry becomes the path ".\Data\0\Cro.ani", while "Cro.ani" alone is passed
// along with the archive name. The spelling therefore serves both as a file name and as the name
// asked of the archive.
constexpr CharacterAssetFile kCro[] = {{M::Body, "Cro.ani", 21}, {M::Alternate, "Cro_01.ani", 21},
    {M::Collision, "Cro.col", 21}, {M::Jang, "CroJang.ani", 21}, {M::Effect, "CroEffect.ani", 21}};
constexpr CharacterAssetFile kMarshall[] = {{M::Body, "Marshall.ani", 21}, {M::Alternate, "Marshall_01.ani", 21},
    {M::Collision, "Marshall.col", 21}, {M::Effect, "MarshallEffect.ani", 21}};
constexpr CharacterAssetFile kCaribbean[] = {{M::Body, "Caribbean.ani", 21},
    {M::Alternate, "Caribbean_01.ani", 21}, {M::Collision, "Caribbean.col", 21},
    {M::Effect, "CaribbeanEffect.ani", 21}};
constexpr CharacterAssetFile kKangHyuk[] = {{M::Body, "KangHyuk.ani", 21}, {M::Alternate, "KangHyuk_01.ani", 21},
    {M::Effect, "KangHyukEffect.ani", 21}, {M::Collision, "KangHyuk.col", 21}};
constexpr CharacterAssetFile kChris[] = {{M::Body, "Chris.Ani", 21}, {M::Alternate, "Chris_01.ani", 21},
    {M::Collision, "Chris.col", 21}, {M::Effect, "ChrisEffect.Ani", 21}};
constexpr CharacterAssetFile kHikaru[] = {{M::Body, "Hikaru.Ani", 21}, {M::Alternate, "Hikaru_01.ani", 21},
    {M::Collision, "Hikaru.col", 21}, {M::Jang, "HikaruJang.ani", 21}, {M::Effect, "HikaruEffect.Ani", 21}};
// The body, collision and jang files are named Homan, but the archive and the effect file are
// named Goliat. Both spellings are needed.
constexpr CharacterAssetFile kGoliat[] = {{M::Body, "Homan.Ani", 21}, {M::Alternate, "Homan_01.ani", 21},
    {M::Collision, "Homan.col", 21}, {M::Effect, "GoliatEffect.Ani", 21}, {M::Jang, "Homanjang.ani", 21}};
constexpr CharacterAssetFile kRyol[] = {{M::Body, "Ryol.Ani", 21}, {M::Alternate, "Ryol_01.ani", 21},
    {M::Collision, "Ryol.col", 21}, {M::Jang, "RyolJang.ani", 21}, {M::Effect, "RyolEffect.Ani", 21}};
// Slots are set per file and differ between fighters: 40 here against 21 in the arrays above.
constexpr CharacterAssetFile kTien[] = {{M::Body, "Tien.ani", 40}, {M::Jang, "TienJang.ani", 40},
    {M::Collision, "Tien.col", 40}, {M::Effect, "TienEffect.Ani", 40}, {M::Alternate, "tien_cash_01.ani", 40}};
constexpr CharacterAssetFile kKyle[] = {{M::Body, "Kyle.ani", 21}, {M::Collision, "Kyle.col", 21},
    {M::Effect, "KyleEffect.Ani", 21}, {M::Alternate, "Kyle_cash_01.ani", 21}};
// The Beast entries fill a second body, collision and effect beside the normal ones.
// ApplyAlternate and ApplyCollision choose between the two by the user's beastForm, so the beast
// body and its collision belong together.
constexpr CharacterAssetFile kSarb[] = {{M::Body, "Sarb.ani", 30}, {M::Collision, "Sarb.col", 30},
    {M::Effect, "SarbEffect.Ani", 30}, {M::Jang, "Sarb_Jang.ani", 70}, {M::BeastBody, "Sarb_Bear.ani", 21},
    {M::BeastCollision, "Sarb_Bear.col", 21}, {M::BeastEffect, "Sarb_BearEffect.Ani", 21},
    {M::Alternate, "Sarb_cash_01.ani", 30}};
constexpr CharacterAssetFile kRaizin[] = {{M::Body, "Raizin.ani", 21}, {M::Collision, "Raizin.col", 21},
    {M::Jang, "RaizinJang.Ani", 40}, {M::Alternate, "Raizin_cash_01.ani", 21}};
// The Up arrays have no Alternate entry. ApplyAlternate gives these types their plain body
// instead, so adding an entry here would not be enough to make it show.
constexpr CharacterAssetFile kCroUp[] = {{M::Body, "Cro_Up01.Ani", 30}, {M::Collision, "Cro_Up01.col", 30},
    {M::Effect, "CroEffect_Up01.Ani", 30}};
constexpr CharacterAssetFile kMarshallUp[] = {{M::Body, "Marshall_UP01.ani", 30},
    {M::Collision, "Marshall_UP01.col", 30}, {M::Effect, "MarshallEffect_UP01.ani", 30},
    {M::Jang, "Marshalljang.ani", 21}};
constexpr CharacterAssetFile kCaribbeanUp[] = {{M::Body, "Caribbean_UP01.ani", 30},
    {M::Collision, "Caribbean_UP01.col", 30}, {M::Effect, "CaribbeanEffect_UP01.ani", 21},
    {M::Jang, "Caribbeanjang.ani", 21}};
constexpr CharacterAssetFile kKangHyukUp[] = {{M::Body, "KangHyuk_UP01.ani", 50},
    {M::Collision, "KangHyuk_UP01.col", 30}, {M::Effect, "KangHyukEffect_UP01.ani", 30},
    {M::Jang, "KangHyukJang.Ani", 21}};
constexpr CharacterAssetFile kChrisUp[] = {{M::Body, "Chris_Up01.Ani", 50}, {M::Collision, "Chris_Up01.col", 50},
    {M::Effect, "ChrisEffect_Up01.Ani", 40}};
constexpr CharacterAssetFile kHikaruUp[] = {{M::Body, "Hikaru_UP01.Ani", 21}, {M::Collision, "Hikaru_Up01.col", 21},
    {M::Effect, "HikaruEffect_UP01.Ani", 21}};
constexpr CharacterAssetFile kGoliatUp[] = {{M::Body, "Homan_UP01.Ani", 21}, {M::Collision, "Homan_Up01.col", 21},
    {M::Effect, "GoliatEffect_UP01.Ani", 21}};
constexpr CharacterAssetFile kRyolUp[] = {{M::Body, "Ryol_Up01.Ani", 21}, {M::Collision, "Ryol_Up01.col", 21},
    {M::Effect, "RyolEffect_Up01.Ani", 21}};
constexpr CharacterAssetFile kTienUp[] = {{M::Body, "Tien_Up01.ani", 90}, {M::Jang, "Tien_Up01Jang.ani", 40},
    {M::Collision, "Tien_Up01.col", 90}};
constexpr CharacterAssetFile kKyleUp[] = {{M::Body, "Kyle_UP01.ani", 60}, {M::Collision, "Kyle_UP01.col", 60},
    {M::Effect, "KyleEffect_UP01.ani", 60}};
// Has its own beast files, as kSarb does, because both types can take the beast form.
constexpr CharacterAssetFile kSarbUp[] = {{M::Body, "Sarb_Up01.ani", 70}, {M::Collision, "Sarb_Up01.col", 70},
    {M::Jang, "Sarb_Jang.ani", 21}, {M::BeastBody, "Sarb_Up01_Beast.ani", 40},
    {M::BeastCollision, "Sarb_Up01_Beast.col", 40}, {M::BeastEffect, "sarb_UP01_beast_Effect.ani", 40}};
constexpr CharacterAssetFile kRaizinUp[] = {{M::Body, "Raizin_UP01.ani", 120},
    {M::Collision, "Raizin_UP01.col", 120}, {M::Effect, "RaizinEffect.ani", 120}};
constexpr CharacterAssetFile kRyusae[] = {{M::Body, "ryusae.ani", 40}, {M::Collision, "ryusae.col", 40},
    {M::Jang, "ryusaejang.ani", 21}};
// A body alone: this type has no collision, effect or jang file to load.
constexpr CharacterAssetFile kRobot[] = {{M::Body, "Robot.ani", 21}};

// Counts the entries with sizeof, which works because each argument is a real array; a pointer
// would give a wrong count. The count follows by itself when an entry is added.
#define TB_ROW(folder, archive, files) {folder, archive, files, static_cast<int>(sizeof(files) / sizeof(files[0]))}
// The position is the type number, so rows must keep their order. Rows 12..23 repeat the folders
// and archives of rows 0..11 with the Up arrays: row 18 reads Goliat.ark, as row 6 does. The last
// two rows stand alone.
const CharacterAssetTable kTables[26] = {
    TB_ROW(".\\Data\\0\\", "Cro.ark", kCro),
    TB_ROW(".\\Data\\1\\", "Marshall.ark", kMarshall),
    TB_ROW(".\\Data\\2\\", "Caribbean.ark", kCaribbean),
    TB_ROW(".\\Data\\3\\", "KangHyuk.ark", kKangHyuk),
    TB_ROW(".\\Data\\4\\", "Chris.ark", kChris),
    TB_ROW(".\\Data\\5\\", "Hikaru.ark", kHikaru),
    TB_ROW(".\\Data\\6\\", "Goliat.ark", kGoliat),
    TB_ROW(".\\Data\\7\\", "Ryol.ark", kRyol),
    TB_ROW(".\\Data\\8\\", "Tien.ark", kTien),
    TB_ROW(".\\Data\\9\\", "Kyle.ark", kKyle),
    TB_ROW(".\\Data\\10\\", "Sarb.ark", kSarb),
    TB_ROW(".\\Data\\11\\", "Raizin.ark", kRaizin),
    TB_ROW(".\\Data\\0\\", "Cro.ark", kCroUp),
    TB_ROW(".\\Data\\1\\", "Marshall.ark", kMarshallUp),
    TB_ROW(".\\Data\\2\\", "Caribbean.ark", kCaribbeanUp),
    TB_ROW(".\\Data\\3\\", "KangHyuk.ark", kKangHyukUp),
    TB_ROW(".\\Data\\4\\", "Chris.ark", kChrisUp),
    TB_ROW(".\\Data\\5\\", "Hikaru.ark", kHikaruUp),
    TB_ROW(".\\Data\\6\\", "Goliat.ark", kGoliatUp),
    TB_ROW(".\\Data\\7\\", "Ryol.ark", kRyolUp),
    TB_ROW(".\\Data\\8\\", "Tien.ark", kTienUp),
    TB_ROW(".\\Data\\9\\", "Kyle.ark", kKyleUp),
    TB_ROW(".\\Data\\10\\", "Sarb.ark", kSarbUp),
    TB_ROW(".\\Data\\11\\", "Raizin.ark", kRaizinUp),
    TB_ROW(".\\Data\\12\\", "ryusae.ark", kRyusae),
    TB_ROW(".\\Data\\", "Ani0001.ark", kRobot),
};
#undef TB_ROW
}  // namespace

// The result is a reference, so there has to be a table for every argument: -1 gives type 0's.
// CharacterAssetSet::Load turns such types away before it asks, so the fallback serves other
// callers.
const CharacterAssetTable& GetCharacterAssetTable(int type) {
    if (type < 0 || type >= kFighterTypeCount) type = 0;
    return kTables[type];
}
