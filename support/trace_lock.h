// The one lock of the trace facility. Each record is built and handed to its sink under it, so records
// from different threads never mix in a channel's stream. It is re-entrant: a sink that pumps messages
// may trace again on the same thread.
#pragma once

#include <mutex>

std::recursive_mutex& TraceLock();
