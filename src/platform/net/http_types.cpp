/*
 * Gives errors their log names and looks up headers without regard to case.
 */
#include "platform/net/http_types.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::string_view httpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::Timeout:
            return "timeout";
        case HttpError::TooLarge:
            return "too large";
        case HttpError::TooManyRedirects:
            return "too many redirects";
        case HttpError::BadAddress:
            return "bad address";
        case HttpError::Connection:
            return "connection";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

bool sameHeaderName(std::string_view a, std::string_view b) {
    // The four-iterator form makes names of different length unequal. The casts matter because
    // tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string HttpResponse::header(std::string_view name) const {
    // The first match wins when a header is repeated.
    const auto it = std::find_if(headers.begin(), headers.end(),
                                 [name](const auto& h) { return sameHeaderName(h.first, name); });
    return it == headers.end() ? std::string() : it->second;
}

}  // namespace platform
