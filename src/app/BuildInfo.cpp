/*
 * Joins the version and revision strings into one identifying line.
 */
#include "app/BuildInfo.h"

namespace game::BuildInfo {

std::string banner() {
    return std::string("Quillmere ") + version() + " (revision " + revision() + ")";
}

}  // namespace game::BuildInfo
