#pragma once
// A loopback HTTP server that answers "/AdIDs/AdIDs.xml" with a given body (or a status).
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class AdServer {
public:
    explicit AdServer(std::string body, int status = 200) : body_(std::move(body)), status_(status) {
        server_.Get("/AdIDs/AdIDs.xml", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status_;
            res.set_content(body_, "text/xml");
            res.set_header("Connection", "close");  // no idle connection to wait for when the server stops
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AdServer() {
        server_.stop();
        thread_.join();
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::string body_;
    int status_;
    int port_ = 0;
    std::thread thread_;
};
