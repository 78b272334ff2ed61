/*
 * Hands the command line to App and exits with its result.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return quill::App().run(argc, argv);
}
