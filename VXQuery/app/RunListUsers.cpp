/*
 * Reads the users of the listed runs on a background worker and hands them to the receiver on the
 * interface thread, asking for no other change to the frame.
 */
#include "RunListUsers.h"

#include "Background.h"
#include "VXQuery/store/RunUsers.h"

#include <utility>

namespace {

void ReadOnWorker(const WorkerContext& worker, const std::vector<std::int32_t>& runIds,
                  const RunUsersReceiver& receive) {
    // The capture reads the store here, on the worker; the posted answer only moves the map into
    // the receiver.
    PostAnswer(
        worker, {},
        [users = UsersOfRuns(worker.state.store, runIds), receive](const CommandContext&) mutable {
            receive(std::move(users));
            return FrameUpdate();
        });
}

}  // namespace

bool ReadListUsers(const CommandContext& context, std::vector<std::int32_t> runIds,
                   RunUsersReceiver receive) {
    BackgroundWork work;
    work.module = "VXQuery";
    work.run = [runIds = std::move(runIds), receive = std::move(receive)](
                   const WorkerContext& worker) { ReadOnWorker(worker, runIds, receive); };
    return RunInBackground(context, std::move(work));
}
