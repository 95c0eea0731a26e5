/*
 * Corrupts a store file for tests. DamageMiddleLeaf reads the page size and a table's root page
 * through the engine, then loads the whole file. It descends the table's b-tree through each
 * interior page's middle child, zeroes the type byte of the leaf it reaches and writes the file
 * back. CutInHalf truncates the file to half its length.
 */
#include "StoreDamage.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// Page types of the file format's table b-trees.
constexpr unsigned char InteriorTablePage = 0x05;
constexpr unsigned char LeafTablePage = 0x0D;
// Page 1 begins with the database header.
constexpr std::size_t DatabaseHeaderLength = 100;
constexpr std::size_t InteriorHeaderLength = 12;

struct StoreShape {
    std::size_t pageSize = 0;
    std::uint32_t rootPage = 0;
};

// Yields 0 when the query returns no row, which ShapeOf treats as a missing table.
std::int64_t QueryNumber(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr);
    const std::int64_t number =
        sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : 0;
    sqlite3_finalize(query);
    return number;
}

StoreShape ShapeOf(const std::string& path, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    StoreShape shape;
    shape.pageSize = static_cast<std::size_t>(QueryNumber(db, "PRAGMA page_size;"));
    shape.rootPage = static_cast<std::uint32_t>(QueryNumber(
        db, "SELECT rootpage FROM sqlite_master WHERE type='table' AND name='" + table + "';"));
    sqlite3_close(db);
    // A zero page size or root page means a lookup found nothing, so the caller throws before
    // reading the file.
    if (shape.pageSize == 0 || shape.rootPage == 0) {
        throw std::runtime_error("no table " + table + " in " + path);
    }
    return shape;
}

std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int length) {
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i) {
        // Reads length bytes most significant first, as the file format stores integers; at throws
        // when this runs past the end of the loaded file.
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

// Where a page's b-tree header starts in the file.
std::size_t HeaderOffset(const StoreShape& shape, std::uint32_t page) {
    // With a 4096-byte page size, page 3 starts at 8192; page 1 adds 100 to skip the database
    // header.
    return (page - 1) * shape.pageSize + (page == 1 ? DatabaseHeaderLength : 0);
}

// The child in the middle of an interior page's cells.
std::uint32_t MiddleChild(const std::vector<unsigned char>& file, const StoreShape& shape,
                          std::uint32_t page) {
    const std::size_t header = HeaderOffset(shape, page);
    const std::uint32_t cells = BigEndian(file, header + 3, 2);
    // The cell pointer array follows the 12-byte interior header, two bytes per cell; with 5
    // cells, cells / 2 * 2 is 4, which selects the pointer of cell 2.
    const std::size_t pointer = header + InteriorHeaderLength + cells / 2 * 2;
    // Cell pointers are offsets from the page's start, even on page 1, and an interior table cell
    // begins with its four-byte left child page number.
    const std::size_t cell = (page - 1) * shape.pageSize + BigEndian(file, pointer, 2);
    return BigEndian(file, cell, 4);
}

}  // namespace

int DamageMiddleLeaf(const std::string& path, const std::string& table) {
    const StoreShape shape = ShapeOf(path, table);
    std::vector<unsigned char> file;
    {
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::uint32_t page = shape.rootPage;
    // A root that is already a leaf has no middle child to pick, so the table needs more rows
    // first.
    if (file.at(HeaderOffset(shape, page)) != InteriorTablePage) {
        throw std::runtime_error(table + " fits its root page; add rows");
    }
    while (file.at(HeaderOffset(shape, page)) == InteriorTablePage) {
        page = MiddleChild(file, shape, page);
    }
    if (file.at(HeaderOffset(shape, page)) != LeafTablePage) {
        throw std::runtime_error("page " + std::to_string(page) + " is not a table leaf");
    }
    // Zero is none of the valid page type values, so reading this page fails while the bytes of
    // every other page are left unchanged.
    file[HeaderOffset(shape, page)] = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<int>(page);
}

void CutInHalf(const std::string& path) {
    // Integer division drops the odd byte, so a 9-byte file becomes 4 bytes.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}
