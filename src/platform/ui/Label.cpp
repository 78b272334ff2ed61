#include "platform/ui/Label.h"

namespace qm {

void Label::setText(std::string text) {
    text_ = std::move(text);
}

}  // namespace qm
