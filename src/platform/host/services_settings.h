#pragma once
// Which outside services the game talks to, from the services settings file: the one shipped in
// assets/services/services.json, then one in the data folder, then one named on the command line
// (--services FILE), each overriding the fields it sets. The file is JSON:
//   {"remote": {"backend": "bundled" | "unleash", "address": "https://...", "token": "..."},
//    "analytics": {"backend": "file" | "http", "address": "http://127.0.0.1:8787"},
//    "consent": {"geography": "eea" | "other", "policyVersion": 1, "policyUrl": "https://..."}}
// The token is a credential: it is never written to the log.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/consent/local_consent.h"
#include "platform/core/log.h"

namespace platform {

struct RemoteServiceSettings {
    std::string backend = "bundled";  ///< "bundled" (the file in assets) or "unleash"
    std::string address;              ///< unleash: the server's base address, http:// or https://
    std::string token;                ///< unleash: a frontend API token; never logged
};

struct AnalyticsServiceSettings {
    std::string backend = "file";  ///< "file" (JSON lines in the data folder) or "http" (a collector)
    std::string address;           ///< http: the collector's base address, http:// or https://
};

struct ServicesSettings {
    RemoteServiceSettings remote;
    AnalyticsServiceSettings analytics;
    ConsentSettings consent;
};

/// Applies each file of `files` that exists, in order, over the defaults. A file that is not
/// valid JSON, or a field of the wrong type or an unknown backend, is an error line naming the
/// file and the field; that field (or the whole file) is left out, the rest applies.
ServicesSettings loadServicesSettings(const std::vector<std::filesystem::path>& files, Log& log);

}  // namespace platform
