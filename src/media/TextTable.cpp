#include "media/TextTable.h"

#include <algorithm>

#include "core/Singleton.h"
#include "media/DataFile.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/WinTypes.h"

namespace {


// A key or text, with its brackets and what stands before them, fits in this many characters.
constexpr size_t kEntryWindow = 260;
// Bytes kept of a key or text after conversion.
constexpr size_t kEntryBytes = 128;

// Examines at most kEntryWindow characters from pos and collects the
// characters between the first '<' and the next '>'. Returns the number of
// characters examined (up to and including that '>').
size_t ScanField(const std::u16string& w, size_t pos, std::u16string& field, bool& closed) {
    field.clear();
    closed = false;
    bool open = false;
    size_t end = std::min(w.size(), pos + kEntryWindow);
    for (size_t i = pos; i < end; ++i) {
        char16_t c = w[i];
        if (!open) {
            if (c == u'<') open = true;
        } else if (c == u'>') {
            closed = true;
            return i - pos + 1;
        } else {
            field.push_back(c);
        }
    }
    return end - pos;
}

std::string ToCp949Bounded(const std::u16string& s) {
    std::string full = plat::Utf16ToCp949(s);
    char buf[kEntryBytes + 1];
    size_t n = plat::CopyTextBounded(buf, sizeof buf, full);
    return std::string(buf, n);
}

}  // namespace

TextTable::TextTable() = default;
TextTable::~TextTable() = default;

TextTable* TextTable::GetInstance() {
    // a new table loads its file once
    if (!Singleton<TextTable>::Exists()) Singleton<TextTable>::Get().Load(kTextTableFile);
    return &Singleton<TextTable>::Get();
}

void TextTable::DestroyAndFree() { Singleton<TextTable>::Destroy(); }

int TextTable::Load(const char* path) {
    dataFile_.reset();
    dataFile_ = DataFile::Open(path);
    // a body that fails its checks is a failed load, not an empty table
    if (dataFile_ && !dataFile_->BodyValid()) dataFile_.reset();
    if (!dataFile_) {
        plat::SystemMessageBox("File Load Fail", "Error", MB_OK);
        return 0;
    }
    if (dataFile_->GetKind() == DataFile::kUnicode)
        ParseEntries(static_cast<UnicodeDataFile*>(dataFile_.get())->GetWideText());
    return 1;
}

void TextTable::ParseEntries(const std::u16string& wide) {
    size_t cursor = 0;
    std::u16string key, text;
    while (cursor < wide.size()) {
        bool keyClosed = false, textClosed = false;
        cursor += ScanField(wide, cursor, key, keyClosed);
        cursor += ScanField(wide, cursor, text, textClosed);
        // an entry that does not fit its window is skipped
        if (keyClosed && textClosed) entries_.emplace(ToCp949Bounded(key), ToCp949Bounded(text));
    }
}

const char* TextTable::GetText(const char* key, const char* defaultUtf8) {
    if (!key) return nullptr;
    auto it = entries_.try_emplace(key).first;
    if (!it->second.empty()) return it->second.c_str();
    if (!defaultUtf8) return "";
    auto d = defaults_.find(defaultUtf8);
    if (d == defaults_.end()) d = defaults_.emplace(defaultUtf8, plat::Utf8ToCp949(defaultUtf8)).first;
    return d->second.c_str();
}
