/*
 * Builds a form record from labelled values, lets single fields be overwritten, and posts the
 * whole as a coroutine that ends with an event. Fill must come first, since it sets the address
 * and the fields that Set and Post work on.
 */
#include "online/telemetry/stats_broadcaster.h"

#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "framework/services/task.h"

namespace Brennik::Tolvik {
namespace {

// "Frame Time" becomes "frame_time". Fill and Set both convert here, so a key finds its field
// whatever its case.
std::string IdentifierOf(std::string_view label) { return ReplaceAll(Unicode::ToLower(label), " ", "_"); }

}  // namespace

void IStatsBroadcasterData::Fill(std::string form, std::initializer_list<std::pair<std::string_view, Node>> fields) {
    url = "/v1/forms/" + form;
    for (const auto& [label, value] : fields) data.emplace_back(IdentifierOf(label), FromNode<std::string>(value));
}

void IStatsBroadcasterData::Set(std::string_view key, std::string value) {
    const auto field = std::ranges::find(data, IdentifierOf(key), &Backend::Form::value_type::first);
    if (field != data.end()) field->second = std::move(value);
}

Routine IStatsBroadcasterData::Post() {
    isBusy = true;
    const Task<> request;
    Backend::PostForm(
        url, data, [request](std::optional<std::string> error) { error ? request.Fail(*error) : request.Complete(); });
    co_await TaskUtils::TaskAsEnumerator(request);
    if (!request.Result()) Log::Info("{}", request.Error());
    // Cleared before the event, so that a listener already finds the record idle.
    isBusy = false;
    OnCompleted(request.Result().has_value());
}

}  // namespace Brennik::Tolvik
