// Hashing the store's pages and reading the rowids off the pages of table rows. The layout read
// here is the engine's documented file format: a 100-byte file header, pages of table rows marked
// 13, their cell count at byte 3 and their cell offsets from byte 8, each cell a varint length
// and a varint rowid; the list of free pages from the header's bytes 32 to 39, each of its trunk
// pages the next trunk, a count and the free pages it lists; a write-ahead log of a 32-byte
// header and frames of a 24-byte header and a page, each frame checked by its salt and by the
// running checksum, a commit marked by the store's length in pages.
#include "PageWatch.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::size_t FileHeaderLength = 100;
constexpr unsigned char TableLeafPage = 13;
constexpr std::size_t LeafHeaderLength = 8;
constexpr std::size_t FirstTrunkAt = 32;
constexpr std::size_t TrunkHeaderLength = 8;
constexpr std::size_t LogHeaderLength = 32;
constexpr std::size_t LogHeaderSummed = 24;
constexpr std::size_t FrameHeaderLength = 24;
constexpr std::size_t FrameHeaderSummed = 8;
constexpr std::uint64_t LockByteOffset = 0x40000000;  // the engine's locks live in this page
constexpr std::size_t PagesPerRead = 256;

std::uint32_t BigEndian16(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 8) | bytes[1];
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[1]} << 8) | bytes[0];
}

std::uint64_t BigEndian64(const unsigned char* bytes) {
    return (std::uint64_t{BigEndian32(bytes)} << 32) | BigEndian32(bytes + 4);
}

// A varint of one to nine bytes, within [at, end); nothing when it runs past end.
std::optional<std::uint64_t> ReadVarint(const unsigned char*& at, const unsigned char* end) {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) {
            return std::nullopt;
        }
        const unsigned char byte = *at++;
        if (i == 8) {
            return (value << 8) | byte;
        }
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    return value;
}

std::uint64_t HashOf(const unsigned char* bytes, std::size_t length) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ length;
    for (std::size_t i = 0; i < length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, std::min<std::size_t>(8, length - i));
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 29;
    }
    return hash;
}

// The page size the header gives (1 stands for 65536), or 0 when it is not a store's header.
std::size_t PageSizeOf(const unsigned char* header) {
    static const char Magic[] = "SQLite format 3";
    if (std::memcmp(header, Magic, sizeof Magic) != 0) {
        return 0;
    }
    const std::uint32_t size = BigEndian16(header + 16);
    const std::size_t pageSize = size == 1 ? 65536 : size;
    return pageSize >= 512 && (pageSize & (pageSize - 1)) == 0 ? pageSize : 0;
}

std::optional<std::int64_t> RowIdOfCell(const unsigned char* page, std::size_t cellsStart,
                                        std::size_t usableSize, std::uint32_t pointerAt) {
    const std::uint32_t offset = BigEndian16(page + pointerAt);
    if (offset < cellsStart || offset >= usableSize) {
        return std::nullopt;
    }
    const unsigned char* at = page + offset;
    const unsigned char* end = page + usableSize;
    if (!ReadVarint(at, end)) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> rowid = ReadVarint(at, end);
    if (!rowid) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*rowid);
}

// The log's running checksum, over pairs of 32-bit words in the byte order its magic names.
class LogChecksum {
  public:
    explicit LogChecksum(bool bigEndian) : bigEndian_(bigEndian) {}

    void Add(const unsigned char* bytes, std::size_t length) {
        for (std::size_t i = 0; i + 8 <= length; i += 8) {
            first_ += Word(bytes + i) + second_;
            second_ += Word(bytes + i + 4) + first_;
        }
    }
    bool Matches(const unsigned char* stored) const {
        return BigEndian32(stored) == first_ && BigEndian32(stored + 4) == second_;
    }

  private:
    std::uint32_t Word(const unsigned char* bytes) const {
        return bigEndian_ ? BigEndian32(bytes) : LittleEndian32(bytes);
    }

    bool bigEndian_;
    std::uint32_t first_ = 0;
    std::uint32_t second_ = 0;
};

