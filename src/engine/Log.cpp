/*
 * Delivers each log line to the live captures, to standard error when its level is high enough,
 * and to a handler when an error finds no capture. Write does its deliveries under one mutex,
 * which also guards registering captures and replacing the handler. The shared state sits in
 * function-local statics, built on first use, so static initialisers elsewhere can already log.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace tells {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}
std::function<void(std::string_view)>& UnheardErrorHandler() {
    static std::function<void(std::string_view)> handler;
    return handler;
}
LogLevel& PrintLevelRef() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::function<void(std::string_view)> unheard;
    {
        std::lock_guard lock(LogMutex());
        for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(text)});
        if (level >= PrintLevelRef()) {
            // A string_view need not end in a null character, so its length is passed as the
            // precision.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                         text.data());
        }
        // Copied, so replacing the handler after the unlock cannot destroy the one being called.
        if (level == LogLevel::Error && Captures().empty()) unheard = UnheardErrorHandler();
    }
    // Outside the lock: the handler may write to the log itself.
    if (unheard) unheard(text);
}

void Log::SetUnheardErrorHandler(std::function<void(std::string_view)> handler) {
    std::lock_guard lock(LogMutex());
    UnheardErrorHandler() = std::move(handler);
}

void Log::SetPrintLevel(LogLevel level) {
    PrintLevelRef() = level;
}
LogLevel Log::PrintLevel() {
    return PrintLevelRef();
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    // The list holds raw addresses; the destructor removes this one under the same lock, before
    // lines_ goes away.
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    std::erase(Captures(), this);
}

// The match is case-sensitive, and an empty fragment matches as soon as one line exists.
bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace tells
