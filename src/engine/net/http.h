#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

/// Web requests that never block a frame, always end, and answer on the main thread.
namespace Brennik::Engine::Http {

struct Request {
    std::string method = "GET";
    std::string url;
    std::string contentType;
    std::string body;
    std::string bearerToken;
};

struct Response {
    /// 0 when nothing answered in time.
    int status = 0;
    /// The answer, or the reason why there is none.
    std::string body;

    bool IsSuccess() const { return status / 100 == 2; }
};

using Completion = std::function<void(const Response&)>;

/// `completion` runs in a later frame, unless the world ends first.
void Send(const Request& request, Completion completion);
/// Answers in the next frame without asking anybody.
void Refuse(std::string reason, Completion completion);
int OpenRequestCount();

/// Whether nobody on the way can read what goes there: it is https, or http on this machine.
bool IsPrivate(const std::string& url);
std::string Escape(std::string_view text);

}  // namespace Brennik::Engine::Http