// The frames of a write-ahead log that a look shows: of the frames an earlier look saw, the latest
// of each page up to the last commit among them.
struct LogFrames {
    std::uint64_t salt = 0;
    std::size_t whole = 0;         // frames from the first whose salt and checksum hold
    std::uint32_t storePages = 0;  // the store's length after the last commit shown; 0: none
    std::unordered_map<std::uint32_t, std::uint64_t> latest;  // page -> offset of its bytes
};

constexpr std::size_t FramesPerRead = 64;

// The log of a store whose pages are pageSize long, as the engine's recovery would take it: its
// frames in order while each holds its salt and checksum. Frames beyond seen, the number an
// earlier look saw with salt, are counted but not shown.
LogFrames ReadLog(const UnlockedFile& log, std::size_t pageSize, std::uint64_t salt,
                  std::size_t seen) {
    LogFrames frames;
    unsigned char header[LogHeaderLength];
    const std::uint32_t magic =
        log.Read(0, header, sizeof header) == sizeof header ? BigEndian32(header) : 0;
    if ((magic != 0x377F0682 && magic != 0x377F0683) || BigEndian32(header + 8) != pageSize) {
        return frames;
    }
    LogChecksum sum((magic & 1) != 0);
    sum.Add(header, LogHeaderSummed);
    if (!sum.Matches(header + LogHeaderSummed)) {
        return frames;
    }
    frames.salt = BigEndian64(header + 16);
    const std::size_t shown = frames.salt == salt ? seen : 0;
    const std::size_t frameLength = FrameHeaderLength + pageSize;
    std::vector<unsigned char> chunk(FramesPerRead * frameLength);
    std::vector<std::pair<std::uint32_t, std::uint64_t>> uncommitted;
    for (;;) {
        const std::uint64_t start = LogHeaderLength + std::uint64_t{frames.whole} * frameLength;
        const std::size_t read = log.Read(start, chunk.data(), chunk.size()).value_or(0);
        for (std::size_t i = 0; i < read / frameLength; ++i) {
            const unsigned char* frame = chunk.data() + i * frameLength;
            sum.Add(frame, FrameHeaderSummed);
            sum.Add(frame + FrameHeaderLength, pageSize);
            if (std::memcmp(frame + 8, header + 16, 8) != 0 || !sum.Matches(frame + 16)) {
                return frames;
            }
            if (frames.whole < shown) {
                uncommitted.emplace_back(BigEndian32(frame),
                                         start + i * frameLength + FrameHeaderLength);
                if (BigEndian32(frame + 4) != 0) {
                    for (const auto& [page, at] : uncommitted) {
                        frames.latest[page] = at;
                    }
                    uncommitted.clear();
                    frames.storePages = BigEndian32(frame + 4);
                }
            }
            ++frames.whole;
        }
        if (read < chunk.size()) {
            return frames;
        }
    }
}

}  // namespace

// The pages as a reader of the store sees them: the log's frame where one is shown, else the
// store file's bytes, zeros beyond its end as the engine reads them.
class StorePages {
  public:
    // The store's pages are count pages of pageSize, of which usableSize hold the tree; frames
    // gives the offset in the log of each page the log shows.
    StorePages(const UnlockedFile& store, const UnlockedFile& log, std::size_t pageSize,
               std::size_t usableSize, std::size_t count,
               std::unordered_map<std::uint32_t, std::uint64_t> frames)
        : store_(store),
          log_(log),
          pageSize_(pageSize),
          usableSize_(usableSize),
          count_(count),
          frames_(std::move(frames)) {}

    std::size_t Count() const { return count_; }
    std::size_t PageSize() const { return pageSize_; }
    std::size_t UsableSize() const { return usableSize_; }

