/*
 * Strips a URL by position alone, without validating or decoding it.
 */
#include "framework/net/url.h"

namespace Kestrune {

std::string LoggableUrl(std::string_view url) {
    std::string shown(url.substr(0, url.find_first_of("?#")));
    const std::size_t scheme = shown.find("://");
    const std::size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
    // The search ends at the path's first slash, so `host/@c` keeps its `@c`.
    const std::size_t userEnd = shown.rfind('@', shown.find('/', authority));
    if (userEnd != std::string::npos && userEnd >= authority) shown.erase(authority, userEnd + 1 - authority);
    return shown;
}

}  // namespace Kestrune
