#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pinlock::funnel {

// "http://HOST:PORT[/]": where a server answers plain HTTP. Throws std::invalid_argument for anything
// else (another scheme, a missing or bad port, a path).
struct HttpAddress {
  std::string host;
  std::uint16_t port = 0;
  [[nodiscard]] static HttpAddress Parse(std::string_view url);
};

struct HttpResponse {
  int status = 0;
  std::string body;
};

// One POST over its own connection (HTTP/1.1, closed after the answer, chunked answers decoded).
// `target` is the path with its query, already encoded. Throws std::runtime_error when the server cannot
// be reached or its answer is not HTTP.
[[nodiscard]] HttpResponse HttpPost(const HttpAddress& address, const std::string& target, std::string_view body);

// `text` with everything but unreserved characters percent-encoded, for a query string.
[[nodiscard]] std::string UrlEncode(std::string_view text);

}  // namespace pinlock::funnel
