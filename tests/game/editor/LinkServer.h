/*
 * Runs an HTTP server on its own thread at a free loopback port and gives the same prepared answer
 * to each post. The constructor registers the handlers, binds, starts the thread and waits until
 * the server runs, so host() can be used at once. The handlers and the test share posted_, which
 * mutex_ guards.
 */
#pragma once
// A stand-in for the level-link web script on 127.0.0.1: answers each post of the script's path the
// way a test tells it (status, body, a delay, a redirect) and keeps the `level` fields it was sent.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/services/Settings.h"

class LinkServer {
public:
    struct Answer {
        Answer(int status = 200, std::string body = "", int delayMs = 0, std::string redirectTo = "")
            : status(status), body(std::move(body)), delayMs(delayMs), redirectTo(std::move(redirectTo)) {}
        int status;
        std::string body;
        int delayMs;
        std::string redirectTo;  // a path on this server
    };

    explicit LinkServer(Answer answer) : answer_(std::move(answer)) {
        server_.Post(rt::Settings::LEVEL_LINK_PATH, [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock ends before the delay, so posted() can already show a request whose
                // answer is still being held back.
                std::lock_guard<std::mutex> lock(mutex_);
                posted_.push_back(req.get_param_value("level"));
            }
            if (answer_.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(answer_.delayMs));
            // A redirect takes precedence: the answer's status and body are then not used.
            if (!answer_.redirectTo.empty()) {
                res.set_redirect(answer_.redirectTo, 302);
            } else {
                res.status = answer_.status;
                res.set_content(answer_.body, "text/plain");
            }
            res.set_header("Connection", "close");
        });
        server_.Get("/final", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("http://levels.example/after-redirect", "text/plain");
            res.set_header("Connection", "close");
        });
        // Binding comes before the thread starts, so the port number is known when host() is first
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LinkServer() {
        // stop() makes the listening call return; without it join() would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> posted() {
        // The copy is made under the lock, so the caller can read it while further posts arrive.
        std::lock_guard<std::mutex> lock(mutex_);
        return posted_;
    }

private:
    httplib::Server server_;
    Answer answer_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> posted_;
};
