#include "media/TextTable.h"

#include <map>
#include <string>

#include "platform/TextCodec.h"

namespace {
TextTable* g_instance = nullptr;
std::map<std::string, std::string> g_defaults;
}  // namespace

TextTable* TextTable::GetInstance() {
    if (!g_instance) g_instance = new TextTable();
    return g_instance;
}

void TextTable::DestroyAndFree() {
    delete g_instance;
    g_instance = nullptr;
}

const char* TextTable::GetText(const char* key, const char* defaultUtf8) {
    if (!key) return nullptr;
    if (!defaultUtf8) return "";
    auto it = g_defaults.find(defaultUtf8);
    if (it == g_defaults.end()) it = g_defaults.emplace(defaultUtf8, plat::Utf8ToCp949(defaultUtf8)).first;
    return it->second.c_str();
}
