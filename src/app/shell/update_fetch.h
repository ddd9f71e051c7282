#pragma once

#include <functional>

class QWidget;

namespace odavo {

// How a start-up update check ended.
enum class UpdateCheckOutcome {
    NotRun,        // switched off, first start, not due or no connection
    NoNewer,       // fetched (or failed to): no newer revision, nothing shown
    NewerShown,    // a newer revision: the question was shown
};

// The update check of start-up. Start-up never waits for the network: the
// update file is fetched in the background with a time-out, and only its
// first three bytes are read. The question about a newer version comes when
// the fetch ends (after any modal window in front has closed). `done` is
// called once with the outcome.
void StartUpdateCheck(QWidget* owner, std::function<void(UpdateCheckOutcome)> done = {});

// The whole fetch, connecting included, ends after this many milliseconds.
void SetUpdateFetchTimeout(int milliseconds);
inline constexpr int kDefaultUpdateFetchTimeout = 8000;

// Qt's network reachability where a backend exists; "unknown" counts as
// connected, the fetch then decides.
bool IsInternetConnected();

}  // namespace odavo
