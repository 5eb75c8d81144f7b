// Which files each fighter type loads into its asset set, in load order. The
// sample-content maker writes the fighters from the same table.
#pragma once

enum class AssetMember { Body, Alternate, Jang, Collision, Effect, BeastBody, BeastCollision, BeastEffect };

struct CharacterAssetFile {
    AssetMember member;
    const char* name;  // member name inside the archive, as the game asks for it
    int slots;         // frame slots per animation
};

struct CharacterAssetTable {
    const char* folder;   // extraction folder, e.g. ".\Data\0\"
    const char* archive;  // archive inside that folder
    const CharacterAssetFile* files;
    int fileCount;
};

// Types 0..25; anything else reads as type 0's table.
const CharacterAssetTable& GetCharacterAssetTable(int type);
