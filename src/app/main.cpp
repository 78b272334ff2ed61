#include "app/App.h"
#include "tournament/client/TournamentCommand.h"
#include "tournament/server/ServeCommand.h"

int main(int argc, char** argv) {
    // The tournament platform is not the game: its commands join the command line here.
    tournament::ServeCommand serve;
    tournament::TournamentCommand tournaments;
    return game::App().add(serve).add(tournaments).run(argc, argv);
}
