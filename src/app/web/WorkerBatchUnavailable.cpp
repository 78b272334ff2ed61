// The web build has no fork(), so no worker processes: a batch is refused with a clear error
// rather than played in one process, where the game's process-wide objects would carry one
// item's state into the next and make it another match than a single run plays.
#include <ostream>

#include "app/batch/WorkerBatch.h"

namespace game {

int runWorkerBatch(const WorkerBatch& batch,
                   const std::function<void(const nlohmann::ordered_json&)>& /*onResult*/,
                   std::ostream& err) {
    err << batch.command
        << ": this build has no worker processes; play one seed or one record at a time\n";
    return 1;
}

}  // namespace game
