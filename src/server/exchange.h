/*
 * Holds what passes between the server and its handlers: a request split into its parts comes in,
 * and a reply goes back or a Refusal is thrown. Require and JsonBody throw it, so the lines after
 * them may rely on what they checked.
 */
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace Brennik::Server {

struct Request {
    std::string method;
    /// The steps of the path.
    std::vector<std::string> path;
    std::map<std::string, std::string> query;
    std::string token;
    std::string body;
};

struct Reply {
    std::string body;
    std::string contentType = "application/json";
};

/// Thrown to turn a request down, with a status and a one-line reason.
struct Refusal : std::runtime_error {
    enum Status {
        BadRequest = 400,
        Unauthorized = 401,
        Forbidden = 403,
        NotFound = 404,
        MethodNotAllowed = 405,
        TooLarge = 413,
        PathTooLong = 414,
        UnsupportedMediaType = 415,
        HeadTooLarge = 431,
        Unavailable = 503,
    };

    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}

    Status status;
};

inline void Require(bool condition, Refusal::Status status, const char* reason) {
    if (!condition) throw Refusal(status, reason);
}

// A body of null is valid JSON and passes as a value of its own, which a write inside a record
// takes as a deletion.
inline Node JsonBody(const Request& request) {
    std::optional<Node> body = ParseJson(request.body);
    Require(body.has_value(), Refusal::BadRequest, "the body is not JSON");
    return std::move(*body);
}

}  // namespace Brennik::Server
