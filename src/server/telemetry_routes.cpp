/*
 * Answers the game's requests for tuning values, its reports and its privacy pages. Where a JSON
 * body names the player by the game's secret key, that key is hashed before it reaches the store;
 * the privacy page takes the same hash from its path, and forms name no player. Input is checked
 * before the store is awaited. The coroutines take their arguments by reference, so the caller
 * keeps these alive until the reply is there.
 */
#include "server/telemetry_routes.h"

#include "engine/core/node_map.h"
#include "engine/core/strings.h"
#include "server/secrets.h"

namespace Brennik::Server {
namespace {

// An event whose name isn't here, letter for letter, is refused, so a new one must be added before
// a game can report it.
constexpr std::array EventNames{"app_start",         "device_info", "gdpr_user_action", "tutorial_start",
                                "tutorial_complete", "level_start", "level_complete",   "level_fail",
                                "player_progress",   "player_rank"};
constexpr int MostParameters = 16;
constexpr size_t HashLength = 64;

/// The name under which a player's events are kept. It is a hash of the game's own secret key, so that the address of
/// the privacy page, which holds it, gives no right to report in that player's name.
std::string PlayerOf(const Node& body) {
    // Empty keys are refused, as all the games that sent one would share one hash and so one
    // opt-out.
    Require(body["player"].IsText() && !body["player"].AsText().empty(), Refusal::BadRequest, "name the player");
    return HashOfSecret(body["player"].AsText());
}

// Both texts go in as they are, so they must be HTML already. The style has no braces, which `fmt`
// would take for placeholders unless they were doubled.
Reply Page(std::string_view title, std::string_view html) {
    return {
        fmt::format(
            R"(<!doctype html><html lang="en"><meta charset="utf-8"><meta name="viewport" content="width=device-width">)"
            R"(<title>{0}</title><body style="max-width:36em;margin:3em auto;padding:0 1em;)"
            R"(font:1.1em/1.5 sans-serif;background:#fff6e6;color:#2b1b4d"><h1>{0}</h1>{1}</body></html>)",
            title, html),
        "text/html; charset=utf-8"};
}

}  // namespace

boost::asio::awaitable<Reply> GetTuning(const Request& request, Store& store, const Config& config) {
    const bool isOptedOut = co_await store.HasOptedOut(PlayerOf(JsonBody(request)));
    co_return Reply{ToJsonText(MapOf({{"values", config.tuning}, {"optedOut", isOptedOut}}))};
}

boost::asio::awaitable<Reply> RecordEvent(const Request& request, Store& store) {
    const Node body = JsonBody(request);
    const Node& parameters = body["parameters"];
    const auto isScalar = [](const Node& value) { return !value.IsNull() && !value.IsList() && !value.IsMap(); };
    Require(body["name"].IsText() && std::ranges::count(EventNames, body["name"].AsText()) > 0, Refusal::BadRequest,
            "unknown event");
    // A map of 16 scalars passes and one of 17 doesn't. An empty map passes too, while a single
    // null, list or map as a value refuses the whole event.
    Require(
        parameters.IsMap() && parameters.Size() <= MostParameters && std::ranges::all_of(parameters.Items(), isScalar),
        Refusal::BadRequest, "parameters are a small, flat map");
    co_await store.AddEvent(PlayerOf(body), body["name"].AsText(), ToJsonText(parameters));
    co_return Reply{"true"};
}

boost::asio::awaitable<Reply> RecordForm(const Request& request, Store& store) {
    // The exact number of fields in each form: a body for `device` needs 17, so 16 ampersands
    // between them.
    static const std::map<std::string, size_t> fieldCounts{{"device", 17}, {"frame-time", 11}, {"skill", 23}};
    const auto form = fieldCounts.find(request.path.back());
    Require(form != fieldCounts.end(), Refusal::NotFound, "no such form");
    const std::vector<std::string> fields = Split(request.body, '&');
    // `size=4%3D` passes; `size=4=`, with two equals signs, and `size=a b`, with a space, don't.
    // Neither does an empty field, which has no equals sign.
    const auto isEncoded = [](const std::string& field) {
        return std::ranges::count(field, '=') == 1 &&
               std::ranges::all_of(field, [](char letter) { return letter > ' ' && letter <= '~'; });
    };
    Require(fields.size() == form->second && std::ranges::all_of(fields, isEncoded), Refusal::BadRequest,
            "these are not the form's fields");
    co_await store.AddFormRow(form->first, request.body);
    co_return Reply{"true"};
}

Reply FindPrivacyPage(const Request& request) {
    return {ToJsonText(MapOf({{"page", "/privacy/" + PlayerOf(JsonBody(request))}}))};
}

boost::asio::awaitable<Reply> PrivacyPage(const Request& request, Store& store) {
    const std::string& player = request.path.back();
    // Any well-formed hash has a page, even one under which nothing is kept; capitals or another
    // length find none.
    Require(player.size() == HashLength && player.find_first_not_of("0123456789abcdef") == std::string::npos,
            Refusal::NotFound, "no such page");
    if (request.method == "POST") co_await store.OptOut(player);
    // Asked after the opt-out, so that the answer to a post already shows it. The form names no
    // address and so posts back to this same page.
    co_return Page("Your data in Sponkler",
                   co_await store.HasOptedOut(player)
                       ? "<p>You have opted out. What your game had reported is deleted, and it reports no more.</p>"
                       : "<p>Your game reports what you play and how far you get, under a random name.</p>"
                         R"(<form method="post"><button>Opt out and delete my reports</button></form>)");
}

Reply PolicyPage() {
    return Page(
        "Privacy in Sponkler",
        "<p>When you play online, this server keeps a random id, the time of your last sign-in, and the name, flag, "
        "rank and shooting style that other players meet as an opponent.</p>"
        "<p>Under another random name it keeps reports of your kind of device, what you play and how far you get. "
        "You can stop and delete those from the privacy screen in the game's settings.</p>");
}

Reply RatePage() { return Page("Thank you", "<p>Sponkler is in no store yet. If you like it, tell a friend.</p>"); }

}  // namespace Brennik::Server
