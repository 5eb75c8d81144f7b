// The item grid of a player row (pages of slots), made when first written.
// Most rows never hold an item: until then the grid is one null pointer and
// reads see empty items.
#pragma once
#include <cstddef>
#include <memory>

#include "items/Item.h"

template <int Pages, int Slots>
class UserItems {
public:
    using Page = Item[Slots];

    UserItems() = default;
    UserItems(const UserItems&) = delete;
    UserItems& operator=(const UserItems&) = delete;

    // Writable access makes the grid.
    Page& operator[](size_t page) { return Made()[page]; }
    Page* begin() { return Made(); }
    Page* end() { return Made() + Pages; }
    // Reads of a grid not made yet see empty items.
    const Page& operator[](size_t page) const { return View()[page]; }
    const Page* begin() const { return View(); }
    const Page* end() const { return View() + Pages; }

    bool IsMade() const { return pages_ != nullptr; }
    // Item::Reset on every item; a grid not made is left unmade (its items are
    // already as a reset leaves them).
    void ResetAll() {
        if (!pages_) return;
        for (Page& page : *this)
            for (Item& item : page) item.Reset();
    }

private:
    Page* Made() {
        if (!pages_) pages_ = std::make_unique<Page[]>(Pages);
        return pages_.get();
    }
    const Page* View() const { return pages_ ? pages_.get() : Empty(); }
    static const Page* Empty() {
        static const Page empty[Pages];
        return empty;
    }

    std::unique_ptr<Page[]> pages_;
};
