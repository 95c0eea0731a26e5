// Where the rows of the store may have changed since the last look, told from the file's pages
// without the engine and without any lock. A look sees the pages as a reader of the store sees
// them: the store file's, under the committed frames of its write-ahead log. It hashes every page
// and keeps, for a page of table rows, the range of rowids it held, and which pages were on the
// store's list of free pages. A page whose bytes changed names its old and its new range, and so
// does a page of rows that became free, which the engine may leave in the file as it was. Whoever
// changed a row, its page changed or left the tree, so the row lies in a range a look names,
// while the untouched pages cost one hash each. Nothing is ever answered from these bytes: the
// ranges only say where to check.
#pragma once

#include "StoreFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RowIdRange {
    std::int64_t first = 0;
    std::int64_t last = 0;  // inclusive

    bool operator==(const RowIdRange& other) const {
        return first == other.first && last == other.last;
    }
};

// The ranges sorted, overlapping or adjacent ones made one; every rowid, the least and the
// greatest included.
std::vector<RowIdRange> Merged(std::vector<RowIdRange> ranges);

// The rowids of the first and the last row of a page of table rows (the cells of a page are in
// rowid order), read with every offset checked; nothing for any other page, or one whose bytes do
// not hold together (a page caught while it was written). firstPage: the page that begins with
// the file's 100-byte header.
std::optional<RowIdRange> RowIdsOfPage(const unsigned char* page, std::size_t pageSize,
                                       std::size_t usableSize, bool firstPage);

// The pages of a store as one look reads them (defined beside the look).
class StorePages;

class PageWatch {
  public:
    // The rowid ranges that pages changed since the last look held or hold, merged, or nothing
    // when this look cannot tell: no store file or not one at all, a file other than the one
    // looked at before, another page size, a page that cannot be read. After such a look, and at
    // the first, the look names nothing: it is where later looks start from. A frame of the
    // write-ahead log is shown from the look after the one that first saw it, since the engine
    // may show a commit to readers only a moment after its frames are in the file.
    std::optional<std::vector<RowIdRange>> Look(const std::string& path);

    // Everything this watch keeps, in bytes.
    std::size_t MemoryBytes() const;

  private:
    enum class PageUse : unsigned char { Other, Rows, Free };
    struct Page {
        std::uint64_t hash = 0;
        RowIdRange rows;  // when use is Rows
        PageUse use = PageUse::Other;
    };

    bool LookAtPages(const StorePages& pages, std::vector<RowIdRange>& changed);
    void Forget();

    std::optional<FileIdentity> identity_;
    std::size_t pageSize_ = 0;
    std::vector<Page> pages_;  // page n at n - 1
    std::uint64_t logSalt_ = 0;
    std::size_t logFramesSeen_ = 0;  // frames of the log with that salt at the last look
};
