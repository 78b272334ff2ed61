/*
 * Adds the `tournament` command to a CLI11 parser and carries out whichever of its five
 * subcommands was given. addTo() binds the options to members and keeps the subcommand pointers,
 * so it must run, and the command line be parsed, before run() reads them. run() builds the
 * client, checks the id, then sends one request: create and close go out as POSTs with the
 * operator's key, the others as GETs without it. JSON from a successful reply goes to `out`,
 * problems go to `err`, and finish() turns the reply into the exit code.
 */
#include "tournament/client/TournamentCommand.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <ostream>

#include "platform/log/QuotedInput.h"
#include "tournament/OperatorKey.h"
#include "tournament/client/ApiClient.h"

namespace tournament {
namespace {

// The reply printed, or its refusal reported, as the command's exit code.
int finish(const ApiReply& reply, std::ostream& err) {
    // A transient error gives 1 and any other error 2, so a script can tell the two apart.
    if (reply.ok()) return 0;
    err << "quillmere tournament: " << reply.error << '\n';
    return reply.transient() ? 1 : 2;
}

}  // namespace

CLI::App& TournamentCommand::addTo(CLI::App& parser) {
    CLI::App& command = *parser.add_subcommand(
        "tournament", "Create, list, show, close and rank a platform server's tournaments");
    // At least one and at most one subcommand: run() counts on this, since it takes whatever is
    // not create, close, list or show to be leaderboard.
    command.require_subcommand(1, 1);
    auto platform = [this](CLI::App& sub) {
        sub.add_option("--platform", platform_, "The server's URL: http://127.0.0.1:8470")
            ->required();
    };
    auto operatorKey = [this](CLI::App& sub) {
        sub.add_option("--operator-key-file", operatorKeyFile_,
                       "The operator's key (default: $QUILLMERE_OPERATOR_KEY, else the server's "
                       "default key file)");
    };

    create_ = command.add_subcommand("create", "Create a tournament and print it");
    platform(*create_);
    operatorKey(*create_);
    create_->add_option("--name", name_, "What players see it called")->required();
    create_->add_option("--difficulty", difficulty_, "The game's speed, 0 to 3")
        ->required()
        ->check(CLI::Range(0, 3));
    // CLI11 refuses this flag together with --fee. run() takes the kind of entry from fee_ alone,
    // which stays at -1 when --fee is absent.
    auto* practice = create_->add_flag("--practice", practice_, "Free to enter (the default)");
    create_->add_option("--fee", fee_, "A paid entry's fee in coins; the fees make the prize")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1'000'000'000}))
        ->excludes(practice);
    create_->add_option("--entrants", entrants_, "The most entrants")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{100000}));
    create_->add_option("--closes-in", closesIn_s_, "Seconds until it closes")
        ->check(CLI::PositiveNumber);
    create_->add_option("--opens-in", opensIn_s_, "Seconds until it opens")
        ->check(CLI::NonNegativeNumber);

    list_ = command.add_subcommand("list", "Print every tournament, newest first");
    platform(*list_);
    show_ = command.add_subcommand("show", "Print one tournament");
    show_->add_option("id", id_, "The tournament's id")->required();
    platform(*show_);
    close_ = command.add_subcommand("close", "Close a tournament now and reveal its seed");
    close_->add_option("id", id_, "The tournament's id")->required();
    platform(*close_);
    operatorKey(*close_);
    leaderboard_ = command.add_subcommand("leaderboard", "Print a tournament's entries in order");
    leaderboard_->add_option("id", id_, "The tournament's id")->required();
    platform(*leaderboard_);
    return command;
}

int TournamentCommand::run(std::ostream& out, std::ostream& err) {
    std::unique_ptr<ApiClient> api;
    try {
        api = std::make_unique<ApiClient>(platform_);
    } catch (const std::invalid_argument& e) {
        err << "quillmere tournament: " << e.what() << '\n';
        return 2;
    }
    // Called only for create and close, so the other subcommands work without a key. The
    // --operator-key-file option wins, then a non-empty environment variable, whose value is the
    // key itself and not a path, then the default file.
    auto operatorKey = [&]() -> std::string {
        if (operatorKeyFile_.empty()) {
            if (const char* key = std::getenv("QUILLMERE_OPERATOR_KEY"); key && *key) return key;
            operatorKeyFile_ = defaultOperatorKeyFile().string();
        }
        return readOperatorKey(operatorKeyFile_);
    };
    // Ids go into the path: anything but an id's own characters is refused here.
    for (char c : id_) {
        // An id such as `a/b` stops at the slash, so it cannot change which path is requested. The
        // cast is needed because std::isalnum is undefined for negative char values. create and
        // list leave id_ empty and pass straight through.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) {
            err << "quillmere tournament: " << engine::quotedInput(id_)
                << " is not a tournament id\n";
            return 2;
        }
    }

    // The operator's key is read inside this block, so a std::runtime_error from reading it is
    // reported and gives 2 without a request being sent.
    try {
        if (create_->parsed()) {
            nlohmann::json body{{"name", name_},
                                {"difficulty", difficulty_},
                                {"entrants", entrants_},
                                {"closes_in", closesIn_s_},
                                {"opens_in", opensIn_s_}};
            // --fee accepts nothing below 1, so a positive value means the option was given.
            if (fee_ > 0) {
                body["fee"] = fee_;
                body["practice"] = false;
            } else {
                body["practice"] = true;
            }
            const ApiReply reply = api->post("/v1/tournaments", body, operatorKey());
            if (reply.ok()) out << reply.body.dump() << '\n';
            return finish(reply, err);
        }
        if (close_->parsed()) {
            const ApiReply reply = api->post("/v1/tournaments/" + id_ + "/close",
                                             nlohmann::json::object(), operatorKey());
            if (reply.ok()) out << reply.body.dump() << '\n';
            return finish(reply, err);
        }
    } catch (const std::runtime_error& e) {
        err << "quillmere tournament: " << e.what() << '\n';
        return 2;
    }
    if (list_->parsed()) {
        const ApiReply reply = api->get("/v1/tournaments");
        if (reply.ok())
            for (const auto& t : reply.body["tournaments"])
                out << t.dump() << '\n';
        return finish(reply, err);
    }
    if (show_->parsed()) {
        const ApiReply reply = api->get("/v1/tournaments/" + id_);
        if (reply.ok()) out << reply.body.dump() << '\n';
        return finish(reply, err);
    }
    const ApiReply reply = api->get("/v1/tournaments/" + id_ + "/leaderboard");
    if (reply.ok())
        for (const auto& line : reply.body["entries"])
            out << line.dump() << '\n';
    return finish(reply, err);
}

}  // namespace tournament
