/*
 * Builds village messages as plain bytes and keeps no state between calls. Each builder writes the
 * type byte, for most types a sub number, and then the fields in a fixed order. The Put helpers
 * write the parts that several messages share, straight into the caller's Writer. VillageEntry()
 * and UserArrives() call the builders and return whole sequences in sending order. The order of
 * the writes is the format itself, so moving one changes the message.
 */
#include "servers/Village.h"

namespace wire {

MyInfo::MyInfo() = default;

namespace {

constexpr uint8_t kLogin = 1, kLogout = 3, kEnter = 4, kMyInfo = 38, kWhisper = 41, kUserPlace = 42, kZoneEnter = 43;

// Serves both type 4 and type 43, so a change here alters both messages. The stats go out as five
// values with no count before them.
void PutRecord(Writer& w, const UserRecord& r) {
    w.I16(r.index).Str16(r.nickname).Str16(r.account);
    w.SockAddr(r.lan.ip, r.lan.port).SockAddr(r.publicAddress.ip, r.publicAddress.port);
    w.U8(r.character);
    for (int16_t s : r.stats) w.I16(s);
    w.I16(r.room).I16(r.x).I16(r.y).I16(r.zone).U32(r.value12).U8(r.level).U32(r.value14).U32(r.value15);
    w.U64(r.experience).U32(r.guild).Str16(r.guildName).U8(r.guildPosition).U8(r.value20).U8(r.party);
    w.I16(r.partyNumber).U8(r.look).Str16(r.skills).U8(r.cardGrade).U8(r.beastForm);
}

// Each list is preceded by a one-byte count, so it must hold at most 255 entries.
void PutView(Writer& w, const UserView& v) {
    w.I16(v.index).I16(v.ride).U8(static_cast<uint8_t>(v.characterOptions.size()));
    for (const std::string& o : v.characterOptions) w.Str16(o);
    w.U64(v.account).U8(v.privilege).U8(v.value20).U8(static_cast<uint8_t>(v.buffs.size()));
    for (const auto& [index, seconds] : v.buffs) w.U32(index).U32(seconds);
}

// Writes thirty entries without a count. The reader has to tell from the slot byte whether an item
// follows: below 30 it does, otherwise the entry is that single byte. A page of default entries is
// thus 30 bytes, and one item without options makes it 69. The slot number comes from the entry,
// not from its position in the array.
void PutPage(Writer& w, const std::array<SlotEntry, 30>& page) {
    for (const SlotEntry& e : page) {
        w.U8(e.slot);
        if (e.slot < 30) PutItem(w, e.item);
    }
}

}  // namespace

// Without options this makes 4 + 4 + 1 + 12 + 2 + 16 = 39 bytes, the 2 being the length of the
// empty text.
void PutItem(Writer& w, const ItemRecord& i) {
    w.I32(i.index).U32(i.count).U8(i.character).U16(i.life).U16(i.punch).U16(i.kick).U16(i.defence);
    w.U16(i.hp).U16(i.mp).Str16(i.options).U64(i.startTime).U64(i.endTime);
}

// An empty card is written in full too, 19 bytes when both texts are empty, because the reader
// gets no sign to skip fields.
void PutCard(Writer& w, const CardRecord& c) {
    w.I8(c.kind).I8(c.grade).I8(c.character).U8(c.letter).Str16(c.name);
    w.I16(c.hand).I16(c.foot).I16(c.defence).I16(c.hp).I16(c.mp).I8(c.extra).Str16(c.options);
}

Bytes LoginEnterVillage(uint8_t udpCheck, uint32_t eventValue) {
    return Writer().U8(kLogin).I8(1).U8(udpCheck).U32(eventValue);
}

Bytes EnterRecord(const UserRecord& r) {
    Writer w;
    // The chained calls write the two leading bytes into w and hand the same Writer on, so the
    // record lands right behind them.
    PutRecord(w.U8(kEnter).U8(1), r);
    return w;
}

Bytes EnterView(const UserView& v) {
    Writer w;
    PutView(w.U8(kEnter).U8(2), v);
    return w;
}

Bytes EnterHpRefill(int16_t index) { return Writer().U8(kEnter).U8(3).I16(index); }

// Any sub outside 1 to 9 yields just the two leading bytes.
Bytes MyInfoMessage(const MyInfo& m, int sub) {
    Writer w;
    w.U8(kMyInfo).U8(static_cast<uint8_t>(sub));
    switch (sub) {
    case 1:
        // Sub 1 is the only page message with fields in front of its page.
        w.U8(m.eventFlag).U64(m.currency).U8(m.kept1);
        PutPage(w, m.pages[0]);
        break;
    case 2: case 3: case 4: case 5:
        // Subs count from 1 and pages from 0: sub 2 sends pages[1] and sub 5 sends pages[4].
        PutPage(w, m.pages[sub - 1]);
        break;
    case 6:
        for (uint8_t flag : m.missions) w.U8(flag);
        break;
    case 7:
        // All thirty cards go out without a count, unused ones included, whereas the characters
        // further down carry a one-byte count.
        for (const CardRecord& c : m.cards) PutCard(w, c);
        w.I16(m.tutorialStep).U8(m.kept7);
        for (uint32_t owner : m.castleOwners) w.U32(owner);
        w.U8(m.castleIndex).U8(m.kept7b).U8(static_cast<uint8_t>(m.characters.size()));
        for (const CardRecord& c : m.characters) PutCard(w, c);
        w.U8(m.guildWar).U8(m.tournamentRunning).U8(m.tournamentZone).Str16(m.guildMessage).U8(m.pageCount);
        w.U32(m.skillPoints1).U32(m.skillPoints2);
        break;
    case 8:
        w.U8(m.tournamentRunning).U8(m.tournamentZone);
        break;
    case 9:
        w.U32(m.pageValue);
        // The page count follows only when the value is 1; otherwise the message ends after the
        // value.
        if (m.pageValue == 1) w.U8(m.pageCount);
        break;
    default:
        break;
    }
    return w;
}

Bytes ZoneRecord(const UserRecord& r) {
    Writer w;
    PutRecord(w.U8(kZoneEnter).U8(1), r);
    return w;
}

Bytes ZoneView(const UserView& v) {
    Writer w;
    PutView(w.U8(kZoneEnter).U8(2), v);
    return w;
}

Bytes ZoneEntryDone(int16_t index) { return Writer().U8(kZoneEnter).U8(3).I16(index); }

Bytes ZonePageValue(int16_t index, uint32_t pageValue) {
    return Writer().U8(kZoneEnter).U8(4).I16(index).U32(pageValue);
}

// The account comes before the nickname here, the reverse of PutRecord().
Bytes UserLogout(const UserRecord& r, int16_t inTournament) {
    return Writer().U8(kLogout).Str16(r.account).Str16(r.nickname).I16(r.index).I16(r.room).I16(inTournament);
}

Bytes UserWarSide(int16_t index, uint8_t side) { return Writer().U8(kUserPlace).U8(2).I16(index).U8(side); }

Bytes Whisper(int16_t sender, std::string_view name, std::string_view text) {
    return Writer().U8(kWhisper).I16(sender).Str16(name).Str16("").Str16(text);
}

// For n users in all this returns 5n + 10 messages: 15 for the local user alone, 25 with two
// others.
std::vector<Bytes> VillageEntry(const VillageUser& local, const MyInfo& info, const std::vector<VillageUser>& others) {
    // Holds pointers to the caller's users rather than copies; they are used only during this
    // call.
    std::vector<const VillageUser*> all{&local};
    for (const VillageUser& u : others) all.push_back(&u);
    std::vector<Bytes> m;
    for (const VillageUser* u : all) {
        m.push_back(EnterRecord(u->record));
        m.push_back(EnterView(u->view));
    }
    for (int sub : {1, 2, 3, 4, 5, 6, 8, 9, 7}) m.push_back(MyInfoMessage(info, sub));
    for (const VillageUser* u : all) {
        m.push_back(ZoneRecord(u->record));
        m.push_back(ZoneView(u->view));
    }
    // Sent once, for the local user, after the zone records of all users.
    m.push_back(ZoneEntryDone(local.record.index));
    for (const VillageUser* u : all) m.push_back(ZonePageValue(u->record.index, u->pageValue));
    return m;
}

// There is no ZoneEntryDone() here, since the newcomer's arrival does not end the entry of those
// who receive this.
std::vector<Bytes> UserArrives(const VillageUser& u) {
    return {EnterRecord(u.record), EnterView(u.view), ZoneRecord(u.record), ZoneView(u.view),
            ZonePageValue(u.record.index, u.pageValue)};
}

// Index 7 gives "user7", "acct7" and account number 1007. The index is set in both the record and
// the view, as each is sent in its own message.
VillageUser SampleUser(int16_t index, int16_t x, int16_t y, int16_t zone, uint16_t udpPort) {
    VillageUser u;
    u.record.index = index;
    u.record.nickname = "user" + std::to_string(index);
    u.record.account = "acct" + std::to_string(index);
    u.record.lan.port = udpPort;
    u.record.publicAddress.port = udpPort;
    u.record.stats = {100, 50, 10, 10, 10};
    u.record.x = x;
    u.record.y = y;
    u.record.zone = zone;
    u.view.index = index;
    u.view.account = 1000 + static_cast<uint64_t>(index);
    return u;
}

Bytes SeasonEvent(uint8_t on) {
    constexpr uint8_t kNewYearEvent = 103;
    return Writer().U8(kNewYearEvent).U8(on);
}

}  // namespace wire
