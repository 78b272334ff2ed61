#pragma once
// The command line: play (the default), draws and simulate.

namespace quill {

int runApp(int argc, char** argv);

}  // namespace quill
