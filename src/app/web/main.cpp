#include "app/App.h"

// The web's command line: the game and its headless commands, without the tournament server
// and its operator's client, which need the desktop's HTTP library.
int main(int argc, char** argv) {
    return game::App().run(argc, argv);
}
