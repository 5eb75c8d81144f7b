#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <utility>

namespace plat {
namespace {

std::string Normalise(std::string_view p) {
    std::string s(p);
    for (char& c : s)
        if (c == '\\') c = '/';
    while (s.size() >= 2 && s[0] == '.' && s[1] == '/') s.erase(0, 2);
    return s;
}

bool WildMatch(const char* pat, const char* str) {
    // iterative '*' / '?' match, case-insensitive for ASCII
    const char *star = nullptr, *ss = nullptr;
    while (*str) {
        char pc = *pat, sc = *str;
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (pc == '?' || (pc && pc != '*' && lower(pc) == lower(sc))) {
            ++pat;
            ++str;
        } else if (pc == '*') {
            star = pat++;
            ss = str;
        } else if (star) {
            pat = star + 1;
            str = ++ss;
        } else {
            return false;
        }
    }
    while (*pat == '*') ++pat;
    return *pat == 0;
}

// The name as strcasecmp compares it, byte by byte in the current locale.
std::string Folded(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// What a folder held when it was read: each folded name with the first
// spelling the folder gave for it, as a scan would find it.
struct Listing {
    timespec modified{}, changed{};
    std::unordered_map<std::string, std::string> spellings;
};

struct ListingCache {
    int scopes = 0;
    std::map<std::pair<dev_t, ino_t>, Listing> folders;
};

thread_local ListingCache t_listings;

// The kept listing of dir, read again when the folder's times moved since;
// null when it cannot be read.
const Listing* ListingOf(const std::string& dir) {
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    Listing& l = t_listings.folders[{st.st_dev, st.st_ino}];
    if (!l.spellings.empty() && SameTime(l.modified, st.st_mtim) && SameTime(l.changed, st.st_ctim)) return &l;
    DIR* h = ::opendir(dir.c_str());
    if (!h) {
        t_listings.folders.erase({st.st_dev, st.st_ino});
        return nullptr;
    }
    l.spellings.clear();
    // the times from before the read: a change during it reads the folder again
    l.modified = st.st_mtim;
    l.changed = st.st_ctim;
    while (dirent* e = ::readdir(h)) l.spellings.emplace(Folded(e->d_name), e->d_name);
    ::closedir(h);
    return &l;
}

// This thread made (or took away) the entry at the disk path: the kept
// listing of its folder learns it without reading the folder again.
void NoteEntry(const std::string& diskPath, bool made) {
    if (t_listings.scopes == 0) return;
    const size_t slash = diskPath.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : diskPath.substr(0, slash);
    const std::string name = slash == std::string::npos ? diskPath : diskPath.substr(slash + 1);
    struct stat st{};
    if (name.empty() || ::stat(dir.c_str(), &st) != 0) return;
    const auto it = t_listings.folders.find({st.st_dev, st.st_ino});
    if (it == t_listings.folders.end()) return;
    // a name taken away may leave another spelling of it: read the folder again
    if (!made) {
        t_listings.folders.erase(it);
        return;
    }
    it->second.spellings.emplace(Folded(name), name);
    it->second.modified = st.st_mtim;
    it->second.changed = st.st_ctim;
}

// Finds an entry of dir equal to name without regard to case; an exact match wins.
bool FindCaseVariant(const std::string& dir, const std::string& name, std::string& found) {
    struct stat st{};
    if (::lstat((dir + "/" + name).c_str(), &st) == 0) {
        found = name;
        return true;
    }
    if (t_listings.scopes > 0) {
        if (const Listing* l = ListingOf(dir)) {
            const auto it = l->spellings.find(Folded(name));
            if (it == l->spellings.end()) return false;
            found = it->second;
            return true;
        }
    }
    DIR* h = ::opendir(dir.c_str());
    if (!h) return false;
    bool ok = false;
    while (dirent* e = ::readdir(h)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(h);
    return ok;
}

}  // namespace

KeepFolderListings::KeepFolderListings() { ++t_listings.scopes; }

KeepFolderListings::~KeepFolderListings() {
    if (--t_listings.scopes == 0) t_listings.folders.clear();
}

std::string ResolvePath(std::string_view gamePath) {
    std::string s = Normalise(gamePath);
    std::string out = (!s.empty() && s[0] == '/') ? "/" : "";
    bool missing = false;
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t next = s.find('/', pos);
        if (next == std::string::npos) next = s.size();
        std::string comp = s.substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty() || comp == ".") continue;
        std::string found = comp;
        // once a component is missing, the rest cannot exist either
        if (!missing && comp != ".." && !FindCaseVariant(out.empty() ? "." : out, comp, found)) missing = true;
        if (!out.empty() && out.back() != '/') out += '/';
        out += found;
    }
    return out;
}

bool FileExists(std::string_view gamePath) {
    struct stat st{};
    return ::stat(ResolvePath(gamePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view gamePath) {
    struct stat st{};
    return ::stat(ResolvePath(gamePath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>& out) {
    return ReadDiskFile(ResolvePath(gamePath), out);
}

bool ReadDiskFile(const std::string& diskPath, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(diskPath.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool ReadFileHead(std::string_view gamePath, size_t count, std::vector<uint8_t>& out) {
    out.assign(count, 0);
    FILE* f = std::fopen(ResolvePath(gamePath).c_str(), "rb");
    if (!f) {
        out.clear();
        return false;
    }
    out.resize(std::fread(out.data(), 1, count, f));
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

namespace {
// The data in a new temporary file beside the target, synced; empty when it
// cannot be written (nothing is left behind then).
std::string WriteTemporaryBeside(const std::string& target, const void* data, size_t size) {
    // A short unique name: the target's own name plus a suffix would pass the
    // 255-byte limit of one name for long member names.
    const size_t slash = target.rfind('/');
    std::string tmp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".tbw-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return {};
    ::fchmod(fd, 0644);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return {};
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return {};
    }
    return tmp;
}
}  // namespace

bool WriteFileAtomic(std::string_view gamePath, const void* data, size_t size) {
    const std::string target = ResolvePath(gamePath);
    const std::string tmp = WriteTemporaryBeside(target, data, size);
    if (tmp.empty()) return false;
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    NoteEntry(target, true);
    return true;
}

bool WriteNewFile(std::string_view gamePath, const void* data, size_t size) {
    const std::string target = ResolvePath(gamePath);
    const std::string tmp = WriteTemporaryBeside(target, data, size);
    if (tmp.empty()) return false;
    // a link, unlike a rename, never replaces what another writer put there first
    const bool linked = ::link(tmp.c_str(), target.c_str()) == 0;
    ::unlink(tmp.c_str());
    if (linked) NoteEntry(target, true);
    return linked;
}

bool AppendToFile(std::string_view gamePath, std::string_view text) {
    const std::string target = ResolvePath(gamePath);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    NoteEntry(target, true);
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w <= 0) break;
        p += w;
        left -= static_cast<size_t>(w);
    }
    return ::close(fd) == 0 && left == 0;
}

bool RemoveFile(std::string_view gamePath) {
    const std::string path = ResolvePath(gamePath);
    if (::unlink(path.c_str()) != 0) return false;
    NoteEntry(path, false);
    return true;
}

bool RemoveFolder(std::string_view gamePath) {
    const std::string path = ResolvePath(gamePath);
    if (::rmdir(path.c_str()) != 0) return false;
    NoteEntry(path, false);
    return true;
}

EntryKind EntryKindOf(std::string_view gamePath) {
    struct stat st{};
    if (::lstat(ResolvePath(gamePath).c_str(), &st) != 0) return EntryKind::None;
    return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::File;
}

bool MakeDirectories(std::string_view gamePath) {
    std::string p = ResolvePath(gamePath);
    if (p.empty()) return true;
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            std::string part = p.substr(0, i);
            struct stat st{};
            if (::stat(part.c_str(), &st) == 0) continue;
            if (::mkdir(part.c_str(), 0755) != 0) return false;
            NoteEntry(part, true);
        }
    }
    return true;
}

std::vector<std::string> ListMatching(std::string_view gamePattern) {
    std::string s = Normalise(gamePattern);
    size_t slash = s.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : ResolvePath(s.substr(0, slash));
    std::string pat = slash == std::string::npos ? s : s.substr(slash + 1);
    std::vector<std::string> names;
    DIR* h = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!h) return names;
    while (dirent* e = ::readdir(h)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        if (WildMatch(pat.c_str(), n.c_str())) names.push_back(n);
    }
    ::closedir(h);
    return names;
}

}  // namespace plat
