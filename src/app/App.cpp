#include "app/App.h"

#include <cstdio>

namespace quill {

int runApp(int, char**) {
    std::puts("Quillmere");
    return 0;
}

}  // namespace quill
