/*
 * Keeps three tables of function pointers, indexed by enum value: plain calls, yes/no questions
 * and message filters. Installing into a slot replaces what was there, and installing null empties
 * it. Running an empty slot is allowed: a hook does nothing, while a query or a filter answers
 * false.
 */
#include "frame/FrameHooks.h"

namespace {
FrameHookFn g_hooks[static_cast<int>(FrameHook::Count)];
FrameQueryFn g_queries[static_cast<int>(FrameQuery::Count)];
MessageFilterFn g_filters[static_cast<int>(MessageFilter::Count)];
}  // namespace

void SetFrameHook(FrameHook slot, FrameHookFn fn) { g_hooks[static_cast<int>(slot)] = fn; }
void RunFrameHook(FrameHook slot) {
    if (FrameHookFn fn = g_hooks[static_cast<int>(slot)]) fn();
}
void SetFrameQuery(FrameQuery slot, FrameQueryFn fn) { g_queries[static_cast<int>(slot)] = fn; }
bool RunFrameQuery(FrameQuery slot) {
    FrameQueryFn fn = g_queries[static_cast<int>(slot)];
    return fn && fn();
}
void SetMessageFilter(MessageFilter slot, MessageFilterFn fn) { g_filters[static_cast<int>(slot)] = fn; }
bool RunMessageFilter(MessageFilter slot, uint32_t message, WPARAM wParam, LPARAM lParam) {
    MessageFilterFn fn = g_filters[static_cast<int>(slot)];
    return fn && fn(message, wParam, lParam);
}
void ClearFrameHooks() {
    for (auto& h : g_hooks) h = nullptr;
    for (auto& q : g_queries) q = nullptr;
    for (auto& f : g_filters) f = nullptr;
}
