/*
 * Keeps sheets from namespace-scope registrations in a function-local static list, built on first
 * use, and hands out a path-sorted copy.
 */
#include "tools/art/Sheets.hpp"

#include <algorithm>

namespace {

std::vector<Sheet>& registry() {
    static std::vector<Sheet> sheets;
    return sheets;
}

} // namespace

SheetRegistration::SheetRegistration(Sheet sheet) {
    registry().push_back(std::move(sheet));
}

std::vector<Sheet> registeredSheets() {
    std::vector<Sheet> sheets = registry();
    std::sort(sheets.begin(), sheets.end(),
              [](const Sheet& a, const Sheet& b) { return a.path < b.path; });
    return sheets;
}
