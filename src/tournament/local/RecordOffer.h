#pragma once
// RecordOffer: the results screen offers the player the record of the match just played, as
// the ledger keeps it, to take away (a browser's page shows a download link; the desktop's
// records are on disk already), and takes it back when the screen goes. The file is named after
// the match's id, "quillmere-<id>.rec".
#include "platform/engine/Component.h"

namespace tournament {

class RecordOffer : public engine::Component {
  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    bool offered_ = false;
};

}  // namespace tournament
