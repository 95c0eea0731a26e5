// The engine names the problems of the file itself; the schema is checked against what the
// viewer's statements name, so that a store the recorder has changed is reported before a
// statement fails on it.
#include "StoreCheck.h"

#include "StoreSql.h"
#include "vxshared/SqlErrorCapture.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

const char Module[] = "Control";

struct TableColumns {
    const char* table;
    std::vector<const char*> columns;
};

// The engine's names are the same whatever the case of their ASCII letters.
bool SameName(const std::string& name, const std::string& wanted) {
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Every table and column a statement of the viewer reads.
const std::vector<TableColumns>& ColumnsRead() {
    static const std::vector<TableColumns> read = {
        {"Process", {"ID", "CreationTime", "Destruction", "CRC", "PathID", "UserID"}},
        {"Paths", {"ID", "Directory"}},
        {"VXLogUser", {"ID", "UserName"}},
    };
    return read;
}

// The engine's own findings; its one row "ok" says it found none.
std::vector<std::string> EngineProblems(StoreConnection& connection, CheckDepth depth) {
    StoreStatement rows(connection,
                        depth == CheckDepth::Full ? StoreSql::IntegrityCheck : StoreSql::QuickCheck,
                        __LINE__, Module);
    std::vector<std::string> problems;
    while (rows.Step()) {
        const char* text = rows.ColumnText(0);
        problems.emplace_back(text != nullptr ? text : "");
    }
    if (problems == std::vector<std::string>{"ok"}) {
        problems.clear();
    }
    return problems;
}

std::vector<std::string> SchemaProblems(StoreConnection& connection) {
    std::vector<std::string> problems;
    for (const TableColumns& table : ColumnsRead()) {
        StoreStatement rows(connection, StoreSql::TableColumns, __LINE__, Module);
        rows.BindText(1, table.table);
        std::vector<std::string> present;
        while (rows.Step()) {
            const char* name = rows.ColumnText(0);
            present.emplace_back(name != nullptr ? name : "");
        }
        if (present.empty()) {
            problems.push_back(std::string("table ") + table.table + " is missing");
            continue;
        }
        for (const char* column : table.columns) {
            if (std::none_of(present.begin(), present.end(),
                             [&](const std::string& name) { return SameName(name, column); })) {
                problems.push_back(std::string("column ") + table.table + "." + column +
                                   " is missing");
            }
        }
    }
    return problems;
}

}  // namespace

StoreCheckResult CheckStoreFile(const Store& store, CheckDepth depth) {
    SqlErrorCapture failure;
    StoreConnection connection(Store{store.path, true});
    StoreCheckResult result;
    result.problems = EngineProblems(connection, depth);
    if (!failure.First()) {
        std::vector<std::string> schema = SchemaProblems(connection);
        result.problems.insert(result.problems.end(), std::make_move_iterator(schema.begin()),
                               std::make_move_iterator(schema.end()));
    }
    if (failure.First()) {
        result.failure = *failure.First();
        result.problems.clear();
    }
    return result;
}
