/*
 * Answers the journal's key queries by building each entry's key anew during a linear scan, so a
 * change to key() alters both results together.
 */
#include "platform/ads/ad_journal.h"

#include <algorithm>

namespace platform {

std::vector<std::string> AdJournal::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const AdJournalEntry& e : entries_) out.push_back(e.key());
    return out;
}

bool AdJournal::contains(const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const AdJournalEntry& e) { return e.key() == key; });
}

}  // namespace platform
