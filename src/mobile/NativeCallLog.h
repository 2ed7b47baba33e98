#pragma once
// The desktop build has none of the phone's native extensions (ad networks, rating prompt, Game
// Center, notifications, dialogs, share sheet, camera roll). Their place is taken by null layers
// of ours that do nothing but write every call here, so tests can see what the game asked for.
#include <string>
#include <vector>

struct NativeCall {
    std::string service;            // "ads", "rating", "gameCenter", ...
    std::string operation;          // "configure", "showBanner", ...
    std::vector<std::string> args;  // the arguments as text

    bool operator==(const NativeCall&) const = default;
};

class NativeCallLog {
public:
    static void record(std::string service, std::string operation, std::vector<std::string> args = {});
    static const std::vector<NativeCall>& calls();
    // The calls of one service, in order.
    static std::vector<NativeCall> callsOf(const std::string& service);
    static void clear();
};
