#pragma once

#include <memory>

#include "engine/net/backend.h"
#include "engine/scene/component.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

/// A record that can post itself to one of the player server's forms.
class IStatsBroadcasterData : public Tracked {
public:
    bool IsBusy() const { return isBusy; }
    const Backend::Form& Fields() const { return data; }
    /// A label that the form doesn't have is ignored.
    void Set(std::string_view key, std::string value);
    void Set(std::string_view key, float value) { Set(key, fmt::format("{}", value)); }
    /// A failure is logged, and that is all.
    Routine Post();

    Event<bool> OnCompleted;

protected:
    /// `fields` holds the labels and their values. A field's identifier is its label as one lower-case word.
    void Fill(std::string form, std::initializer_list<std::pair<std::string_view, Node>> fields);

private:
    std::string url;
    Backend::Form data;
    bool isBusy = false;
};

class IStatsBroadcasterService {
public:
    using Record = std::shared_ptr<IStatsBroadcasterData>;

    virtual ~IStatsBroadcasterService() = default;
    /// Ends when the post has.
    virtual Routine Post(Record) { return {}; }
    /// Posts in the background.
    virtual void PostRoutine(Record) {}
};

class StatsBroadcasterServiceStub final : public IStatsBroadcasterService {};

class StatsBroadcasterService final : public IStatsBroadcasterService {
public:
    explicit StatsBroadcasterService(Ref<Component> context) : context(context) {}

    Routine Post(Record data) override { co_await data->Post(); }
    void PostRoutine(Record data) override { context->Start(Post(std::move(data))); }

private:
    Ref<Component> context;
};

/// The game itself keeps the stub: the records name the device, and nobody has agreed to that.
using StatsBroadcasterLocator = Locator<IStatsBroadcasterService, StatsBroadcasterServiceStub>;

}  // namespace Brennik::Tolvik
