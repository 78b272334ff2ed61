/*
 * Sends blocking GET and POST requests through one HTTP client and turns each outcome into an
 * ApiReply. Transport failures, error statuses and bodies that are not JSON all pass through
 * replyOf, so callers examine one struct instead of the library's result.
 */
#include "tournament/client/ApiClient.h"

#include <httplib.h>
#include <signal.h>

#include <stdexcept>

#include "platform/log/QuotedInput.h"

namespace tournament {
namespace {

ApiReply replyOf(const httplib::Result& result) {
    ApiReply reply;
    if (!result) {
        reply.error = "no answer from the platform (" + httplib::to_string(result.error()) + ")";
        return reply;
    }
    reply.status = result->status;
    // With exceptions off, a bad body comes back as a discarded value, which becomes null below. A
    // 200 with such a body still counts as ok(), so callers must check the body before using it.
    reply.body = nlohmann::ordered_json::parse(result->body, nullptr, false);
    if (reply.body.is_discarded()) reply.body = nullptr;
    if (!reply.ok()) {
        reply.error = reply.body.is_object() && reply.body.contains("error") &&
                              reply.body["error"].is_string()
                          // A server's words, shown on a terminal: no control characters.
                          ? engine::withoutControls(reply.body["error"].get<std::string>())
                          : "the platform answered " + std::to_string(result->status);
    }
    return reply;
}

httplib::Headers headersFor(const std::string& bearer) {
    if (bearer.empty()) return {};
    return {{"Authorization", "Bearer " + bearer}};
}

}  // namespace

ApiClient::ApiClient(const std::string& url) : url_(url) {
    // A server that drops the connection mid-request must fail the call, not kill the process
    // with SIGPIPE (the library's own server ignores it the same way).
    ::signal(SIGPIPE, SIG_IGN);
    while (!url_.empty() && url_.back() == '/')
        url_.pop_back();
    if (!(url_.starts_with("http://") || url_.starts_with("https://")))
        throw std::invalid_argument("the platform's URL must begin http:// or https://, not " +
                                    engine::quotedInput(url));
    client_ = std::make_unique<httplib::Client>(url_);
    if (!client_->is_valid())
        throw std::invalid_argument("cannot use the platform URL " + engine::quotedInput(url));
    // Timeouts are in seconds. One that runs out gives a result without a response, which replyOf
    // reports as status 0, a transient failure.
    client_->set_connection_timeout(5);
    client_->set_read_timeout(30);
    client_->set_write_timeout(30);
}

// Defined here because unique_ptr needs the complete httplib::Client to delete it, and the header
// only declares that class.
ApiClient::~ApiClient() = default;

ApiReply ApiClient::get(const std::string& path, const std::string& bearer) {
    return replyOf(client_->Get(path, headersFor(bearer)));
}

ApiReply ApiClient::post(const std::string& path, const nlohmann::json& body,
                         const std::string& bearer) {
    return replyOf(client_->Post(path, headersFor(bearer), body.dump(), "application/json"));
}

}  // namespace tournament
