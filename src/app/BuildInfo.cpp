/*
 * Joins the version and revision strings into the one-line banner.
 */
#include "app/BuildInfo.h"

namespace quill::BuildInfo {

std::string banner() {
    return std::string("Quillmere ") + version() + " (revision " + revision() + ")";
}

}  // namespace quill::BuildInfo
