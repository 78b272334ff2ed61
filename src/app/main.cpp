#include "app/App.h"

int main(int argc, char** argv) { return quill::runApp(argc, argv); }
