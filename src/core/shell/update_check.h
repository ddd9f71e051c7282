#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The check for a newer program revision at start-up, as plain steps; the
// program fetches the update file in the background between them.

enum class UpdateCheckStart {
    Off,        // `AutoCheckUpdate` is set, or the build has no web address
    FirstSeen,  // no `LastUpdateCheck` yet: today was recorded, nothing fetched
    NotDue,     // the last check was 28 days ago or less
    Due,        // fetch the update file now
};

// Steps 1 and 2 of the check: reads `AutoCheckUpdate` and `LastUpdateCheck`
// (machine settings key) against today. Records today when the check was
// never done. A `LastUpdateCheck` that is no date counts as long ago.
UpdateCheckStart BeginUpdateCheck();

// The revision the update file names: its first three bytes as a decimal
// number. Anything else in the answer is ignored; nullopt when those three
// bytes are not three digits (fewer bytes, an HTML page, a redirect body).
std::optional<int> RevisionFromUpdateFile(std::string_view firstBytes);

// Whether the update file names a revision above the program's own.
bool IsNewerRevision(std::string_view firstBytes);

// Step 5, whatever the fetch found: records today as `LastUpdateCheck` and
// logs "Controle voor nieuwere versie uitgevoerd.".
void FinishUpdateCheck();

// The question shown when a newer revision exists.
std::string NewerVersionQuestion();

// The address of the update file; "" without a web address.
std::string UpdateFileAddress();

}  // namespace odavo
