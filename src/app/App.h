#pragma once
// App: the game's command line. `quillmere` with no command (or `quillmere play`) opens the
// window and plays; more commands register themselves on the same parser beside `play`.
namespace quill {

class App {
  public:
    // Parses the command line, runs the chosen command and returns the process exit code.
    int run(int argc, char** argv);
};

}  // namespace quill
