/*
 * Maps HTTP routes onto the tournament service and its replies onto JSON responses. The
 * constructor sets limits, routes and handlers; after that bind takes the port, serve handles
 * requests until stop is called. Each route only picks out the token, the id from the path and the
 * body, and leaves the decisions to the service, which the handlers call from several pool threads
 * at once.
 */
#include "tournament/server/HttpApi.h"

#include <httplib.h>
#include <sys/socket.h>

#include "platform/log/Log.h"

namespace tournament {
namespace {

// Debian's compiled library listens with a backlog of 5 connections: 200 clients connecting at
// once would see most of their first attempts dropped and retried a second later. Listening
// again on the bound socket deepens the queue (Linux takes a second listen() as a new backlog).
class Server : public httplib::Server {
  public:
    // Works only on a socket that is already bound, so bind calls it last.
    bool deepenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
};

// Gives "abc" for "Bearer abc", and an empty string when the header is missing, has another scheme
// or carries nothing after the space. The scheme is matched case-sensitively.
std::string bearer(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0)
        return "";
    return header.substr(kScheme.size());
}

void send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body.dump() + "\n", "application/json");
}

void sendError(httplib::Response& response, int status, const std::string& message) {
    send(response, {status, {{"error", message}}});
}

}  // namespace

// The service is held by reference and the handlers capture `this`, so both must outlive the
// serving.
HttpApi::HttpApi(TournamentService& service, int threads)
    : service_(service), server_(std::make_unique<Server>()) {
    httplib::Server& s = *server_;
    // Zero or a negative number still gives one thread.
    const auto count = static_cast<std::size_t>(std::max(threads, 1));
    // The library takes ownership of the pool returned here and deletes it.
    s.new_task_queue = [count] { return new httplib::ThreadPool(count); };
    s.set_payload_max_length(TournamentService::kMaxBody);
    // An idle keep-alive connection holds one of the threads; let it go soon.
    s.set_keep_alive_timeout(2);
    // In seconds: a client that stalls while sending or receiving gives its thread back after this
    // long.
    s.set_read_timeout(10);
    s.set_write_timeout(10);

    s.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
        send(res, {200, {{"ok", true}}});
    });
    s.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, service_.registerPlayer(req.body));
    });
    s.Get("/v1/me", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, service_.me(bearer(req)));
    });
    s.Get("/v1/tournaments", [this](const httplib::Request&, httplib::Response& res) {
        send(res, service_.listTournaments());
    });
    s.Post("/v1/tournaments", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, service_.createTournament(bearer(req), req.body));
    });
    // The group takes one path segment without a slash, so /v1/tournaments/x/leaderboard does not
    // land here. matches[0] is the whole path and matches[1] the id.
    s.Get(R"(/v1/tournaments/([^/]+))",
          [this](const httplib::Request& req, httplib::Response& res) {
              send(res, service_.showTournament(req.matches[1]));
          });
    s.Post(R"(/v1/tournaments/([^/]+)/close)",
           [this](const httplib::Request& req, httplib::Response& res) {
               send(res, service_.closeTournament(bearer(req), req.matches[1]));
           });
    s.Get(R"(/v1/tournaments/([^/]+)/leaderboard)",
          [this](const httplib::Request& req, httplib::Response& res) {
              send(res, service_.leaderboard(req.matches[1]));
          });
    s.Post(R"(/v1/tournaments/([^/]+)/entries)",
           [this](const httplib::Request& req, httplib::Response& res) {
               send(res, service_.join(bearer(req), req.matches[1]));
           });
    s.Get(R"(/v1/entries/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, service_.entry(bearer(req), req.matches[1]));
    });
    s.Post(R"(/v1/entries/([^/]+)/submission)",
           [this](const httplib::Request& req, httplib::Response& res) {
               send(res, service_.submit(bearer(req), req.matches[1], req.body));
           });

    // What the library answers by itself (no route, a body too large) gets a JSON body too.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library calls this handler for error statuses set by the routes too; a body already
        // there is the service's own answer and must stay.
        if (!res.body.empty()) return;
        const char* why = res.status == 404   ? "no such endpoint"
                          : res.status == 413 ? "the body is too large"
                          : res.status == 405 ? "the endpoint takes another method"
                                              : "the request was refused";
        sendError(res, res.status, why);
    });
    s.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr failure) {
            // Stays "unknown" when there is no exception or it does not derive from
            // std::exception.
            std::string what = "unknown";
            try {
                if (failure) std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            // The cause goes to the log only; the client gets a general message with status 500.
            engine::Log::error("The request " + req.method + " " + req.path + " failed: " + what);
            sendError(res, 500, "the server failed the request");
        });
}

HttpApi::~HttpApi() = default;

int HttpApi::bind(const std::string& address, int port) {
    // Port 0 lets the system choose a free port, and the result is the one it chose; a given port
    // comes back unchanged, and a failure gives -1.
    const int bound = port == 0                              ? server_->bind_to_any_port(address)
                      : server_->bind_to_port(address, port) ? port
                                                             : -1;
    // The cast holds because the constructor always creates a Server.
    if (bound > 0 && !static_cast<Server&>(*server_).deepenBacklog())
        engine::Log::warning("The server's connection queue stays 5 deep");
    return bound;
}

// Blocks the calling thread until stop is called from another one, and needs a successful bind
// first.
void HttpApi::serve() {
    server_->listen_after_bind();
}

void HttpApi::stop() {
    server_->stop();
}

}  // namespace tournament
