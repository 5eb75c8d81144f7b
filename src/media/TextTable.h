// The text-key table: every user-visible text is looked up by its key with a
// Korean default beside it. Defaults are written as UTF-8 in the source and
// converted to CP949 once, where they are looked up.
#pragma once

class TextTable {
public:
    static TextTable* GetInstance();
    static void DestroyAndFree();
    // The CP949 text for the key, or the default when the table has none.
    const char* GetText(const char* key, const char* defaultUtf8);
};