    // Pages first to first + count - 1 (0-based) into bytes; false when a read fails.
    bool Read(std::size_t first, std::size_t count, unsigned char* bytes) const {
        const std::size_t length = count * pageSize_;
        const std::optional<std::size_t> read =
            store_.Read(std::uint64_t{first} * pageSize_, bytes, length);
        if (!read) {
            return false;
        }
        std::fill(bytes + *read, bytes + length, 0);
        for (std::size_t i = 0; i < count && !frames_.empty(); ++i) {
            const auto frame = frames_.find(static_cast<std::uint32_t>(first + i + 1));
            if (frame != frames_.end() &&
                log_.Read(frame->second, bytes + i * pageSize_, pageSize_) != pageSize_) {
                return false;
            }
        }
        return true;
    }

  private:
    const UnlockedFile& store_;
    const UnlockedFile& log_;
    std::size_t pageSize_;
    std::size_t usableSize_;
    std::size_t count_;
    std::unordered_map<std::uint32_t, std::uint64_t> frames_;
};

namespace {

// Which pages are on the store's list of free pages, by page number less one; nothing when a page
// of the list cannot be read. A list that names pages beyond the store, or loops, is followed no
// further.
std::optional<std::vector<bool>> FreePages(const StorePages& pages) {
    std::vector<bool> free(pages.Count(), false);
    std::vector<unsigned char> page(pages.PageSize());
    if (free.empty()) {
        return free;
    }
    if (!pages.Read(0, 1, page.data())) {
        return std::nullopt;
    }
    const std::size_t listed = pages.UsableSize() / 4 - 2;
    for (std::uint32_t trunk = BigEndian32(page.data() + FirstTrunkAt);
         trunk != 0 && trunk <= free.size() && !free[trunk - 1]; trunk = BigEndian32(page.data())) {
        if (!pages.Read(trunk - 1, 1, page.data())) {
            return std::nullopt;
        }
        free[trunk - 1] = true;
        const std::uint32_t count = BigEndian32(page.data() + 4);
        for (std::uint32_t i = 0; i < count && i < listed; ++i) {
            const std::uint32_t leaf = BigEndian32(page.data() + TrunkHeaderLength + 4 * i);
            if (leaf != 0 && leaf <= free.size()) {
                free[leaf - 1] = true;
            }
        }
    }
    return free;
}

}  // namespace

