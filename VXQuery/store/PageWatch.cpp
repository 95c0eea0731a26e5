// Hashing the store's pages and reading the rowids off the pages of table rows. The layout read
// here is the engine's documented file format: a 100-byte file header, pages of table rows marked
// 13, their cell count at byte 3 and their cell offsets from byte 8, each cell a varint length
// and a varint rowid; a write-ahead log of a 32-byte header and frames of a 24-byte header and a
// page.
#include "PageWatch.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t FileHeaderLength = 100;
constexpr unsigned char TableLeafPage = 13;
constexpr std::size_t LeafHeaderLength = 8;
constexpr std::size_t LogHeaderLength = 32;
constexpr std::size_t FrameHeaderLength = 24;
constexpr std::uint64_t LockByteOffset = 0x40000000;  // the engine's locks live in this page
constexpr std::size_t PagesPerRead = 256;

std::uint32_t BigEndian16(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 8) | bytes[1];
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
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

void AddRows(const std::optional<RowIdRange>& rows, std::vector<RowIdRange>& changed) {
    if (rows) {
        changed.push_back(*rows);
    }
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
    if (!state) {
        Forget();
        return std::nullopt;
    }
    const bool known = identity_ && *identity_ == state->identity;
    if (!known) {
        Forget();
    }
    std::vector<RowIdRange> changed;
    if (!LookAtStoreFile(file, state->size, changed)) {
        Forget();
        return std::nullopt;
    }
    LookAtLog(path, changed);
    identity_ = state->identity;
    if (!known) {
        return std::nullopt;
    }
    return Merged(std::move(changed));
}

// Pages beyond the end of the file are gone, and the rows they held are named.
bool PageWatch::LookAtStoreFile(const UnlockedFile& file, std::uint64_t size,
                                std::vector<RowIdRange>& changed) {
    unsigned char header[FileHeaderLength];
    if (file.Read(0, header, sizeof header) != sizeof header) {
        return false;
    }
    const std::size_t pageSize = PageSizeOf(header);
    const std::size_t reserved = header[20];
    if (pageSize == 0 || reserved >= pageSize / 2 || (pageSize_ != 0 && pageSize != pageSize_)) {
        return false;
    }
    pageSize_ = pageSize;
    usableSize_ = pageSize - reserved;
    const std::size_t count = static_cast<std::size_t>(size / pageSize);
    const std::size_t lockPage = static_cast<std::size_t>(LockByteOffset / pageSize);  // 0-based
    std::vector<unsigned char> block(PagesPerRead * pageSize);
    std::vector<Page> pages(count);
    for (std::size_t first = 0; first < count;) {
        std::size_t n = std::min(PagesPerRead, count - first);
        if (first <= lockPage && lockPage < first + n) {
            n = lockPage - first;
        }
        if (n == 0) {
            if (lockPage < pages_.size()) {
                pages[lockPage] = pages_[lockPage];
            }
            ++first;
            continue;
        }
        if (file.Read(static_cast<std::uint64_t>(first) * pageSize, block.data(), n * pageSize) !=
            n * pageSize) {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char* page = block.data() + i * pageSize;
            Page& now = pages[first + i];
            // The file header changes with every commit (its change counter); only what follows
            // it holds rows.
            const std::size_t header = first + i == 0 ? FileHeaderLength : 0;
            now.hash = HashOf(page + header, pageSize - header);
            const bool same = first + i < pages_.size() && pages_[first + i].hash == now.hash;
            now.rows = same ? pages_[first + i].rows
                            : RowIdsOfPage(page, pageSize, usableSize_, first + i == 0);
            if (!same) {
                if (first + i < pages_.size()) {
                    AddRows(pages_[first + i].rows, changed);
                }
                AddRows(now.rows, changed);
            }
        }
        first += n;
    }
    for (std::size_t gone = count; gone < pages_.size(); ++gone) {
        AddRows(pages_[gone].rows, changed);
    }
    pages_ = std::move(pages);
    return true;
}

void PageWatch::LookAtLog(const std::string& path, std::vector<RowIdRange>& changed) {
    const UnlockedFile log(path + "-wal");
    const std::optional<FileState> state = log.State();
    unsigned char header[LogHeaderLength];
    const std::uint32_t magic =
        log.Read(0, header, sizeof header) == sizeof header ? BigEndian32(header) : 0;
    if (!state || (magic != 0x377F0682 && magic != 0x377F0683) ||
        BigEndian32(header + 8) != pageSize_) {
        logSalt_ = 0;
        logFramesChecked_ = logFramesSeen_ = 0;
        return;
    }
    const std::uint64_t salt =
        (std::uint64_t{BigEndian32(header + 16)} << 32) | BigEndian32(header + 20);
    if (salt != logSalt_) {
        logSalt_ = salt;
        logFramesChecked_ = logFramesSeen_ = 0;
    }
    const std::size_t frameLength = FrameHeaderLength + pageSize_;
    std::vector<unsigned char> frame(frameLength);
    for (std::size_t n = logFramesChecked_; n < logFramesSeen_; ++n) {
        const std::uint64_t at = LogHeaderLength + static_cast<std::uint64_t>(n) * frameLength;
        if (log.Read(at, frame.data(), frameLength) != frameLength ||
            std::memcmp(frame.data() + 8, header + 16, 8) != 0) {
            break;
        }
        const std::uint32_t pageNumber = BigEndian32(frame.data());
        AddRows(
            RowIdsOfPage(frame.data() + FrameHeaderLength, pageSize_, usableSize_, pageNumber == 1),
            changed);
    }
    logFramesChecked_ = logFramesSeen_;
    logFramesSeen_ = static_cast<std::size_t>(
        state->size < LogHeaderLength ? 0 : (state->size - LogHeaderLength) / frameLength);
}

void PageWatch::Forget() {
    identity_.reset();
    pageSize_ = usableSize_ = 0;
    pages_ = {};
    logSalt_ = 0;
    logFramesChecked_ = logFramesSeen_ = 0;
}

std::size_t PageWatch::MemoryBytes() const {
    return pages_.capacity() * sizeof(Page);
}
