// Looking up each bar's executable in the store and reading what the caches lack from the file.
// A Paths.ID whose icon or product name could not be read is asked again for its next bar.
#include "BarDecorations.h"

#include "VXQuery/store/StoreSql.h"
#include "vxshared/StoreConnection.h"

#include <string>

namespace {

const char Module[] = "Draw";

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

// A NULL path reads as empty: the bar gets an empty label and nothing is read from disk.
void DecorateBar(TimelineLayout& layout, ProcessWindow& window, std::int32_t id,
                 ExecutableInspector& inspector) {
    StoreConnection store;
    StoreStatement row(store, StoreSql::PathOfRun + std::to_string(id) + ";", __LINE__, Module);
    if (!row.Step()) {
        return;
    }
    const char* text = row.ColumnText(0);
    const std::string path = text != nullptr ? text : "";
    const std::int32_t pathId = row.ColumnInt(1);
    layout.pathByProcess[id] = path;
    window.pathKeyMap[id] = pathId;
    if (path.empty() || !inspector.Exists(path)) {
        return;
    }
    CacheIcon(layout, pathId, path, inspector);
    CacheProductName(layout, pathId, path, inspector);
}

}  // namespace

void GatherDecorations(TimelineLayout& layout, ProcessWindow& window,
                       ExecutableInspector& inspector) {
    layout.pathByProcess.clear();
    for (const auto& bar : layout.bars) {
        DecorateBar(layout, window, bar.first, inspector);
    }
}
