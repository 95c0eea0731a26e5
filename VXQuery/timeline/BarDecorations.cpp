// Looking up each bar's executable in the store and reading what the caches lack from the file.
// A Paths.ID whose icon or product name could not be read is asked again for its next bar, or,
// zoomed out, in the next gathering.
#include "BarDecorations.h"

#include "TimeScale.h"
#include "VXQuery/inspect/PathKind.h"
#include "VXQuery/store/RunExecutables.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const char Module[] = "Draw";

// The executables of the bars, in ascending run ID; a bar whose executable cannot be found has
// none.
std::vector<std::pair<std::int32_t, RunExecutable>> ExecutablesOfBars(
    const Store& store, const TimelineLayout& layout) {
    std::vector<std::int32_t> ids;
    ids.reserve(layout.bars.size());
    for (const auto& bar : layout.bars) {
        ids.push_back(bar.first);
    }
    return ExecutablesOfRuns(store, ids, Module);
}

std::vector<std::string> NetworkPaths(
    const std::vector<std::pair<std::int32_t, RunExecutable>>& executables) {
    std::vector<std::string> paths;
    for (const auto& [id, executable] : executables) {
        if (ClassifyPath(executable.path) == PathKind::Network) {
            paths.push_back(executable.path);
        }
    }
    return paths;
}

// Whether each local executable exists is asked once per gathering, however many bars it has.
// At one second per pixel a file that gave no icon or version block is asked again for its next
// bar, since a file being written or replaced may answer then, and a window holds few bars.
// Zoomed out, a window holds thousands of bars, many of them of the same few files; such a file is
// then read once per gathering: each read costs a load of the file as a data module, and a second
// read would find no more than the first.
class Decorator {
  public:
    Decorator(const TimeWindow& window, TimelineLayout& layout, DecorationCaches& caches,
              ExecutableInspector& inspector)
        : layout_(layout),
          caches_(caches),
          inspector_(inspector),
          readEachBar_(!IsZoomedOut(window)) {}

    // The bar's path and Paths.ID; a local executable that exists is read for what the caches
    // lack, and every other path shows only what the caches hold.
    void Decorate(std::int32_t id, const RunExecutable& executable) {
        layout_.pathByProcess[id] = executable.path;
        layout_.processWindow.pathKeyMap[id] = executable.pathId;
        const bool readable = ClassifyPath(executable.path) == PathKind::Local &&
                              Exists(executable.path) && FirstRead(executable.pathId);
        if (!readable) {
            ShowIcon(executable, nullptr);
            ShowProductName(executable.pathId, nullptr);
            return;
        }
        ShowIcon(executable, [&] {
            return ShareIcon(inspector_.IconOf(executable.path), inspector_.IconReleaser());
        });
        ShowProductName(executable.pathId, [&](std::string& product, std::string& description) {
            inspector_.ReadProductAndDescription(executable.path, product, description);
        });
    }

    // A network executable from what it answered in time, if it did; it is kept for the details.
    void DecorateFromNetwork(const RunExecutable& executable,
                             const std::optional<ExecutableFacts>& answer) {
        if (!answer || !answer->exists) {
            ShowIcon(executable, nullptr);
        } else {
            ShowIcon(executable, [&] { return answer->icon; });
            ShowProductName(executable.pathId, [&](std::string& product, std::string& description) {
                product = answer->product;
                description = answer->description;
            });
        }
        std::optional<ExecutableFacts>& kept = layout_.networkExecutables[executable.path];
        kept = answer;
        if (kept) {
            kept->icon.reset();
        }
    }

  private:
    using ReadVersion = std::function<void(std::string& product, std::string& description)>;

    bool FirstRead(std::int32_t pathId) { return readEachBar_ || read_.insert(pathId).second; }

    bool Exists(const std::string& path) {
        const auto known = exists_.find(path);
        if (known != exists_.end()) {
            return known->second;
        }
        return exists_.emplace(path, inspector_.Exists(path)).first->second;
    }

    // The icon the cache keeps for the bar's file, else one that read() gives, which the cache
    // then keeps; a window that shows as many files as the cache can keep reads no more, so that
    // none of its own icons is dropped while it is shown. A file without an icon is asked again.
    void ShowIcon(const RunExecutable& executable, const std::function<SharedIcon()>& read) {
        if (layout_.iconsByPath.count(executable.pathId) != 0) {
            return;
        }
        SharedIcon icon = caches_.icons.Find(executable.path);
        if (!icon && read && shownFiles_.size() < caches_.icons.Capacity()) {
            icon = read();
            if (icon) {
                caches_.icons.Keep(executable.path, icon);
            }
        }
        if (icon) {
            layout_.iconsByPath.emplace(executable.pathId, std::move(icon));
            shownFiles_.insert(FileKey(executable.path));
        }
    }

    // The product name the cache keeps for the Paths.ID, else the one read() gives, which the
    // cache then keeps. The product name is kept even when only the description was found, so
    // that such an executable shows an empty label instead of its path; a version block that gave
    // neither is asked again.
    void ShowProductName(std::int32_t pathId, const ReadVersion& read) {
        if (layout_.productNameByPath.count(pathId) != 0) {
            return;
        }
        if (const std::string* kept = caches_.productNames.Find(pathId)) {
            layout_.productNameByPath.emplace(pathId, *kept);
            return;
        }
        if (!read) {
            return;
        }
        std::string product;
        std::string description;
        read(product, description);
        if (!product.empty() || !description.empty()) {
            caches_.productNames.Keep(pathId, product);
            layout_.productNameByPath.emplace(pathId, std::move(product));
        }
    }

    TimelineLayout& layout_;
    DecorationCaches& caches_;
    ExecutableInspector& inspector_;
    const bool readEachBar_;
    std::map<std::string, bool> exists_;
    std::set<std::int32_t> read_;  // the Paths.IDs read in this gathering, when zoomed out
    std::set<std::string> shownFiles_;
};

}  // namespace

// The network paths are asked at once, on threads of their own, while the local ones are read;
// then the load waits for their answers until its share of time is spent.
void GatherDecorations(const Store& store, const TimeWindow& window, TimelineLayout& layout,
                       DecorationCaches& caches, ExecutableInspector& inspector,
                       std::chrono::milliseconds networkWait) {
    layout.pathByProcess.clear();
    layout.iconsByPath.clear();
    layout.productNameByPath.clear();
    layout.networkExecutables.clear();
    if (layout.bars.empty()) {
        return;
    }
    const std::vector<std::pair<std::int32_t, RunExecutable>> executables =
        ExecutablesOfBars(store, layout);
    NetworkInspection network(NetworkPaths(executables), inspector);
    const auto deadline = NetworkInspection::Clock::now() + networkWait;
    Decorator decorator(window, layout, caches, inspector);
    for (const auto& [id, executable] : executables) {
        decorator.Decorate(id, executable);
    }
    const std::map<std::string, ExecutableFacts> answers = network.AnswersBy(deadline);
    for (const auto& [id, executable] : executables) {
        if (ClassifyPath(executable.path) != PathKind::Network) {
            continue;
        }
        const auto answer = answers.find(executable.path);
        decorator.DecorateFromNetwork(
            executable, answer != answers.end() ? std::optional<ExecutableFacts>(answer->second)
                                                : std::nullopt);
    }
}
