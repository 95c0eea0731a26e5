#include "RunListUsers.h"

#include "VXQuery/store/RunUsers.h"
#include "vxshared/TraceLog.h"

#include <exception>
#include <utility>

namespace {

const char Module[] = "VXQuery";

void ReadOnWorker(const Store& store, ShellPort& shell, const std::vector<std::int32_t>& runIds,
                  const RunUsersReceiver& receive) {
    try {
        std::map<std::int32_t, std::string> users = UsersOfRuns(store, runIds);
        shell.PostToInterface(
            [users = std::move(users), receive](FramePort&) mutable { receive(std::move(users)); });
    } catch (const std::exception& failure) {
        WriteTrace(failure.what(), __LINE__, Module);
    }
}

}  // namespace

bool ReadListUsers(const CommandContext& context, std::vector<std::int32_t> runIds,
                   RunUsersReceiver receive) {
    const Store store = context.state.store;
    ShellPort& shell = context.shell;
    return context.frame.StartWorker(
        [store, &shell, runIds = std::move(runIds), receive = std::move(receive)] {
            ReadOnWorker(store, shell, runIds, receive);
        });
}
