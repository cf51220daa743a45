#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enumeration.h"
#include "engine/core/event.h"
#include "engine/core/node.h"

/// The client of the player server (see docs/server.md). Each request calls back once, in a later frame. With no
/// server configured they all fail and no socket is opened.
namespace Brennik::Engine::Backend {

ENUMERATION(Availability, Available, NotConfigured)
ENUMERATION(LogLevel, Verbose, Debug, Info)

/// None when the request failed, with the reason why; a null node when there is no such value.
class Answer : public std::optional<Node> {
public:
    using std::optional<Node>::optional;
    Answer(std::optional<Node> value) : std::optional<Node>(std::move(value)) {}  // NOLINT: as optional converts

    static Answer Failure(std::string reason) {
        Answer answer;
        answer.failure = std::move(reason);
        return answer;
    }
    /// Empty for an answer.
    const std::string& FailureReason() const { return failure; }

private:
    std::string failure;
};
using OnAnswer = std::function<void(const Answer&)>;
using Form = std::vector<std::pair<std::string, std::string>>;

/// `offline` acts as if there were no network.
void Configure(std::string serverUrl, bool offline = false);
Availability CheckAvailability();
/// `Info` logs refusals, and `Verbose` every request.
void SetLogLevel(LogLevel level);

/// Empty while nobody is signed in.
const std::string& UserId();
/// After a sign-in, a sign-out and a restore.
Event<>& UserChanged();
/// Takes up the sign-in of an earlier run, in the next frame.
void RestoreUser();
/// Anonymous. It answers with the user's id.
void SignIn(OnAnswer onAnswer);
void SignOut();

void Read(const std::string& path, OnAnswer onAnswer);
/// Replaces what is there; null deletes it. One that finds no server fails, but is kept, also across runs, and sent
/// again when there is one, a batch a frame.
void Set(const std::string& path, const Node& value, OnAnswer onAnswer);
/// The `last` children with the highest "rating" from `min` to `max`, by their keys.
void Query(const std::string& path, int min, int max, int last, OnAnswer onAnswer);
/// While it is off, the three above don't reach for the server.
void SetOnline(bool online);

/// The operator's tuning values. It also learns whether the player has opted out of events.
void FetchTuning(OnAnswer onAnswer);
/// Events reach the server one after the other, in the order in which they were raised.
void SendEvent(const std::string& name, const Node& parameters);
/// The address of the page where this player can opt out of events.
void FetchPrivacyPage(OnAnswer onAnswer);
/// `onDone` gets the reason of a failure, or none.
void PostForm(const std::string& path, const Form& form, std::function<void(std::optional<std::string>)> onDone);

}  // namespace Brennik::Engine::Backend