std::vector<RowIdRange> Merged(std::vector<RowIdRange> ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const RowIdRange& a, const RowIdRange& b) { return a.first < b.first; });
    std::vector<RowIdRange> merged;
    for (const RowIdRange& range : ranges) {
        // range.first - 1 is taken only above the last rowid, where it cannot overflow.
        if (!merged.empty() &&
            (range.first <= merged.back().last || range.first - 1 == merged.back().last)) {
            merged.back().last = std::max(merged.back().last, range.last);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

std::optional<RowIdRange> RowIdsOfPage(const unsigned char* page, std::size_t pageSize,
                                       std::size_t usableSize, bool firstPage) {
    const std::size_t header = firstPage ? FileHeaderLength : 0;
    if (usableSize > pageSize || header + LeafHeaderLength > usableSize ||
        page[header] != TableLeafPage) {
        return std::nullopt;
    }
    const std::uint32_t cells = BigEndian16(page + header + 3);
    const std::size_t cellsStart = header + LeafHeaderLength + 2 * std::size_t{cells};
    if (cells == 0 || cellsStart > usableSize) {
        return std::nullopt;
    }
    const auto pointer = [&](std::uint32_t cell) {
        return static_cast<std::uint32_t>(header + LeafHeaderLength + 2 * cell);
    };
    const std::optional<std::int64_t> first = RowIdOfCell(page, cellsStart, usableSize, pointer(0));
    const std::optional<std::int64_t> last =
        RowIdOfCell(page, cellsStart, usableSize, pointer(cells - 1));
    if (!first || !last || *first > *last) {
        return std::nullopt;
    }
    return RowIdRange{*first, *last};
}

std::optional<std::vector<RowIdRange>> PageWatch::Look(const std::string& path) {
    const UnlockedFile file(path);
    const std::optional<FileState> state = file.State();
    unsigned char header[FileHeaderLength];
    const std::size_t pageSize =
        state && file.Read(0, header, sizeof header) == sizeof header ? PageSizeOf(header) : 0;
    const std::size_t reserved = pageSize != 0 ? header[20] : 0;
    const bool known = state && identity_ && *identity_ == state->identity;
    if (!known) {
        Forget();
    }
    if (pageSize == 0 || reserved >= pageSize / 2 || (pageSize_ != 0 && pageSize != pageSize_)) {
        Forget();
        return std::nullopt;
    }
    const UnlockedFile log(path + "-wal");
    LogFrames frames = ReadLog(log, pageSize, logSalt_, logFramesSeen_);
    logSalt_ = frames.salt;
    logFramesSeen_ = frames.whole;
    const std::size_t count = frames.storePages != 0
                                  ? frames.storePages
                                  : static_cast<std::size_t>(state->size / pageSize);
    const StorePages pages(file, log, pageSize, pageSize - reserved, count,
                           std::move(frames.latest));
    std::vector<RowIdRange> changed;
    if (!LookAtPages(pages, changed)) {
        Forget();
        return std::nullopt;
    }
    pageSize_ = pageSize;
    identity_ = state->identity;
    if (!known) {
        return std::nullopt;
    }
    return Merged(std::move(changed));
}

// A page is the same when its bytes are and it is free or not as before; one that differs names
// the rows it held and the rows it holds. Pages beyond the end of the store are gone, and the
// rows they held are named too.
bool PageWatch::LookAtPages(const StorePages& pages, std::vector<RowIdRange>& changed) {
    const std::optional<std::vector<bool>> free = FreePages(pages);
    if (!free) {
        return false;
    }
    const std::size_t pageSize = pages.PageSize();
    const std::size_t count = pages.Count();
    const std::size_t lockPage = static_cast<std::size_t>(LockByteOffset / pageSize);  // 0-based
    std::vector<unsigned char> block(PagesPerRead * pageSize);
    std::vector<Page> looked(count);
    const auto name = [&changed](const Page& page) {
        if (page.use == PageUse::Rows) {
            changed.push_back(page.rows);
        }
    };
    for (std::size_t first = 0; first < count;) {
        std::size_t n = std::min(PagesPerRead, count - first);
        if (first <= lockPage && lockPage < first + n) {
            n = lockPage - first;
        }
        if (n == 0) {
            if (lockPage < pages_.size()) {
                looked[lockPage] = pages_[lockPage];
            }
            ++first;
            continue;
        }
        if (!pages.Read(first, n, block.data())) {
            return false;
        }
        for (std::size_t i = first; i < first + n; ++i) {
            const unsigned char* bytes = block.data() + (i - first) * pageSize;
            // The file header changes with every commit (its change counter); only what follows
            // it holds rows.
            const std::size_t header = i == 0 ? FileHeaderLength : 0;
            Page& now = looked[i];
            now.hash = HashOf(bytes + header, pageSize - header);
            const bool isFree = (*free)[i];
            const bool known = i < pages_.size();
            if (known && pages_[i].hash == now.hash && (pages_[i].use == PageUse::Free) == isFree) {
                now = pages_[i];
                continue;
            }
            const std::optional<RowIdRange> rows =
                isFree ? std::nullopt : RowIdsOfPage(bytes, pageSize, pages.UsableSize(), i == 0);
            now.use = isFree ? PageUse::Free : (rows ? PageUse::Rows : PageUse::Other);
            now.rows = rows.value_or(RowIdRange{});
            if (known) {
                name(pages_[i]);
            }
            name(now);
        }
        first += n;
    }
    for (std::size_t gone = count; gone < pages_.size(); ++gone) {
        name(pages_[gone]);
    }
    pages_ = std::move(looked);
    return true;
}

void PageWatch::Forget() {
    identity_.reset();
    pageSize_ = 0;
    pages_ = {};
    logSalt_ = 0;
    logFramesSeen_ = 0;
}

std::size_t PageWatch::MemoryBytes() const {
    return pages_.capacity() * sizeof(Page);
}
