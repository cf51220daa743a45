/*
 * Runs the server until SIGINT or SIGTERM, with the main thread serving and a second one waiting
 * for those signals. The options are checked first, then the store is opened and the address
 * bound, so a failure in these ends the program before it says that it listens. It exits with 2
 * for a bad command line and 1 for a later failure.
 */
#include <csignal>
#include <regex>
#include <thread>

#include <CLI/CLI.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "server/player_server.h"

using namespace Brennik;

namespace {

std::unique_ptr<Server::Store> OpenStore(const std::string& database) {
    try {
        return std::make_unique<Server::Store>(database);
    } catch (const std::exception& error) {
        // The driver quotes an address that it can't parse, password and all.
        const std::string reason =
            std::regex_replace(error.what(), std::regex("postgres(ql)?://[^\\s\"]*"), "its address");
        throw std::runtime_error("Can't open the database: " + reason.substr(0, reason.find('\n')));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string listen = "127.0.0.1:8650";
    std::string database = "sqlite:sponkler.db";
    std::string configFile;
    CLI::App program("Keeps the players' records, so that they meet each other as opponents.", "sponkler-server");
    program.add_option("--listen", listen, "The address and port; port 0 takes a free one")->capture_default_str();
    program.add_option("--database", database, "sqlite:FILE or postgresql://...")->capture_default_str();
    program.add_option("--config", configFile, "The environment, tuning values and certificate")->type_name("FILE");
    std::smatch address;
    try {
        program.parse(argc, argv);
        // Brackets may enclose an IPv6 address: `[::1]:8650` gives `::1` and `8650`. At most five
        // digits keep `std::stoi` in range. The matches point into `listen`, which must not change
        // until `Bind` has used them.
        if (!std::regex_match(listen, address, std::regex(R"(\[?(.+?)\]?:(\d{1,5}))")) ||
            std::stoi(address[2]) > 65535) {
            throw CLI::ValidationError("--listen takes an address and a port, such as 127.0.0.1:8650.");
        }
    } catch (const CLI::Success& done) {
        // Asking for help ends here. `CLI::Success` is a `CLI::Error` too, so it has to be caught
        // first.
        return program.exit(done);
    } catch (const CLI::Error& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 2;
    }

    try {
        const Server::Config config = configFile.empty() ? Server::Config() : Server::Config::Load(configFile);
        const std::unique_ptr<Server::Store> store = OpenStore(database);
        Server::PlayerServer server(*store, config);
        // Writing to a connection that the other side has closed would otherwise end the process.
        std::signal(SIGPIPE, SIG_IGN);
        // These stop it cleanly, even when it was started with them ignored, as a shell without job control starts a
        // job in the background. Any other signal may end it too: every answered write is on disk already.
        const std::string url = server.Bind(address[1], std::stoi(address[2]));
        boost::asio::io_context signalled(1);
        boost::asio::signal_set stopping(signalled, SIGINT, SIGTERM);
        stopping.async_wait([&](boost::system::error_code error, int) {
            if (!error) server.Stop();
        });
        // When `Serve` returns or throws, the destructor of this thread requests its stop, which
        // makes `run` return; otherwise the join would wait for a signal. Declared after `server`,
        // it has ended before that is destroyed.
        const std::jthread watcher([&](std::stop_token leaving) {
            const std::stop_callback ending(leaving, [&] { signalled.stop(); });
            signalled.run();
        });
        fmt::print("Listening on {}\n", url);
        std::fflush(stdout);
        server.Serve();
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", Server::OneLine(error.what()));
        return 1;
    }
}
