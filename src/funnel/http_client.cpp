/*
 * Sends one POST over a blocking socket and returns the status and decoded body. HttpPost
 * connects, sends the head and then the body, reads until the server closes the connection, and
 * only then takes the answer apart, so the whole answer is held in memory. Transport and format
 * failures are thrown, while an HTTP error status comes back in the response for the caller to
 * check.
 */
#include "funnel/http_client.hpp"

#include <fmt/format.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace pinlock::funnel {
namespace {

// Applies to each blocking send or receive, not to the exchange as a whole: an answer that keeps
// trickling in may take longer.
constexpr int kTimeoutSeconds = 600;

// Closes the socket however the exchange ends.
class Socket {
 public:
  // Takes ownership of the descriptor. Copying is deleted because two owners would close the same
  // number twice, perhaps after it had been given to another file.
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_;
};

// Tries the resolved addresses, IPv4 or IPv6, in the order getaddrinfo gives them and returns the
// first that connects. The caller must close the descriptor.
int Connect(const HttpAddress& address) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.port);
  if (const int code = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found); code != 0) {
    throw std::runtime_error(fmt::format("{}: {}", address.host, ::gai_strerror(code)));
  }
  int error = 0;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    // A server that stops answering ends the exchange instead of holding the command for ever; a
    // report over millions of players takes well under this.
    const timeval limit{kTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      ::freeaddrinfo(found);
      return fd;
    }
    // Saved before close, which may overwrite errno. The exception reports the last address that
    // failed to connect.
    error = errno;
    ::close(fd);
  }
  ::freeaddrinfo(found);
  throw std::runtime_error(fmt::format("{}:{}: cannot connect: {}", address.host, address.port, std::strerror(error)));
}

void SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // send may take only part of the data, so the loop drops what went out and sends the rest.
    // MSG_NOSIGNAL makes a connection closed by the peer an error here instead of a SIGPIPE that
    // would end the process.
    const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) throw std::runtime_error(std::string("sending failed: ") + std::strerror(errno));
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// The end of the answer is the server closing the connection, so this depends on the "Connection:
// close" that HttpPost sends; on a connection kept open it would wait for the timeout.
std::string ReceiveAll(int fd) {
  std::string data;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    // This is how an expired SO_RCVTIMEO shows up on a blocking socket.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      throw std::runtime_error("no answer within " + std::to_string(kTimeoutSeconds) + " s");
    }
    if (got < 0) throw std::runtime_error(std::string("receiving failed: ") + std::strerror(errno));
    if (got == 0) return data;
    data.append(buffer, static_cast<std::size_t>(got));
  }
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
  // can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Each chunk is a hexadecimal size, CRLF, that many bytes and CRLF: "4\r\nabcd\r\n0\r\n\r\n" gives
// "abcd". A body that ends before the zero-size chunk throws, so a truncated answer is not taken
// for a whole one.
std::string Dechunk(std::string_view body) {
  std::string out;
  for (;;) {
    const auto end = body.find("\r\n");
    if (end == std::string_view::npos) throw std::runtime_error("a chunked answer cut short");
    std::size_t size = 0;
    // Parsing stops at the first character that is not a hex digit, so a chunk extension after the
    // size is ignored.
    const auto [ptr, error] = std::from_chars(body.data(), body.data() + end, size, 16);
    if (error != std::errc() || ptr == body.data()) throw std::runtime_error("a bad chunk size");
    body.remove_prefix(end + 2);
    // Trailer fields after the last chunk are dropped.
    if (size == 0) return out;
    if (body.size() < size + 2) throw std::runtime_error("a chunked answer cut short");
    out.append(body.substr(0, size));
    body.remove_prefix(size + 2);
  }
}

}  // namespace

HttpAddress HttpAddress::Parse(std::string_view url) {
  constexpr std::string_view scheme = "http://";
  const auto refuse = [&](const char* why) {
    throw std::invalid_argument(fmt::format("{}: {} (give http://HOST:PORT)", url, why));
  };
  if (!url.starts_with(scheme)) refuse("not an http:// address");
  url.remove_prefix(scheme.size());
  // Only one closing slash is forgiven. A longer path stays attached to the port and fails there:
  // "80/x" is not all digits.
  if (url.ends_with('/')) url.remove_suffix(1);
  const auto colon = url.rfind(':');
  if (colon == std::string_view::npos || colon == 0) refuse("no host and port");
  HttpAddress address;
  address.host = std::string(url.substr(0, colon));
  const std::string_view port = url.substr(colon + 1);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The value is parsed as unsigned and checked before it is narrowed, so 70000 is refused rather
  // than wrapped into 16 bits.
  if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) refuse("a bad port");
  if (address.host.find_first_of("/?#@ ") != std::string::npos) refuse("a bad host");
  address.port = static_cast<std::uint16_t>(value);
  return address;
}

HttpResponse HttpPost(const HttpAddress& address, const std::string& target, std::string_view body) {
  const Socket socket(Connect(address));
  SendAll(socket.fd(), fmt::format("POST {} HTTP/1.1\r\nHost: {}:{}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                                   target, address.host, address.port, body.size()));
  SendAll(socket.fd(), body);
  const std::string answer = ReceiveAll(socket.fd());
  const auto headerEnd = answer.find("\r\n\r\n");
  // Twelve characters are the least that hold a status, as in "HTTP/1.1 200", where the code
  // stands at offsets 9 to 11.
  if (!answer.starts_with("HTTP/1.") || headerEnd == std::string::npos || answer.size() < 12) {
    throw std::runtime_error(fmt::format("{}:{}: the answer is not HTTP", address.host, address.port));
  }
  HttpResponse response;
  const auto [ptr, error] = std::from_chars(answer.data() + 9, answer.data() + 12, response.status);
  if (error != std::errc()) throw std::runtime_error("an HTTP answer without a status");
  // Header names are case-insensitive, so the search runs on a lowered copy; the body keeps its
  // case.
  const std::string headers = Lower(std::string_view(answer).substr(0, headerEnd));
  const std::string_view rest = std::string_view(answer).substr(headerEnd + 4);
  response.body = headers.find("transfer-encoding: chunked") != std::string::npos ? Dechunk(rest) : std::string(rest);
  return response;
}

// Works byte by byte, so a UTF-8 character becomes several escapes; "a b" becomes "a%20b".
std::string UrlEncode(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += fmt::format("%{:02X}", u);
    }
  }
  return out;
}

}  // namespace pinlock::funnel
