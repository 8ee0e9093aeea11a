#include "graphics/Drawing.hpp"

DrawWatcher drawWatcher = nullptr;
