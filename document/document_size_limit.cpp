/*
 * Words the profile size limit in whole mebibytes, rounding any remainder down.
 */
#include "document/document_size_limit.h"

#include "platform/profile_text.h"

std::string DocumentSizeLimitText() {
    return std::to_string(kMaxProfileBytes >> 20) + " MiB";
}
