#include "platform/ui/ScreenLog.h"

#include <mutex>
#include <utility>

namespace ui {

namespace {

std::mutex g_mutex;
TScreenListener g_listener;

} // namespace

TScreenListener SetScreenListener(TScreenListener listener)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(g_listener, listener);
    return listener;
}

void NoteScreen(const TScreenRecord& record) noexcept
{
    TScreenListener listener;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        listener = g_listener;
    }
    try {
        if (listener) listener(record);
    } catch (...) {
    }
}

} // namespace ui
