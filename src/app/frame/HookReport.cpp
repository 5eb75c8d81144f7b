/*
 * Joins the names from EmptyHooks into one text and writes it in a single call; an unset or empty
 * variable writes nothing.
 */
#include "app/frame/HookReport.h"

#include <cstdlib>
#include <string>

#include "core/Hooks.h"
#include "platform/Files.h"

void ReportEmptyHooks() {
    const char* path = std::getenv("TB_EMPTY_HOOKS");
    if (!path || !*path) return;
    std::string text;
    for (const std::string& name : EmptyHooks()) text += name + "\n";
    plat::WriteFileAtomic(path, text.data(), text.size());
}
