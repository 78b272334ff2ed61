#pragma once
// ApiClient: one blocking call at a time to the tournament platform's HTTP/JSON API (the server
// is `quillmere serve`), for the operator's command line and for the game's adapter, which makes
// its calls on a thread of its own. A URL is "http://host:port" (or https://). Nothing throws:
// a server that cannot be reached is status 0 with the transport's reason.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
class Client;
}

namespace tournament {

struct ApiReply {
    int status = 0;               // the HTTP status; 0 when no answer came
    nlohmann::ordered_json body;  // the JSON answer (null when there was none or it was not JSON)
    std::string error;            // the server's "error", or why no answer came

    bool ok() const { return status >= 200 && status < 300; }
    // The transport failed or the server could not serve: a retry may succeed.
    bool transient() const { return status == 0 || status >= 500; }
};

class ApiClient {
  public:
    // Throws std::invalid_argument for a URL that is not http:// or https://.
    explicit ApiClient(const std::string& url);
    ~ApiClient();
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    // `bearer` goes in the Authorization header when not empty.
    ApiReply get(const std::string& path, const std::string& bearer = "");
    ApiReply post(const std::string& path, const nlohmann::json& body,
                  const std::string& bearer = "");

    const std::string& url() const { return url_; }

  private:
    std::string url_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace tournament
