// Looking up each bar's executable in the store and reading what the caches lack from the file.
// A Paths.ID whose icon or product name could not be read is asked again for its next bar. One
// statement finds the executables of all bars; a bar whose run ID more than one row carries, or
// all bars when that statement cannot be prepared, are looked up one by one, as the first row of
// each bar's own statement is what counts.
#include "BarDecorations.h"

#include "VXQuery/store/StoreSql.h"
#include "vxshared/StoreConnection.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const char Module[] = "Draw";

struct Executable {
    std::string path;  // a NULL path reads as empty
    std::int32_t pathId = 0;
    bool pathHeldNul = false;  // read as NULL by a statement that does not report it
};

using ExecutablesOfRuns = std::map<std::int32_t, std::vector<Executable>>;

Executable ReadExecutable(const StoreStatement& row) {
    const char* text = row.ColumnText(0);
    return {text != nullptr ? text : "", row.ColumnInt(1), row.ColumnHoldsNul(0)};
}

// Every row of the joined statement for the bars' run IDs, by run ID; nothing when the statement
// cannot be prepared or read to its end, or gives a row for an ID it was not asked for. A path
// holding a NUL is left to the bar's own statement, which reports it as its own.
std::optional<ExecutablesOfRuns> ReadExecutablesOfBars(const TimelineLayout& layout) {
    std::string sql = StoreSql::PathsOfRuns;
    for (const auto& bar : layout.bars) {
        sql += (bar.first == layout.bars.begin()->first ? "" : ",") + std::to_string(bar.first);
    }
    StoreConnection store;
    StoreStatement rows(store.Handle(), sql + StoreSql::PathsOfRunsEnd);
    if (!rows.Prepared()) {
        return std::nullopt;
    }
    ExecutablesOfRuns found;
    while (rows.Step()) {
        const std::int32_t id = rows.ColumnInt(2);
        if (layout.bars.count(id) == 0) {
            return std::nullopt;
        }
        found[id].push_back(ReadExecutable(rows));
    }
    if (rows.LastStepResult() != SQLITE_DONE) {
        return std::nullopt;
    }
    return found;
}

// The bar's own statement, reporting a failed prepare as Draw.
std::optional<Executable> ReadExecutableOfBar(std::int32_t id) {
    StoreConnection store;
    StoreStatement row(store, StoreSql::PathOfRun + std::to_string(id) + ";", __LINE__, Module);
    if (!row.Step()) {
        return std::nullopt;
    }
    return ReadExecutable(row);
}

void CacheIcon(TimelineLayout& layout, std::int32_t pathId, const std::string& path,
               ExecutableInspector& inspector) {
    if (layout.iconsByPath.count(pathId) != 0) {
        return;
    }
    const IconHandle icon = inspector.IconOf(path);
    if (icon != nullptr) {
        layout.iconsByPath.emplace(pathId, icon);
    }
}

// The product name is kept even when only the description was found, so that such an executable
// shows an empty label instead of its path.
void CacheProductName(TimelineLayout& layout, std::int32_t pathId, const std::string& path,
                      ExecutableInspector& inspector) {
    if (layout.productNameByPath.count(pathId) != 0) {
        return;
    }
    std::string product;
    std::string description;
    inspector.ReadProductAndDescription(path, product, description);
    if (!product.empty() || !description.empty()) {
        layout.productNameByPath.emplace(pathId, product);
    }
}

// Whether each executable exists is asked once per gathering, however many bars it has.
class Decorator {
  public:
    Decorator(TimelineLayout& layout, ProcessWindow& window, ExecutableInspector& inspector)
        : layout_(layout), window_(window), inspector_(inspector) {}

    void Decorate(std::int32_t id, const Executable& executable) {
        layout_.pathByProcess[id] = executable.path;
        window_.pathKeyMap[id] = executable.pathId;
        if (executable.path.empty() || !Exists(executable.path)) {
            return;
        }
        CacheIcon(layout_, executable.pathId, executable.path, inspector_);
        CacheProductName(layout_, executable.pathId, executable.path, inspector_);
    }

  private:
    bool Exists(const std::string& path) {
        const auto known = exists_.find(path);
        if (known != exists_.end()) {
            return known->second;
        }
        return exists_.emplace(path, inspector_.Exists(path)).first->second;
    }

    TimelineLayout& layout_;
    ProcessWindow& window_;
    ExecutableInspector& inspector_;
    std::map<std::string, bool> exists_;
};

}  // namespace

void GatherDecorations(TimelineLayout& layout, ProcessWindow& window,
                       ExecutableInspector& inspector) {
    layout.pathByProcess.clear();
    if (layout.bars.empty()) {
        return;
    }
    const std::optional<ExecutablesOfRuns> all = ReadExecutablesOfBars(layout);
    Decorator decorator(layout, window, inspector);
    for (const auto& bar : layout.bars) {
        const std::int32_t id = bar.first;
        std::optional<Executable> executable;
        if (!all) {
            executable = ReadExecutableOfBar(id);
        } else if (const auto found = all->find(id); found != all->end()) {
            const bool alone = found->second.size() == 1 && !found->second.front().pathHeldNul;
            executable = alone ? found->second.front() : ReadExecutableOfBar(id);
        }
        if (executable) {
            decorator.Decorate(id, *executable);
        }
    }
}
