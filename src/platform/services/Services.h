#pragma once
// The platform services the game reaches, owned together and handed to the scenes.
// recording() is the test bundle: a scripted platform on a constant 0 stream, recording stand-ins;
// the local platform's localServices() (tournament/local/) is the desktop's.
#include <memory>

#include "platform/services/Ads.h"
#include "platform/services/Downloads.h"
#include "platform/services/Haptics.h"
#include "platform/services/MatchPlatform.h"
#include "platform/services/Notifications.h"
#include "platform/services/Share.h"
#include "platform/services/UrlOpener.h"

namespace engine {

struct Services {
    std::unique_ptr<MatchPlatform> platform;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<Share> share;
    std::unique_ptr<UrlOpener> url;
    std::unique_ptr<AdsService> ads;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<Downloads> downloads;

    static Services recording();
};

}  // namespace engine
