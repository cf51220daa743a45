#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/post.hpp>

#include "server/failure.h"

namespace Brennik::Server {

/// The end of a wait of the store's, which comes on the event loop that awaits it, from whichever thread finishes the
/// work. Only the first completion counts, so that the work and the end of its request's time may both try. When the
/// request runs out of time, the loop hears of it here, and the work is told to stop.
template <class... Values>
class Outcome : public std::enable_shared_from_this<Outcome<Values...>> {
public:
    using Handler = boost::asio::any_completion_handler<void(std::exception_ptr, Values...)>;

    /// `onCancel` runs on the loop when the request that awaits this runs out of time before it is complete. It may
    /// complete it, but only through `Complete`, which comes after it.
    static std::shared_ptr<Outcome> Make(Handler handler, boost::asio::any_io_executor loop,
                                         std::function<void(Outcome&)> onCancel) {
        const auto outcome = std::shared_ptr<Outcome>(new Outcome(std::move(handler), std::move(loop)));
        if (outcome->slot.is_connected()) {
            outcome->slot.assign([weak = std::weak_ptr(outcome), onCancel = std::move(onCancel)](auto) {
                if (const auto kept = weak.lock(); kept && kept->handler) onCancel(*kept);
            });
        }
        return outcome;
    }

    /// From any thread. The error goes to the loop as plain values, and is thrown there anew, so that the loop
    /// touches nothing of an exception that another thread may let go: the counts of those that hold an exception and
    /// its message are kept in the standard library, where the thread sanitizer can't see that the last to let them go
    /// comes after the others.
    void Complete(const std::exception_ptr& error, Values... values) {
        Complete(error ? std::optional(Failure::Of(error)) : std::nullopt, std::move(values)...);
    }
    void Complete(std::optional<Failure> failure, Values... values) {
        boost::asio::post(loop, [self = this->shared_from_this(), failure = std::move(failure),
                                 kept = std::tuple(std::move(values)...)]() mutable {
            self->CompleteOnLoop(std::move(failure), std::move(kept));
        });
    }

    bool IsComplete() const { return !handler; }

private:
    Outcome(Handler handler, boost::asio::any_io_executor loop)
        : handler(std::move(handler)),
          loop(std::move(loop)),
          slot(boost::asio::get_associated_cancellation_slot(this->handler)) {}

    void CompleteOnLoop(std::optional<Failure> failure, std::tuple<Values...> values) {
        if (!handler) return;
        if (slot.is_connected()) slot.clear();
        const std::exception_ptr error = failure ? failure->Raised() : nullptr;
        std::apply([&](Values&... each) { std::exchange(handler, nullptr)(error, std::move(each)...); }, values);
    }

    Handler handler;
    boost::asio::any_io_executor loop;
    boost::asio::cancellation_slot slot;
};

}  // namespace Brennik::Server
