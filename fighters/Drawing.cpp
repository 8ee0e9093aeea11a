/*
 * Holds the draw watcher hook, which is null until something assigns it.
 */
#include "fighters/Drawing.hpp"

DrawWatcher drawWatcher = nullptr;
