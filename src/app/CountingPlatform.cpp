/*
 * Counts the random values handed out and keeps the first failure's text while rethrowing the
 * exception.
 */
#include "app/CountingPlatform.h"

#include <exception>

namespace quill {

float CountingPlatform::randomValue() {
    try {
        const float value = inner_->randomValue();
        ++valuesUsed_;
        return value;
    } catch (const std::exception& e) {
        if (!failure_) failure_ = e.what();
        throw;
    }
}

}  // namespace quill
